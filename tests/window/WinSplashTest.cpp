// The splash screen's pictures, the load it starts on its own thread, and its end rule, on a fixed
// clock without a window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "MemoryDevice.h"
#include "app/Application.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/MainThreadQueue.h"
#include "kit/RecordingGraphics.h"
#include "platform/win/window/WinSplash.h"
#include "ui/KImage.h"

namespace {

using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

class Splash : public ::testing::Test {
protected:
    Splash() {
        m_app.setDataFolder("");
        m_app.setupConfig();
    }

    // A splash over the given data/splash.xml ("" for none), shown.
    std::unique_ptr<WinSplash> show(const std::string& splashXml) {
        if (!splashXml.empty()) device.dataFiles["data/splash.xml"] = splashXml;
        auto splash = std::make_unique<WinSplash>();
        splash->setApplication(&m_app);
        splash->willAppear();
        return splash;
    }

    // The main thread's part of a frame: the application's update works off the queued steps.
    void settle() {
        for (int i = 0; i < 100 && !m_app.isEmpty(); ++i) m_app.update(16);
        m_app.mainThreadQueue().runPending();
    }

    std::vector<int> visibleSlides(const WinSplash& splash) const {
        std::vector<int> out;
        for (std::size_t i = 0; i < splash.slideCount(); ++i)
            if (splash.slideImage(i)->isVisible()) out.push_back(static_cast<int>(i));
        return out;
    }

