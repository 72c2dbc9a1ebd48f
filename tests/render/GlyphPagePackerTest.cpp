#include "render/GlyphPagePacker.h"

#include <gtest/gtest.h>

namespace {
GlyphBitmap box(int width, int rows, std::uint8_t value = 200) {
    GlyphBitmap g;
    g.width = width;
    g.rows = rows;
    g.coverage.assign(static_cast<std::size_t>(width) * rows, value);
    return g;
}
std::pair<int, int> texel(const GlyphPage& page, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * page.side + x) * 2;
    return {page.texels[i], page.texels[i + 1]};
}
}  // namespace

TEST(GlyphPagePacker, PageSideGrowsWithTheGlyphsItMustHold) {
    const struct {
        int count, size, side;
    } rows[] = {
        {91, 20, 256},       // 91 x 200 = 18200 texels: 128 x 128 is not enough
        {1, 10, 32},         // never below 32
        {10000, 100, 1024},  // never above 1024
        {0, 40, 32},
        {64, 16, 128},       // 64 x 128 = 8192: 64 x 64 is too small, 128 x 128 fits
    };
    for (const auto& r : rows) EXPECT_EQ(GlyphPagePacker::pageSide(r.count, r.size), r.side) << r.count << "," << r.size;
}

TEST(GlyphPagePacker, CellHasATransparentMarginAroundTheCoverage) {
    GlyphPagePacker packer(1, 10, 10);
    GlyphBitmap g = box(3, 2);
    g.coverage = {10, 20, 30, 40, 50, 60};
    const GlyphCell cell = packer.place(g, 1);
    EXPECT_EQ(cell.page, 0);
    EXPECT_EQ(cell.x, 1);
    EXPECT_EQ(cell.y, 1);
    EXPECT_EQ(cell.width, 7);
    EXPECT_EQ(cell.height, 6);
    const auto pages = packer.takePages();
    ASSERT_EQ(pages.size(), 1u);
    const GlyphPage& page = pages[0];
    EXPECT_EQ(texel(page, 0, 0), std::make_pair(0, 0));      // outside every cell
    EXPECT_EQ(texel(page, 1, 1), std::make_pair(255, 0));    // margin: white, transparent
    EXPECT_EQ(texel(page, 3, 3), std::make_pair(255, 10));   // first coverage byte at (2, 2)
    EXPECT_EQ(texel(page, 5, 4), std::make_pair(255, 60));   // last one
    EXPECT_EQ(texel(page, 7, 6), std::make_pair(255, 0));    // last margin texel
    EXPECT_EQ(texel(page, 8, 7), std::make_pair(0, 0));
}

TEST(GlyphPagePacker, CellsFillRowsThenPagesAndStayInside) {
    // 32-texel pages hold cells up to texel 30: two 10 x 10 cells to a row, two rows to a page
    GlyphPagePacker packer(1, 1, 1);
    const GlyphBitmap g = box(6, 6);  // 10 x 10 cells
    const GlyphCell expected[] = {{0, 1, 1, 10, 10},  {0, 11, 1, 10, 10}, {0, 1, 11, 10, 10},
                                  {0, 11, 11, 10, 10}, {1, 1, 1, 10, 10}};
    for (const GlyphCell& e : expected) {
        const GlyphCell c = packer.place(g, 5);
        EXPECT_EQ(c.page, e.page);
        EXPECT_EQ(c.x, e.x);
        EXPECT_EQ(c.y, e.y);
    }
    const auto pages = packer.takePages();
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& p : pages) EXPECT_EQ(p.side, 32);
}

TEST(GlyphPagePacker, ACellLargerThanAPageIsRefusedAndWritesNothing) {
    GlyphPagePacker packer(1, 1, 1);
    const GlyphCell big = packer.place(box(40, 5), 2);
    EXPECT_EQ(big.page, -1);
    const GlyphCell tall = packer.place(box(5, 2000), 1);
    EXPECT_EQ(tall.page, -1);
    const GlyphCell small = packer.place(box(2, 2), 1);  // the page is still empty and used
    EXPECT_EQ(small.page, 0);
    EXPECT_EQ(small.x, 1);
    const auto pages = packer.takePages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(texel(pages[0], 10, 1), std::make_pair(0, 0));
}
