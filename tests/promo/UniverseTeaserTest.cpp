/*
 * Drives the teaser widget, its weighted button selector and its controller without a screen, with
 * time, progress and random seed in the test's hands. The code under test reads these through one
 * global source, which the fixture installs and takes away again. The widget moves between a
 * waiting and a shown state as update() adds up milliseconds, and the tests step it frame by frame
 * and record the events it sends. The selector tests instead draw many times and count the names,
 * or move the clock past a clicked button's timeout.
 */
#include "promo/UniverseTeaser.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "EventRecorder.h"
#include "HeadlessApplication.h"
#include "LogCapture.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "platform/host/CrtRand.h"

namespace {

// The teaser's settings are the headless application's (with the built-in defaults); a fixed
// clock, a progress the test sets and a seeded generator.
class Teaser : public ::testing::Test {
protected:
    Teaser() {
        host::crtSrand(7);
        UniverseTeaserSource s;
        s.settings = [this] { return &app.config(); };
        s.now = [this] { return now; };
        s.progress = [this] { return progress; };
        setUniverseTeaserSource(s);
    }
    // The source is global and its functions hold this fixture's address, so it is emptied before
    // the fixture goes away.
    ~Teaser() override { setUniverseTeaserSource({}); }

    // Meets the conditions that the defaults leave open. A progress of 20 is the lowest that lets
    // the teaser out; 19 keeps it in, as the condition cases below show.
    void enable() {
        app.config().setString(cfg::kSocialNetShowSelfPromo, "1");
        progress = 20;
    }
    // Frames of dt ms until the teaser's state changes (or the limit); the ms it took.
    double untilChange(ZibbleUniverseWidget& w, double limitMs, double dt = 100) {
        const int from = w.state();
        // Time is counted in whole frames, so the result can lie up to one dt past the real
        // moment. Without a change it equals the limit, provided dt divides the limit evenly.
        double t = 0;
        while (w.state() == from && t < limitMs) {
            w.update(dt);
            t += dt;
        }
        return t;
    }
    // A selector with children named and weighted ("" for no "chance").
    std::unique_ptr<PromoButtonSelector> selector(const std::vector<std::pair<std::string, std::string>>& children) {
        auto s = std::make_unique<PromoButtonSelector>();
        s->setName("universe");
        for (const auto& [name, chance] : children) {
            auto* b = new KButton(name);
            // Nothing here deletes the button; this marks it as the parent's to free.
            b->setOwned(true);
            if (!chance.empty()) b->setProperty("chance", chance);
            s->addChild(b, 0, false);
        }
        // The children and their chances are in place before loadFromXml() runs; afterwards
        // buttons() holds them.
        TiXmlElement e("PromoButtonSelector");
        e.SetAttribute("name", "universe");
        s->loadFromXml("", &e);
        return s;
    }
    // A name that was not drawn has no entry, so comparing with the whole map also proves that
    // nothing else came up. Draws that find no candidate are counted under "(none)".
    std::map<std::string, int> draws(PromoButtonSelector& s, int n) {
        std::map<std::string, int> seen;
        for (int i = 0; i < n; ++i) {
            if (!s.showRandomButton()) {
                ++seen["(none)"];
                continue;
            }
            ++seen[s.current()->getName()];
        }
        return seen;
    }

    zs::test::HeadlessApplication app;
    std::int64_t now = 1800000000;
    unsigned progress = 0;
};

TEST_F(Teaser, WithTheDefaultsItNeverComesOut) {
    ZibbleUniverseWidget w;
    w.willAppear();
    // Far above the needed progress, so it is a default setting that keeps the teaser in, not the
    // progress.
    progress = 500;
    EXPECT_EQ(untilChange(w, 600000), 600000);
    EXPECT_EQ(w.state(), ZibbleUniverseWidget::kWaitingState);
}

TEST_F(Teaser, EnabledItWaits60To120SecondsAndShows30To40AnnouncingEachChange) {
    enable();
    zs::test::EventRecorder events({"help_hide", "universe_show", "help_show", "universe_hide"});
    // Phase lengths are random; several seeds try the limits with different draws.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        host::crtSrand(seed);
        ZibbleUniverseWidget w;
        w.willAppear();
        const double waited = untilChange(w, 200000);
        EXPECT_GE(waited, 60000);
        // The longest wait of 120000 ms plus one frame of 100 ms, because the change is seen at
        // the end of a frame. The 40100 below is made the same way.
        EXPECT_LE(waited, 120100);
        EXPECT_EQ(w.state(), ZibbleUniverseWidget::kShownState);
        const double shown = untilChange(w, 100000);
        EXPECT_GE(shown, 30000);
        EXPECT_LE(shown, 40100);
        // The widget is waiting again, and a shown phase is at most 40000 ms, so this value
        // belongs to a wait.
        EXPECT_GE(w.waitTime(), 60000);
    }
    // Must stop the test here, since the next lines read four entries. Those four are the first
    // full cycle; later seeds add more.
    ASSERT_GE(events.lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(events.lines.begin(), events.lines.begin() + 4),
              (std::vector<std::string>{"help_hide", "universe_show", "help_show", "universe_hide"}));
}

