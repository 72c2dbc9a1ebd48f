#pragma once
// What happens when the player has put one found element on another: the game model's rules
// (ReactionRules: result, repetition guard, light, and the puzzle's elements and free slots)
// check the pair and the request maps a refusal to its feedback; else the model applies it, the
// reaction screen's play (the outcome and the two icons' rectangles) waits in the game flow's
// ReactionResults and the screen switches to "Reaction". A pair that makes nothing gets the failure feedback (wobble, sound, now and then
// a voice, the failure event).
//
// One body of rules for both screen forms: the portrait groups screen and the landscape game
// widget derive from ReactionRequest and answer its hooks. The request keeps no state between
// calls. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Event.h"
#include "GameFlow/ReactionResults.h"
#include "GameFlow/ReactionRules.h"
#include "core/StringTriple.h"
#include "game/LogicReactionInfo.h"
#include "kit/ofTypes.h"

class DialogDelegate;
class Game;
class ICommodity;
class Widget;
class WidgetHost;

// One of the two elements: its name and its icon, with the icon's rectangle as the hand-over
// carries it (each form measures it its own way).
struct ReactionOperand {
    std::string name;
    Widget* icon = nullptr;  // not owned; may be null
    ofRectangle rect{0, 0, 0, 0};
};

class ReactionRequest {
public:
    static constexpr const char* kReactionLayout = "Reaction";
    static constexpr const char* kRepetitionGood = ReactionRules::kRepetitionGood;
    static constexpr int kFreeSlotLimit = ReactionRules::kFreeSlotLimit;
    // How long both icons of a pair that made nothing shake and glow red; ms.
    static constexpr double kFailedPairMs = 500.0;

    virtual ~ReactionRequest();

    // The tint (0xAARRGGBB) of a failed pair's icons ms after the failure: a strong red for the
    // first 40 %, then back to white, reached at kFailedPairMs and kept after.
    static std::uint32_t failedPairTint(double ms);

    // The whole request on the current game (the tree's game flow's current game); nothing without one.
    void requestReaction(const ReactionOperand& a, const ReactionOperand& b);

protected:
    ReactionRequest() = default;
    ReactionRequest(const ReactionRequest&) = default;
    ReactionRequest& operator=(const ReactionRequest&) = default;

    // --- Hooks of the landscape form (the portrait form keeps the defaults) ---
    // True: onInterceptedReaction runs instead of the request.
    virtual bool interceptReaction(const ReactionOperand& /*a*/, const ReactionOperand& /*b*/) { return false; }
    virtual void onInterceptedReaction(const ReactionOperand& /*a*/, const ReactionOperand& /*b*/) {}
    // False stops the request before anything is looked up.
    virtual bool canReact(const ReactionOperand& /*a*/, const ReactionOperand& /*b*/) { return true; }
    // Right before the result is looked up (not when the repetition guard refuses).
    virtual void beforeReactionLookup(const ReactionOperand& /*a*/, const ReactionOperand& /*b*/) {}
    // After the light-shortage box was asked for.
    virtual void afterLightRefused() {}
    // Mana ("initgame_params_new_group_reward") for a reaction that opened a group in a "main" game.
    virtual bool grantsNewGroupReward() const { return false; }

    // --- Both forms ---
    // The wobble of both icons of a pair that made nothing, tinted by failedPairTint while it lasts.
    virtual void wobbleFailedPair(const ReactionOperand& a, const ReactionOperand& b) = 0;
    // The first parameter of the events the request sends: the screen or the game widget.
    virtual EventParam reactionEventSender() = 0;
    // Hears the comment box of the sibling game's quests.
    virtual DialogDelegate* commentBoxDelegate() = 0;
    // Whose game flow, settings, device, bus, commands, quotes and title game object the request
    // uses (the screen's tree's host); null: no flow, so no reaction is made.
    virtual WidgetHost* requestHost() { return nullptr; }

private:
    void failureFeedback(Game& game, const ReactionOperand& a, const ReactionOperand& b, WidgetHost* host);
};

// --- The texts the request writes (pure; tested by tables) ---

// The reaction hand-over: {"game", "elements" [{"name","rect"} x2], "results" [{"name","new"}],
// "properties" [{"name","value"}], "sources" [names, each once], "cost"}, on one line. A result
// is new when openedBefore does not hold it.
std::string buildReactionHandOver(const std::string& gameName, const ReactionOperand& a, const ReactionOperand& b,
                                  const ReactionResult& result, const std::vector<std::string>& openedBefore,
                                  const std::vector<StringTriple>& propertyChanges, const ReactionSource& source,
                                  int cost);
// The play as that text (for logs and tests): the outcome's results, new as the outcome says.
std::string reactionHandOverText(const ReactionPlay& play);
// {"aspect":"portrait","element1":a,"element2":b}, names escaped by the JSON writer.
std::string buildReactionFailedJson(const std::string& a, const std::string& b);
// "a,b," then each result name and ",", then a line feed.
std::string buildAchievementText(const std::string& a, const std::string& b, const ReactionResult& result);
// low + (high - low) * r / 32768 with r from the run-time generator (host::crtRand).
float crtRandomReal(float low, float high);
