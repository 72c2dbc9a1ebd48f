#pragma once
// The arrangements of the portrait groups screen, as plain rectangles: the group grid over the
// play field (full, or narrowed against one edge), the off-screen positions the pictures enter
// from, and the element column of an open group with its header picture. Pure functions; the
// screen turns the rectangles into widgets.

#include <vector>

#include "kit/ofTypes.h"

namespace portrait {

struct GridScale {
    float scale;
    int columns;
};

// Scale and column count of the grid for n opened groups.
GridScale fullGridScale(int groups);
GridScale narrowGridScale(int groups);

// A cell side: the picture size truncated, times the scale, truncated again.
int scaledCell(float pictureSize, float scale);

// The pictures of n groups in columns of ceil(n / columns) rows, top to bottom, columns left to
// right from firstX; each column centred vertically in the field on the pictures it holds.
std::vector<ofRectangle> gridRects(int groups, int cellW, int cellH, int columns, const ofRectangle& field,
                                   float firstX);
// The full grid: the block centred horizontally in the field.
std::vector<ofRectangle> fullGridRects(int groups, int cellW, int cellH, const ofRectangle& field);
// The narrowed grid: against the field's left edge for side 1, its right edge for side 0.
std::vector<ofRectangle> narrowGridRects(int groups, int cellW, int cellH, const ofRectangle& field, int side);
// The full grid's cells outside the screen (screen: the window in design units): the first half
// of the groups waits left of the screen, the rest right of it, on the rows they will take.
std::vector<ofRectangle> entryGridRects(int groups, int cellW, int cellH, const ofRectangle& field,
                                        const ofRectangle& screen);

// One open group: its header picture straddling the field's edge and its element cells. Six rows
// in the inner column, four more in the edge column beside the header (its two rows are left
// free), and any further elements in more columns of six rows, each next one further inward.
struct ColumnLayout {
    ofRectangle header{0, 0, 0, 0};
    std::vector<ofRectangle> entries;
};
ColumnLayout columnLayout(int entries, bool left, int cellW, int cellH, const ofRectangle& field);
// The header of a column kept whole on the screen: where its outer half would leave the screen
// (a field close to the screen's edge), it shrinks, keeping its proportions and its vertical centre,
// against its inner edge. A screen of no width keeps the header as it is.
ofRectangle headerOnScreen(const ofRectangle& header, bool left, const ofRectangle& screen);
// The header picture inside its area: the picture's proportions, as large as the area allows but
// at most maxScale times the picture's own size (design units), centred on the area. A picture of
// no size fills the area.
ofRectangle fitHeader(const ofRectangle& area, const ofPoint& picture, float maxScale);

// The alpha of a dragged element's own icon while its copy follows the pointer: d² / (w·h) up to
// 1, d the distance between the two centres, w x h the icon's size; invisible under the copy, fully
// visible once the copy is sqrt(w·h) away. An icon of no size keeps its alpha.
float dragFadeAlpha(const ofRectangle& icon, const ofRectangle& copy, float alpha);

inline constexpr int kInnerRows = 6;
inline constexpr int kEdgeSlots = 4;

}  // namespace portrait
