// The pieces in play: the queue of next elements and the choice of the next one, the spawn, the
// stepped fall with its aim, the landing, and the board's own step: settling into freed cells and
// the second look at results; the hint wobble, and the animations that clear the board at the end
// of a level or a game (the boxes open once the effect lists are empty).
#include <algorithm>
#include <cmath>
#include <map>

#include "core/Event.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "kit/ofLog.h"
#include "minigames/MiniGameFunctions.h"
#include "minigames/fallingblocks/FallingBlocksJson.h"
#include "minigames/fallingblocks/VuvurIzed.h"
#include "platform/host/CrtRand.h"
#include "render/GraphicEffectors.h"
#include "render/ScreenScaler.h"

namespace {

// Carries an element from a name in the queue to the falling piece, then to a cell of the grid,
// and at last to an effect list that plays out its end. A spawn takes the front of the queue, has
// the back refilled and installs the falling piece; the fall moves it in sub-steps until it lands,
// and a landing normally leads straight to the next spawn. A piece is handed between fallingPiece,
// the grid and effects1 or effects2, so each hand-over clears the pointer it came from. The drag
// code shares stepTimer and stepIndex with the fall: a timer set to a full period asks for a
// landing. The end animations empty the board into effects1, which leaves the fall and the hints
// nothing to act on.
constexpr const char* kModule = "VuvurIzed";

// Half away from zero.
int roundHalfAway(float value) { return static_cast<int>(value < 0 ? std::ceil(value - 0.5f) : std::floor(value + 0.5f)); }

}  // namespace

// --- The queue ---------------------------------------------------------------------------------------

void VuvurIzed::refillQueue() {
    // One call adds at most one name, so a queue that is short by three needs three calls. Nothing
    // is published when the queue is already full.
    if (static_cast<int>(queue.size()) >= queueLength) return;
    // Names already waiting, and the one falling, are left out of the candidates so that the
    // player sees varied elements. If that leaves no candidate, chooseNextElement draws from the
    // whole table and a name may repeat.
    std::vector<std::string> excluded = queue;
    if (fallingPiece) excluded.push_back(fallingPiece->elementName());
    const bool kidsSafe = isKidsSafeOn();
    std::vector<std::string> candidates;
    for (const std::string& name : reactiveElements) {
        if (kidsSafe) {
            const MTElement* entry = findElementEntry(name);
            if (!entry || entry->definition.Adult) continue;
        }
        if (!containsName(excluded, name)) candidates.push_back(name);
    }
    const std::string next = chooseNextElement(candidates);
    if (next.empty()) {
        ofLogError(kModule) << "no element to queue: the game's table is empty";
        return;
    }
    queue.push_back(next);
    publishQueue();
}

