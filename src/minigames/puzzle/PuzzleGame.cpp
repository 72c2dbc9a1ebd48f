/*
 * Plays a puzzle as a counted stock of elements: react adds the results, uses the sources up, logs
 * the reaction and has the solver analyse the new stock. undo runs the same path backwards from
 * the newest logged reaction and may withdraw the win. Both change the opened-element tables, the
 * made-reaction table and the solver's analysis together, so the analysis must follow each change
 * of stock. The solver exists only after the first reset, hence the null tests before its use.
 */
#include "minigames/puzzle/PuzzleGame.h"

#include <algorithm>
#include <map>

#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/MessageBoard.h"
#include "game/GameClock.h"
#include "game/GameOwner.h"
#include "game/GameSaveFile.h"
#include "game/LogicEpisode.h"

PuzzleGame::PuzzleGame() { setProperty("showStatusBar", "1"); }

PuzzleGame::~PuzzleGame() = default;

std::string PuzzleGame::getTargetElement() const {
    return m_episode ? m_episode->getPropertyOr("targetElement", "") : std::string();
}

void PuzzleGame::reset(int mode) {
    Game::reset(mode);
    // A full reset clears the properties; the screens read this one.
    if (!hasProperty("showStatusBar")) setProperty("showStatusBar", "1");
    // Made after Game::reset, so its first analysis sees the reset stock and nothing computed for
    // the earlier run is kept.
    m_solver = std::make_unique<PuzzleSolver>(*this);
    m_solver->analyse();
}

void PuzzleGame::collectGroupElements(const std::string& group, bool /*ownedOnly*/, std::vector<ElementInfo*>& out) {
    out.clear();
    const auto& byGroup = getOpenedElementsByGroup();
    auto it = byGroup.find(group);
    if (it == byGroup.end()) return;
    // An element with count 3 is listed as three equal pointers in a row; kMaxListedCopies bounds
    // the list however large a count is.
    for (const auto& [name, element] : it->second)
        out.insert(out.end(), std::min<std::size_t>(element->count, kMaxListedCopies), element);
}

// Checks neither the held counts nor the room in a group; hasEnoughSources and canPlaceResults
// answer those questions for the caller beforehand.
void PuzzleGame::react(const ReactionSource& source) {
    const AvailableReactions& available = getAvailableReactions();
    auto it = available.find(source);
    if (it == available.end() || it->second.result.empty()) return;
    const LogicReactionInfo reaction = it->second;  // the caches change below

    const std::string target = getTargetElement();
    // The empty test keeps an episode without a target from being won. The win is set before
    // save() below, so it is stored along with the reaction.
    if (!isCompleted() && !target.empty() && reaction.result.contains(target)) {
        setProperty("gameWin", "1");
        setCompleted(true);
    }
    addLastReaction(reaction);
    recordReactionMade(reaction);
    // Results are opened before sources are consumed: an element on both sides, held once, goes 1,
    // 2, 1 and never reaches 0, where consumeElement would close it.
    for (const std::string& name : reaction.result.names()) openElement(name, 0, true);
    for (const std::string& name : reaction.source.names()) consumeElement(name);
    if (m_solver) m_solver->analyse();
    save();
    updateFinalFlags();
}

// Newest entries sit at the back, where undo takes them, and the oldest drop off the front. The
// time is set on a copy, so the caller's record stays as it was.
void PuzzleGame::addLastReaction(const LogicReactionInfo& reaction) {
    LogicReactionInfo entry(reaction);
    entry.setTime(gameClockSeconds());
    m_lastReactions.push_back(std::move(entry));
    while (m_lastReactions.size() > kMaxLastReactions) m_lastReactions.pop_front();
}

std::pair<int, int> PuzzleGame::getProgress(bool, bool, bool) {
    if (!m_solver) return {0, PuzzleSolver::kDefaultMinimumReactions};
    return m_solver->getProgress();
}

LogicReactionInfo PuzzleGame::pickRandomHint() {
    const LogicReactionInfo* hint = m_solver ? m_solver->hint() : nullptr;
    return hint ? *hint : LogicReactionInfo();
}

int PuzzleGame::countGroupInstances(const std::string& group) {
    const auto& byGroup = getOpenedElementsByGroup();
    auto it = byGroup.find(group);
    if (it == byGroup.end()) return 0;
    long long total = 0;
    for (const auto& [name, element] : it->second) total += element->count;
    // Summed in 64 bits and capped at 1073741824, which leaves canPlaceResults room to add its
    // tally without overflowing an int.
    return static_cast<int>(std::min<long long>(total, 1 << 30));
}

// With limit 10 and a group holding 10, one result and one source in that group give 0 + 10, which
// fits; a source from another group gives 1 + 10, which does not. Groups that receive no result
// are not checked, and unknown names are skipped.
bool PuzzleGame::canPlaceResults(const std::vector<std::string>& results, const std::vector<std::string>& sources,
                                 int limit) {
    if (results.empty()) return true;
    std::map<std::string, int> tally;  // group -> instances added
    for (const std::string& name : results)
        if (const ElementInfo* element = findElement(name)) ++tally[element->group];
    for (const std::string& name : sources) {
        const ElementInfo* element = findElement(name);
        if (!element) continue;
        auto it = tally.find(element->group);
        if (it != tally.end()) --it->second;
    }
    for (const auto& [group, added] : tally)
        if (added + countGroupInstances(group) > limit) return false;
    return true;
}

