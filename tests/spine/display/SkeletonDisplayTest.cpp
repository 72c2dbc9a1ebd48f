// The shipped mascot skeleton drawn for real in a window under an Xvfb of the test's own, captured
// at two times of its fixed 40 ms clock: the right wing is down before half a second of "wave" and
// straight up after it, the body stays where it is.
#include <gtest/gtest.h>

#include <string>

#include "support/DemoRun.h"
#include "support/Screenshot.h"
#include "support/XvfbServer.h"

namespace {

using zs::test::Screenshot;

TEST(SkeletonDisplay, TheWingMovesBetweenTwoTimesAndTheBodyStays) {
    zs::test::XvfbServer x(1024, 768);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::DemoRun demo(ZS_SKELETON_DISPLAY);
    const int code = demo.run(x, {"--animation", "wave", "--test-frames", "20", "--test-screenshot",
                                  "6:" + demo.file("early.png"), "--test-screenshot", "18:" + demo.file("late.png")});
    ASSERT_EQ(code, 0) << demo.output();

    Screenshot early, late;
    ASSERT_TRUE(early.load(demo.file("early.png")));
    ASSERT_TRUE(late.load(demo.file("late.png")));
    const struct {
        int x, y;
        bool wingEarly, wingLate;
        const char* what;
    } pixels[] = {
        {505, 350, true, false, "the wing's tip, lowered, to the right of the body"},
        {445, 290, false, true, "the wing raised beside the head"},
    };
    for (const auto& p : pixels) {
        const ofColor a = early.at(p.x, p.y), b = late.at(p.x, p.y);
        // the wing is light blue; the window behind it black but for the faint glow
        EXPECT_EQ(a.b > 150, p.wingEarly) << p.what << " early: " << a.r << " " << a.g << " " << a.b;
        EXPECT_EQ(b.b > 150, p.wingLate) << p.what << " late: " << b.r << " " << b.g << " " << b.b;
    }
    // the body's centre, purple in both
    for (const Screenshot* shot : {&early, &late}) {
        const ofColor body = shot->at(400, 395);
        EXPECT_GT(body.r, 100) << body.r << " " << body.g << " " << body.b;
        EXPECT_GT(body.b, 150) << body.r << " " << body.g << " " << body.b;
        EXPECT_LT(body.g, body.b);
    }
}

}  // namespace