// Picks a name by how many of the pieces within reach it would react with, steered by the
// difficulty. With no candidates it draws from the whole table, and it returns an empty string
// only when that table is empty too, which refillQueue takes as the sign to give up.
std::string VuvurIzed::chooseNextElement(const std::vector<std::string>& candidates) {
    if (candidates.empty()) {
        if (elements.empty()) return {};
        auto it = elements.begin();
        std::advance(it, static_cast<long>(static_cast<std::size_t>(host::crtRand()) % elements.size()));
        return it->first;
    }
    // The pieces a falling element can reach and rest beside.
    std::vector<BoardCell> starts, reachable, around;
    // The search starts from the free cells of the top row, where a new piece can enter, so pieces
    // walled off from above do not influence the choice.
    for (int column = 0; column < grid.width; ++column)
        if (grid.at(0, column).isFree()) starts.push_back({0, column});
    collectReachablePieces(starts, reachable);
    const bool kidsSafe = isKidsSafeOn();
    std::vector<std::string> touch;
    for (const BoardCell& cell : reachable) {
        neighbourCells(cell, around);
        // A reachable piece counts only if at least one cell beside it is a resting cell;
        // otherwise nothing could come to a stop next to it.
        if (std::none_of(around.begin(), around.end(), [&](const BoardCell& n) { return isRestingCell(n); })) continue;
        const RenderedTetrisElement* piece = grid.at(cell).piece;
        const std::string& name = piece->elementName();
        // Each name counts once, however many pieces carry it: three pieces of one element raise a
        // candidate's count by one, not three.
        if (name.empty() || containsName(touch, name)) continue;
        if (kidsSafe) {
            const MTElement* entry = findElementEntry(name);
            if (!entry || entry->definition.Adult) continue;
        }
        touch.push_back(name);
    }
    // Candidates grouped by how many of those they react with, fewest first.
    std::map<int, std::vector<std::string>> groups;
    // The map keeps its keys in ascending order, so position 0 holds the least reactive candidates
    // and the last position the most reactive. With an empty board every candidate counts 0, there
    // is a single group and the draw is uniform.
    for (const std::string& candidate : candidates) {
        const int count = static_cast<int>(
            std::count_if(touch.begin(), touch.end(), [&](const std::string& t) { return reactionOf(candidate, t) != nullptr; }));
        groups[count].push_back(candidate);
    }
    const int k = static_cast<int>(groups.size());
    // Scales the random number to the range from -1 up to, but not including, 1.
    const float r = 2.0f * static_cast<float>(host::crtRand()) / 32768.0f - 1.0f;
    // Low difficulty leans to the most reactive group, high difficulty to the least. With k = 4
    // and difficulty 0.5, r = 0 gives 3 x 0.5 = 1.5, rounded to index 2; r = -1 gives 3 x 0.17 =
    // 0.51, index 1. At difficulty 0 and r above 0 the product passes 3, and the clamp keeps the
    // index on the last group.
    const int index = std::clamp(roundHalfAway(static_cast<float>(k - 1) * ((1 - difficulty) + 0.33f * r)), 0, k - 1);
    auto group = groups.begin();
    std::advance(group, index);
    const std::vector<std::string>& pick = group->second.empty() ? candidates : group->second;
    return pick[static_cast<std::size_t>(host::crtRand()) % pick.size()];
}

// Slots are numbered from the back of the queue: with three names the newest goes to slot 0 and
// the next to fall to slot 2. swapPiece relies on this when it publishes the swapped name to slot
// 2 directly.
void VuvurIzed::publishQueue() {
    int index = 0;
    for (auto it = queue.rbegin(); it != queue.rend(); ++it) publishSlot(*it, index++);
}

void VuvurIzed::publishSlot(const std::string& name, int index) {
    // The document lives on the stack and the event only points to it, so a listener must take
    // what it needs before sendEvent returns.
    JsonDocument document("{\"element\":{\"name\":" + jsonQuoted(name) +
                          ",\"frame\":\"transparency\",\"size\":{\"slotSize\":true}}}");
    const std::string event = "e_mt_slot_" + std::to_string(index);
    DocumentEvent sent(event, toEventParam(this), &document);
    EventManager::instance().sendEvent(&sent);
}

// --- The spawn ----------------------------------------------------------------------------------------

VuvurIzed::FreeDepths VuvurIzed::measureFreeDepths() const {
    // Counts, for each column, the free cells from the top down to the first one that is not free;
    // gaps beneath that cell are ignored.
    FreeDepths depths;
    // The minimum starts one below the full height, so on an empty board of 12 rows it is 11 while
    // the maximum is 12.
    depths.minimum = grid.height - 1;
    for (int column = 0; column < grid.width; ++column) {
        int free = 0;
        while (free < grid.height && grid.at(free, column).isFree()) ++free;
        depths.columns.push_back(free);
        depths.minimum = std::min(depths.minimum, free);
        depths.maximum = std::max(depths.maximum, free);
    }
    return depths;
}