// Each change is told once: a shown phase that runs out and a click on the shown teaser each send
// "help_show" and "universe_hide" one time.
TEST_F(Teaser, EachGoingBackIsAnnouncedOnce) {
    enable();
    // Equal lower and upper bounds take the chance out of the phase length.
    app.config().setString(cfg::kPromoUniverseTimeout, "60 60");
    app.config().setString(cfg::kPromoUniverseShowtime, "30 30");
    ZibbleUniverseWidget w;
    w.willAppear();
    for (const bool click : {false, true}) {
        SCOPED_TRACE(click ? "a click" : "the shown phase's end");
        // A new recorder for each turn, so its lines hold one cycle. The widget itself is carried
        // over and starts the second turn waiting.
        zs::test::EventRecorder events({"help_hide", "universe_show", "help_show", "universe_hide"});
        untilChange(w, 200000);
        ASSERT_EQ(w.state(), ZibbleUniverseWidget::kShownState);
        if (click)
            w.buttonClicked(nullptr);
        else
            untilChange(w, 100000);
        EXPECT_EQ(w.state(), ZibbleUniverseWidget::kWaitingState);
        EXPECT_EQ(events.lines, (std::vector<std::string>{"help_hide", "universe_show", "help_show", "universe_hide"}));
    }
}

TEST_F(Teaser, EachConditionKeepsItIn) {
    struct Case {
        const char* what;
        const char* selfPromo;
        unsigned progress;
        const char* notifications;
    };
    // Each case breaks one condition and meets the other two, so a teaser that stays in can be
    // traced to that one.
    const Case cases[] = {
        {"\"true\" is no number", "true", 20, "1"},
        {"progress below the setting", "1", 19, "1"},
        {"notifications off", "1", 20, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.config().setString(cfg::kSocialNetShowSelfPromo, c.selfPromo);
        app.config().setString(cfg::kOptionsNotifications, c.notifications);
        progress = c.progress;
        ZibbleUniverseWidget w;
        w.willAppear();
        // 200000 ms is well past the longest wait of 120000, so a teaser that could come out would
        // have done so.
        EXPECT_EQ(untilChange(w, 200000, 1000), 200000);
    }
}

TEST_F(Teaser, ElapsedIsKeptAcrossAppearingAndAClickSendsItBack) {
    enable();
    app.config().setString(cfg::kPromoUniverseTimeout, "60 60");
    ZibbleUniverseWidget w;
    w.willAppear();
    w.update(59000);
    // Appearing again while waiting must not restart the count: 59000 ms before it and 1000 after
    // it make the 60000 that bring the teaser out.
    w.willAppear();
    EXPECT_EQ(w.elapsed(), 59000);
    w.update(1000);
    EXPECT_EQ(w.state(), ZibbleUniverseWidget::kShownState) << "out at 60 s, counted over the second appearing";
    w.buttonClicked(nullptr);
    EXPECT_EQ(w.state(), ZibbleUniverseWidget::kWaitingState);
    EXPECT_EQ(w.elapsed(), 0);

    // Out as the screen goes and comes back: it goes back in, and waits on from where it was.
    zs::test::EventRecorder events({"help_show", "universe_hide"});
    w.update(60000);
    ASSERT_EQ(w.state(), ZibbleUniverseWidget::kShownState);
    w.update(500);
    // Appearing while shown sends the teaser back and announces it, but the 500 ms already counted
    // stay and now go towards the next wait.
    w.willAppear();
    EXPECT_EQ(events.lines, (std::vector<std::string>{"help_show", "universe_hide"}));
    EXPECT_EQ(w.state(), ZibbleUniverseWidget::kWaitingState);
    EXPECT_EQ(w.elapsed(), 500);
}

TEST_F(Teaser, PhasesThatAreNotTwoNumbersTakeTheDefaultsLoggedOnce) {
    struct Case {
        const char* text;
        double low, high;
    };
    // The setting is in seconds and the result in milliseconds, so "5 5" gives exactly 5000. One
    // number, letters or an empty text fall back to 60 to 120 seconds.
    const Case timeouts[] = {{"5 5", 5000, 5000}, {"7", 60000, 120000}, {"a b", 60000, 120000}, {"", 60000, 120000}};
    zs::test::LogCapture log;
    for (const Case& c : timeouts) {
        app.config().setString(cfg::kPromoUniverseTimeout, c.text);
        app.config().setString(cfg::kPromoUniverseShowtime, c.text);
        for (int i = 0; i < 5; ++i) {
            const double t = getUniverseTimeout(&app.config());
            EXPECT_GE(t, c.low) << c.text;
            EXPECT_LE(t, c.high) << c.text;
            const double s = getUniverseShowtime(&app.config());
            // A low bound of 5000 marks the one readable text; for the others the shown phase has
            // its own defaults, 30000 to 40000.
            EXPECT_GE(s, c.low == 5000 ? 5000 : 30000) << c.text;
            EXPECT_LE(s, c.high == 5000 ? 5000 : 40000) << c.text;
        }
    }
    // Three unreadable texts, read five times for each of the two settings, make 30 failed reads.
    EXPECT_LE(log.lines().size(), 2u) << "one line each at most";
    // Without a config the result is a fixed value outside the 30000 to 40000 of the defaults.
    EXPECT_EQ(getUniverseShowtime(nullptr), 10000);
}

TEST_F(Teaser, TheSelectorDrawsByWeightNeverTheSameTwiceWhenAnotherCan) {
    auto ab = selector({{"A", "3"}, {"B", "1"}});
    for (KButton* b : ab->buttons()) EXPECT_FALSE(b->isVisible()) << "collected and hidden";
    // With two candidates, leaving out the one last shown makes them alternate, whatever their
    // weights of 3 and 1 say.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(ab->showRandomButton());
        const std::string first = ab->current()->getName();
        ASSERT_TRUE(ab->showRandomButton());
        EXPECT_NE(ab->current()->getName(), first) << "A (3) shown last: B";
        EXPECT_TRUE(ab->current()->isVisible());
    }
    // Z has no weight, so A is the one candidate and the rule against repeating gives way.
    auto lone = selector({{"A", "3"}, {"Z", "0"}});
    EXPECT_EQ(draws(*lone, 30), (std::map<std::string, int>{{"A", 30}})) << "a lone child again; chance 0 never";
    auto weightless = selector({{"A", ""}, {"B", "x"}});
    EXPECT_EQ(draws(*weightless, 10), (std::map<std::string, int>{{"A", 10}})) << "no chance: 1; not a number: 0";
    auto none = selector({{"Z", "0"}});
    EXPECT_FALSE(none->showRandomButton());
}

