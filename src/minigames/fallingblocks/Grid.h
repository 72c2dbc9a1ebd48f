#pragma once
// The falling-blocks board's grid: cells addressed (row, column), row 0 at the top, column 0 on the
// left; the outer vector holds the rows. A template of its own beside the match-three's (column,
// row) grid.

#include <utility>
#include <vector>

template <class GridElement>
class Grid {
public:
    Grid() = default;
    virtual ~Grid() = default;
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    // Drops every cell; both counts become 0.
    virtual void clear() {
        cells.clear();
        width = 0;
        height = 0;
    }
    // clear, then height rows of width default cells; a count of 0 or less gives an empty grid.
    void resize(int newWidth, int newHeight) {
        clear();
        if (newWidth <= 0 || newHeight <= 0) return;
        width = newWidth;
        height = newHeight;
        cells.resize(static_cast<std::size_t>(height));
        for (auto& row : cells) row.resize(static_cast<std::size_t>(width));
    }
    bool contains(int row, int column) const { return row >= 0 && row < height && column >= 0 && column < width; }
    // The cell must lie on the grid (contains).
    GridElement& at(int row, int column) {
        return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    const GridElement& at(int row, int column) const {
        return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    GridElement& at(const std::pair<int, int>& rowColumn) { return at(rowColumn.first, rowColumn.second); }

    std::vector<std::vector<GridElement>> cells;
    int width = 0;   // columns
    int height = 0;  // rows
};
