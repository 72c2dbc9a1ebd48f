/*
 * Plays the stages of a move as actions that take sprites off the grid, animate them and then
 * delete them or put them back. A constructor sets up the animation, update steps it until
 * isFinished answers true, and the destructor carries out the outcome, often by adding the next
 * action to the board. Reacting pairs go through reactPair, which picks an action by the number of
 * results; a single result looks for reacting neighbours and comes back to reactPair, which makes
 * a chain. The board, its grid and its host must therefore still exist when an action is deleted.
 */
#include "minigames/directmatch/FieldAction.h"

#include <algorithm>
#include <cstdlib>

#include "minigames/MiniGameFunctions.h"
#include "minigames/directmatch/LayoutMatchDirect.h"
#include "minigames/directmatch/MoveAnimations.h"
#include "minigames/directmatch/RenderedMatch2Element.h"

namespace zs_directmatch {

namespace {

// A null sprite counts as finished, so an action that never got its sprite does not wait for it.
bool finished(RenderedMatch2Element* sprite) { return !sprite || sprite->effectorsFinished(); }
void step(RenderedMatch2Element* sprite, float dt) {
    if (sprite) sprite->update(dt);
}
void drawSprite(RenderedMatch2Element* sprite) {
    if (sprite) sprite->draw();
}
// True for an empty list, so a sweep that found nothing on one side is not held up by it.
bool allFinished(const SpriteList& list) { return std::all_of(list.begin(), list.end(), finished); }
void stepAll(const SpriteList& list, float dt) {
    for (RenderedMatch2Element* s : list) step(s, dt);
}
void drawAll(const SpriteList& list) {
    for (RenderedMatch2Element* s : list) drawSprite(s);
}
void deleteAll(SpriteList& list) {
    for (RenderedMatch2Element* s : list) delete s;
    list.clear();
}

// The sprite of the cell, taken off the grid; null for an empty cell or one off the grid.
RenderedMatch2Element* takeSprite(LayoutMatchDirect& board, const Cell& cell) {
    // The grid gives up its pointer without deleting the sprite, so the caller must keep, return
    // or delete it.
    if (!board.grid.contains(cell)) return nullptr;
    RenderedMatch2Element* sprite = board.grid.at(cell).element;
    board.grid.at(cell).element = nullptr;
    return sprite;
}

// A new sprite of the named element; null for an empty name.
RenderedMatch2Element* makeSprite(LayoutMatchDirect& board, const std::string& name) {
    if (name.empty()) return nullptr;
    return new RenderedMatch2Element(board.findElement(name));
}

void addScore(LayoutMatchDirect& board, int points) {
    if (points == 0) return;
    board.score += points;
    board.scoreChanged();
}

}  // namespace

// Dropping the effectors matters as much as the position: a fall still running would go on moving
// the sprite during the new animation.
void snapToCell(LayoutMatchDirect& board, RenderedMatch2Element* sprite, const Cell& cell) {
    if (!sprite) return;
    sprite->setPosition(board.cellCentre(cell));
    sprite->clearEffectors();
}

void takeCell(FieldAction* action, SpriteList& list, const Cell& cell) {
    LayoutMatchDirect& board = *action->board;
    // Empty cells are skipped, so the lists hold no nulls, and a cell named by two sweeps is taken
    // just once, by the first.
    if (!board.grid.contains(cell) || !board.grid.at(cell).element) return;
    RenderedMatch2Element* sprite = takeSprite(board, cell);
    snapToCell(board, sprite, cell);
    list.push_back(sprite);
}

// Carries out the reaction of two sprites but does not take them over; the caller deletes them
// afterwards. Nothing happens on a closing board, which keeps actions deleted during closing from
// starting new ones here.
void reactPair(LayoutMatchDirect* board, RenderedMatch2Element* a, RenderedMatch2Element* b, const Cell& cellA,
               const Cell& cellB) {
    if (!board || !a || !b || board->isClosing()) return;
    const ReactionRecord* found = board->findReaction(a->elementName(), b->elementName());
    if (!found) return;
    // A copy, so that the names used below do not depend on found staying valid through the calls
    // to the game and the board.
    const ReactionRecord record = *found;
    reportReactionToGame(board->game, record);
    const int opened = board->openResults(record, true);
    if (opened > 0) {
        playSoundNamed(board->host(), "new_element");
        // Each newly opened result is worth 100, so two of them add 200; a reaction that opens
        // nothing adds no points here.
        addScore(*board, 100 * opened);
    } else {
        playSoundNamed(board->host(), "old_element");
    }
    FieldAction* next = nullptr;
    // A reaction without results has been reported and heard by now, but leads to no further
    // action. As results fill in order, the first empty one tells their number.
    if (record.result1.empty()) return;
    if (record.result2.empty())
        next = new SingleReactionResultAction(board, record.result1, cellB);
    else if (record.result3.empty())
        next = new DoubleReactionResultAction(board, record.result1, record.result2, cellA, cellB);
    else
        next = new TripleReactionResultAction(board, record.result1, record.result2, record.result3, cellA, cellB);
    board->addAction(next);
}

// --- A move of two elements --------------------------------------------------------------------

PairMoveAction::PairMoveAction(LayoutMatchDirect* b, const Cell& a, const Cell& c) : FieldAction(b), cellA(a), cellB(c) {}

// Takes both sprites or neither: the cells are looked at first, so one empty cell leaves the
// other's sprite on the grid. What becomes of a taken pair is up to the subclass destructors.
bool PairMoveAction::takePair() {
    elementA = board->grid.elementAt(cellA);
    elementB = board->grid.elementAt(cellB);
    if (!elementA || !elementB) {
        elementA = elementB = nullptr;
        return false;
    }
    takeSprite(*board, cellA);
    takeSprite(*board, cellB);
    snapToCell(*board, elementA, cellA);
    snapToCell(*board, elementB, cellB);
    return true;
}

void PairMoveAction::update(float dt) {
    step(elementA, dt);
    step(elementB, dt);
}
bool PairMoveAction::isFinished() {
    return !elementA || !elementB || (elementA->effectorsFinished() && elementB->effectorsFinished());
}
void PairMoveAction::draw() {
    drawSprite(elementA);
    drawSprite(elementB);
}

// --- A failed move -----------------------------------------------------------------------------

UnsuccessfullMatchAction::UnsuccessfullMatchAction(LayoutMatchDirect* b, const Cell& a, const Cell& c)
    : PairMoveAction(b, a, c) {
    if (!board->grid.elementAt(cellA) || !board->grid.elementAt(cellB)) return;
    board->tutorial.trigger("nomatch");
    takePair();
    // Read after takePair has snapped the sprites, so the bump runs between cell centres even when
    // a sprite was still moving.
    const ofPoint atA = elementA->position, atB = elementB->position;
    bumpAndReturn(*board, elementA, atB);
    shudderAway(elementA, atB);
    recoilAndShudder(*board, elementB, atA);
}

// The sprites go back to their own cells and belong to the grid again. The cells are overwritten
// without a look at their content, so nothing else may fill them while the action runs.
UnsuccessfullMatchAction::~UnsuccessfullMatchAction() {
    if (!elementA || !elementB) return;
    playSoundNamed(board->host(), "no");
    board->grid.at(cellA).element = elementA;
    board->grid.at(cellB).element = elementB;
}

// --- A successful move -------------------------------------------------------------------------

SuccessfullMatchAction::SuccessfullMatchAction(LayoutMatchDirect* b, const Cell& a, const Cell& c)
    : PairMoveAction(b, a, c) {
    if (!board->grid.elementAt(cellA) || !board->grid.elementAt(cellB)) return;
    // A new move starts a new chain, so its first single result scores 10 again.
    board->chainLength = 0;
    board->tutorial.trigger("match");
    takePair();
    bumpAndRecoil(*board, elementA, elementB);
}

SuccessfullMatchAction::~SuccessfullMatchAction() {
    // The reaction comes before the deletes because reactPair reads the element names from the
    // sprites.
    if (elementA && elementB) reactPair(board, elementA, elementB, cellA, cellB);
    delete elementA;
    delete elementB;
}

// --- One result --------------------------------------------------------------------------------

SingleReactionResultAction::SingleReactionResultAction(LayoutMatchDirect* b, const std::string& result, const Cell& c)
    : FieldAction(b), cell(c) {
    if (result.empty()) return;
    // Later links of a chain are worth more: with chainLength 2 a result scores 30.
    addScore(*board, 10 * (board->chainLength + 1));
    element = makeSprite(*board, result);
    element->setPosition(board->cellCentre(cell));
    popIn(element);
}

// Chooses the follow-up by the number of neighbours the result reacts with. The sprite is not
// deleted here, as each of the three actions takes it over.
SingleReactionResultAction::~SingleReactionResultAction() {
    if (!element) return;
    std::vector<Cell> partners;
    for (const Cell& d : board->directions) {
        const Cell c = cell + d;
        RenderedMatch2Element* n = board->grid.elementAt(c);
        if (n && board->findReaction(element->elementName(), n->elementName())) partners.push_back(c);
    }
    FieldAction* next = nullptr;
    if (partners.empty()) {
        next = new NoMatchWithReactionResultAction(board, cell, element);
    } else if (partners.size() == 1) {
        next = new SingleMatchWithReactionResultAction(board, cell, element, partners.front());
        board->chainLength += 1;
    } else {
        next = new MultipleMatchWithReactionResultAction(board, cell, element, partners);
        // The chain grows by one per partner. From 0, three partners make it 3, and as their
        // reactions are all started in one loop, each single result among them scores 40.
        board->chainLength += static_cast<int>(partners.size());
    }
    board->addAction(next);
}

void SingleReactionResultAction::update(float dt) { step(element, dt); }
bool SingleReactionResultAction::isFinished() { return finished(element); }
void SingleReactionResultAction::draw() { drawSprite(element); }

NoMatchWithReactionResultAction::NoMatchWithReactionResultAction(LayoutMatchDirect* b, const Cell& c,
                                                                 RenderedMatch2Element* sprite)
    : FieldAction(b), cell(c), element(sprite) {
    snapToCell(*board, element, cell);
    // The result was never placed on the grid, so once it has popped out and is deleted its cell
    // stays empty.
    popOut(element);
}
NoMatchWithReactionResultAction::~NoMatchWithReactionResultAction() { delete element; }
void NoMatchWithReactionResultAction::update(float dt) { step(element, dt); }
bool NoMatchWithReactionResultAction::isFinished() { return finished(element); }
void NoMatchWithReactionResultAction::draw() { drawSprite(element); }

// --- One reacting neighbour --------------------------------------------------------------------

SingleMatchWithReactionResultAction::SingleMatchWithReactionResultAction(LayoutMatchDirect* b, const Cell& c,
                                                                         RenderedMatch2Element* sprite,
                                                                         const Cell& n)
    : FieldAction(b), cell(c), neighbourCell(n), element(sprite) {
    board->tutorial.trigger("chain");
    neighbour = takeSprite(*board, neighbourCell);
    // Without a neighbour the index starts at the end, so advance finds nothing to do and the
    // action is finished at once.
    nextDirection = neighbour ? 0 : board->directions.size();
    if (neighbour) advance();
}

// Starts the next bump. The result knocks against the occupied cells in the order of directions
// until it comes to its partner. With a sprite at index 0, nothing at 1 and the partner at 2, the
// first call bumps index 0 and the second passes over 1 and plays the reacting bump.
void SingleMatchWithReactionResultAction::advance() {
    const std::vector<Cell>& directions = board->directions;
    while (nextDirection < directions.size()) {
        const Cell c = cell + directions[nextDirection];
        // Compared by cell before the grid is asked, because the partner has been taken off the
        // grid and its cell would look empty.
        if (c == neighbourCell) {
            nextDirection = directions.size();
            snapToCell(*board, element, cell);
            snapToCell(*board, neighbour, neighbourCell);
            bumpAndRecoil(*board, element, neighbour);
            return;
        }
        // Moved on before the bump, so the next call goes on with the following direction. The
        // bumped sprite stays on the grid and is not stepped by this action.
        ++nextDirection;
        if (RenderedMatch2Element* e = board->grid.elementAt(c)) {
            snapToCell(*board, e, c);
            snapToCell(*board, element, cell);
            const ofPoint atElement = element->position, atE = e->position;
            recoilAndShudder(*board, e, atElement);
            bumpAndReturn(*board, element, atE);
            return;
        }
    }
}

SingleMatchWithReactionResultAction::~SingleMatchWithReactionResultAction() {
    // The partner's cell is passed second, so a single result appears there and the chain travels
    // on from that cell.
    if (element && neighbour) reactPair(board, element, neighbour, cell, neighbourCell);
    delete element;
    delete neighbour;
}

void SingleMatchWithReactionResultAction::update(float dt) {
    // Runs before the steps, so a new bump starts within this update; once the index is at the end
    // it does nothing.
    if (finished(element)) advance();
    step(element, dt);
    step(neighbour, dt);
}
bool SingleMatchWithReactionResultAction::isFinished() {
    // The element is also idle between two bumps, so the index must have reached the end as well.
    return !neighbour || (nextDirection >= board->directions.size() && finished(element));
}
void SingleMatchWithReactionResultAction::draw() {
    drawSprite(element);
    drawSprite(neighbour);
}

// --- Several reacting neighbours ---------------------------------------------------------------

MultipleMatchWithReactionResultAction::MultipleMatchWithReactionResultAction(LayoutMatchDirect* b, const Cell& c,
                                                                             RenderedMatch2Element* sprite,
                                                                             const std::vector<Cell>& cells)
    : FieldAction(b), cell(c) {
    board->tutorial.trigger("chain");
    // Each partner needs a sprite of its own to react with. The first gets the original and the
    // others get new sprites of the same entry, so three partners mean one original and two
    // copies.
    bool ownUsed = false;
    for (const Cell& n : cells) {
        RenderedMatch2Element* partner = board->grid.elementAt(n);
        if (!partner) continue;
        RenderedMatch2Element* copy = nullptr;
        if (!ownUsed) {
            copy = sprite;
            copy->clearEffectors();
            ownUsed = true;
        } else {
            copy = new RenderedMatch2Element(sprite->getEntry());
        }
        copy->setPosition(board->cellCentre(cell));
        takeSprite(*board, n);
        snapToCell(*board, partner, n);
        // The three lists grow together, so index i means the same pair in each of them; the
        // destructor relies on that.
        neighbourCells.push_back(n);
        copies.push_back(copy);
        neighbours.push_back(partner);
        bumpAndRecoil(*board, copy, partner);
    }
    // With no partner left to use it, the original is in no list and has to be deleted here.
    if (!ownUsed) delete sprite;
}

MultipleMatchWithReactionResultAction::~MultipleMatchWithReactionResultAction() {
    // Each pair reacts by itself, so one result can branch into several chains.
    for (std::size_t i = 0; i < copies.size(); ++i) reactPair(board, copies[i], neighbours[i], cell, neighbourCells[i]);
    deleteAll(neighbours);
    deleteAll(copies);
}

void MultipleMatchWithReactionResultAction::update(float dt) {
    stepAll(copies, dt);
    stepAll(neighbours, dt);
}
bool MultipleMatchWithReactionResultAction::isFinished() {
    return copies.empty() || (allFinished(copies) && allFinished(neighbours));
}
void MultipleMatchWithReactionResultAction::draw() {
    drawAll(neighbours);
    drawAll(copies);
}

// --- Two results -------------------------------------------------------------------------------

DoubleReactionResultAction::DoubleReactionResultAction(LayoutMatchDirect* b, const std::string& name1,
                                                       const std::string& name2, const Cell& cellA, const Cell& cellB)
    : FieldAction(b), cell(cellB) {
    if (name1.empty() || name2.empty()) return;
    board->tutorial.trigger("rockz");
    result1 = makeSprite(*board, name1);
    result2 = makeSprite(*board, name2);
    const int width = board->grid.getWidth(), height = board->grid.getHeight();
    // A pair side by side clears its row, any other pair its column, split at cellA. For cellA
    // (2,3) and cellB (3,3), row 3 gives x 0 to 1 to firstSide and the rest to secondSide.
    if (std::abs(cellA.x - cellB.x) > std::abs(cellA.y - cellB.y)) {
        for (int x = 0; x < cellA.x; ++x) takeCell(this, firstSide, {x, cellA.y});
        for (int x = cellA.x; x < width; ++x) takeCell(this, secondSide, {x, cellA.y});
    } else {
        for (int y = 0; y < cellA.y; ++y) takeCell(this, firstSide, {cellA.x, y});
        for (int y = cellA.y; y < height; ++y) takeCell(this, secondSide, {cellA.x, y});
    }
    playDoubleSweep(result1, *board, result2, firstSide, secondSide, cell);
    // Counted after the sweep, as just the sprites really taken score: five of them give 10 * (5 +
    // 3) = 80.
    addScore(*board, 10 * (static_cast<int>(firstSide.size() + secondSide.size()) + 3));
}

// The swept sprites are deleted and not returned, so their cells stay empty on the grid.
DoubleReactionResultAction::~DoubleReactionResultAction() {
    delete result1;
    delete result2;
    deleteAll(firstSide);
    deleteAll(secondSide);
}

void DoubleReactionResultAction::update(float dt) {
    step(result1, dt);
    step(result2, dt);
    stepAll(firstSide, dt);
    stepAll(secondSide, dt);
}
bool DoubleReactionResultAction::isFinished() {
    if (!result1 || !result2) return true;
    return finished(result1) && finished(result2) && allFinished(firstSide) && allFinished(secondSide);
}
void DoubleReactionResultAction::draw() {
    // The swept sprites are drawn first, so the two results pass over them.
    drawAll(firstSide);
    drawAll(secondSide);
    drawSprite(result1);
    drawSprite(result2);
}

// --- Three results -----------------------------------------------------------------------------

TripleReactionResultAction::TripleReactionResultAction(LayoutMatchDirect* b, const std::string& name1,
                                                       const std::string& name2, const std::string& name3,
                                                       const Cell& /*cellA*/, const Cell& cellB)
    : FieldAction(b), cell(cellB) {
    if (name1.empty() || name2.empty() || name3.empty()) return;
    board->tutorial.trigger("rockz");
    result1 = makeSprite(*board, name1);
    result2 = makeSprite(*board, name2);
    result3 = makeSprite(*board, name3);
    const int width = board->grid.getWidth(), height = board->grid.getHeight();
    // Clears the row and the column through cell, each split there. On a 7 by 6 grid with cell
    // (2,3), the row splits into x 0 to 1 and 2 to 6, the column into y 0 to 2 and 3 to 5.
    for (int x = 0; x < cell.x; ++x) takeCell(this, rowBefore, {x, cell.y});
    for (int x = cell.x; x < width; ++x) takeCell(this, rowAfter, {x, cell.y});
    for (int y = 0; y < cell.y; ++y) takeCell(this, columnBefore, {cell.x, y});
    for (int y = cell.y; y < height; ++y) takeCell(this, columnAfter, {cell.x, y});
    playTripleSweep(result1, *board, result2, result3, rowBefore, rowAfter, columnBefore, columnAfter, cell);
    const auto swept = rowBefore.size() + rowAfter.size() + columnBefore.size() + columnAfter.size();
    // Ten swept sprites give 10 * (10 + 15) = 250.
    addScore(*board, 10 * (static_cast<int>(swept) + 15));
}

TripleReactionResultAction::~TripleReactionResultAction() {
    delete result1;
    delete result2;
    delete result3;
    deleteAll(rowBefore);
    deleteAll(rowAfter);
    deleteAll(columnBefore);
    deleteAll(columnAfter);
}

void TripleReactionResultAction::update(float dt) {
    step(result1, dt);
    step(result2, dt);
    step(result3, dt);
    stepAll(rowBefore, dt);
    stepAll(rowAfter, dt);
    stepAll(columnBefore, dt);
    stepAll(columnAfter, dt);
}
bool TripleReactionResultAction::isFinished() {
    // When a name was empty the constructor made no sprites, so the action ends at once.
    if (!result1 || !result2 || !result3) return true;
    return finished(result1) && finished(result2) && finished(result3) && allFinished(rowBefore) &&
           allFinished(rowAfter) && allFinished(columnBefore) && allFinished(columnAfter);
}
void TripleReactionResultAction::draw() {
    drawAll(rowBefore);
    drawAll(rowAfter);
    drawAll(columnBefore);
    drawAll(columnAfter);
    drawSprite(result1);
    drawSprite(result2);
    drawSprite(result3);
}

// --- Clearing the board ------------------------------------------------------------------------

ShuffleFieldAction::ShuffleFieldAction(LayoutMatchDirect* b) : FieldAction(b) {
    ElementGrid& grid = board->grid;
    const int width = grid.getWidth(), height = grid.getHeight();
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            RenderedMatch2Element* sprite = grid.at(x, y).element;
            if (!sprite) continue;
            grid.at(x, y).element = nullptr;
            sprite->clearEffectors();
            sprite->setPosition(board->cellCentre({x, y}));
            // The start value grows by 0.0625 per row upwards and 0.25 per column, so the bottom
            // left sprite goes first. With height 6, cell (2,3) gets 0.125 + 0.5 = 0.625.
            explodeElement(sprite, static_cast<float>(height - 1 - y) * 0.0625f + static_cast<float>(x) * 0.25f, +1);
            swept.push_back(sprite);
        }
    }
    ElementGrid& falling = board->fallingGrid;
    for (int y = falling.getHeight() - 1; y >= 0; --y) {
        for (int x = 0; x < falling.getWidth(); ++x) {
            // Sprites of the falling grid are deleted at once, without an explosion; the cleared
            // pointer keeps the grid from holding a deleted sprite.
            delete falling.at(x, y).element;
            falling.at(x, y).element = nullptr;
        }
    }
}

ShuffleFieldAction::~ShuffleFieldAction() { deleteAll(swept); }
void ShuffleFieldAction::update(float dt) { stepAll(swept, dt); }
// True at once when the board held no sprites.
bool ShuffleFieldAction::isFinished() { return allFinished(swept); }
void ShuffleFieldAction::draw() { drawAll(swept); }

// This body runs before the base destructor, so the level goes up while the swept sprites still
// exist, though they are already off the grid.
ShuffleLevelCompleteFieldAction::~ShuffleLevelCompleteFieldAction() { board->levelUp(); }

}  // namespace zs_directmatch