TEST_F(Teaser, AClickedChildStaysAwayForItsTimeout) {
    // Both event parameters carry C strings passed as numbers; they are joined here as name:value.
    zs::test::EventRecorder stats({kEventCommonSendStatCstring}, [](Event& e) {
        return std::string(reinterpret_cast<const char*>(e.param1)) + ":" + reinterpret_cast<const char*>(e.param2);
    });
    // A button's own timeout is looked up under the general key plus "_" and its name. A has none
    // and gets the default, 1209600 seconds or 14 days.
    app.config().setString(std::string(cfg::kPromoUniverseButtonTimeout) + "_B", "60");
    auto s = selector({{"A", ""}, {"B", ""}});
    ZibbleUniverseWidget outer;
    s->setOuterDelegate(&outer);
    s->buttonClicked(s->buttons()[0]);
    s->buttonClicked(s->buttons()[1]);
    EXPECT_EQ(stats.lines, (std::vector<std::string>{"STAT_PROMO_UNIVERSE_BUTTON_CLICK:A", "STAT_PROMO_UNIVERSE_BUTTON_CLICK:B"}));
    EXPECT_EQ(app.config().getUInt("promo_universe_end_time_A"), 1800000000u + 1209600u);
    EXPECT_EQ(app.config().getUInt("promo_universe_end_time_B"), 1800000000u + 60u);
    EXPECT_FALSE(s->showRandomButton());
    // One second past the end of B's 60, while A is still away, so B is drawn three times running.
    now += 61;
    EXPECT_EQ(draws(*s, 3), (std::map<std::string, int>{{"B", 3}}));
    // Both are free again. Two draws without a repeat give each name once, whichever comes first.
    now += 1209600;
    EXPECT_EQ(draws(*s, 2), (std::map<std::string, int>{{"A", 1}, {"B", 1}}));
}

TEST_F(Teaser, TheControllerHidesBelowTheProgress) {
    ZibbleUniverseController c;
    progress = 19;
    c.willAppear();
    EXPECT_FALSE(c.isVisible());
    progress = 20;
    // Visibility is decided anew at each appearing, so a hidden controller comes back once the
    // progress is enough.
    c.willAppear();
    EXPECT_TRUE(c.isVisible());
}

}  // namespace
