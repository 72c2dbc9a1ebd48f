// The element icons and group pictures of the shipped art, drawn for real by the application in a
// window under an Xvfb of the test's own, checked at chosen pixels of a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "support/DemoRun.h"
#include "support/Screenshot.h"
#include "support/XvfbServer.h"

namespace {

using zs::test::Screenshot;
using zs::test::keepScreenshot;

// The sheet's places (IconSheetDemo.cpp): icon (column, row) stands at its top-left corner, 88 x 104;
// the group pictures are 96 square.
int iconX(int column) { return 40 + 100 * column; }
int iconY(int row) { return 8 + 106 * row; }
int groupX(int index) { return 40 + 120 * index; }
constexpr int kGroupY = 8 + 106 * 6 + 6;

// A patch of the sheet: inside a card clear of its picture, or a strip along a 3-pixel border.
struct Patch {
    int x0, y0, x1, y1;
    ofColor color;
    const char* what;
};

bool anyPixel(const Screenshot& shot, int left, int top, int w, int h, const std::function<bool(const ofColor&)>& test) {
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x)
            if (test(shot.at(x, y))) return true;
    return false;
}

TEST(IconSheetDisplay, IconsOfEveryFrameStyleAndGroupPicturesWithBadgesShow) {
    zs::test::XvfbServer x(1366, 768);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::DemoRun demo(ZS_ICON_SHEET_DEMO);
    const int code = demo.run(x, {"--test-frames", "400", "--test-screenshot", "390:" + demo.file("sheet.png")});
    ASSERT_EQ(code, 0) << demo.output();
    Screenshot shot;
    ASSERT_TRUE(shot.load(demo.file("sheet.png")));
    keepScreenshot(demo.file("sheet.png"), "icon-sheet.png");

    const Patch patches[] = {
        {1294, 14, 1307, 27, {58, 92, 140}, "the sheet's backdrop"},
        {iconX(0) + 5, iconY(0) + 10, iconX(0) + 15, iconY(0) + 20, {252, 246, 230}, "a found element's cream card"},
        {iconX(0) + 1, iconY(0) + 40, iconX(0) + 3, iconY(0) + 56, {120, 86, 52}, "its brown border"},
        {iconX(3) + 5, iconY(2) + 10, iconX(3) + 15, iconY(2) + 20, {226, 226, 222}, "a final element's grey card"},
        {iconX(5) + 1, iconY(3) + 40, iconX(5) + 3, iconY(3) + 56, {236, 130, 24}, "a ghost's orange border"},
        {iconX(2) + 2, iconY(4) + 6, iconX(2) + 12, iconY(4) + 16, {58, 92, 140}, "no frame in the transparency style"},
        {iconX(4) + 1, iconY(5) + 40, iconX(4) + 3, iconY(5) + 56, {255, 200, 40}, "the selection border"},
        {groupX(3) + 78, kGroupY + 5, groupX(3) + 88, kGroupY + 9, {214, 40, 40}, "the badge of a group with new elements"},
    };
    for (const Patch& p : patches) {
        const ofColor got = shot.at((p.x0 + p.x1) / 2, (p.y0 + p.y1) / 2);
        EXPECT_TRUE(shot.patchNear(p.x0, p.y0, p.x1, p.y1, p.color, 24))
            << "(" << p.x0 << ", " << p.y0 << ")-(" << p.x1 << ", " << p.y1 << "): " << p.what << "; "
            << shot.countNear(p.x0, p.y0, p.x1, p.y1, p.color, 24) << " near of " << (p.x1 - p.x0) * (p.y1 - p.y0)
            << ", the middle " << int(got.r) << " " << int(got.g) << " " << int(got.b);
    }
    // the pictures themselves: a flame is orange, the water drop blue, in the middle of their icons
    auto centre = [](int column, int row) { return std::make_pair(iconX(column) + 32, iconY(row) + 35); };
    auto [fireX, fireY] = centre(1, 0);
    EXPECT_TRUE(anyPixel(shot, fireX, fireY, 24, 24, [](const ofColor& c) { return c.r > 220 && c.g > 80 && c.b < 90; }))
        << "Fire shows a flame";
    auto [waterX, waterY] = centre(0, 0);
    EXPECT_TRUE(anyPixel(shot, waterX, waterY, 24, 24, [](const ofColor& c) { return c.b > 180 && c.r < 120; }))
        << "Water shows a drop";
    // the caption: dark letters on the card under the picture
    EXPECT_TRUE(anyPixel(shot, iconX(0) + 8, iconY(0) + 70, 64, 20, [](const ofColor& c) { return c.r < 110 && c.g < 90; }))
        << "Water's caption";
    // a group without new elements has no badge
    EXPECT_FALSE(shot.anyNear(groupX(0) + 78, kGroupY + 5, groupX(0) + 88, kGroupY + 9, {214, 40, 40}, 40)) << "no badge without new elements";
}

}  // namespace
