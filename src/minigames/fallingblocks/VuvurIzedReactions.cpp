// The falling-blocks game's landing resolution, finds, score, difficulty, its two HUD events and
// the board queries the pieces in play use.
#include <algorithm>
#include <deque>
#include <set>

#include "core/Event.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "minigames/MiniGameFunctions.h"
#include "minigames/fallingblocks/VuvurIzed.h"

namespace {

void sendDocument(const char* name, VuvurIzed* sender, const std::string& json) {
    JsonDocument document(json);
    DocumentEvent event(name, toEventParam(sender), &document);
    EventManager::instance().sendEvent(&event);
}

}  // namespace

// --- Landing ----------------------------------------------------------------------------------------

int VuvurIzed::resolveLanding(const BoardCell& landedCell) {
    // Returns 1 for a blast, 2 when the reaction took in cells beyond those that reacted directly,
    // and 0 otherwise. So 0 covers both no reaction and a reaction that stayed with the direct
    // cells.
    if (!isSettled(landedCell)) return 0;
    GridElement& landed = grid.at(landedCell);
    RenderedTetrisElement* piece = landed.piece;
    landed.clearProperties();
    const std::string landedName = piece->elementName();
    const bool kidsSafe = isKidsSafeOn();

    std::vector<BoardCell> around, settled, reacting;
    std::vector<std::string> firstResults;
    neighbourCells(landedCell, around);
    // The neighbours come in the order up, right, below, left. The first one to react is the cell
    // the landed piece itself fuses with, and its result is the one that same-element neighbours
    // join.
    for (const BoardCell& n : around) {
        if (!isSettled(n)) continue;
        settled.push_back(n);
        GridElement& cell = grid.at(n);
        const ReactionRecord* record = reactionOf(landedName, cell.piece->elementName());
        if (!record) continue;
        // One adult or unknown result blocks the whole reaction. The neighbour is already in
        // settled but stays out of reacting, so it also prevents a blast.
        if (kidsSafe && !allResultsPlayable(*record)) continue;
        applyReactionResults(*record);
        reacting.push_back(n);
        // The result is parked on the cell while the old piece stays in place, since the spread
        // below still compares old element names. kDirectKey marks a cell that reacted by touching
        // the landed piece.
        cell.clearProperties();
        cell.setProperty(kDirectKey, "");
        cell.setProperty(kResultKey, record->result1);
        firstResults.push_back(record->result1);
    }
    if (reacting.empty()) return 0;
    const std::size_t k = reacting.size();
    piece->flags &= ~static_cast<std::uint32_t>(RenderedTetrisElement::kReplaced);
    if (k == 1) scoreCounter.add(0);
    else if (k == 2) scoreCounter.add(1);

    // A blast needs at least two reacting cells and no settled neighbour left out: 2 of 2 blasts,
    // while 2 of 3 or 1 of 1 goes on to the conversion. It returns before the target bonus and the
    // replacement loops.
    if (k > 1 && k == settled.size()) {
        matchBlast(landedCell, reacting);
        scoreCounter.add(2);
        showScoreText(reacting);
        return 1;
    }
    // firstResults holds result1 of each reacting record, so a target that appears as a second or
    // third result earns no bonus here.
    if (!target.name.empty() && containsName(firstResults, target.name)) {
        chooseNewTarget();
        scoreCounter.score += 300;
        scoreCounter.scoreToShow += 300;
    }

    // Same-element neighbours that did not react join the first result.
    std::vector<BoardCell> work = reacting, spread;
    if (k < settled.size()) {
        const std::string& firstResult = grid.at(reacting.front()).getProperty(kResultKey);
        for (const BoardCell& n : settled) {
            if (std::find(reacting.begin(), reacting.end(), n) != reacting.end()) continue;
            GridElement& cell = grid.at(n);
            if (cell.piece->elementName() != landedName) continue;
            const std::string result = firstResult;
            cell.clearProperties();
            cell.setProperty(kResultKey, result);
            work.push_back(n);
            spread.push_back(n);
        }
    }
    // The spread over touching pieces of the same element. The cells it starts from count as
    // visited too, so that a reacting cell is never reached again and converted twice.
    std::set<BoardCell> visited(work.begin(), work.end());
    // The landed piece is still on its cell and has the same name as the joined neighbours, so
    // without this entry the spread would walk back and give its cell a result.
    visited.insert(landedCell);
    // Each round passes results on from the cells the previous round found. Example: A lands
    // beside B, which turns into C; a second B behind the first also gets C, and a D behind that
    // stops the spread. Pieces are replaced after the loop ends.
    while (!work.empty()) {
        std::vector<BoardCell> next;
        for (const BoardCell& x : work) {
            GridElement& from = grid.at(x);
            std::vector<BoardCell> touching;
            neighbourCells(x, touching);
            for (const BoardCell& y : touching) {
                if (visited.count(y) || !isSettled(y)) continue;
                GridElement& to = grid.at(y);
                if (!from.piece || to.piece->elementName() != from.piece->elementName()) continue;
                if (from.hasProperty(kResultKey)) {
                    const std::string result = from.getProperty(kResultKey);
                    to.clearProperties();
                    to.setProperty(kResultKey, result);
                }
                visited.insert(y);
                spread.push_back(y);
                next.push_back(y);
            }
        }
        work = std::move(next);
    }

    // The reacting cells turn into their results.
    float t = 1.0f;
    // The first reacting cell uses the landed piece itself and supplies t. The others, and later
    // the spread cells, use copies of the landed element and run on that same t.
    for (std::size_t i = 0; i < reacting.size(); ++i) {
        const BoardCell& c = reacting[i];
        GridElement& cell = grid.at(c);
        RenderedTetrisElement* old = cell.piece;
        RenderedTetrisElement* result = makePiece(cell.getProperty(kResultKey), cellCenter(c), 255);
        if (result) result->markReplaced();
        cell.piece = result;
        // The old piece moves to effects1 instead of being deleted, because the fusion calls below
        // still use it. The landed piece follows on the first pass alone, so it is listed once
        // however many cells react.
        effects1.push_back(old);
        if (i == 0) {
            landed.piece = nullptr;
            effects1.push_back(piece);
        }
        fuseDirection = sideOf(landedCell, c);
        if (i == 0) {
            t = fuseWithLanded(piece, old, result);
            // While busyTime is above zero isSettled refuses the result, so it takes no part in
            // another landing during its fusion.
            if (result) result->busyTime += t + 0.2f;
            // The max keeps a longer cooldown that is already running on this cell.
            landed.cooldown = std::max(landed.cooldown, t + 0.2f);
        } else {
            if (result) result->setAlpha(0);
            RenderedTetrisElement* copy = makePiece(landedName, cellCenter(c), 0);
            if (copy) effects1.push_back(copy);
            fuseCopy(old, copy, result, t, fuseDirection);
        }
        if (result) mergeStackCount(*result, *old);
    }
    // The joined and spread cells follow.
    for (const BoardCell& c : spread) {
        GridElement& cell = grid.at(c);
        if (!cell.piece || !cell.hasProperty(kResultKey) || cell.hasProperty(kDirectKey)) continue;
        RenderedTetrisElement* old = cell.piece;
        old->finishEffectors();
        effects1.push_back(old);
        RenderedTetrisElement* result = makePiece(cell.getProperty(kResultKey), cellCenter(c), 0);
        cell.piece = result;
        if (result) result->markReplaced();
        RenderedTetrisElement* copy = makePiece(landedName, cellCenter(c), 0);
        if (copy) effects1.push_back(copy);
        fuseDirection = sideOf(landedCell, c);
        fuseCopy(old, copy, result, t, fuseDirection);
        if (result) {
            addHoldEffector(result, t);
            mergeStackCount(*result, *old);
        }
    }
    std::vector<BoardCell> shown = reacting;
    shown.insert(shown.end(), spread.begin(), spread.end());
    showScoreText(shown);
    return spread.empty() ? 0 : 2;
}

