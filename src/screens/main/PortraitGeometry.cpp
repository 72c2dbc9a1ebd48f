/*
 * Computes where portrait pictures and element cells go, from counts, cell sizes and the field's
 * rectangle, without keeping any state. The grid functions take their column count from a scale
 * table, work out the first column's x and share one filling loop, so full, narrowed and entry
 * grids differ only in horizontal placement. The open group's column and its header are laid out
 * separately, and two further functions fit a header to the screen or to its picture. Positions
 * centred in the field are truncated to whole units.
 */
#include "screens/main/PortraitGeometry.h"

#include <algorithm>
#include <cmath>

namespace portrait {

namespace {
// Rounds up for a of zero or more: 7 pictures in 3 columns give (7 + 2) / 3 = 3 rows. A divisor of
// zero or less gives 0 instead of a division fault.
int ceilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
float trunc(float value) { return std::trunc(value); }
}  // namespace

// More groups get more columns first and then smaller pictures: 19 groups make 4 columns of up to
// 5 at 0.6, while 20 keep the 4 columns but drop to 0.5.
GridScale fullGridScale(int n) {
    if (n <= 4) return {0.7f, 1};
    if (n <= 8) return {0.6f, 2};
    if (n <= 15) return {0.6f, 3};
    if (n <= 19) return {0.6f, 4};
    if (n <= 26) return {0.5f, 4};
    return {0.46f, 4};
}

GridScale narrowGridScale(int n) {
    if (n <= 4) return {0.7f, 1};
    if (n <= 10) return {0.6f, 2};
    if (n <= 12) return {0.5f, 2};
    if (n <= 18) return {0.5f, 3};
    if (n <= 27) return {0.42f, 3};
    return {0.38f, 3};
}

int scaledCell(float pictureSize, float scale) {
    // Both truncations count: 101.9 at scale 0.5 becomes 101, then 50.5, then 50.
    return static_cast<int>(static_cast<float>(static_cast<int>(pictureSize)) * scale);
}

namespace {

// The shared filling of the grids; jumpAt (or -1) is the index at which x jumps to jumpX.
std::vector<ofRectangle> fillColumns(int n, int cellW, int cellH, int columns, const ofRectangle& field,
                                     float firstX, int jumpAt, float jumpX) {
    std::vector<ofRectangle> out;
    if (n <= 0 || columns <= 0) return out;
    const int rows = ceilDiv(n, columns);
    const float w = static_cast<float>(cellW);
    const float h = static_cast<float>(cellH);
    float x = firstX;
    float top = trunc((field.height - h * static_cast<float>(rows)) * 0.5f + field.y);
    int row = 0;
    for (int i = 0; i < n; ++i) {
        // Only x jumps; row and top carry on, so each picture keeps the y it has in the full grid
        // even when the jump falls in the middle of a column.
        if (i == jumpAt) x = jumpX;
        out.emplace_back(x, top + h * static_cast<float>(row), w, h);
        if (++row == rows) {
            row = 0;
            x += w;
            const int remaining = n - i - 1;
            // A last column that is not full is centred on its own pictures. With 7 pictures in 3
            // columns, a field 600 high at y 0 and cells 100 high, the first two columns start at
            // 150 and the last, with one picture, at 250.
            if (remaining < rows) top = trunc((field.height - h * static_cast<float>(remaining)) * 0.5f + field.y);
        }
    }
    return out;
}

}  // namespace

std::vector<ofRectangle> gridRects(int n, int cellW, int cellH, int columns, const ofRectangle& field, float firstX) {
    return fillColumns(n, cellW, cellH, columns, field, firstX, -1, 0.0f);
}

std::vector<ofRectangle> fullGridRects(int n, int cellW, int cellH, const ofRectangle& field) {
    const int c = fullGridScale(n).columns;
    const float firstX = trunc((field.width - static_cast<float>(cellW * c)) * 0.5f + field.x);
    return gridRects(n, cellW, cellH, c, field, firstX);
}

std::vector<ofRectangle> narrowGridRects(int n, int cellW, int cellH, const ofRectangle& field, int side) {
    const int c = narrowGridScale(n).columns;
    const float firstX = side == 1 ? field.x : field.x + field.width - static_cast<float>(cellW * c);
    return gridRects(n, cellW, cellH, c, field, firstX);
}

std::vector<ofRectangle> entryGridRects(int n, int cellW, int cellH, const ofRectangle& field,
                                        const ofRectangle& screen) {
    const int c = fullGridScale(n).columns;
    // Half the columns, rounded up, fit left of the screen, the last of them touching its edge.
    // For 10 groups in 3 columns x starts two cells outside, and from index 5 on the pictures wait
    // at the right edge.
    const float firstX = trunc(screen.x - static_cast<float>(cellW) * static_cast<float>(ceilDiv(c, 2)));
    return fillColumns(n, cellW, cellH, c, field, firstX, ceilDiv(n, 2), trunc(screen.x + screen.width));
}

float dragFadeAlpha(const ofRectangle& icon, const ofRectangle& copy, float alpha) {
    const float area = icon.width * icon.height;
    // Written as a negated test so that a NaN area also returns here instead of reaching the
    // division.
    if (!(area > 0)) return alpha;
    const float dx = (icon.x + icon.width * 0.5f) - (copy.x + copy.width * 0.5f);
    const float dy = (icon.y + icon.height * 0.5f) - (copy.y + copy.height * 0.5f);
    // For a 100 x 100 icon with the copy's centre 50 away this is 2500 / 10000 = 0.25.
    return std::min(dx * dx + dy * dy, area) / area;
}

ColumnLayout columnLayout(int entries, bool left, int cellW, int cellH, const ofRectangle& field) {
    ColumnLayout out;
    const float w = static_cast<float>(cellW);
    const float h = static_cast<float>(cellH);
    const int m = std::min(std::max(entries, 0), kInnerRows);
    const float y0 = trunc((field.height - h * static_cast<float>(m)) * 0.5f + field.y);
    const float edge = left ? field.x : field.x + field.width;
    // The header is centred on the edge and on the filled rows. With six rows of 80 it starts 160
    // below y0 and covers rows 2 and 3, the two missing from kEdgeRows; with one row it starts 40
    // above y0.
    out.header = ofRectangle(edge - w, y0 + static_cast<float>((cellH * m - 2 * cellH) / 2), 2 * w, 2 * h);
    const float innerX = left ? field.x + w : field.x + field.width - 2 * w;
    const float edgeX = left ? field.x : field.x + field.width - w;
    const float inward = left ? w : -w;
    static const int kEdgeRows[kEdgeSlots] = {0, 1, 4, 5};
    for (int i = 0; i < entries; ++i) {
        float x, y;
        if (i < kInnerRows) {
            x = innerX;
            y = y0 + h * static_cast<float>(i);
        } else if (i < kInnerRows + kEdgeSlots) {
            x = edgeX;
            y = y0 + h * static_cast<float>(kEdgeRows[i - kInnerRows]);
        } else {
            // Past the tenth: columns of six further inward, from the top row.
            const int extra = i - kInnerRows - kEdgeSlots;
            // The eleventh element (extra 0) starts one column inward of the inner one, the
            // seventeenth (extra 6) two columns inward, both in row 0.
            x = innerX + inward * static_cast<float>(1 + extra / kInnerRows);
            y = y0 + h * static_cast<float>(extra % kInnerRows);
        }
        out.entries.emplace_back(x, y, w, h);
    }
    return out;
}

ofRectangle headerOnScreen(const ofRectangle& header, bool left, const ofRectangle& screen) {
    if (screen.width <= 0 || header.width <= 0) return header;
    const float inner = left ? header.x + header.width : header.x;
    const float room = left ? inner - screen.x : screen.x + screen.width - inner;
    if (room >= header.width) return header;
    // An inner edge that is itself off the screen gives a header of no size. Otherwise, a left
    // header 100 x 100 at x -30 on a screen starting at 0 has room for 70, becomes 70 x 70 at x 0
    // and moves down by 15.
    const float side = std::max(room, 0.0f);
    const float height = header.height * side / header.width;
    return {left ? inner - side : inner, header.y + (header.height - height) * 0.5f, side, height};
}

ofRectangle fitHeader(const ofRectangle& area, const ofPoint& picture, float maxScale) {
    if (picture.x <= 0 || picture.y <= 0) return area;
    // The tightest of the three limits wins: a 50 x 50 picture in a 200 x 100 area with maxScale 3
    // gets min(3, 4, 2) = 2, so it is 100 x 100.
    const float scale = std::min({maxScale, area.width / picture.x, area.height / picture.y});
    const float w = picture.x * scale, h = picture.y * scale;
    return {area.x + (area.width - w) * 0.5f, area.y + (area.height - h) * 0.5f, w, h};
}

}  // namespace portrait