// Chooses a column in the top row. The cell returned may still be occupied when no column has
// room, so the caller has to test it.
BoardCell VuvurIzed::chooseSpawnCell() const {
    // The middle column of the shipped board, kept inside a narrower one.
    BoardCell cell{0, std::clamp(3, 0, std::max(grid.width - 1, 0))};
    const FreeDepths depths = measureFreeDepths();
    if (depths.maximum <= 0 || grid.width <= 0) return cell;
    // While every column has at least three free cells from the top, any column will do. Once one
    // is down to two or fewer, only the deepest columns are drawn from: depths 2, 7, 7, 4 leave
    // columns 1 and 2.
    if (depths.minimum > 2) {
        cell.second = static_cast<int>(static_cast<std::size_t>(host::crtRand()) % static_cast<std::size_t>(grid.width));
        return cell;
    }
    std::vector<int> deepest;
    for (int column = 0; column < grid.width; ++column)
        if (depths.columns[static_cast<std::size_t>(column)] == depths.maximum) deepest.push_back(column);
    cell.second = deepest[static_cast<std::size_t>(host::crtRand()) % deepest.size()];
    return cell;
}

// Does nothing while a piece is falling, so whoever lands or removes a piece must clear
// fallingPiece first. It can also return without a piece: on an empty queue, on an unknown name,
// or when the board is full.
void VuvurIzed::spawnPiece() {
    if (fallingPiece || !grid.contains(0, 0)) return;
    partnersOfFalling.clear();
    const BoardCell cell = chooseSpawnCell();
    // A piece standing in the chosen entry cell ends the game. The queue has not been touched yet
    // at this point.
    if (grid.at(cell).piece) {
        stateTime = 0;
        gameState = kGameOverAnim;
        collapseBoard(0.5f);
        return;
    }
    if (queue.empty()) {
        ofLogError(kModule) << "no element queued: no piece enters the board";
        return;
    }
    // The name is copied because the erase below destroys the string in the queue; it is still
    // needed for the log and for the partner list.
    const std::string name = queue.front();
    MTElement* entry = findElementEntry(name);
    queue.erase(queue.begin());
    if (!entry) {
        ofLogError(kModule) << "the queued element \"" << name << "\" is not in the game's table";
        // The unknown name is dropped and replaced, but no piece enters during this call.
        refillQueue();
        return;
    }
    auto* piece = new RenderedTetrisElement(entry, cellWidth + cellGapX);
    // Refilling also republishes the slots: after the front of a, b, c is taken and d is added, b
    // moves to slot 2, c to slot 1 and d appears in slot 0.
    refillQueue();
    piece->setPosition(cellCenter(cell));
    piece->setScale(1.0f);
    piece->setRotation(0);
    piece->addEffector(new graphic::ScaleEffector(graphic::Range{0, 0.6f}, graphic::Range{0.2f, 1.0f},
                                                  graphic::ScaleEffector::Both));
    piece->addEffector(new graphic::AlphaEffector(graphic::Range{0, 0.6f}, graphic::Range{0, 255}));
    const bool kidsSafe = isKidsSafeOn();
    // The partners are gathered at the spawn and kept, so that showHint only has to compare names;
    // swapPiece rebuilds the list when the element changes.
    for (const std::string& partner : partnersOf(name)) {
        if (kidsSafe) {
            const MTElement* other = findElementEntry(partner);
            if (!other || other->definition.Adult) continue;
        }
        partnersOfFalling.push_back(partner);
    }
    setFallingPiece(piece);
}

// Takes ownership of the piece, restarts the step count and builds a new aim for it. Passing null
// just removes the current piece and its aim.
void VuvurIzed::setFallingPiece(RenderedTetrisElement* piece) {
    stepIndex = 0;
    stepPeriod = lerpClamped(stepPeriodSlow, stepPeriodFast);
    // A previous piece is deleted only if the grid does not hold it, since a piece standing in a
    // cell belongs to the board.
    if (fallingPiece && fallingPiece != piece && !grid.containsPiece(fallingPiece)) delete fallingPiece;
    fallingPiece = piece;
    stepTimer = 0;
    delete aim;
    aim = nullptr;
    if (!piece) return;
    aim = new RenderedTetrisElementAim(piece->entry, cellWidth + cellGapX);
    aim->setAlpha(50);
    aim->shown = true;
    aim->setPosition(piece->position);
    aim->setOffset(piece->getOffset());
    aim->setRotation(piece->rotation);
    // Full size: a piece that has just spawned is still at the start of its growing in (its scale
    // effector has already stepped), and the aim shows where it lands as it will look.
    aim->setScale(1.0f);
    // Comes last because updateAim reads both fallingPiece and aim, and returns early if either is
    // missing.
    updateAim();
}

