// The pieces in play, as far as the board needs them until the queue, the spawn, the stepped fall
// and the end animations are built: no piece spawns or falls, the queue stays empty, and the
// clearing animations are skipped (the boxes open once the effect lists are empty). The board
// itself runs: cooldowns count down and every piece of the grid advances.
#include "minigames/fallingblocks/VuvurIzed.h"

void VuvurIzed::refillQueue() {}

void VuvurIzed::spawnPiece() {}

void VuvurIzed::setFallingPiece(RenderedTetrisElement* piece) {
    delete fallingPiece;
    fallingPiece = piece;
    if (!piece) {
        delete aim;
        aim = nullptr;
    }
}

void VuvurIzed::updateAim() {}

void VuvurIzed::advanceFallingPiece(float dt) {
    if (fallingPiece) fallingPiece->update(dt);
    if (aim) aim->update(dt);
}

void VuvurIzed::updateBoard(float dt) {
    for (int row = grid.height - 1; row >= 0; --row)
        for (int column = 0; column < grid.width; ++column) {
            GridElement& cell = grid.at(row, column);
            if (cell.cooldown > 0) {
                cell.cooldown -= dt;
                if (cell.cooldown < 0) cell.cooldown = 0;
            }
        }
    for (int row = 0; row < grid.height; ++row)
        for (int column = 0; column < grid.width; ++column)
            if (RenderedTetrisElement* piece = grid.at(row, column).piece) piece->update(dt);
}

void VuvurIzed::collapseBoard(float /*duration*/) {}

void VuvurIzed::clearBoardForLevel(float /*duration*/, float /*startAngle*/, float /*endAngle*/) {}
