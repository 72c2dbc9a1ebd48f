#pragma once
// The reaction and its result on their way to the screens that show them. The request hands the
// reaction screen its play (the outcome and where the two elements were dropped); the reaction
// screen, once it has played, and a command of the game that opens an element by itself hand the
// result screen a result. Each waits in its own first-in-first-out line and is taken once:
// nothing replaces what waits, so a result reaches its screen exactly once whatever order the
// screens open in. Owned by the GameFlow. Main thread only.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "GameFlow/ReactionRules.h"
#include "kit/ofTypes.h"

// One of the two combined elements and its icon's rectangle in top-level units.
struct PlacedElement {
    std::string name;
    ofRectangle rect{0, 0, 0, 0};
};

struct ReactionPlay {
    ReactionOutcome outcome;
    std::vector<PlacedElement> elements;  // the two elements, in the order combined
};

class ReactionResults {
public:
    void playReaction(ReactionPlay play) { m_plays.push_back(std::move(play)); }
    // The oldest play not yet taken; none when none waits.
    std::optional<ReactionPlay> takeReaction();
    bool hasReaction() const { return !m_plays.empty(); }

    void postResult(ReactionOutcome result) { m_results.push_back(std::move(result)); }
    // The oldest result not yet taken; none when none waits.
    std::optional<ReactionOutcome> takeResult();
    bool hasResult() const { return !m_results.empty(); }
    std::size_t resultCount() const { return m_results.size(); }

    // Forgets everything waiting (a new load of the games).
    void clear() {
        m_plays.clear();
        m_results.clear();
    }

private:
    std::deque<ReactionPlay> m_plays;
    std::deque<ReactionOutcome> m_results;
};
