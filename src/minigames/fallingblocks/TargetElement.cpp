/*
 * Chooses the bonus target by playing the known reactions forward from the found names, then
 * announces the choice as a JSON event. choose widens the known names pass by pass through
 * collectResults, which keeps the reactions isReactionUsable lets through.
 */
#include "minigames/fallingblocks/TargetElement.h"

#include <algorithm>

#include "core/Event.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "minigames/fallingblocks/FallingBlocksJson.h"
#include "minigames/MiniGameFunctions.h"
#include "minigames/fallingblocks/IMTGame.h"
#include "platform/host/CrtRand.h"

namespace {

void sortUnique(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
}

}  // namespace

void TargetElement::choose(const std::vector<std::string>& foundNames, const std::vector<ReactionRecord>& reactions) {
    name.clear();
    std::vector<std::string> known = foundNames;
    std::vector<std::string> next;
    // With depth 2, found A and B, and reactions A+B=C and A+C=D: the first pass yields C, the
    // second works from A, B, C and yields C and D. Removing the known names leaves D.
    for (int pass = 0; pass < depth; ++pass) {
        known.insert(known.end(), next.begin(), next.end());
        sortUnique(known);
        next = collectResults(known, reactions);
        if (next.empty()) break;
    }
    // binary_search relies on known being sorted, which each pass does before collecting.
    std::erase_if(next, [&](const std::string& n) { return std::binary_search(known.begin(), known.end(), n); });
    if (next.empty()) return;
    name = next[static_cast<std::size_t>(host::crtRand()) % next.size()];
    announce();
}

std::vector<std::string> TargetElement::collectResults(const std::vector<std::string>& names,
                                                       const std::vector<ReactionRecord>& reactions) const {
    std::vector<std::string> results;
    for (const ReactionRecord& record : reactions) {
        if (!isReactionUsable(record, names)) continue;
        for (const std::string* r : {&record.result1, &record.result2, &record.result3})
            if (!r->empty()) results.push_back(*r);
    }
    sortUnique(results);
    return results;
}

bool TargetElement::isReactionUsable(const ReactionRecord& record, const std::vector<std::string>& names) const {
    if (!bothSourcesInList(names, record)) return false;
    // Without a game there is no table to ask, so the sources alone decide.
    if (isKidsSafeOn() && game) {
        for (const std::string* r : {&record.result1, &record.result2, &record.result3})
            if (!r->empty() && !game->findElementEntry(*r)) return false;
    }
    return true;
}

void TargetElement::announce() {
    const std::string json = "{\"element\":{\"name\":" + jsonQuoted(name) +
                             ",\"frame\":\"transparency\",\"size\":{\"slotSize\":true}},"
                             "\"text\":{\"id\":\"score\",\"msg\":\"150\"}}";
    // Document and event are locals, so their addresses are good only until this method returns.
    JsonDocument document(json);
    DocumentEvent event(kEventName, toEventParam(this), &document);
    EventManager::instance().sendEvent(&event);
}