// Walks down from the piece's cell through free cells and puts the aim on the last one. It has to
// run after each move that changes the column, or the aim stays under the old one.
void VuvurIzed::updateAim() {
    if (!fallingPiece || !aim || !grid.contains(0, 0)) return;
    BoardCell cell = cellAt(fallingPiece->position);
    while (cell.first + 1 < grid.height && grid.at(cell.first + 1, cell.second).isFree()) ++cell.first;
    const ofPoint centre = cellCenter(cell);
    aim->setPosition(centre);
    // The aim is hidden when the piece is almost down. With a cell height of 60, a landing centre
    // 60 below the piece hides it and one 120 below shows it.
    aim->setShown(centre.y - fallingPiece->position.y > static_cast<float>(cellHeight));
}

// --- The fall -----------------------------------------------------------------------------------------

void VuvurIzed::advanceFallingPiece(float dt) {
    if (!fallingPiece) return;
    fallingPiece->update(dt);
    if (aim) aim->update(dt);
    if (stepsPerCell <= 0 || stepPeriod <= 0 || !grid.contains(0, 0)) return;
    stepTimer += dt;
    // With a period of 1.0 and 4 steps per cell, a timer at 0.6 gives k = 2; if stepIndex was 1,
    // the piece moves one quarter of a cell. The cap at stepsPerCell means that a very long frame
    // finishes the current cell at most.
    const int k = std::min(static_cast<int>(std::floor(stepTimer / (stepPeriod / static_cast<float>(stepsPerCell)))),
                           stepsPerCell);
    // The timer restarts after k has been taken, so the last jump of the cell is still made. The
    // period is read again only here, so a change of speed starts with a new cell.
    if (stepTimer >= stepPeriod) {
        stepTimer = 0;
        stepPeriod = lerpClamped(stepPeriodSlow, stepPeriodFast);
    }
    if (k == stepIndex) return;
    const float move = static_cast<float>(((cellHeight + cellGapY) / stepsPerCell) * (k - stepIndex));
    // A completed cell is stored as 0 to match the restarted timer; keeping stepsPerCell would
    // make the next difference negative and lift the piece.
    stepIndex = k == stepsPerCell ? 0 : k;

    const ofPoint at = fallingPiece->position;
    const ofPoint target(at.x, at.y + move);
    const BoardCell here = cellAt(at), there = cellAt(target);
    // The bottom row is tested first, which keeps the look at the row below inside the grid.
    auto restsOn = [&](const BoardCell& c) {
        return c.first == grid.height - 1 || grid.at(c.first + 1, c.second).piece != nullptr;
    };
    BoardCell landing;
    // The present cell is asked before the one the jump leads to, so a piece that already rests on
    // another never steps into it. After a drop stroke k is stepsPerCell and the jump a whole
    // cell, so the piece lands here at once.
    if (restsOn(here)) {
        landing = here;
    } else if (restsOn(there)) {
        landing = there;
    } else {
        fallingPiece->setPosition(target);
        updateAim();
        return;
    }
    // The landing cell is known, but its centre is still lower than this jump reaches: with a
    // centre at 300 and a target of 285 the piece only moves, and a later jump lands it.
    if (cellCenter(landing).y > target.y) {
        fallingPiece->setPosition(target);
        return;
    }
    landFallingPiece(landing);
}

