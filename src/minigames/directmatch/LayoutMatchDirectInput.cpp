// The player's side of the match-three board: presses, drags and taps become moves, the HUD
// buttons and keys, the search for moves, hints, and the shuffle of a board without moves.

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "minigames/MiniGameFunctions.h"
#include "minigames/directmatch/FieldAction.h"
#include "minigames/directmatch/LayoutMatchDirect.h"
#include "minigames/directmatch/MoveAnimations.h"
#include "minigames/directmatch/ShakeEffector.h"
#include "platform/host/CrtRand.h"

namespace zs_directmatch {

namespace {

// 11.25 degrees to either side.
constexpr float kSelectionSwing = static_cast<float>(M_PI / 16);
constexpr Cell kNoCell{-1, -1};

}  // namespace

Cell LayoutMatchDirect::cellAt(int x, int y) const {
    const int dx = x - fieldOrigin.x;
    const int dy = y - fieldOrigin.y;
    // The sign is tested before dividing because integer division rounds toward zero: -10 / 52 is
    // 0 and would hit the first column. With the default origin and cell size, the point (110,
    // 100) gives 106 / 52 = 2 and 65 / 52 = 1. Cells past the right or bottom edge are not
    // clamped, so callers check them against the grid.
    if (dx < 0 || dy < 0 || cellSize.width <= 0 || cellSize.height <= 0) return {-1, -1};
    return {dx / cellSize.width, dy / cellSize.height};
}

bool LayoutMatchDirect::isAdjacent(const Cell& a, const Cell& b) {
    // Diagonal neighbours add up to 2 and a cell with itself to 0, so neither counts.
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

bool LayoutMatchDirect::pointerPressed(int x, int y) {
    pointerDown = true;
    if (gameState == 0) return false;
    // Noted even while paused, when the result is false; on the log page the earlier point stays.
    pressPoint = {x, y};
    return pauseDepth <= 0;
}

bool LayoutMatchDirect::pointerDragged(int x, int y) {
    // A move started here puts an action on the list, and while it runs the further drag events of
    // the same gesture are refused.
    if (gameState != 3 || pauseDepth > 0 || !pointerDown || elementsFalling() || !noActionsRunning()) return false;
    const Cell pressed = cellAt(pressPoint.x, pressPoint.y);
    if (!grid.contains(pressed)) return false;
    const int dx = x - pressPoint.x;
    const int dy = y - pressPoint.y;
    if (std::abs(dx) <= dragThreshold && std::abs(dy) <= dragThreshold) return false;
    Cell target = pressed;
    // The longer axis decides: (8, -3) picks the right neighbour, while a tie such as (6, 6) goes
    // to the vertical one. The target may lie off the board; tryMove then starts nothing.
    if (std::abs(dx) > std::abs(dy))
        target.x += dx > 0 ? 1 : -1;
    else
        target.y += dy > 0 ? 1 : -1;
    tryMove(pressed, target);
    return true;
}

bool LayoutMatchDirect::pointerReleased(int x, int y) {
    const bool wasDown = pointerDown;
    pointerDown = false;
    if (gameState == 0) return true;
    // A tap is a release within the threshold of the press on both axes. A drag that has started a
    // move fails the test for running actions, so it does not also select a cell.
    if (gameState == 3 && wasDown && !elementsFalling() && noActionsRunning() &&
        std::abs(x - pressPoint.x) <= dragThreshold && std::abs(y - pressPoint.y) <= dragThreshold)
        tapCell(cellAt(x, y));
    if (wasDown || gameState == 2) return true;
    // Only a release whose press went elsewhere reaches the HUD graphics.
    std::vector<graphic::Graphic*> buttons;
    hud.findByProperty(buttons, kHudButtonKey, kHudButtonValue);
    for (graphic::Graphic* button : buttons) {
        if (!button->hasProperty(kHudNameKey) || !graphic::isPointInside(x, y, *button)) continue;
        hudButtonPressed(button->getProperty(kHudNameKey));
        break;
    }
    return true;
}

void LayoutMatchDirect::resetCellLook(const Cell& cell) {
    if (RenderedMatch2Element* element = grid.elementAt(cell)) resetElementLook(element, cellCentre(cell));
}

void LayoutMatchDirect::tapCell(const Cell& cell) {
    RenderedMatch2Element* element = grid.elementAt(cell);
    if (!element) return;
    // Tapping the selected cell again, or one that is not its neighbour, resets the old selection
    // and selects the tapped cell, so a tap on an element never just deselects.
    if (!(selectedCell == kNoCell)) {
        if (isAdjacent(selectedCell, cell)) {
            const Cell from = selectedCell;  // tryMove clears the selection
            tryMove(from, cell);
            return;
        }
        resetCellLook(selectedCell);
    }
    selectedCell = cell;
    element->addEffector(new ShakeEffector(0, 1.0f, true, -kSelectionSwing, kSelectionSwing));
}

void LayoutMatchDirect::tryMove(const Cell& a, const Cell& b) {
    // The selection goes even when no move follows, as with a drag off the edge or onto an empty
    // cell.
    if (!(selectedCell == kNoCell)) {
        resetCellLook(selectedCell);
        selectedCell = kNoCell;
    }
    RenderedMatch2Element* first = grid.elementAt(a);
    RenderedMatch2Element* second = grid.elementAt(b);
    if (!first || !second || a == b) return;
    // The move animations take each sprite's current position as its resting place, so both
    // elements must stand at their cell centres before the action is built. resetCellLook restores
    // scale and rotation too.
    stopBoardAnimations();
    resetCellLook(a);
    resetCellLook(b);
    tutorial.hideStep("startup");
    FieldAction* action = nullptr;
    // A pair whose reaction is forbidden while kids-safe is on also gives null here and plays as a
    // failed move.
    if (findReaction(first->elementName(), second->elementName())) {
        tutorial.hideStep("nomatch");
        action = new SuccessfullMatchAction(this, a, b);
    } else {
        action = new UnsuccessfullMatchAction(this, a, b);
    }
    addAction(action);
}

// Covers settled elements only; falling ones sit in the other grid and keep their effectors.
void LayoutMatchDirect::stopBoardAnimations() {
    for (int x = 0; x < grid.getWidth(); ++x)
        for (int y = 0; y < grid.getHeight(); ++y) {
            RenderedMatch2Element* element = grid.at(x, y).element;
            if (element && !element->effectorsFinished()) {
                element->clearEffectors();
                element->setPosition(cellCentre({x, y}));
            }
        }
}

void LayoutMatchDirect::hudButtonPressed(const std::string& name) {
    if (tutorial.isBlocking()) return;
    playSoundNamed(host(), "click");
    if (name == "back") {
        // Leaves the log or help page only; an open level-up box (state 2) is not closed by it.
        if (gameState == 0 || gameState == 1) gameState = 3;
    } else if (name == "hint") {
        showRandomHint();
    } else if (name == "help") {
        gameState = 1;
    } else if (name == "log") {
        gameState = 0;
    }
}

void LayoutMatchDirect::keyPressed(int key) {
    // The keys are the board's own: its children never see them.
    switch (key) {
        case 'p':
            // Pauses nest: at depth 2 the key only lowers the depth to 1 and the game stays
            // paused; resume runs on reaching 0, pause on leaving it.
            if (pauseDepth > 0) {
                if (--pauseDepth == 0) resume();
            } else if (++pauseDepth == 1) {
                pause();
            }
            break;
        case 'x': showRandomHint(); break;
        case 'z': queueShuffle(); break;
        default: break;
    }
}

// Copies pointers, not sprites: the scratch grid owns nothing, and its contents are valid only
// until the board next changes.
void LayoutMatchDirect::copyGrid() {
    scratchGrid.setSize(grid.getWidth(), grid.getHeight());
    for (int x = 0; x < grid.getWidth(); ++x)
        for (int y = 0; y < grid.getHeight(); ++y) scratchGrid.at(x, y).element = grid.at(x, y).element;
}

std::vector<LayoutMatchDirect::Move> LayoutMatchDirect::findPossibleMoves() {
    copyGrid();
    std::vector<Move> moves;
    const bool kidsSafe = isKidsSafeOn();
    for (int x = 0; x < scratchGrid.getWidth(); ++x)
        for (int y = 0; y < scratchGrid.getHeight(); ++y) {
            const RenderedMatch2Element* e = scratchGrid.at(x, y).element;
            if (!e) continue;
            // Both cells of a pair look at each other, so a pair can be listed twice. A full board
            // of 6 by 7 has 5 * 7 + 6 * 6 = 71 neighbouring pairs, hence at most 142 moves.
            for (const Cell& offset : directions) {
                const Cell n = Cell{x, y} + offset;
                const RenderedMatch2Element* f = scratchGrid.elementAt(n);
                if (!f) continue;
                const ReactionRecord* record = pairTableFind(reactionsByElement, e->elementName(), f->elementName());
                if (record && (!kidsSafe || isReactionAllowed(*record))) moves.push_back({{x, y}, n});
            }
        }
    return moves;
}

void LayoutMatchDirect::checkNoMoves() {
    // Falling elements are missing from the search, so a board still filling could wrongly seem to
    // have no moves.
    if (!elementsFalling() && findPossibleMoves().empty()) queueShuffle();
}

void LayoutMatchDirect::showRandomHint() {
    const std::vector<Move> moves = findPossibleMoves();
    if (moves.empty()) return;
    showHint(moves[static_cast<std::size_t>(host::crtRand()) % moves.size()]);
}

void LayoutMatchDirect::showHint(const Move& move) {
    playSoundNamed(host(), "hint");
    // The nudge measures from the current positions, and effectors left from an earlier hint would
    // mix with the new ones.
    resetCellLook(move.a);
    resetCellLook(move.b);
    showHintNudge(grid.elementAt(move.a), grid.elementAt(move.b));
    hintTimer = hintDelay + 1;
}

}  // namespace zs_directmatch
