/*
 * Drives the main menu, reaction result and episode promo widgets by hand: a test lays a widget
 * out from XML, calls its appear and disappear methods, advances its clock with update() in
 * milliseconds and feeds it mouse points. The widgets take their entries from operators over one
 * shared manager, whose reply is a fixture and whose pictures sit in an in-memory device. Results
 * are read back from the device's opened links, the recorded statistics and the manager's count of
 * data users, which has to return to 0 once the widgets have disappeared.
 */
#include "promo/PromoWidgets.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <set>

#include "MemoryDevice.h"
#include "PromoTestSupport.h"
#include "core/Config.h"
#include "promo/EpisodePromo.h"
#include "promo/PromoOperators.h"
#include "render/ScreenScaler.h"
#include "ui/KButton.h"
#include "ui/KImage.h"

namespace {

int count(const std::vector<zs::test::RecordedStat>& stats, const std::string& name) {
    return static_cast<int>(std::count_if(stats.begin(), stats.end(), [&](const auto& s) { return s.name == name; }));
}

// Promos of every kind from the fixture, every picture cached; design area 1024 x 768.
class PromoWidgets : public ::testing::Test {
protected:
    // Members are built in the order of their declaration: the device is installed before the
    // manager exists, and stats comes before the manager because its setup keeps a pointer to that
    // vector.
    PromoWidgets() : scoped(&device), manager(zs::test::offlineSetup(&stats)) {
        ScreenScaler::resetInstance();
        ScreenScaler::instance().setDesignSize(1024, 768);
        ScreenScaler::instance().reportWindowSize(1024, 768);
        manager.setPromoData(zs::test::promoReply("http://h/"), true);
        // Must follow setPromoData: it walks the manager's records and stores a picture under the
        // cache path of each of their files.
        zs::test::cacheAllPictures(device, manager);
        config.setUInt(ReactionResultPromoOperator::kIntervalKey, 1);
    }
    // The scaler is a singleton, so without the reset this design area would leak into the next
    // test.
    ~PromoWidgets() override { ScreenScaler::resetInstance(); }