// Turns the falling piece into a piece of the board: ownership passes to the cell, the landing is
// resolved, and the next piece is spawned if the level goes on.
void VuvurIzed::landFallingPiece(const BoardCell& cell) {
    RenderedTetrisElement* piece = fallingPiece;
    if (!piece) return;
    if (aim) {
        effects1.push_back(aim);
        aim = nullptr;
    }
    piece->setPosition(ofPoint(piece->position.x, cellCenter(cell).y));
    RenderedTetrisElement* below = grid.contains(cell.first + 1, cell.second) ? grid.at(cell.first + 1, cell.second).piece : nullptr;
    // Ends the growing and fading in of the spawn before the bounce is added; called afterwards,
    // it would finish the bounce as well.
    piece->finishEffectors();
    // If the piece underneath is at rest, it takes the squash and the landing piece only follows
    // the movement. If it is still animating or there is none, the landing piece is squashed
    // itself.
    if (below && below->effectorsFinished()) {
        piece->addEffector(new graphic::JellyEffector(graphic::Range{0, 0.4f}, piece->position.x, piece->position.y,
                                                      graphic::JellyEffector::MoveOnly));
        below->finishEffectors();
        below->addEffector(new graphic::JellyEffector(graphic::Range{0, 0.4f}, below->position.x, below->position.y,
                                                      graphic::JellyEffector::Squash));
    } else {
        piece->addEffector(new graphic::JellyEffector(graphic::Range{0, 0.4f}, piece->position.x, piece->position.y,
                                                      graphic::JellyEffector::Squash));
    }
    GridElement& target = grid.at(cell);
    // The cell owns its piece, so a different one still standing there is deleted before its
    // pointer is overwritten.
    if (target.piece != piece) delete target.piece;
    target.piece = piece;
    // Cleared before spawnPiece is reached, which would otherwise return at once.
    fallingPiece = nullptr;
    // Ends the drag along with the piece, so a pointer still held down does not steer the next
    // one; that takes a new press.
    dragging = false;
    resolveLanding(cell);
    const LevelInfo* level = currentLevel();
    // At the threshold the next piece is held back: with a threshold of 10, the tenth find stops
    // the spawning. A last level that is already completed goes on without limit, as does play
    // without a current level.
    if (!level || foundCount < level->threshold || (level == &levels.back() && level->completed)) spawnPiece();
    playSoundNamed(host(), "element_click");
}

// --- The board -------------------------------------------------------------------------------------

bool VuvurIzed::hasNoPartners(const std::string& name) const { return !name.empty() && partnersOf(name).empty(); }

// Works in two passes: the first runs the cooldowns and starts pieces settling, the second moves
// them and takes the second look at replaced pieces. The first goes from the bottom row up, so a
// lower piece gets its chance to settle before the one above it.
void VuvurIzed::updateBoard(float dt) {
    for (int row = grid.height - 1; row >= 0; --row)
        for (int column = 0; column < grid.width; ++column) {
            GridElement& cell = grid.at(row, column);
            if (cell.cooldown > 0) {
                cell.cooldown -= dt;
                if (cell.cooldown < 0) cell.cooldown = 0;
            }
            startSettling({row, column});
        }
    // A piece that settles into the row below is met again further down: it moves once a frame.
    std::vector<RenderedTetrisElement*> moved;
    for (int row = 0; row < grid.height; ++row)
        for (int column = 0; column < grid.width; ++column) {
            RenderedTetrisElement* piece = grid.at(row, column).piece;
            if (!piece || std::find(moved.begin(), moved.end(), piece) != moved.end()) continue;
            moved.push_back(piece);
            piece->update(dt);
            const bool settling = piece->hasFlag(RenderedTetrisElement::kSettling);
            const ofPoint centre = cellCenter(row, column);
            // Puts a resting piece back on the exact centre once its effects are over, so no
            // offset left by an animation stays.
            if (piece->effectorsFinished() && !settling && piece != fallingPiece && piece->position != centre)
                piece->setPosition(centre);
            if (settling) {
                const ofPoint target(piece->position.x, piece->position.y + settleSpeed * dt);
                const BoardCell into = cellAt(target);
                GridElement& below = grid.at(into);
                // Until the piece crosses into the next cell, this is its own cell, which is
                // occupied, so it just keeps moving. The hand-over needs an empty cell reserved
                // for this very piece.
                if (!below.piece && below.reservedBy == piece) {
                    piece->setPosition(cellCenter(into));
                    below.reservedBy = nullptr;
                    piece->flags &= ~static_cast<std::uint32_t>(RenderedTetrisElement::kSettling);
                    below.piece = piece;
                    grid.at(row, column).piece = nullptr;
                    // Both calls receive only the cell, so the piece, the reservation and the flag
                    // must be in their new state before this line. The landing is resolved only if
                    // startSettling answers true.
                    if (startSettling(into)) resolveLanding(into);
                } else {
                    piece->setPosition(target);
                }
                continue;
            }
            auto timer = piece->timers.find(RenderedTetrisElement::kReplacedTimer);
            // A replaced piece waits until its timer has passed 1.5; a missing timer counts as not
            // yet due.
            if (!piece->hasFlag(RenderedTetrisElement::kReplaced) || timer == piece->timers.end() || timer->second <= 1.5f)
                continue;
            // When something was resolved, the piece is not touched again in this pass. While its
            // effects still run, the flag stays set and the look is repeated on the next update.
            if (resolveLanding({row, column}) != 0 || !piece->effectorsFinished()) continue;
            piece->flags &= ~static_cast<std::uint32_t>(RenderedTetrisElement::kReplaced);
            if (!hasNoPartners(piece->elementName())) {
                // The fade starts from the present alpha, so the piece returns to full opacity
                // without a jump.
                piece->addEffector(new graphic::AlphaEffector(graphic::Range{0, 0.15f},
                                                              graphic::Range{piece->colour.a, 255}));
                continue;
            }
            // A result nothing reacts with any more leaves the board.
            piece->addEffector(new graphic::ScaleEffector(graphic::Range{0, 0.3f}, graphic::Range{1.0f, 0.2f},
                                                          graphic::ScaleEffector::Both));
            piece->addEffector(new graphic::AlphaEffector(graphic::Range{0, 0.3f}, graphic::Range{piece->colour.a, 0}));
            GridElement& cell = grid.at(row, column);
            cell.piece = nullptr;
            // The cooldown of 0.4 outlasts the 0.3 of the shrinking and fading. A longer one
            // already running is kept: 0.6 stays 0.6.
            cell.cooldown = std::max(cell.cooldown, 0.4f);
            effects1.push_back(piece);
        }
}

