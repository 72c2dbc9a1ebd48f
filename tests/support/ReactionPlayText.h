#pragma once
// Reactions and results written the way the tests describe them, as one JSON text: {"game",
// "elements": [{"name", "rect": "x,y,w,h"}], "results": [{"name", "new"}], "properties":
// [{"name", "value"}], "sources": [...], "cost", "isUndo"}, every member optional. Read into the
// typed play and result that the game flow's ReactionResults hand the screens. A rectangle that
// does not read as four numbers (also ";" between) reads as the empty one.

#include <cstdlib>
#include <string>

#include "GameFlow/ReactionResults.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"

namespace zs::test {

inline ofRectangle rectFromText(const std::string& text) {
    float numbers[4];
    const char* at = text.c_str();
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        numbers[i] = std::strtof(at, &end);
        if (end == at) return ofRectangle(0, 0, 0, 0);
        at = end;
        while (*at == ' ') ++at;
        if (i < 3) {
            if (*at != ',' && *at != ';') return ofRectangle(0, 0, 0, 0);
            ++at;
        }
    }
    return ofRectangle(numbers[0], numbers[1], numbers[2], numbers[3]);
}

inline ReactionPlay playFromText(const std::string& text) {
    JsonDocument json(text);
    ReactionPlay play;
    ReactionOutcome& outcome = play.outcome;
    outcome.game = json.child("game").getString();
    for (JsonNode entry : json.child("elements").children())
        play.elements.push_back({entry.child("name").getString(), rectFromText(entry.child("rect").getString())});
    if (play.elements.size() > 0) outcome.first = play.elements[0].name;
    if (play.elements.size() > 1) outcome.second = play.elements[1].name;
    for (JsonNode entry : json.child("results").children()) {
        outcome.results.push_back({entry.child("name").getString(), entry.child("new").getBool()});
        if (outcome.results.back().isNew) outcome.newElements.push_back(outcome.results.back().name);
    }
    for (JsonNode entry : json.child("properties").children())
        outcome.propertyChanges.push_back({entry.child("name").getString(), "", entry.child("value").getString()});
    for (JsonNode source : json.child("sources").children()) outcome.sources.push_back(source.getString());
    outcome.lightSpent = json.child("cost").getInt();
    outcome.isUndo = json.child("isUndo").getBool();
    return play;
}

// Into a game flow's waiting lines (GameFlow::reactionResults).
inline void playReactionText(ReactionResults& lines, const std::string& text) { lines.playReaction(playFromText(text)); }
inline void postResultText(ReactionResults& lines, const std::string& text) { lines.postResult(playFromText(text).outcome); }
// Takes every waiting result; how many there were.
inline int takeAllResults(ReactionResults& lines) {
    int taken = 0;
    while (lines.takeResult()) ++taken;
    return taken;
}

}  // namespace zs::test