    // A widget laid out at the rectangle, with a "promo_image" child, and its attributes.
    template <class W>
    void layOut(W& widget, float x, float y, const char* extra = nullptr, const char* extraValue = nullptr) {
        TiXmlElement e("Widget");
        e.SetAttribute("name", "promo");
        e.SetDoubleAttribute("x", x);
        e.SetDoubleAttribute("y", y);
        e.SetAttribute("width", 200);
        e.SetAttribute("height", 100);
        if (extra) e.SetAttribute(extra, extraValue);
        widget.loadFromXml("", &e);
        auto* image = new KImage("promo_image");
        image->setOwned(true);
        image->setRect(ofRectangle(0, 0, 200, 100));
        widget.addChild(image, 0, false);
    }
    // Runs the widget for the seconds in steps of dt ms; the state at each change, with its time.
    std::vector<std::pair<int, double>> run(MainMenuPromoWidget& w, double seconds, double dt = 50) {
        // Times count from the start of this call and are taken at the end of a step, so a change
        // is seen up to one dt late. Two changes within one step would appear as one.
        std::vector<std::pair<int, double>> changes;
        int state = w.state();
        for (double t = 0; t < seconds * 1000; t += dt) {
            w.update(dt);
            if (w.state() != state) changes.push_back({state = w.state(), (t + dt) / 1000});
        }
        return changes;
    }

    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped;
    std::vector<zs::test::RecordedStat> stats;
    PromoManager manager;
    Config config;
    MainMenuPromoOperator menuPromos{manager};
    ReactionResultPromoOperator resultPromos{manager, &config};
    EpisodePromoOperator episodePromos{manager};
};

TEST_F(PromoWidgets, TheMainMenuCycleWaitsSlidesShowsPulsesRestsAndSlidesOut) {
    MainMenuPromoWidget w;
    w.setOperator(&menuPromos);
    layOut(w, 700, 300);
    w.willAppear();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(manager.dataUsers(), 1);
    // With 50 ms steps the cycle starts at 0.05 s, reaches state 0 at about 17.05 s and state 1
    // again at 17.10 s. The next change would come near 19.10 s, so 19 s yields exactly the eight
    // changes below.
    const auto changes = run(w, 19);
    // Taken at the first update; then 2, 1, 3, 3, 7 and 1 s.
    const std::vector<int> states = {1, 2, 3, 4, 5, 6, 0, 1};
    const std::vector<double> lasting = {2, 1, 3, 3, 7, 1, 0.05};
    ASSERT_EQ(changes.size(), states.size());
    EXPECT_NEAR(changes[0].second, 0.05, 1e-9);
    for (std::size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(changes[i].first, states[i]) << i;
        if (i > 0) {
            // The tolerance is one 50 ms step plus a little for rounding.
            EXPECT_NEAR(changes[i].second - changes[i - 1].second, lasting[i - 1], 0.051) << "state " << states[i - 1];
        }
    }
    // The second cycle is already waiting in state 1 here, so taking an entry does not count as
    // showing it.
    EXPECT_EQ(count(stats, "promo_2_0_main_menu_promo_showed"), 1) << "once per cycle";
    // Ends at 36 s in all: the second cycle is over at about 34.1 s and the third is still in its
    // 2 s wait, hence two shows and not three.
    run(w, 17);
    EXPECT_EQ(count(stats, "promo_2_0_main_menu_promo_showed"), 2);
    w.didDisappear();
    EXPECT_EQ(manager.dataUsers(), 0);
}

TEST_F(PromoWidgets, TheSlideEasesAndThePulseSwingsFivePercent) {
    EXPECT_FLOAT_EQ(MainMenuPromoWidget::slideProgress(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(MainMenuPromoWidget::slideProgress(0), 0);
    // Progress past the end is held at 1, so a late update cannot overshoot the resting place.
    EXPECT_FLOAT_EQ(MainMenuPromoWidget::slideProgress(2), 1);
    // The pulse makes three swings in 3 s, as 1 + 0.05 * sin(6 * pi * q) with q = t / 3. At t =
    // 0.25 s the sine is 1, which gives 1.05.
    EXPECT_NEAR(MainMenuPromoWidget::pulseScale(3.0f / 12), 1.05f, 1e-5) << "the first crest, q = 1/12";
    // Here q = 0.025 and the fade is 0.075 / 0.15 = 0.5, so the scale is about 1 + 0.05 * 0.454 *
    // 0.5 = 1.011.
    EXPECT_NEAR(MainMenuPromoWidget::pulseScale(0.075f), 1.0f + 0.05f * std::sin(6 * 3.14159265f * 0.025f) * 0.5f, 1e-5)
        << "fading in over 0.15 s";
    EXPECT_FLOAT_EQ(MainMenuPromoWidget::pulseScale(3.0f), 1.0f);
}

TEST_F(PromoWidgets, TheStartRectangleFollowsShowAnimationAndTheSideOfTheLayout) {
    struct Case {
        const char* animation;  // null: no attribute
        float x;
        float startX, startY;
    };
    // The widget is 200 x 100, so just outside the design area means x = -200 or 1024, or y = -100
    // or 768; the other coordinate stays that of the layout. Without the attribute, or with an
    // unknown value such as "Sideways", the nearer side is taken: 700 starts at the right, 100 at
    // the left.
    const Case cases[] = {
        {nullptr, 700, 1024, 300}, {nullptr, 100, -200, 300},        {"SlideFromLeft", 700, -200, 300},
        {"SlideFromRight", 100, 1024, 300}, {"SlideFromTop", 100, 100, -100}, {"SlideFromBottom", 100, 100, 768},
        {"Sideways", 700, 1024, 300},
    };
    for (const Case& c : cases) {
        MainMenuPromoWidget w;
        layOut(w, c.x, 300, c.animation ? "show_animation" : nullptr, c.animation);
        const ofRectangle s = w.startRect();
        EXPECT_EQ(s.x, c.startX) << (c.animation ? c.animation : "none") << " at " << c.x;
        EXPECT_EQ(s.y, c.startY) << (c.animation ? c.animation : "none") << " at " << c.x;
        EXPECT_EQ(w.restRect().x, c.x);
    }
    // Sliding in from the right edge back to the layout's place.
    MainMenuPromoWidget w;
    w.setOperator(&menuPromos);
    layOut(w, 700, 300);
    w.willAppear();
    // The slide runs from about 2.05 s to 3.05 s. At 2.6 s the widget is a little past half way,
    // and 0.6 s later it has landed exactly on the layout's x.
    run(w, 2.6);
    EXPECT_EQ(w.state(), 2);
    EXPECT_GT(w.getPosition().x, 700);
    EXPECT_LT(w.getPosition().x, 1024);
    run(w, 0.6);
    EXPECT_EQ(w.getPosition().x, 700);
    w.didDisappear();
}

TEST_F(PromoWidgets, AClickDuringTheSlideOpensTheLink) {
    MainMenuPromoWidget w;
    w.setOperator(&menuPromos);
    layOut(w, 0, 0, "show_animation", "SlideFromTop");
    w.willAppear();
    run(w, 2.6);
    ASSERT_EQ(w.state(), 2);
    // Taken from the moving position, not from the layout. The widget is still partly above the
    // screen, so a point 90 down its height of 100 is used to hit the part that is already
    // visible.
    const ofPoint inside(w.getPosition().x + 10, w.getPosition().y + 90);
    EXPECT_TRUE(w.mousePressed(inside));
    EXPECT_TRUE(w.mouseReleased(inside));
    EXPECT_EQ(device.openedUrls, (std::vector<std::string>{"https://example.org/menu?a=1 b"}));
    EXPECT_EQ(count(stats, "promo_2_0_main_menu_promo_click"), 1);
    // A press outside is not consumed and opens no second link.
    EXPECT_FALSE(w.mousePressed(ofPoint(900, 700)));
    EXPECT_FALSE(w.mouseReleased(ofPoint(900, 700)));
    EXPECT_EQ(device.openedUrls.size(), 1u);
    w.didDisappear();
}

struct ClickRecorder : KButtonDelegate {
    void buttonClicked(KButton*) override { ++clicks; }
    int clicks = 0;
};

// The promo finds the button by its name among the widgets of the screen, so both are added before
// willAppear(). It hides the button while it has an entry, and a release on it reports the
// button's click to the delegate as well as opening the promo's link.
TEST_F(PromoWidgets, TheResultPromoTakesTheNamedButtonsPlaceAndItsReleaseDoesBoth) {
    Widget screen("screen");
    auto* button = new KButton("button_share");
    button->setOwned(true);
    screen.addChild(button, 0, false);
    auto* promo = new ReactionResultPromoWidget();
    promo->setOwned(true);
    promo->setOperator(&resultPromos);
    layOut(*promo, 10, 10, "replace_button_with_name", "button_share");
    screen.addChild(promo, 0, false);
    ClickRecorder recorder;
    promo->setDelegate(&recorder);

    promo->willAppear();
    promo->didAppear();
    ASSERT_NE(promo->entry(), nullptr);
    EXPECT_TRUE(promo->isVisible());
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(count(stats, "promo_2_0_reactionresult_promo_shown"), 1);
    EXPECT_TRUE(promo->mousePressed(ofPoint(50, 50)));
    EXPECT_TRUE(promo->mouseReleased(ofPoint(50, 50)));
    EXPECT_EQ(recorder.clicks, 1) << "the button's own click";
    EXPECT_EQ(device.openedUrls, (std::vector<std::string>{"https://example.org/result"}));
    EXPECT_EQ(count(stats, "promo_2_0_reactionresult_promo_click"), 1);
    promo->didDisappear();
    resultPromos.countDown();

    // Without a promo the named button shows again.
    config.setUInt(ReactionResultPromoOperator::kIntervalKey, 0);
    // With the interval at 0 the operator hands out no entry. The second appearance therefore has
    // to undo what the first one did to the button.
    promo->willAppear();
    promo->didAppear();
    EXPECT_EQ(promo->entry(), nullptr);
    EXPECT_FALSE(promo->isVisible());
    EXPECT_TRUE(button->isVisible());
    promo->didDisappear();
    EXPECT_EQ(manager.dataUsers(), 0);
}

// A hold belongs to the appearance and not to the entry. If it depended on the entry, a widget
// that found none would release a hold it never took, or keep one for good.
TEST_F(PromoWidgets, EveryAppearanceHoldsTheDataOnceWithOrWithoutAnEntry) {
    for (bool withEntries : {true, false}) {
        SCOPED_TRACE(withEntries);
        // Without the cached pictures no entry is ready, so the second pass runs the same calls
        // with empty widgets.
        if (!withEntries) device.documents.clear();
        MainMenuPromoWidget menu;
        menu.setOperator(&menuPromos);
        ReactionResultPromoWidget result;
        result.setOperator(&resultPromos);
        EpisodePromoWidget episode;
        episode.setOperator(&episodePromos);
        for (Widget* w : std::initializer_list<Widget*>{&menu, &result, &episode}) {
            w->willAppear();
            w->willAppear();  // a second call before the disappearance takes no second hold
        }
        // The menu widget takes its entry in update() and not on appearing; that must not add a
        // fourth hold.
        menu.update(100);
        EXPECT_EQ(manager.dataUsers(), 3);
        for (Widget* w : std::initializer_list<Widget*>{&menu, &result, &episode}) w->didDisappear();
        EXPECT_EQ(manager.dataUsers(), 0);
        EXPECT_EQ(menu.entry() != nullptr, false);
    }
}

TEST_F(PromoWidgets, EpisodeTilesShowTheirKindAndCountAsShownAfterHalfASecondInOneStretch) {
    // Kinds: a quests tile shows quests and every-menu promos, an "episodes_all" tile only the latter.
    struct Case {
        const char* type;
        std::set<int> ids;
    };
    const Case cases[] = {{"episodes_quests", {15, 16}}, {"episodes_puzzles", {15}}, {"episodes_all", {15}}, {"other", {15}}};
    for (const Case& c : cases) {
        EpisodePromoWidget tile;
        tile.setOperator(&episodePromos);
        layOut(tile, 100, 100, "promo_type", c.type);
        std::set<int> seen;
        // One appearance shows one promo, so several are needed to see both 15 and 16 on the
        // quests tile. The set ignores order and repeats.
        for (int i = 0; i < 4; ++i) {
            tile.willAppear();
            if (tile.entry()) seen.insert(tile.entry()->record->id);
            tile.didDisappear();
        }
        EXPECT_EQ(seen, c.ids) << c.type;
    }

    EpisodePromoWidget tile;
    tile.setOperator(&episodePromos);
    layOut(tile, 100, 100, "promo_type", "episodes_quests");
    tile.willAppear();
    ASSERT_NE(tile.entry(), nullptr);
    // Visible time is 300 ms, then the tile leaves the 1024 wide area, then 300 ms again. A
    // running total would be 600 ms and count as shown; one stretch of 300 ms does not. The 250 ms
    // that follow make it 550 ms, past the half second.
    tile.update(300);
    tile.setPosition(2000, 100);  // scrolled out: the stretch starts over
    tile.update(300);
    tile.setPosition(100, 100);
    tile.update(300);
    EXPECT_FALSE(tile.shownSent());
    tile.update(250);
    EXPECT_TRUE(tile.shownSent());
    // Staying visible sends the statistic no second time.
    tile.update(1000);
    EXPECT_EQ(count(stats, "promo_2_0_episode_promo_showed"), 1);
    tile.buttonClicked(nullptr);
    EXPECT_EQ(count(stats, "promo_2_0_episode_promo_click"), 1);
    EXPECT_EQ(device.openedUrls.size(), 1u);

    // Two tiles, one without an entry: hiding that one leaves the other's hold.
    EpisodePromoWidget empty;
    empty.setOperator(&episodePromos);
    layOut(empty, 100, 300, "promo_type", "episodes_episodes");
    // The first tile already has its entry and keeps its hold; only the tile that appears after
    // this finds nothing.
    device.documents.clear();
    empty.willAppear();
    EXPECT_FALSE(empty.isVisible());
    empty.didDisappear();
    EXPECT_EQ(manager.dataUsers(), 1);
    tile.didDisappear();
    EXPECT_EQ(manager.dataUsers(), 0);
}

}  // namespace