// --- Hints and the end animations ------------------------------------------------------------------

void VuvurIzed::showHint() {
    if (!fallingPiece || !grid.contains(0, 0)) return;
    const BoardCell at = cellAt(fallingPiece->position);
    std::vector<BoardCell> near, around, candidates;
    collectPiecesNear(at, lerpClampedInt(hintRadiusEasy, hintRadiusHard), near);
    for (const BoardCell& cell : near) {
        RenderedTetrisElement* piece = grid.at(cell).piece;
        if (!piece || piece->isBusy()) continue;
        neighbourCells(cell, around);
        if (std::none_of(around.begin(), around.end(), [&](const BoardCell& n) { return isRestingCell(n); })) continue;
        if (containsName(partnersOfFalling, piece->elementName())) candidates.push_back(cell);
    }
    if (candidates.empty()) return;
    // A partner still moving (or still wobbling from the last hint) waits for the next period.
    for (const BoardCell& cell : candidates)
        if (!grid.at(cell).piece->effectorsFinished()) return;
    wobble(grid.at(candidates[static_cast<std::size_t>(host::decorationRand()) % candidates.size()]).piece);
}

void VuvurIzed::wobble(RenderedTetrisElement* piece) {
    if (!piece) return;
    // The swing is centre + (amplitude - centre) x sin: centre 0, amplitude 2 degrees in radians,
    // so the piece turns between +0.0349 and -0.0349.
    constexpr float kSwing = 0.0349f;
    // Two short shakes with a pause of 0.3 between them; the whole hint ends at 1.1.
    piece->addEffector(new graphic::ShakeEffector(graphic::Range{0, 0.4f}, graphic::Range{0, kSwing}));
    piece->addEffector(new graphic::ShakeEffector(graphic::Range{0.7f, 1.1f}, graphic::Range{0, kSwing}));
}