// Rows grow downward. From (4,3), the cell (4,2) is left and (5,3) is below; a diagonal, a distant
// cell or the same cell gives kSideNone.
int VuvurIzed::sideOf(const BoardCell& from, const BoardCell& cell) {
    const int dr = cell.first - from.first, dc = cell.second - from.second;
    if (dr == 0 && dc == -1) return kSideLeft;
    if (dr == 0 && dc == 1) return kSideRight;
    if (dr == 1 && dc == 0) return kSideBelow;
    if (dr == -1 && dc == 0) return kSideAbove;
    return kSideNone;
}

int VuvurIzed::stackCountOf(RenderedTetrisElement& piece) {
    if (!piece.hasProperty(kStackCountKey)) return 1;
    return std::atoi(piece.getProperty(kStackCountKey).c_str());
}

void VuvurIzed::mergeStackCount(RenderedTetrisElement& piece, RenderedTetrisElement& old) {
    // Points are given when the old piece carried its own count. Example: an old piece without one
    // gives 1 + 1 = 2 and no points; when that piece is replaced in turn, the new count is 1 + 2 =
    // 3 and the score rises by 10 * 2 = 20.
    const bool carried = old.hasProperty(kStackCountKey);
    const int oldCount = stackCountOf(old);
    piece.setProperty(kStackCountKey, std::to_string(stackCountOf(piece) + oldCount));
    if (carried) {
        const int points = 10 * std::max(oldCount, 0);
        scoreCounter.score += points;
        scoreCounter.scoreToShow += points;
    }
}

