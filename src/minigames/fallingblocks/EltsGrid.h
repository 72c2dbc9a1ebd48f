#pragma once
// The falling-blocks board: its cells and the grid that owns the pieces standing in them.

#include <cstdint>
#include <string>

#include "core/StringStringProperty.h"
#include "minigames/fallingblocks/Grid.h"

class RenderedTetrisElement;

// One cell. Its properties (integer keys) mark the cell while a landing is resolved.
class GridElement : public im::PropertyContainer<std::int32_t, std::string> {
public:
    // Not part of any file.
    bool save(TiXmlElement*) override { return false; }
    bool load(const TiXmlElement*) override { return false; }

    // No piece, no reservation and no cooldown.
    bool isFree() const { return !piece && !reservedBy && cooldown <= 0; }
    // Reserved by a settling piece, or cooling down after a piece left it.
    bool isBlocked() const { return reservedBy != nullptr || cooldown > 0; }

    RenderedTetrisElement* piece = nullptr;       // owned through the grid: EltsGrid::clear deletes it
    RenderedTetrisElement* reservedBy = nullptr;  // not owned: a piece settling into this cell
    float cooldown = 0;                           // seconds; above 0 the cell is not free
};

class EltsGrid : public Grid<GridElement> {
public:
    EltsGrid() = default;
    ~EltsGrid() override;

    // Deletes every piece and clears every reservation and cooldown; rows and counts stay.
    void clear() override;
    bool containsPiece(const RenderedTetrisElement* piece) const;
    bool containsReservation(const RenderedTetrisElement* piece) const;
};
