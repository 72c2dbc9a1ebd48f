#pragma once
// The puzzle's search: a breadth-first walk over the puzzle's own table of relevant reactions (the
// filtered reactions) from the elements the player holds now, which tells how many reactions the
// target still needs (the progress), which reaction to suggest (the hint) and whether the target
// can still be made at all (a dead end). Owned by its PuzzleGame, remade by every reset. Main
// thread only.
//
// A search state is the set of reactions made on its path (the game's recent ones included), with
// the elements that follow from it: two states with the same reaction counts are one state, so
// the first one created wins. A reaction serves at most kMaxUsesOnPath times on a path. The search
// expands at most kBudget - 1 states; states live until the next analysis.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/LogicReactionInfo.h"

class Game;

// One state of the search. Names and reaction keys are numbered by the solver that made it.
struct PuzzleState {
    using Counts = std::vector<std::pair<std::uint32_t, std::int32_t>>;  // (id, count) by id; no count of 0

    Counts elements;        // element id -> instances held
    Counts reactionCounts;  // reaction key id -> times made (in the game before the search, then on the path)
    int firstReaction = -1; // key id of the path's first reaction; -1 for the start state
    int depth = 0;          // reactions on the path
};

class PuzzleSolver {
public:
    static constexpr int kDefaultMinimumReactions = 15;
    static constexpr int kBudget = 3000;
    static constexpr int kMaxUsesOnPath = 3;
    static constexpr int kGoalDepth = 10000;

    // Reads the episode's "minimumReactions" and "filteredReactions" (resolved beside the episode
    // file) when the game has an episode. game is not owned and outlives the solver.
    explicit PuzzleSolver(Game& game);
    PuzzleSolver(const PuzzleSolver&) = delete;
    PuzzleSolver& operator=(const PuzzleSolver&) = delete;

    // Searches from the game's opened elements and its last reactions; sets the remaining count and
    // the hint, or records a dead end in the game property "deadEndProgress". Does nothing while
    // the game has no opened element.
    void analyse();
    // (minimum - remaining, minimum); a recorded dead end freezes remaining.
    std::pair<int, int> getProgress();
    // Forgets the recorded dead end ("deadEndProgress" "-1").
    void clearDeadEnd();

    // The first reaction of the shortest path found; null without one (dead end, target held).
    const LogicReactionInfo* hint() const { return m_hint; }
    int remaining() const { return m_remaining; }
    int minimumReactions() const { return m_minimumReactions; }
    const ReactionTable& filteredReactions() const { return m_filteredReactions; }
    // Of the last analysis: states expanded, states created (the start state included).
    int expansions() const { return m_expansions; }
    std::size_t stateCount() const { return m_states.size(); }
    // The reaction key of a record: its source names joined with ",".
    static std::string reactionKey(const LogicReactionInfo& reaction) { return reaction.source.toString(); }
    // The game property holding a recorded dead end, as a number; 0 or less means none.
    static int recordedDeadEnd(const Game& game);

private:
    struct Row {
        const LogicReactionInfo* record = nullptr;  // into m_filteredReactions
        std::uint32_t key = 0;
        std::vector<std::pair<std::uint32_t, std::int32_t>> needs;  // element id -> instances used
        std::vector<std::uint32_t> gives;                           // element ids, repeats kept
    };

    std::uint32_t elementId(const std::string& name);
    std::uint32_t keyId(const std::string& key);
    bool canApply(const PuzzleState& state, const Row& row) const;
    void apply(PuzzleState& state, const Row& row) const;
    bool isGoal(const PuzzleState& state) const;
    // Appends the unseen successors of the state at index; the index of the first goal among
    // them, or -1.
    long expand(std::size_t index);
    void deadEnd();
    std::size_t hashCounts(const PuzzleState::Counts& counts) const;
    bool seen(const PuzzleState::Counts& counts, std::size_t hash) const;

    int m_minimumReactions = kDefaultMinimumReactions;
    int m_remaining = kDefaultMinimumReactions;
    const LogicReactionInfo* m_hint = nullptr;  // into m_filteredReactions, or null
    Game& m_game;
    std::string m_target;  // the goal: one instance of it
    ReactionTable m_filteredReactions;

    std::unordered_map<std::string, std::uint32_t> m_elementIds;
    std::unordered_map<std::string, std::uint32_t> m_keyIds;
    std::vector<Row> m_rows;  // the filtered reactions in table order
    // Row indices by the smallest element id each needs: a state only looks at the rows of the
    // elements it holds, in table order.
    std::vector<std::vector<std::uint32_t>> m_rowsByFirstNeed;
    std::vector<std::uint32_t> m_candidates;  // scratch of expand
    std::uint32_t m_targetId = 0;
    // Every state of the last analysis in creation order: [0, m_openBegin) are expanded (closed),
    // the rest wait (open), first in first out.
    std::vector<PuzzleState> m_states;
    std::size_t m_openBegin = 0;
    std::unordered_multimap<std::size_t, std::uint32_t> m_byCounts;  // hash of reactionCounts -> state
    int m_expansions = 0;
};