RenderedTetrisElement* VuvurIzed::makePiece(const std::string& name, const ofPoint& at, int alpha) {
    MTElement* entry = findElementEntry(name);
    if (!entry) return nullptr;
    auto* piece = new RenderedTetrisElement(entry, cellWidth + cellGapX);
    piece->setPosition(at);
    piece->setAlpha(alpha);
    return piece;
}

// Empty result slots are skipped, while a name missing from the table counts as not playable.
bool VuvurIzed::allResultsPlayable(const ReactionRecord& record) {
    for (const std::string* r : {&record.result1, &record.result2, &record.result3}) {
        if (r->empty()) continue;
        const MTElement* entry = findElementEntry(*r);
        if (!entry || entry->definition.Adult) return false;
    }
    return true;
}

// --- Finds -----------------------------------------------------------------------------------------

void VuvurIzed::applyReactionResults(const ReactionRecord& record) {
    // All three results count as finds, though resolveLanding puts only result1 on the board.
    std::vector<std::string> names;
    for (const std::string* r : {&record.result1, &record.result2, &record.result3})
        if (!r->empty()) names.push_back(*r);
    reportReactionToGame(game, record);
    processDiscoveries(names, &record);
    // The check follows the reaction's own finds: with 99 found, one new result makes 100 and Void
    // is found in the same call, giving 101.
    const MTElement* voidEntry = findElementEntry("Void");
    if (voidEntry && !voidEntry->found && foundCount >= 100) processDiscoveries({"Void"}, nullptr);
}

void VuvurIzed::processDiscoveries(const std::vector<std::string>& names, const ReactionRecord* record) {
    for (const std::string& name : names) {
        // A name the table does not hold is not part of this game.
        if (!findElementEntry(name)) continue;
        // A source leaves the pool when this find was the last partner it lacked. markFound stands
        // first in the condition because it must run with a null record too.
        if (markFound(name) && record) {
            if (!hasUnfoundPartner(record->sourceA)) removeName(reactiveElements, record->sourceA);
            if (!hasUnfoundPartner(record->sourceB)) removeName(reactiveElements, record->sourceB);
        }
        if (!partnersOf(name).empty() && !containsName(reactiveElements, name)) reactiveElements.push_back(name);
    }
}

bool VuvurIzed::markFound(const std::string& name) {
    MTElement* entry = findElementEntry(name);
    if (!entry) return false;
    const bool first = !entry->found;
    if (first) {
        // The count goes up before the event is sent, so the number in it includes this find.
        ++foundCount;
        playSoundNamed(host(), "new_element");
        sendFoundChanged(true);
    }
    entry->found = true;
    entry->isNew = first;
    return first;
}

