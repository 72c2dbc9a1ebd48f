#pragma once
// The rules of one reaction on the current game of a GameFlow, and what the reaction came to: the
// pair is checked (its result, the repetition guard, the light, the puzzle's elements and free
// slots) and, when every rule lets it, applied. The screens read the ReactionOutcome: the request
// maps a refusal to its feedback, the reaction screen plays the results and the light spent, the
// result screen shows them. Main thread only.

#include <string>
#include <vector>

#include "core/StringTriple.h"

class GameFlow;
class ICommodity;
class ICommodityManager;

// Why a pair was refused, checked in this order.
enum class ReactionRefusal {
    None,              // accepted
    NoGame,            // the flow has no current game
    Repeated,          // made before, and the repetition guard holds units
    NothingMade,       // the pair makes nothing
    NoLight,           // the pentagram is empty
    NotEnoughSources,  // the puzzle holds fewer of the elements than the pair needs
    NoFreeSlot,        // the puzzle has no room for the results
};

// One result as the reaction and result screens show it.
struct ReactionResultEntry {
    std::string name;
    bool isNew = false;
};

struct ReactionOutcome {
    ReactionRefusal refusal = ReactionRefusal::None;
    std::string game;                          // the game's name; "" without one
    std::string first, second;                 // the two elements as they were combined
    std::vector<std::string> sources;          // the combined elements, each once, in that order
    std::vector<ReactionResultEntry> results;  // in the reaction's order
    std::vector<std::string> newElements;      // the results not opened before, in that order
    std::vector<StringTriple> propertyChanges; // (name, operation, value) of the episode's reaction
    int lightSpent = 0;                        // pentagram power the reaction took (0 before apply)
    bool madeBefore = false;                   // the pair had been made before
    bool repetitionGuarded = false;            // made before while the guard held units (the status bar flashes it)
    bool openedGroup = false;                  // the reaction opened a group (set by apply)
    bool isUndo = false;                       // the result of an undo: nothing to share

    bool accepted() const { return refusal == ReactionRefusal::None; }
};

class ReactionRules {
public:
    static constexpr const char* kRepetitionGood = "disable_repetitions";
    static constexpr int kFreeSlotLimit = 10;

    // Both not owned; goods may be null (no guard, then).
    ReactionRules(GameFlow& flow, ICommodityManager* goods) : m_flow(flow), m_goods(goods) {}

    // Checks the pair on the flow's current game; changes nothing. An accepted outcome holds the
    // sources, the results (each marked new when not opened yet) and the property changes.
    ReactionOutcome check(const std::string& a, const std::string& b) const;
    // Applies an accepted outcome (GameFlow::react) and fills in the light spent, the group flag
    // and the new elements as the reaction left them. False, changing nothing, for a refused one
    // or when the current game is no longer the outcome's.
    bool apply(ReactionOutcome& outcome);

private:
    GameFlow& m_flow;
    ICommodityManager* m_goods;  // not owned; may be null
};

// An outcome that only announces one element the game opened by itself (a command of the episode):
// one result, new.
ReactionOutcome announcedElement(const std::string& game, const std::string& element);

// Whether a reaction made before is refused: the good "disable_repetitions" exists with a count
// other than 0 and the episode type is none of "puzzle", "zozeride", "vuvurized".
bool repetitionGuardRefuses(bool made, const ICommodity* guard, const std::string& episodeType);
