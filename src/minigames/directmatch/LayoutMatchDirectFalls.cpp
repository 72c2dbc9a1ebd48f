// The falls and the refill of the match-three board: settled elements drop into the holes below
// them and new ones fall in from above, staggered so that the board fills column by column from
// the bottom-left corner.

#include <algorithm>

#include "kit/ofLog.h"
#include "minigames/directmatch/LayoutMatchDirect.h"

namespace zs_directmatch {

namespace {
// Seconds. On an empty board of 6 by 7, refill gives the bottom-left cell a delay of 0, the next
// cell of that row 0.25 and the last one 1.25; each row up adds 0.0625, so the top-right cell
// waits 1.25 + 6 * 0.0625 = 1.625.
constexpr float kRowStagger = 0.0625f;
constexpr float kColumnStagger = 0.25f;
}  // namespace

// A cell outside the board is not free, which is what stops lowestFreeCell at the bottom row. A
// cell some element is still falling to is taken as well.
bool LayoutMatchDirect::isCellFree(int column, int row) const {
    if (!grid.contains(column, row)) return false;
    if (grid.at(column, row).element) return false;
    return !(fallingGrid.contains(column, row) && fallingGrid.at(column, row).element);
}

// The starting cell is not tested itself, so an element may ask about the cell it occupies; with
// no room below, that same cell comes back.
Cell LayoutMatchDirect::lowestFreeCell(const Cell& cell) const {
    Cell at = cell;
    while (isCellFree(at.x, at.y + 1)) ++at.y;
    return at;
}

RenderedMatch2Element* LayoutMatchDirect::firstFallingBelow(const Cell& cell) const {
    for (int y = cell.y + 1; y < fallingGrid.getHeight(); ++y)
        if (fallingGrid.contains(cell.x, y))
            if (RenderedMatch2Element* e = fallingGrid.at(cell.x, y).element) return e;
    return nullptr;
}

// The nearest column on the left that has a falling element counts, by the lowest one in it;
// columns with no falls are passed over.
RenderedMatch2Element* LayoutMatchDirect::fallingToTheLeft(const Cell& cell) const {
    for (int x = std::min(cell.x, fallingGrid.getWidth()) - 1; x >= 0; --x)
        for (int y = fallingGrid.getHeight() - 1; y >= 0; --y)
            if (RenderedMatch2Element* e = fallingGrid.at(x, y).element) return e;
    return nullptr;
}

FallEffector* LayoutMatchDirect::findFallEffector(RenderedMatch2Element* element) {
    if (!element) return nullptr;
    for (graphic::Effector* e : element->getEffectors())
        if (auto* fall = dynamic_cast<FallEffector*>(e)) return fall;
    return nullptr;
}

// A range from 0.5 at time 0.2 leaves 0.3. A fall already under way, or an element without one,
// gives 0.
float LayoutMatchDirect::remainingFallDelay(RenderedMatch2Element* element) {
    const FallEffector* fall = findFallEffector(element);
    if (!fall) return 0;
    return std::max(0.0f, fall->getRange().from - fall->getTime());
}

// A fall lower in the same column takes precedence over those on the left, so only the lowest fall
// of a column pays the column stagger.
float LayoutMatchDirect::fallDelayFor(const Cell& target) const {
    if (RenderedMatch2Element* below = firstFallingBelow(target)) return remainingFallDelay(below) + kRowStagger;
    if (RenderedMatch2Element* left = fallingToTheLeft(target)) return remainingFallDelay(left) + kColumnStagger;
    return 0;
}

void LayoutMatchDirect::applyGravity() {
    for (int c = 0; c < grid.getWidth(); ++c) {
        bool moved = false;
        // Bottom up, because each element that leaves opens the cell for the one above: with row 6
        // empty, the element of row 5 takes row 6, then the one of row 4 finds row 5 free and
        // takes it.
        for (int r = grid.getHeight() - 1; r >= 0; --r) {
            RenderedMatch2Element* e = grid.at(c, r).element;
            if (!e || !isCellFree(c, r + 1)) continue;
            const Cell target = lowestFreeCell({c, r});
            // The fall starts from the exact cell centre, and with the old effectors gone
            // settleColumn finds no running fall and starts a new one.
            e->setPosition(cellCentre({c, r}));
            e->clearEffectors();
            fallingGrid.at(target).element = e;
            grid.at(c, r).element = nullptr;
            moved = true;
        }
        if (moved) settleColumn(c);
    }
}

void LayoutMatchDirect::settleColumn(int column) {
    if (column < 0 || column >= fallingGrid.getWidth()) return;
    for (int r = fallingGrid.getHeight() - 1; r >= 0; --r) {
        RenderedMatch2Element* e = fallingGrid.at(column, r).element;
        if (!e) continue;
        // Cleared before the element is stored again: the target is often the same cell, and
        // clearing afterwards would lose the element.
        fallingGrid.at(column, r).element = nullptr;
        const Cell target = lowestFreeCell({column, r});
        fallingGrid.at(target).element = e;
        FallEffector* running = findFallEffector(e);
        // A fall in progress is only given its new cell and keeps its time and delay; starting
        // another would make the element wait again.
        if (running && !running->isFinished()) {
            running->column = target.x;
            running->row = target.y;
        } else {
            startFall(e, e->position, target, fallDelayFor(target));
        }
    }
}

void LayoutMatchDirect::refill() {
    // The order matters to fallDelayFor: the cells below and to the left must already hold their
    // falling elements when a cell asks for its delay.
    for (int r = grid.getHeight() - 1; r >= 0; --r) {
        for (int c = 0; c < grid.getWidth(); ++c) {
            if (!isCellFree(c, r)) continue;
            std::string name = spawnPool.pickRandom();
            if (!elements.count(name)) name = "Fire";
            const ElementEntry* entry = findElement(name);
            if (!entry) {
                if (elements.empty()) return;  // nothing to show: the cells stay empty
                entry = &elements.begin()->second;
                ofLogError("Zozeride") << "no element \"" << name << "\" for a new cell: \""
                                       << entry->definition.name << "\" is used";
            }
            auto* element = new RenderedMatch2Element(entry);
            dropNewElement(c, r, element, fallDelayFor({c, r}));
        }
    }
}

void LayoutMatchDirect::dropNewElement(int column, int row, RenderedMatch2Element* element, float delay) {
    fallingGrid.at(column, row).element = element;
    // With cells 52 high the centre starts at -26, just above the widget. If the element below
    // still waits there, this one starts at -78, so that the two do not overlap.
    float startY = static_cast<float>(-(cellSize.height / 2));
    if (fallingGrid.contains(column, row + 1))
        if (RenderedMatch2Element* below = fallingGrid.at(column, row + 1).element)
            startY = std::min(startY, below->position.y - static_cast<float>(cellSize.height));
    startFall(element, ofPoint(cellCentre({column, row}).x, startY), {column, row}, delay);
}

void LayoutMatchDirect::startFall(RenderedMatch2Element* element, const ofPoint& from, const Cell& target, float delay) {
    if (!element) return;
    element->setPosition(from);
    element->addEffector(new FallEffector(delay, delay, false, this, target.x, target.y, element));
}

bool LayoutMatchDirect::settleLanded() {
    bool moved = false;
    for (int c = 0; c < fallingGrid.getWidth(); ++c)
        for (int r = 0; r < fallingGrid.getHeight(); ++r) {
            RenderedMatch2Element* e = fallingGrid.at(c, r).element;
            // Every effector of the element has to end, not just the fall. The falling grid keeps
            // an element at its destination, so it moves to the same coordinates of the settled
            // grid.
            if (!e || !e->effectorsFinished()) continue;
            grid.at(c, r).element = e;
            fallingGrid.at(c, r).element = nullptr;
            e->setPosition(cellCentre({c, r}));
            moved = true;
        }
    return moved;
}

}  // namespace zs_directmatch