// Prepares effects1 for endAnimation, which animates the pieces it finds there. Invisible items
// are deleted, pieces that had already left the board go to effects2 with a plain fade, and the
// pieces in play are added.
void VuvurIzed::fadeDetachedPieces() {
    std::vector<graphic::Graphic*> kept, faded;
    for (graphic::Graphic* item : effects1) {
        if (item->colour.a <= 0) {
            delete item;
            continue;
        }
        auto* piece = dynamic_cast<RenderedTetrisElement*>(item);
        if (piece && !grid.containsPiece(piece)) {
            // Old effects are removed first, so that the new fade alone decides the alpha.
            piece->clearEffectors();
            piece->addEffector(new graphic::AlphaEffector(graphic::Range{0, 0.5f},
                                                          graphic::Range{piece->colour.a, 0}));
            faded.push_back(piece);
        } else {
            kept.push_back(item);
        }
    }
    effects1 = std::move(kept);
    effects2.insert(effects2.end(), faded.begin(), faded.end());
    // The falling piece, the aim and every piece of the board leave it for the animation.
    if (fallingPiece) effects1.push_back(fallingPiece);
    fallingPiece = nullptr;
    if (aim) effects1.push_back(aim);
    aim = nullptr;
    // The cells are emptied without deleting, as effects1 now holds the pieces. Reservations go
    // too, because the pieces they were made for have left the grid.
    for (auto& row : grid.cells)
        for (GridElement& cell : row) {
            if (cell.piece) effects1.push_back(cell.piece);
            cell.piece = nullptr;
            cell.reservedBy = nullptr;
        }
}

// Gives each piece a start and an end of its own, staggered by t and loosened by two random
// numbers. The collapse lets the pieces fall; the other form turns them between the two angles.
void VuvurIzed::endAnimation(float duration, bool collapse, float startAngle, float endAngle) {
    fadeDetachedPieces();
    float t = 0;
    // The list is walked backwards, so the board pieces, which were added last, lead, beginning
    // with the last cell of the grid.
    for (auto it = effects1.rbegin(); it != effects1.rend(); ++it) {
        auto* piece = dynamic_cast<RenderedTetrisElement*>(*it);
        if (!piece) continue;
        piece->finishEffectors();
        const float r1 = static_cast<float>(host::crtRand()) / 32768.0f;
        const float r2 = static_cast<float>(host::crtRand()) / 32768.0f;
        float start = 0, end = 0;
        if (collapse) {
            // With a duration of 0.5, the first piece starts between 0 and 0.2 and ends between
            // 1.0 and 1.25; each further piece is 0.03 later.
            start = t + r1 * 0.4f * duration;
            end = t + 2 * duration + r2 * 0.5f * duration;
            const float fall = static_cast<float>(std::max<std::uint32_t>(ScreenScaler::instance().designWidth, 768));
            const ofPoint from = piece->position;
            piece->addEffector(new graphic::MoveEffector(graphic::Range{start, end}, from, ofPoint(from.x, from.y + fall)));
            t += 0.06f * duration;
        } else {
            // Here the stagger and the random parts do not scale with the duration: with 1.0, the
            // first piece starts between 0 and 0.4 and ends between 1.0 and 1.5.
            start = t + r1 * 0.4f;
            end = t + duration + r2 * 0.5f;
            piece->addEffector(new graphic::RotateEffector(graphic::Range{start, end}, graphic::Range{startAngle, endAngle},
                                                           new graphic::modifiers::SinExpand()));
            t += 0.06f;
        }
        // Shrinking and fading fill only the second half of the movement: from 0.1 to 1.1 they
        // begin at 0.6, so the piece is seen moving at full size first.
        const float middle = (start + end) / 2;
        piece->addEffector(new graphic::ScaleEffector(graphic::Range{middle, end}, graphic::Range{piece->scaleX, 0},
                                                      graphic::ScaleEffector::Both));
        piece->addEffector(new graphic::AlphaEffector(graphic::Range{middle, end}, graphic::Range{piece->colour.a, 0}));
    }
}

// The angles are 0 because the collapsing form does not read them.
void VuvurIzed::collapseBoard(float duration) { endAnimation(duration, true, 0, 0); }

void VuvurIzed::clearBoardForLevel(float duration, float startAngle, float endAngle) {
    endAnimation(duration, false, startAngle, endAngle);
}

