#pragma once
// The match-three board's grids: cells addressed (column, row), column 0 on the left, row 0 at the
// top. A cell holds a pointer to the sprite that stands in it, or null; the grid owns no sprite.

#include <vector>

namespace zs_directmatch {

class RenderedMatch2Element;

// Column and row; either may lie off the grid (Grid::contains says).
struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell& other) const = default;
    Cell operator+(const Cell& other) const { return {x + other.x, y + other.y}; }
};

class GridElementHolder {
public:
    virtual ~GridElementHolder() = default;
    RenderedMatch2Element* element = nullptr;  // not owned; null for an empty cell
};

template <class T>
class Grid {
public:
    Grid() = default;
    virtual ~Grid() = default;

    // Clears, then makes width columns of height empty holders.
    void setSize(int width, int height) {
        clear();
        if (width <= 0 || height <= 0) return;
        columns.assign(static_cast<std::size_t>(width), std::vector<T>(static_cast<std::size_t>(height)));
    }
    // Drops every column; the sprites are left alone.
    virtual void clear() { columns.clear(); }

    int getWidth() const { return static_cast<int>(columns.size()); }
    int getHeight() const { return columns.empty() ? 0 : static_cast<int>(columns.front().size()); }
    bool contains(const Cell& cell) const { return contains(cell.x, cell.y); }
    bool contains(int x, int y) const { return x >= 0 && x < getWidth() && y >= 0 && y < getHeight(); }
    // The cell must lie on the grid.
    T& at(const Cell& cell) { return at(cell.x, cell.y); }
    T& at(int x, int y) { return columns[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]; }
    const T& at(int x, int y) const { return columns[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]; }

    // The sprite of the cell, or null off the grid or for an empty cell.
    RenderedMatch2Element* elementAt(const Cell& cell) const {
        return contains(cell) ? at(cell.x, cell.y).element : nullptr;
    }

    std::vector<std::vector<T>> columns;
};

using ElementGrid = Grid<GridElementHolder>;

}  // namespace zs_directmatch
