/*
 * Frees the pieces standing on the falling-blocks board and searches its cells for a piece or a
 * reservation by comparing pointers.
 */
#include "minigames/fallingblocks/EltsGrid.h"

#include "minigames/fallingblocks/RenderedTetrisElement.h"

EltsGrid::~EltsGrid() {
    // The pieces go first: the base clear drops the cells, and with them the last pointers to the
    // pieces.
    clear();
    Grid<GridElement>::clear();
}

void EltsGrid::clear() {
    for (auto& row : cells)
        for (GridElement& cell : row) {
            delete cell.piece;
            cell.piece = nullptr;
            cell.reservedBy = nullptr;
            cell.cooldown = 0;
        }
}

bool EltsGrid::containsPiece(const RenderedTetrisElement* piece) const {
    for (const auto& row : cells)
        for (const GridElement& cell : row)
            if (cell.piece == piece) return true;
    return false;
}

bool EltsGrid::containsReservation(const RenderedTetrisElement* piece) const {
    for (const auto& row : cells)
        for (const GridElement& cell : row)
            if (cell.reservedBy == piece) return true;
    return false;
}
