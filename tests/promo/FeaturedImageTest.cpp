/*
 * Drives the featured banner widget through its whole cycle of states with hand-fed frame times,
 * against a real manager and pictures on disk. The fixture installs the device, graphics and image
 * manager, parses the banners and calls willAppear, so a test starts in the waiting state. Time
 * moves only through widget.update, while the day clock that click records use is the separate
 * field now, in seconds. The helpers step the widget one millisecond at a time and return how long
 * a state lasted, which lets the tests tell a limit from one millisecond past it. A last test
 * checks the two easing curves alone.
 */
#include "promo/FeaturedImage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "EventRecorder.h"
#include "MemoryDevice.h"
#include "TempDir.h"
#include "core/EventNames.h"
#include "core/Installed.h"
#include "kit/RecordingGraphics.h"
#include "render/ImageManager.h"
#include "render/ScreenScaler.h"
#include "render/TestImages.h"
#include "ui/KImage.h"

namespace {

// Loads full-path pictures from disk, as the desktop device does.
struct PictureDevice : zs::test::MemoryDevice {
    // True means failure here: a null image or a picture that can't be loaded gives true, a loaded
    // one gives false.
    bool loadPlatformImage(const std::string& path, bool flag, ofImage* image) override {
        return !image || image->loadImage(path, !flag) != ofImage::kLoaded;
    }
};

// A widget over a manager of three banners whose pictures lie in a temporary folder; 16 ms frames.
class FeaturedImageRun : public ::testing::Test {
protected:
    // The scaler is one instance for the whole process, so it is reset here and again in the
    // destructor, or its design and window size would leak into other tests. Window and design are
    // equal, which keeps widget coordinates and picture pixels one to one.
    FeaturedImageRun() : scoped(&device) {
        ScreenScaler::resetInstance();
        ScreenScaler::instance().setDesignSize(1024, 768);
        ScreenScaler::instance().reportWindowSize(1024, 768);
        images.setDataPath(dir.file("data"));
        images.setResolution(0, {"1024x768", 1.0f});
        for (const char* name : {"a.png", "b.png"})
            zs::test::writeSolidPng(dir.file(std::string("data/resolution/1024x768/") + name), 40, 20, 0xff00ffffu);
        // The lambdas capture the fixture, so a test that changes now is seen by the manager on
        // its next call.
        FeaturedHooks hooks;
        hooks.now = [this] { return now; };
        hooks.imagePath = [this](const std::string& name) { return dir.file("img/" + name); };
        hooks.cachePath = [this](const std::string& name) { return dir.file("cache/" + name); };
        manager.setHooks(hooks);
        // The second link is a mailto address, so that a click on it can be recorded without any
        // page being opened.
        manager.parseBanners(R"(<banner id="a" image="a.png" url="https://zs.example/a"/>)"
                             R"(<banner id="b" image="b.png" url="mailto:a@zs.example"/>)");
        widget.setManager(&manager);
        widget.willAppear();
    }
    ~FeaturedImageRun() override { ScreenScaler::resetInstance(); }

