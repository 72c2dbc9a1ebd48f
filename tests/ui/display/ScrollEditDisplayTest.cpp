// A 30-row scroll list dragged by a scripted pointer and a name typed into an edit field, drawn for
// real in a window under an Xvfb of the test's own.
#include <gtest/gtest.h>

#include <string>

#include "support/DemoRun.h"
#include "support/Screenshot.h"
#include "support/XvfbServer.h"

namespace {

using zs::test::Screenshot;

// Pixels darker than the background's darkest blue inside the field's rectangle: the typed text.
int darkPixels(const Screenshot& shot) {
    int count = 0;
    for (int y = 62; y < 98; ++y)
        for (int x = 422; x < 718; ++x) {
            const ofColor c = shot.at(x, y);
            if (c.r + c.g + c.b < 150) ++count;
        }
    return count;
}

TEST(ScrollEditDisplay, DraggedListGlidesOnAndATypedNameShows) {
    zs::test::XvfbServer x(1024, 768);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::DemoRun demo(ZS_SCROLL_EDIT_DEMO);
    // The script counts drawn frames. Frames 10-20: the list dragged up 200 units in steps of 20, one
    // frame apart, then let go (500 units per second: a glide of about 143 more). Frames 30-37: a
    // click into the field, "Ann".
    std::string script = "10 press 190 300 0\n";
    for (int i = 1; i <= 10; ++i) script += std::to_string(10 + i) + " drag 190 " + std::to_string(300 - 20 * i) + "\n";
    script += "20 release 190 100 0\n30 press 500 80 0\n31 release 500 80 0\n";
    script += "33 key A\n34 keyup A\n35 key n\n36 keyup n\n37 key n\n38 keyup n\n";
    demo.writeScript(script);
    ASSERT_EQ(demo.run(x, {"--test-frames", "140", "--test-screenshot", "5:" + demo.file("before.png"),
                       "--test-screenshot", "139:" + demo.file("after.png")}),
              0)
        << demo.output();
    EXPECT_NE(demo.output().find("edit text: [Ann]"), std::string::npos) << demo.output();

    Screenshot before, after;
    ASSERT_TRUE(before.load(demo.file("before.png")));
    ASSERT_TRUE(after.load(demo.file("after.png")));
    struct Pixel {
        const Screenshot& shot;
        int x, y;
        ofColor color;
        const char* what;
    };
    const Pixel pixels[] = {
        {before, 190, 75, {48, 96, 192}, "the first row (blue) at the top"},
        {before, 190, 115, {192, 64, 48}, "the second row (red) below it"},
        {before, 190, 470, {0, 0, 0}, "nothing below the view"},
        // 200 dragged and about 142 glided: row 8 is cut by the top and squeezed into its last 18
        // units, row 9 (red) follows from 58 to 98 and row 10 (blue) after it.
        {after, 190, 75, {192, 64, 48}, "row 9 (red) near the top after the glide"},
        {after, 190, 115, {48, 96, 192}, "row 10 (blue) below it"},
    };
    // A patch a row's height fits in (rows are 40 units), and nothing of a row at all below the view.
    for (const Pixel& p : pixels) {
        const ofColor got = p.shot.at(p.x, p.y);
        if (p.color.r == 0 && p.color.g == 0 && p.color.b == 0) {
            EXPECT_FALSE(p.shot.anyNear(p.x - 6, p.y - 6, p.x + 7, p.y + 7, ofColor(48, 96, 192), 14) ||
                         p.shot.anyNear(p.x - 6, p.y - 6, p.x + 7, p.y + 7, ofColor(192, 64, 48), 14))
                << p.what;
            continue;
        }
        EXPECT_TRUE(p.shot.patchAround(p.x, p.y, p.color, 14))
            << "(" << p.x << ", " << p.y << "): " << p.what << "; got " << int(got.r) << " " << int(got.g) << " "
            << int(got.b) << " in the middle";
    }
    EXPECT_EQ(darkPixels(before), 0) << "the field starts empty";
    EXPECT_GT(darkPixels(after), 30) << "the typed name is drawn";
}

}  // namespace