    MemoryDevice device;
    ScopedDevice scoped{&device};
    zs::test::FakeClock clock{1'700'000'000'000};
    RecordingGraphics graphics{1024, 768};
    ScopedGraphics installedGraphics{&graphics};
    Application m_app;
};

constexpr char kThreeSlides[] =
    "<Splashes><Splash path=\"a.png\" time=\"2\"/><Splash path=\"\" time=\"9\"/>"
    "<Splash path=\"b.png\" time=\"2\"/><Splash path=\"c.png\"/></Splashes>";

TEST_F(Splash, SlidesOfTheFileShowInTurnForTheirTimesThenTheLoadRunsOnItsThreadAndTheSplashEndsAfterItsTimeout) {
    auto splash = show(kThreeSlides);
    // the slide without a picture is skipped; a missing time is one second
    ASSERT_EQ(splash->slideCount(), 3u);
    EXPECT_EQ(splash->slideImage(0)->getImagePath(), "a.png");
    EXPECT_EQ(splash->slideImage(0)->getName(), "splash");
    EXPECT_DOUBLE_EQ(splash->slideTimeMs(2), 1000.0);
    EXPECT_DOUBLE_EQ(splash->timeoutMs(), 5000.0);
    EXPECT_EQ(splash->state(), WinSplash::kSlides);
    EXPECT_EQ(visibleSlides(*splash), std::vector<int>{0});

    splash->update(1999);
    EXPECT_EQ(visibleSlides(*splash), std::vector<int>{0});
    splash->update(1);
    EXPECT_EQ(visibleSlides(*splash), std::vector<int>{1});
    splash->update(2000);
    EXPECT_EQ(visibleSlides(*splash), std::vector<int>{2});
    splash->update(1000);
    EXPECT_EQ(visibleSlides(*splash), std::vector<int>{});
    EXPECT_EQ(splash->state(), WinSplash::kSlides);
    EXPECT_FALSE(m_app.isLoadComplete());

    splash->update(16);  // past the last slide
    EXPECT_EQ(splash->state(), WinSplash::kStartLoading);
    splash->update(16);  // the loader starts
    splash->waitForLoad();
    EXPECT_EQ(splash->state(), WinSplash::kLoaded);
    EXPECT_TRUE(m_app.isLoadComplete());
    EXPECT_FALSE(m_app.runsImmediately()) << "the switch is off again once the loader finished";

    // the load's main-thread steps are still queued: the splash waits for them, whatever the time
    splash->update(10000);
    EXPECT_FALSE(m_app.isEmpty());
    EXPECT_FALSE(splash->isFinished());
    settle();
    ASSERT_TRUE(m_app.isEmpty());
    splash->update(0);
    EXPECT_TRUE(splash->isFinished());
}

TEST_F(Splash, TheTimeoutCountsFromTheLastSlideChangeSoALongLoadShortensTheWait) {
    auto splash = show("<Splashes><Splash path=\"a.png\" time=\"0.5\"/></Splashes>");
    splash->update(500);   // the slide goes: 0 ms since the change
    splash->update(100);   // state 1
    splash->update(100);   // the loader starts
    splash->waitForLoad();
    settle();
    splash->update(4799);  // 4999 ms since the slide changed
    EXPECT_FALSE(splash->isFinished());
    splash->update(1);
    EXPECT_TRUE(splash->isFinished());
}

TEST_F(Splash, ASlideOfTimeZeroGoesAtTheFirstUpdate) {
    auto splash = show("<Splashes><Splash path=\"a.png\" time=\"0\"/><Splash path=\"b.png\" time=\"3\"/></Splashes>");
    EXPECT_EQ(visibleSlides(*splash), std::vector<int>{0});
    splash->update(0);
    EXPECT_EQ(visibleSlides(*splash), std::vector<int>{1});
}

// Nothing to show first would otherwise wait for a load that nobody starts.
// Slide times from the file (found by fuzzing: "1e308" made a slide of infinite time that never
// ended): a negative time counts 0, one beyond an hour is an hour, nan and inf keep 1 s.
TEST_F(Splash, SlideTimesAreCheckedNumbers) {
    auto splash = show(
        "<Splashes><Splash path=\"a.png\" time=\"-1\"/><Splash path=\"b.png\" time=\"nan\"/>"
        "<Splash path=\"c.png\" time=\"1e308\"/><Splash path=\"d.png\" time=\"inf\"/>"
        "<Splash path=\"e.png\" time=\"7200\"/><Splash path=\"f.png\" time=\"2.5\"/></Splashes>");
    ASSERT_EQ(splash->slideCount(), 6u);
    const double expected[] = {0.0, 1000.0, 3'600'000.0, 1000.0, 3'600'000.0, 2500.0};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(splash->slideTimeMs(i), expected[i]) << i;
}

TEST_F(Splash, WithoutSlidesTheLoadStillRunsOnceAndTheSplashEnds) {
    for (const char* file : {"", "<Splashes/>", "<Splashes><Splash path=\"\"/></Splashes>", "not xml"}) {
        SCOPED_TRACE(file);
        Application app;
        app.setDataFolder("");
        device.dataFiles.erase("data/splash.xml");
        if (*file) device.dataFiles["data/splash.xml"] = file;
        WinSplash splash;
        splash.setApplication(&app);
        splash.willAppear();
        EXPECT_EQ(splash.slideCount(), 0u);
        EXPECT_EQ(splash.state(), WinSplash::kStartLoading);
        splash.update(16);
        splash.waitForLoad();
        EXPECT_TRUE(app.isLoadComplete());
        for (int i = 0; i < 100 && !app.isEmpty(); ++i) app.update(16);
        splash.update(5000);
        EXPECT_TRUE(splash.isFinished());
        // a later "e_begin_loading" does not load a second time
        sendNamedEvent(WinSplash::kBeginLoadingEvent, 0, 0);
        EXPECT_EQ(splash.state(), WinSplash::kStartLoading);
        splash.update(16);
        EXPECT_EQ(splash.state(), WinSplash::kLoaded);
        m_app.mainThreadQueue().runPending();
    }
}

TEST_F(Splash, TheLayoutElementGivesTheTimeoutInSeconds) {
    device.dataFiles["data/aspect/s.xml"] = "<Layout timeout=\"1.5\"/>";
    WinSplash splash;
    splash.setApplication(&m_app);
    m_app.setAspectFolder("");
    splash.setHost(&m_app);
    splash.loadFromFile("s.xml");
    EXPECT_DOUBLE_EQ(splash.timeoutMs(), 1500.0);
}

// The loader thread's progress reaches the bus on the main thread, in the order of the load.
TEST_F(Splash, TheLoadsProgressArrivesOnTheMainThreadInOrder) {
    std::vector<double> values;
    zs::test::EventRecorder progress({kEventApplicationProgressLoading}, [&](Event& e) {
        EXPECT_EQ(e.param1, reinterpret_cast<EventParam>(&m_app));
        const std::string text = reinterpret_cast<JsonDocument*>(e.param2)->toString();
        values.push_back(std::strtod(text.c_str() + text.find(':') + 1, nullptr));
        return text;
    });
    zs::test::EventRecorder launch({kEventApplicationLaunch});
    auto splash = show("");
    splash->update(16);
    splash->waitForLoad();
    EXPECT_TRUE(values.empty()) << "nothing reached the bus on the loader thread";
    settle();
    const std::vector<double> expected{0.0, 0.1, 0.2, 0.3, 0.4, 0.55, 0.9, 0.95, 1.0};
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-6) << i;
    EXPECT_EQ(launch.count(), 0) << "set-up did not run: not just launched";
}

// The line fills as the main thread works the load off: each value arrives after the steps queued
// before it have run (the notification log is made just before 0.4) and before the later ones, as
// a document the listeners' checked reader takes (a raw pointer left the splash's line empty).
TEST_F(Splash, TheLoadsProgressFollowsTheStepsOfTheMainThread) {
    std::vector<std::pair<double, bool>> seen;  // value, whether the notification log existed
    zs::test::EventRecorder progress({kEventApplicationProgressLoading}, [&](Event& e) {
        JsonDocument* document = eventDocument(&e);
        EXPECT_NE(document, nullptr) << "a document event";
        if (!document) return std::string();
        const std::string text = document->toString();
        seen.emplace_back(std::strtod(text.c_str() + text.find(':') + 1, nullptr), m_app.getNotificationManager() != nullptr);
        return text;
    });
    auto splash = show("");
    splash->update(16);
    splash->waitForLoad();
    settle();
    ASSERT_EQ(seen.size(), 9u);
    for (const auto& [value, logMade] : seen) EXPECT_EQ(logMade, value > 0.35) << value;
}

}  // namespace