    // Runs frames of dt ms until the state changes or the time is up; the ms it took.
    double untilChange(double limitMs, double dt = 1) {
        // Without a change the result is the first multiple of dt at or above the limit, so a
        // caller that needs the change must check the state or the exact time.
        const int from = widget.state();
        double t = 0;
        while (widget.state() == from && t < limitMs) {
            widget.update(dt);
            t += dt;
        }
        return t;
    }
    // The point lies inside the 40x20 picture once it rests at the left edge. The state changes
    // only at the next update, so callers run a frame after this.
    void click() {
        const ofPoint at(5, 5, 0);
        ASSERT_TRUE(widget.mousePressed(at));
        ASSERT_TRUE(widget.mouseReleased(at));
    }
    // Waits 2 s and takes a banner: the widget is appearing.
    void reachShown() {
        untilChange(3000);  // 1 -> 2
        untilChange(100);   // 2 -> 3
        ASSERT_EQ(widget.state(), FeaturedImage::kAppearing);
        untilChange(2000);  // 3 -> 4
        ASSERT_EQ(widget.state(), FeaturedImage::kShownState);
    }

    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics{&graphics};
    zs::test::TempDir dir;
    ImageManager images;
    Installed<ImageManager>::Scope imageScope{&images};
    PictureDevice device;
    zs::test::ScopedDevice scoped;
    std::int64_t now = 1800000000;
    FeaturedManager manager;
    FeaturedImage widget;
};

// Waits and moves end differently: a 2000 ms wait is still on at 2000 and ends at 2001, while a
// 1000 ms move ends at exactly 1000.
TEST_F(FeaturedImageRun, EachWaitEndsStrictlyAboveItsLength) {
    EXPECT_EQ(widget.state(), FeaturedImage::kWaiting);
    EXPECT_EQ(untilChange(5000), 2001) << "the first wait";
    // Choosing takes a frame of its own; this step leaves it with the banner set and its picture
    // still hidden.
    untilChange(100);
    EXPECT_EQ(widget.banner().id, "a");
    EXPECT_FALSE(widget.picture()->isVisible()) << "shown by the appear move's first frame";
    EXPECT_EQ(untilChange(3000), 1000) << "the appear move";
    EXPECT_TRUE(widget.picture()->isVisible());
    EXPECT_EQ(widget.picture()->getPosition().x, 0.0f);
    EXPECT_EQ(untilChange(5000), 3001) << "shown";
    EXPECT_EQ(widget.state(), FeaturedImage::kPulsing);
    EXPECT_EQ(untilChange(3000), 1000) << "the pulse";
    EXPECT_FLOAT_EQ(widget.picture()->getTransform().scale().x, 1.0f) << "the pulse ends where it began";
    EXPECT_EQ(untilChange(9000), 7001) << "after the pulse";
    EXPECT_EQ(widget.state(), FeaturedImage::kLeaving);
    EXPECT_EQ(untilChange(3000), 1000) << "the leave move";
    EXPECT_FALSE(widget.picture()->isVisible());
    // The picture is 40 wide, so an x below -39 puts practically all of it past the edge.
    EXPECT_LT(widget.picture()->getPosition().x, -39.0f) << "outside the left edge";
    EXPECT_EQ(untilChange(3000), 2001);
    untilChange(100);
    EXPECT_EQ(widget.banner().id, "b") << "the next banner";
}

TEST_F(FeaturedImageRun, AClickWhileShownLeavesAtOnceAndIsRecorded) {
    // The event's param2 is read as a pointer to the banner's id, which gives lines such as
    // "event_banner_click:a".
    zs::test::EventRecorder events({kEventBannerClick}, [](Event& e) {
        return e.name + ":" + *reinterpret_cast<const std::string*>(e.param2);
    });
    EXPECT_FALSE(widget.mousePressed(ofPoint(5, 5, 0))) << "nothing shown yet";
    reachShown();
    EXPECT_FALSE(widget.mousePressed(ofPoint(300, 5, 0))) << "outside the picture";
    click();
    widget.update(1);
    EXPECT_EQ(widget.state(), FeaturedImage::kLeaving);
    EXPECT_EQ(events.lines, std::vector<std::string>{"event_banner_click:a"});
    EXPECT_EQ(device.openedUrls, std::vector<std::string>{"https://zs.example/a"});
    EXPECT_EQ(manager.banners().at("a").clickTime, static_cast<std::uint32_t>(now));
    EXPECT_EQ(untilChange(3000), 1000) << "the leave move";
    EXPECT_EQ(untilChange(3000), 2001) << "the next banner comes 2000 ms after it";

    // The second banner, clicked after its pulse: its link is no web address and stays shut.
    untilChange(100);
    EXPECT_EQ(widget.banner().id, "b");
    // Three changes from appearing: the move ends, the shown time ends, the pulse ends. Each limit
    // is above its state's length, so each call stops at the change.
    untilChange(2000);
    untilChange(4000);
    untilChange(2000);
    ASSERT_EQ(widget.state(), FeaturedImage::kAfterPulseState);
    // Only 500 ms of the 7000 ms wait have gone, so leaving on the next frame can only come from
    // the click.
    widget.update(500);
    click();
    widget.update(1);
    EXPECT_EQ(widget.state(), FeaturedImage::kLeaving);
    EXPECT_EQ(device.openedUrls.size(), 1u);
    EXPECT_EQ(events.lines.size(), 2u);
    // The leave move and the following wait pass, then one choosing frame finds no banner, because
    // now has not moved and both clicks are still within the day.
    untilChange(3000);
    untilChange(3000);
    widget.update(1);
    EXPECT_EQ(widget.state(), FeaturedImage::kChoosing) << "both banners clicked today: nothing to show";
    EXPECT_TRUE(widget.banner().id.empty());
}

// The new list replaces the fixture's while the widget still waits. The first choosing frame fails
// to load "none.png", marks that banner and stays in choosing; the next frame takes "b".
TEST_F(FeaturedImageRun, AMissingPictureMarksItsBannerAndTheNextOneShows) {
    manager.parseBanners(R"(<banner id="gone" image="none.png"/><banner id="b" image="b.png"/>)");
    untilChange(3000);
    widget.update(1);
    EXPECT_EQ(widget.state(), FeaturedImage::kChoosing);
    EXPECT_TRUE(manager.banners().at("gone").imageMissing);
    widget.update(1);
    EXPECT_EQ(widget.state(), FeaturedImage::kAppearing);
    EXPECT_EQ(widget.banner().id, "b");
    EXPECT_FLOAT_EQ(widget.getBounds().width, 40.0f) << "the widget takes the picture's size";
}

TEST_F(FeaturedImageRun, AppearingAgainRestartsTheWait) {
    reachShown();
    widget.willAppear();
    EXPECT_EQ(widget.state(), FeaturedImage::kWaiting);
    EXPECT_FALSE(widget.picture()->isVisible());
    EXPECT_EQ(untilChange(3000), 2001);
}

// Appear rises as sqrt(t / 0.1) up to t = 0.1, then wobbles by 0.1 * (1 - s) * sin(4 pi s) with s
// = (t - 0.1) / 0.9. The pulse is sin(4 pi t), so it returns to 0 at t = 1.
TEST(FeaturedImageTime, AppearAndPulseCurves) {
    struct Case {
        float t, appear, pulse;
    };
    const Case cases[] = {
        {0.05f, std::sqrt(0.5f), std::sin(0.2f * 3.14159265f)},
        {0.1f, 1.0f, std::sin(0.4f * 3.14159265f)},
        {0.55f, 1.0f + 0.1f * 0.5f * std::sin(2.0f * 3.14159265f), std::sin(2.2f * 3.14159265f)},
        {1.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(featuredAppearTime(c.t), c.appear, 1e-4f) << c.t;
        EXPECT_NEAR(featuredPulseTime(c.t), c.pulse, 1e-4f) << c.t;
    }
    // Here s = 0.1125 / 0.9 = 0.125, where the sine is 1, so the value is 1 + 0.1 * 0.875 =
    // 1.0875.
    EXPECT_NEAR(featuredAppearTime(0.2125f), 1.0f + 0.1f * 0.875f, 1e-4f) << "the wobble overshoots";
}

}  // namespace
