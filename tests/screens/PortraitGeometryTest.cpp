// The arrangements of the portrait groups screen as rectangles.

#include <gtest/gtest.h>

#include "screens/main/PortraitGeometry.h"

using namespace portrait;

namespace {
// Spans x 0 to 1024 and y 100 to 700, with its middle at (512, 400). The top of 100 exposes
// arithmetic that leaves out the field's own offset.
const ofRectangle kField(0, 100, 1024, 600);
}

TEST(PortraitGeometry, ScaleAndColumnsFollowTheGroupCount) {
    struct Row {
        int n;
        float fullScale;
        int fullColumns;
        float narrowScale;
        int narrowColumns;
    };
    // Counts sit on both sides of the steps. The full grid goes from 0.6 to 0.5 at 20 groups and
    // to 0.46 at 27, while the narrow grid steps at 11, 19 and 28. Columns change on their own: at
    // 16 groups the full grid gains a fourth column with its scale still 0.6.
    const Row rows[] = {
        {1, 0.7f, 1, 0.7f, 1},   {4, 0.7f, 1, 0.7f, 1},   {5, 0.6f, 2, 0.6f, 2},   {8, 0.6f, 2, 0.6f, 2},
        {9, 0.6f, 3, 0.6f, 2},   {10, 0.6f, 3, 0.6f, 2},  {11, 0.6f, 3, 0.5f, 2},  {12, 0.6f, 3, 0.5f, 2},
        {13, 0.6f, 3, 0.5f, 3},  {15, 0.6f, 3, 0.5f, 3},  {16, 0.6f, 4, 0.5f, 3},  {18, 0.6f, 4, 0.5f, 3},
        {19, 0.6f, 4, 0.42f, 3}, {20, 0.5f, 4, 0.42f, 3}, {26, 0.5f, 4, 0.42f, 3}, {27, 0.46f, 4, 0.42f, 3},
        {28, 0.46f, 4, 0.38f, 3}, {60, 0.46f, 4, 0.38f, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.n);
        EXPECT_FLOAT_EQ(fullGridScale(row.n).scale, row.fullScale);
        EXPECT_EQ(fullGridScale(row.n).columns, row.fullColumns);
        EXPECT_FLOAT_EQ(narrowGridScale(row.n).scale, row.narrowScale);
        EXPECT_EQ(narrowGridScale(row.n).columns, row.narrowColumns);
    }
}

TEST(PortraitGeometry, TheHeaderPictureIsEnlargedAtMostByTheLimitAndCentredOnItsArea) {
    // The area's middle is (0, 404), and every fitted picture keeps it. For 96 units the area
    // would allow 176 / 96 = 1.83 times, so the limit of 1.1 wins: 105.6 wide, from -52.8. For 400
    // units the width decides: 176 / 400 = 0.44, giving 176 square with its top at 404 - 88 = 316.
    const ofRectangle area{-88, 300, 176, 208};
    const struct {
        ofPoint picture;
        ofRectangle fitted;
    } cases[] = {
        {{96, 96, 0}, {-52.8f, 351.2f, 105.6f, 105.6f}},   // a 96-unit picture: 1.1 times, no more
        {{400, 400, 0}, {-88, 316, 176, 176}},             // a large one: down to the area's width
        {{0, 0, 0}, area},                                 // no picture known: the area
    };
    for (const auto& c : cases) {
        const ofRectangle r = portrait::fitHeader(area, c.picture, 1.1f);
        // Compared with a tolerance because values such as 105.6 have no exact float form.
        EXPECT_NEAR(r.x, c.fitted.x, 0.01f) << c.picture.x;
        EXPECT_NEAR(r.y, c.fitted.y, 0.01f) << c.picture.x;
        EXPECT_NEAR(r.width, c.fitted.width, 0.01f) << c.picture.x;
        EXPECT_NEAR(r.height, c.fitted.height, 0.01f) << c.picture.x;
    }
}

TEST(PortraitGeometry, CellsAreTruncatedBeforeAndAfterScaling) {
    // 200.9 is cut to 200 first, and 200 x 0.7 is 140.
    EXPECT_EQ(scaledCell(200.9f, 0.7f), 140);
    EXPECT_EQ(scaledCell(201.0f, 0.6f), 120);  // 120.6
    EXPECT_EQ(scaledCell(0.0f, 0.6f), 0);
}

TEST(PortraitGeometry, OneGroupIsCentredInTheField) {
    const auto rects = fullGridRects(1, 140, 140, kField);
    ASSERT_EQ(rects.size(), 1u);
    // x = (1024 - 140) / 2 = 442 and y = 100 + (600 - 140) / 2 = 330.
    EXPECT_EQ(rects[0], ofRectangle(442, 330, 140, 140));
}