bool PuzzleGame::hasEnoughSources(const std::vector<std::string>& sources) {
    // Names are tallied first because a repeated source needs that many instances: "a" twice with
    // a count of 1 fails, though each single lookup would pass.
    std::map<std::string, std::uint32_t> needed;
    for (const std::string& name : sources) ++needed[name];
    for (const auto& [name, count] : needed) {
        const ElementInfo* element = findElement(name);
        if (!element || count > element->count) return false;
    }
    return true;
}

void PuzzleGame::consumeElement(const std::string& name) {
    if (name.empty()) return;
    ElementInfo* element = findElement(name);
    if (!element) return;
    if (element->count > 0) --element->count;
    if (element->count != 0) return;
    // Called for their effect on the member tables edited below; the returned references are not
    // needed.
    getOpenedGroups();
    getOpenedElementsByGroup();
    if (m_openedElements.erase(name) != 0) markOpened(*element, false);
    m_openedVisibleElements.erase(name);
    auto group = m_openedByGroup.find(element->group);
    if (group == m_openedByGroup.end()) return;
    group->second.erase(name);
    if (group->second.empty()) {
        // Copied because erasing the entry destroys the key that the two erases after it still
        // need.
        const std::string groupName = group->first;
        m_openedByGroup.erase(group);
        m_openedGroups.erase(groupName);
        m_openedVisibleGroups.erase(groupName);
    }
}

// Entries of the table are not changed in place: the stored record is copied out, erased, counted
// up and inserted again. A first reaction goes from 0 to 1, a third from 2 to 3.
void PuzzleGame::recordReactionMade(const LogicReactionInfo& reaction) {
    ReactionInfo record(reaction);
    record.madeCount = 0;
    auto made = m_madeReactions.find(record);
    if (made != m_madeReactions.end()) {
        record = *made;
        m_madeReactions.erase(made);
    }
    ++record.madeCount;
    m_madeReactions.insert(record);
    m_saveFile->madeReactionChanged(record);  // the save copies that run of them again
}

void PuzzleGame::unrecordReactionMade(const LogicReactionInfo& reaction) {
    auto made = m_madeReactions.find(ReactionInfo(reaction));
    if (made == m_madeReactions.end()) return;
    ReactionInfo record = *made;
    m_madeReactions.erase(made);
    // A count falling from 1 to 0 leaves the record out, yet the save file is still told, with the
    // count 0.
    if (--record.madeCount > 0) m_madeReactions.insert(record);
    m_saveFile->madeReactionChanged(record);
}

// Restores stock and made count only; the reaction log and the solver are left to undo. Sources
// come back before results go, so an element on both sides does not close in between.
void PuzzleGame::revertReaction(const LogicReactionInfo& reaction) {
    for (const std::string& name : reaction.source.names()) openElement(name, 0, true);
    for (const std::string& name : reaction.result.names()) {
        consumeElement(name);
        if (const ElementInfo* element = findElement(name)) clearNewInGroup(element->group);
    }
    unrecordReactionMade(reaction);
    save();
    updateFinalFlags();
}

// Describes the undo as a reaction running the other way: for A + B giving C, "sources" is ["C"]
// and "results" holds A and B, each with "new" false.
std::string PuzzleGame::undoMessage(const std::string& gameName, const LogicReactionInfo& reaction) {
    JsonDocument document("{}");
    const JsonNode root = document.rootNode();
    root.addChild("game", JSON_STRING).setString(gameName);
    const JsonNode sources = root.addChild("sources", JSON_ARRAY);
    for (const std::string& name : reaction.result.names()) sources.addChild("", JSON_STRING).setString(name);
    const JsonNode results = root.addChild("results", JSON_ARRAY);
    for (const std::string& name : reaction.source.names()) {
        const JsonNode entry = results.addChild("", JSON_OBJECT);
        entry.addChild("name", JSON_STRING).setString(name);
        entry.addChild("new", JSON_BOOL).setBool(false);
    }
    root.addChild("isUndo", JSON_BOOL).setBool(true);
    return root.toString();
}

void PuzzleGame::undo(MessageBoard* board) {
    if (m_lastReactions.empty()) return;
    // A copy, since the entry is still used for the message and the revert and is destroyed by
    // pop_back.
    const LogicReactionInfo last = m_lastReactions.back();

    const Game* current = m_owner ? m_owner->getCurrentGame() : nullptr;
    const std::string gameName = current ? current->getName() : getName();
    if (board) board->addMessage(kUndoQueue, undoMessage(gameName, last));

    revertReaction(last);
    m_lastReactions.pop_back();
    if (m_solver) {
        // The recorded dead end belongs to the stock before the undo, so it is dropped before the
        // new analysis.
        m_solver->clearDeadEnd();
        m_solver->analyse();
        if (isCompleted()) {
            const auto [done, total] = m_solver->getProgress();
            // Read from the fresh analysis: (12, 15) withdraws the win, while (15, 15) leaves the
            // game completed.
            if (done != total) {
                setCompleted(false);
                save();
                // Anything but "1" makes the win box pending again once the game is completed
                // anew.
                setProperty("showWinDlg", "0");
            }
        }
    }
    // Saves again because the log, the solver's state and perhaps "showWinDlg" changed after the
    // earlier saves.
    save();
}