bool VuvurIzed::hasUnfoundPartner(const std::string& name) {
    for (const std::string& partner : partnersOf(name)) {
        const MTElement* entry = findElementEntry(partner);
        if (!entry || !entry->found) return true;
    }
    return false;
}

void VuvurIzed::collectFoundNames(std::vector<std::string>& out) const {
    out.clear();
    for (const auto& [name, entry] : elements)
        if (entry.found) out.push_back(name);
}

// Unlike markFound, this restores without a sound or an event, and it leaves isNew and
// reactiveElements as they are.
void VuvurIzed::restoreFoundNames(const std::vector<std::string>& names) {
    foundCount = 0;
    for (auto& [name, entry] : elements) entry.found = false;
    for (const std::string& name : names)
        if (MTElement* entry = findElementEntry(name)) {
            if (entry->found) continue;  // a name listed twice counts once
            entry->found = true;
            ++foundCount;
        }
}

int VuvurIzed::countPlayableElements() const {
    return static_cast<int>(
        std::count_if(elements.begin(), elements.end(), [](const auto& e) { return !e.second.definition.Adult; }));
}

void VuvurIzed::chooseNewTarget() {
    std::vector<std::string> found;
    collectFoundNames(found);
    target.choose(found, reactions);
}

// The result is the mean of four parts, capped by the level or by 1 without one. Example: 90
// seconds give 0.5, 10 finds against a threshold of 20 give 0.5, no activity gives 0 and an empty
// board gives 1, so the mean is 2 / 4 = 0.5.
float VuvurIzed::computeDifficulty() {
    const float a = std::clamp(levelTime / 180.0f, 0.0f, 1.0f);
    LevelInfo* level = currentLevel();
    const float b = level && level->threshold > 0 ? static_cast<float>(foundCount) / static_cast<float>(level->threshold) : 0.0f;
    const float c = activity.period > 0 ? 2.0f * activity.counts[0].second / activity.period : 0.0f;
    float d = 1.0f;
    if (grid.width > 0 && grid.height > 0) {
        // Cells are counted from the top of each column to the first that is not free, so holes
        // under a piece do not count. Three empty columns of 10 and three with 4 free on top give
        // 42 / 60 = 0.7.
        int free = 0;
        for (int column = 0; column < grid.width; ++column)
            for (int row = 0; row < grid.height && grid.at(row, column).isFree(); ++row) ++free;
        d = std::clamp(static_cast<float>(free) / static_cast<float>(grid.width * grid.height), 0.0f, 1.0f);
    }
    const float mean = (a + b + c + d) / 4;
    return std::min(mean, level ? level->difficultyCap : 1.0f);
}

void VuvurIzed::sendScoreChanged(bool playAni) {
    sendDocument("e_mt_changed_score", this,
                 "{\"value\":[" + std::to_string(scoreCounter.score) + "],\"playAni\":" + (playAni ? "true" : "false") + "}");
}

void VuvurIzed::sendFoundChanged(bool playAni) {
    LevelInfo* level = currentLevel();
    sendDocument("e_mt_open_element", this,
                 "{\"value\":[" + std::to_string(foundCount) + "," + std::to_string(level ? level->threshold : 0) +
                     "],\"playAni\":" + (playAni ? "true" : "false") + "}");
}

// --- Board queries -----------------------------------------------------------------------------------

bool VuvurIzed::isSettled(const BoardCell& c) const {
    if (!grid.contains(c.first, c.second)) return false;
    const RenderedTetrisElement* piece = grid.at(c.first, c.second).piece;
    if (!piece || piece->busyTime > 0 || piece->hasFlag(RenderedTetrisElement::kSettling)) return false;
    if (!grid.contains(c.first + 1, c.second)) return true;
    // A piece standing on a settling one is about to lose its support, so it is not settled; an
    // empty cell below does not count against it.
    const RenderedTetrisElement* below = grid.at(c.first + 1, c.second).piece;
    return !below || !below->hasFlag(RenderedTetrisElement::kSettling);
}

bool VuvurIzed::isRestingCell(const BoardCell& c) const {
    if (!grid.contains(c.first, c.second) || !grid.at(c.first, c.second).isFree()) return false;
    if (c.first == grid.height - 1) return true;
    return grid.contains(c.first + 1, c.second) && !grid.at(c.first + 1, c.second).isFree();
}