TEST(PortraitGeometry, FiveGroupsFillTwoColumnsAndCentreTheShortOne) {
    // Pictures run down a column before the next one starts, so the first column takes ceil(5 / 2)
    // = 3 and the second the remaining 2.
    const auto rects = fullGridRects(5, 120, 100, kField);
    ASSERT_EQ(rects.size(), 5u);
    // 3 rows: top (600 - 300) / 2 + 100 = 250; x (1024 - 240) / 2 = 392
    EXPECT_EQ(rects[0], ofRectangle(392, 250, 120, 100));
    EXPECT_EQ(rects[1], ofRectangle(392, 350, 120, 100));
    EXPECT_EQ(rects[2], ofRectangle(392, 450, 120, 100));
    // the second column holds 2: top (600 - 200) / 2 + 100 = 300
    EXPECT_EQ(rects[3], ofRectangle(512, 300, 120, 100));
    EXPECT_EQ(rects[4], ofRectangle(512, 400, 120, 100));
}

TEST(PortraitGeometry, NarrowGridHugsTheEdgeOfItsSide) {
    // The last argument picks the side: 0 is the right edge, 1 the left. Five groups make two
    // columns, 240 wide together, so the right grid starts at 784 and its last column ends exactly
    // at 1024.
    const auto right = narrowGridRects(5, 120, 100, kField, 0);
    const auto left = narrowGridRects(5, 120, 100, kField, 1);
    EXPECT_EQ(right.front().x, 1024 - 240);
    EXPECT_EQ(right.back().x, 1024 - 120);
    EXPECT_EQ(left.front().x, 0);
    EXPECT_EQ(left.back().x, 120);
}

TEST(PortraitGeometry, EntryPositionsSplitTheGroupsLeftAndRightOfTheScreen) {
    // Wider than the field on both sides, from -64 to 1088. Entry positions must lie outside this
    // rectangle, not merely outside the field: cells at -184 end at -64, and cells at 1088 begin
    // where the screen ends.
    const ofRectangle screen(-64, 0, 1152, 768);
    const auto rects = entryGridRects(5, 120, 100, kField, screen);
    ASSERT_EQ(rects.size(), 5u);
    // 2 columns: x starts at -64 - 120 * 1; picture ceil(5/2) = 3 jumps to the right edge
    EXPECT_EQ(rects[0], ofRectangle(-184, 250, 120, 100));
    EXPECT_EQ(rects[1], ofRectangle(-184, 350, 120, 100));
    EXPECT_EQ(rects[2], ofRectangle(-184, 450, 120, 100));
    // The heights are those of the full grid for the same five groups, so a picture moves only
    // sideways between the two arrangements.
    EXPECT_EQ(rects[3], ofRectangle(1088, 300, 120, 100));
    EXPECT_EQ(rects[4], ofRectangle(1088, 400, 120, 100));
}

TEST(PortraitGeometry, ColumnPlacesSixInsideFourAtTheEdgeAndTheRestFurtherIn) {
    // 13 elements in the left column: field x 0, cell 100 x 80, six rows from y0 = (600 - 480) / 2 + 100.
    const auto left = columnLayout(13, true, 100, 80, kField);
    const float y0 = 160;
    // Two cells wide and two high, centred on the field's edge, so half of it lies outside the
    // field. It covers rows 2 and 3 of the edge column, counted from 0.
    EXPECT_EQ(left.header, ofRectangle(-100, y0 + 160, 200, 160));
    ASSERT_EQ(left.entries.size(), 13u);
    // The edge column skips the two rows behind the header and so holds four entries, at rows 0,
    // 1, 4 and 5. From the eleventh entry on, a third column fills from the top row.
    const ofPoint expected[] = {
        {100, y0}, {100, y0 + 80}, {100, y0 + 160}, {100, y0 + 240}, {100, y0 + 320}, {100, y0 + 400},  // inner
        {0, y0},   {0, y0 + 80},   {0, y0 + 320},   {0, y0 + 400},                                      // edge
        {200, y0}, {200, y0 + 80}, {200, y0 + 160},                                                    // past 10
    };
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(left.entries[i], ofRectangle(expected[i].x, expected[i].y, 100, 80));
    }
    // The right column mirrors it against the field's right edge.
    const auto right = columnLayout(13, false, 100, 80, kField);
    EXPECT_EQ(right.header, ofRectangle(924, y0 + 160, 200, 160));
    // A cell at x on the left lands at 1024 - x - 100 on the right: 100 becomes 824, 0 becomes 924
    // and 200 becomes 724.
    EXPECT_EQ(right.entries[0].x, 1024 - 200);
    EXPECT_EQ(right.entries[6].x, 1024 - 100);
    EXPECT_EQ(right.entries[10].x, 1024 - 300);
}

TEST(PortraitGeometry, ShortColumnsCentreOnTheirRows) {
    struct Row {
        int entries;
        float y0;
        float headerY;
    };
    // header y = y0 + (80 m - 160) / 2 with integer division
    const Row rows[] = {{1, 360, 320}, {2, 320, 320}, {3, 280, 320}, {6, 160, 320}, {7, 160, 320}, {10, 160, 320}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entries);
        const auto column = columnLayout(row.entries, true, 100, 80, kField);
        EXPECT_EQ(column.entries.front().y, row.y0);
        EXPECT_EQ(column.header.y, row.headerY);
    }
    // 7 elements: the seventh goes to the edge column's top row.
    const auto seven = columnLayout(7, true, 100, 80, kField);
    EXPECT_EQ(seven.entries[6], ofRectangle(0, 160, 100, 80));
}

TEST(PortraitGeometry, AColumnHeaderStaysWholeOnTheScreen) {
    // The left and right edges, 0 and 1024, are what cut a header here.
    const ofRectangle screen(0, -25, 1024, 818);
    struct Case {
        const char* label;
        ofRectangle header;
        bool left;
        ofRectangle expected;
    };
    // A header that fits comes back unchanged, even when it is not square. One that does not keeps
    // its inner edge and its middle height: from -8 to 168 only 168 units are visible, so it
    // becomes 168 square with its top at 388 - 84 = 304. With the inner edge itself at -124
    // nothing is visible, and the size drops to 0.
    const Case cases[] = {
        {"room enough on the left", {16, 300, 176, 160}, true, {16, 300, 176, 160}},
        {"room enough on the right", {832, 300, 176, 160}, false, {832, 300, 176, 160}},
        // The field 80 in from the edge, cells 88 wide: the outer half would reach 8 past the edge.
        {"shrinks against its inner edge on the left", {-8, 300, 176, 176}, true, {0, 304, 168, 168}},
        {"and on the right", {856, 300, 176, 176}, false, {856, 304, 168, 168}},
        {"its inner edge off the screen", {-300, 300, 176, 176}, true, {-124, 388, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(headerOnScreen(c.header, c.left, screen), c.expected) << c.label;
    // Taking the empty rectangle as a real screen would cut this header at x = 0, down to 168.
    const ofRectangle past(-8, 300, 176, 176);
    EXPECT_EQ(headerOnScreen(past, true, ofRectangle(0, 0, 0, 0)), past) << "no screen known: as it is";
}

TEST(PortraitGeometry, DraggedIconFadesWithTheDistanceOfItsCopy) {
    const ofRectangle icon(100, 100, 40, 40);  // area 1600: fully visible from 40 units away
    struct Row {
        ofRectangle copy;
        float alpha;
    };
    // The alpha is the squared distance between the two centres over the icon's area, capped at 1.
    // Centres are compared, not corners: the copy at 96 with size 48 has its middle at 120, like
    // the icon, and gives 0.
    const Row rows[] = {
        {ofRectangle(100, 100, 40, 40), 0.0f},     // right over its source
        {ofRectangle(120, 100, 40, 40), 0.25f},    // 20 away: 400 / 1600
        {ofRectangle(100, 140, 40, 40), 1.0f},     // 40 away
        {ofRectangle(400, 400, 48, 48), 1.0f},     // far
        {ofRectangle(96, 96, 48, 48), 0.0f},       // the larger copy, same centre
    };
    // The current alpha of 0.7 must not show in any of these results, since the icon has an area.
    for (const Row& row : rows) EXPECT_FLOAT_EQ(dragFadeAlpha(icon, row.copy, 0.7f), row.alpha);
    // An icon of no size does not divide: it keeps the alpha it has.
    EXPECT_FLOAT_EQ(dragFadeAlpha(ofRectangle(100, 100, 0, 40), ofRectangle(100, 100, 40, 40), 0.7f), 0.7f);
    // A second value, 0.3, shows that the alpha passed in is returned and not a constant.
    EXPECT_FLOAT_EQ(dragFadeAlpha(ofRectangle(100, 100, 0, 0), ofRectangle(100, 100, 0, 0), 0.3f), 0.3f);
}