void VuvurIzed::neighbourCells(const BoardCell& c, std::vector<BoardCell>& out) const {
    out.clear();
    const BoardCell around[] = {{c.first - 1, c.second}, {c.first, c.second + 1}, {c.first + 1, c.second}, {c.first, c.second - 1}};
    for (const BoardCell& n : around)
        if (grid.contains(n.first, n.second)) out.push_back(n);
}

// False means the piece has begun to settle, true that there was nothing to start. The piece stays
// in its cell here and reserves the one below.
bool VuvurIzed::startSettling(const BoardCell& c) {
    if (!grid.contains(c.first, c.second)) return true;
    RenderedTetrisElement* piece = grid.at(c).piece;
    if (!piece || piece->hasFlag(RenderedTetrisElement::kSettling) || piece->isBusy()) return true;
    if (!grid.contains(c.first + 1, c.second)) return true;
    GridElement& below = grid.at(c.first + 1, c.second);
    if (below.piece || below.isBlocked()) return true;
    piece->flags |= RenderedTetrisElement::kSettling;
    if (!piece->hasFlag(RenderedTetrisElement::kReplaced)) piece->finishEffectors();
    below.reservedBy = piece;
    return false;
}

// Walks breadth-first through empty cells. A piece is reported but not passed, so one closed off
// behind others is missed, and a start that holds a piece is the sole result.
void VuvurIzed::collectPiecesNear(const BoardCell& start, int radius, std::vector<BoardCell>& out) const {
    out.clear();
    if (!grid.contains(start.first, start.second)) return;
    std::set<BoardCell> seen{start};
    std::deque<BoardCell> open{start};
    std::vector<BoardCell> around;
    while (!open.empty()) {
        const BoardCell c = open.front();
        open.pop_front();
        if (grid.at(c.first, c.second).piece) {
            out.push_back(c);
            continue;
        }
        neighbourCells(c, around);
        for (const BoardCell& n : around) {
            // The limit is a square, not a step count: radius 1 allows the 3 x 3 block around
            // start. A negative radius lifts it.
            if (radius >= 0 && (std::abs(n.first - start.first) > radius || std::abs(n.second - start.second) > radius))
                continue;
            // Cells are marked when queued, not when taken out, so one reached from two sides is
            // queued once.
            if (seen.insert(n).second) open.push_back(n);
        }
    }
}

// The same walk as collectPiecesNear, but from several starts at once and without a radius. Starts
// outside the board or listed twice are dropped.
void VuvurIzed::collectReachablePieces(const std::vector<BoardCell>& starts, std::vector<BoardCell>& out) const {
    out.clear();
    std::set<BoardCell> seen;
    std::deque<BoardCell> open;
    for (const BoardCell& s : starts)
        if (grid.contains(s.first, s.second) && seen.insert(s).second) open.push_back(s);
    std::vector<BoardCell> around;
    while (!open.empty()) {
        const BoardCell c = open.front();
        open.pop_front();
        if (grid.at(c.first, c.second).piece) {
            out.push_back(c);
            continue;
        }
        neighbourCells(c, around);
        for (const BoardCell& n : around)
            if (seen.insert(n).second) open.push_back(n);
    }
}

// Bounds are inclusive, in the order first row, first column, last row, last column: (2,5) and
// (4,3) give 2, 3, 4, 5. No cells give a default CellSpan.
VuvurIzed::CellSpan VuvurIzed::cellBounds(const std::vector<BoardCell>& cells) const {
    if (cells.empty()) return {};
    int minRow = cells.front().first, maxRow = minRow, minColumn = cells.front().second, maxColumn = minColumn;
    for (const BoardCell& c : cells) {
        minRow = std::min(minRow, c.first);
        maxRow = std::max(maxRow, c.first);
        minColumn = std::min(minColumn, c.second);
        maxColumn = std::max(maxColumn, c.second);
    }
    return {static_cast<float>(minRow), static_cast<float>(minColumn), static_cast<float>(maxRow),
            static_cast<float>(maxColumn)};
}
