// The carousel: its index and rounding, the rubber band at both ends, taps against drags, the
// wheel, what it remembers between visits, its page control and the main menu's star field.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/Config.h"
#include "core/Factory.h"
#include "platform/host/CrtRand.h"
#include "screens/menus/GalleryControl.h"
#include "screens/menus/GalleryWidget.h"
#include "screens/menus/MainMenuGallery.h"
#include "screens/menus/MenuClasses.h"
#include "ui/BasicWidgetTestSupport.h"

namespace {

using namespace zs::test;

// An item that records what the gallery hands it.
class ItemProbe : public Widget {
public:
    // Logs first and then hands the event on to Widget, so an item behaves as usual while the test
    // sees what reached it.
    bool mouseReleased(const ofPoint& p) override {
        log.push_back("released");
        return Widget::mouseReleased(p);
    }
    void mouseCancelled(const ofPoint& p) override {
        log.push_back("cancelled");
        Widget::mouseCancelled(p);
    }
    // Replaces the drawing with a log entry; an item adds no picture calls of its own to the
    // recorded graphics.
    void drawSelf() override { log.push_back("draw"); }
    std::vector<std::string> log;
};

class GalleryFixture : public BasicWidgetFixture {
protected:
    GalleryFixture() {
        registerMenuWidgetClasses(Factory::instance());
        Factory::instance().registerClass("ItemProbe", factoryCreate<ItemProbe>);
        // Fixed seeds for both generators make item order and star positions repeat from run to
        // run.
        host::crtSrand(7);
        host::decorationSrand(7);
        for (int i = 1; i <= 6; ++i) picture("play_menu/star_0" + std::to_string(i) + ".png", 8, 8);
    }

    // A gallery 800 x 400 at the origin of a page, with n items of 100 x 100.
    template <class G = GalleryWidget>
    G* gallery(int n, const std::string& attributes = "base_dist=\"200\"", const std::string& tag = "GalleryWidget",
               const std::string& firstItem = "") {
        std::string xml = "<Widget name=\"page\" width=\"800\" height=\"400\"><" + tag + " name=\"g\" width=\"800\" height=\"400\" " +
                          attributes + ">";
        // The extra attributes go to i0 alone; the other items are plain.
        for (int i = 0; i < n; ++i)
            xml += "<ItemProbe name=\"i" + std::to_string(i) + "\" width=\"100\" height=\"100\" " + (i ? "" : firstItem) + "/>";
        xml += "</" + tag + "></Widget>";
        // Assigning page destroys the tree of the previous call, so gallery and item pointers
        // taken from it must not be used afterwards. The counter gives each load a file name of
        // its own, so no two texts share one.
        page = load(xml, "gallery" + std::to_string(++m_loads) + ".xml");
        auto* g = dynamic_cast<G*>(page->findChild("g", true));
        EXPECT_NE(g, nullptr);
        return g;
    }
    // Looks in the page loaded last, so after a second call of gallery it returns the new items.
    ItemProbe* item(int i) { return static_cast<ItemProbe*>(page->findChild("i" + std::to_string(i), true)); }
    // Remembered item and version settled: the gallery opens where it stood.
    void settle() { app.config().setString(GalleryWidget::kVersionKey, device.getVersion()); }

    std::unique_ptr<Widget> page;

private:
    int m_loads = 0;
};

TEST(GalleryRounding, HalvesGoTowardZero) {
    // An exact half goes to the smaller magnitude, so 1.5 gives 1 and -1.5 gives -1, while 0.51
    // already gives 1. A negative zero from -0.5 still compares equal to 0.
    const struct {
        float x, rounded;
    } cases[] = {{0.5f, 0}, {-0.5f, 0}, {0.51f, 1}, {-0.51f, -1}, {-1.5f, -1}, {1.5f, 1}, {2.49f, 2}, {-2.6f, -3}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(roundHalfTowardZero(c.x), c.rounded) << c.x;
}

TEST_F(GalleryFixture, TheCurrentIndexRoundsThePositionAndStaysInRange) {
    settle();
    GalleryWidget* g = gallery(3);
    g->setHost(&host);
    g->willAppear();
    ASSERT_EQ(g->getItems().size(), 3u);
    // Three items 200 apart: the extent is the way from the first to the last, 2 * 200, not 3 *
    // 200.
    EXPECT_FLOAT_EQ(g->getExtent(), 400);
    const struct {
        // Positions grow negative toward later items. -300 is 1.5 items along and the half rounds
        // down to index 1, while -302 gives 2. 600 and -2000 lie past the ends and are held at 0
        // and 2.
        float position;
        int index;
    } cases[] = {{0, 0}, {-1.5f * 200, 1}, {-1.51f * 200, 2}, {3 * 200, 0}, {-99, 0}, {-101, 1}, {-2000, 2}};
    for (const auto& c : cases) {
        g->setScrollPosition(c.position);
        EXPECT_EQ(g->getCurrentIndex(), c.index) << c.position;
    }
}

TEST_F(GalleryFixture, WithoutItemsNothingIsDrawnAndNoIndexIsShown) {
    GalleryWidget* g = gallery(0);
    g->willAppear();
    g->update(16);
    EXPECT_EQ(g->getCurrentIndex(), -1);
    EXPECT_TRUE(g->getDrawList().empty());
    g->scrollToNext();
    g->scrollToPrevious();
    // The gallery is not an item of itself, so this also asks for an unknown target while the list
    // is empty; no animation may start.
    g->scrollToItem(g);
    EXPECT_FALSE(g->isAnimating());
}

TEST_F(GalleryFixture, TheRubberBandHoldsBothEndsAndSpringsBackBySixths) {
    settle();
    GalleryWidget* g = gallery(3);
    g->willAppear();
    // The position is 100 past the first item's end. layoutItems places the items without running
    // the spring, so the offset can be measured before the position starts to return.
    g->setScrollPosition(100);
    g->layoutItems();
    // The first item sits 100^0.7 right of the centre.
    EXPECT_NEAR(item(0)->getRect().x + 50 - 400, std::pow(100.0f, 0.7f), 1e-3);
    EXPECT_NEAR(std::pow(100.0f, 0.7f), 25.1, 0.05);
    float expected = 100;
    for (int frame = 0; frame < 5; ++frame) {
        g->update(16);
        // Each frame takes off a sixth of what is left: 100, 83.33, 69.44 and so on. The spring
        // acts on the raw position, not on the damped offset that is displayed.
        expected -= expected / 6;
        EXPECT_NEAR(g->getScrollPosition(), expected, 1e-3) << "frame " << frame;
    }

    // The far end is at -400, so this is again 100 too far. The overshoot is damped to about 25,
    // which puts the first item about 425 left of the centre.
    g->setScrollPosition(-500);
    g->layoutItems();
    EXPECT_NEAR(item(0)->getRect().x + 50 - 400, -400 - std::pow(100.0f, 0.7f), 1e-3);
    g->update(16);
    // A sixth of the overshoot comes back, giving about -483.33; the formula uses the distance
    // past the end and not the whole position.
    EXPECT_NEAR(g->getScrollPosition(), -500 + 100.0f / 6, 1e-3);
}

TEST_F(GalleryFixture, ItemsShrinkAndFadeAwayFromTheCentreAndTheFrontOneIsDrawnLast) {
    settle();
    GalleryWidget* g = gallery(3);
    g->setHost(&host);
    g->willAppear();
    g->setScrollPosition(-200);
    g->layoutItems();
    ASSERT_FALSE(g->getDrawList().empty());
    EXPECT_EQ(g->getDrawList().back().first, item(1));
    EXPECT_FLOAT_EQ(item(1)->getAlpha(), 1.0f);
    // Both neighbours are 200 from the centre of an 800 wide gallery. The cosine of 0.25 raised to
    // the sixth power is about 0.827, and scale and alpha share this factor.
    const float side = std::pow(std::cos(200.0f / 800), 6.0f);
    EXPECT_NEAR(item(0)->getTransform().scale().x, side, 1e-4);
    // The wider tolerance allows for alpha being off by one step of 255.
    EXPECT_NEAR(item(2)->getAlpha(), side, 1.0f / 255);
    graphics.clearCalls();
    g->draw();
    EXPECT_EQ(item(1)->log.back(), "draw");
}

TEST_F(GalleryFixture, ATapOnTheFrontItemClicksItAndOnASideItemBringsItToTheFront) {
    settle();
    GalleryWidget* g = gallery(3);
    g->willAppear();
    g->layoutItems();
    EXPECT_TRUE(g->mousePressed(ofPoint(400, 200, 0)));
    // Cleared after the press so that the log holds just what the drag and the release cause.
    item(0)->log.clear();
    // Five units stay below the limit of ten, so the gesture is still a tap and the item gets its
    // release without a cancel.
    g->mouseDragged(ofPoint(405, 200, 0));
    EXPECT_TRUE(g->mouseReleased(ofPoint(405, 200, 0)));
    EXPECT_EQ(item(0)->log, std::vector<std::string>{"released"});
    EXPECT_FLOAT_EQ(g->getScrollPosition(), 5) << "the drag offset joins the position";

    g->setScrollPosition(0);
    g->layoutItems();
    // Item 1 is centred at 400 + 200, so this tap hits a side item and must start an animation
    // instead of a click.
    g->mousePressed(ofPoint(600, 200, 0));
    g->mouseReleased(ofPoint(600, 200, 0));
    EXPECT_TRUE(g->isAnimating());
    EXPECT_FLOAT_EQ(g->getTarget(), -200);
    // The frame limit keeps a gallery that never settles from hanging the test; the next check
    // then reports it.
    for (int frame = 0; frame < 200 && g->isAnimating(); ++frame) g->update(16);
    EXPECT_FALSE(g->isAnimating());
    // The position may still be off the target when the animation flag drops, so more frames are
    // given before it is compared.
    for (int frame = 0; frame < 200; ++frame) g->update(16);
    EXPECT_NEAR(g->getScrollPosition(), -200, 1.0);
    EXPECT_EQ(g->getCurrentIndex(), 1);
}

TEST_F(GalleryFixture, APressOutsideTheCarouselLeavesItFreeToMove) {
    settle();
    GalleryWidget* g = gallery(3);
    g->setHost(&host);
    g->willAppear();
    g->layoutItems();
    // The screen offers the press to the carousel first; it is not taken, so no release follows.
    EXPECT_FALSE(g->mousePressed(ofPoint(400, 450, 0)));
    EXPECT_FALSE(g->isPressed());
    g->scrollToNext();
    // A press wrongly held from above would leave the carousel waiting for a release that never
    // comes, and the index would stay 0.
    for (int frame = 0; frame < 300; ++frame) g->update(16);
    EXPECT_EQ(g->getCurrentIndex(), 1) << "the page control still turns it";
}

TEST_F(GalleryFixture, ADragOfTenOrMoreCancelsTheItemsAndCoastsOn) {
    settle();
    GalleryWidget* g = gallery(3);
    g->willAppear();
    g->layoutItems();
    g->mousePressed(ofPoint(400, 200, 0));
    // Cleared after the press, so a single "cancelled" proves both that the two drags cancel once
    // and that the release is not passed to the item.
    for (int i = 0; i < 3; ++i) item(i)->log.clear();
    g->mouseDragged(ofPoint(380, 200, 0));
    g->mouseDragged(ofPoint(340, 200, 0));
    g->mouseReleased(ofPoint(340, 200, 0));
    EXPECT_EQ(item(0)->log, std::vector<std::string>{"cancelled"});
    // The position takes the whole way from 400 to 340, while the speed below is the last step
    // alone, from 380 to 340.
    EXPECT_FLOAT_EQ(g->getScrollPosition(), -60);
    EXPECT_FLOAT_EQ(g->getVelocity().x, -40) << "the flick keeps its speed";
    for (int frame = 0; frame < 300; ++frame) g->update(16);
    // Adding 0.5 before the remainder accepts a stop slightly short of an item too: 199.7 gives
    // 0.2 and 200.3 gives 0.8, while 198 gives 198.5 and fails. The coasting must end on an item.
    EXPECT_EQ(std::fmod(std::fabs(g->getScrollPosition()) + 0.5, 200.0) < 1.5, true) << g->getScrollPosition();
}

TEST_F(GalleryFixture, AWheelStepPastAnEndDoesNothingAndOneBackIntoRangeMoves) {
    settle();
    GalleryWidget* g = gallery(3);
    g->willAppear();
    // The step is taken, as the return value shows, even though it sets no speed at the end of the
    // range.
    EXPECT_TRUE(g->mouseScrolled(ofPoint(0, -1, 0)));
    EXPECT_FLOAT_EQ(g->getWheelVelocity(), 0) << "past the first item";
    EXPECT_TRUE(g->mouseScrolled(ofPoint(0, 1, 0)));
    EXPECT_FLOAT_EQ(g->getWheelVelocity(), -0.75f);
    g->update(16);
    EXPECT_LT(g->getScrollPosition(), 0);
    // Puts the gallery on its last item while the wheel speed from above is still there for the
    // press to clear.
    g->setScrollPosition(-400);
    g->mousePressed(ofPoint(400, 200, 0));
    EXPECT_FLOAT_EQ(g->getWheelVelocity(), 0) << "a press stops the wheel";
    g->mouseReleased(ofPoint(400, 200, 0));
    g->mouseScrolled(ofPoint(0, 1, 0));
    EXPECT_FLOAT_EQ(g->getWheelVelocity(), 0) << "past the last item";
    // A step without movement is not taken, so the result is false, unlike that of a blocked step
    // at an end.
    EXPECT_FALSE(g->mouseScrolled(ofPoint(0, 0, 0)));
}

TEST_F(GalleryFixture, ItReopensOnTheRememberedItemOrAnimatesToItsStartItem) {
    settle();
    GalleryWidget* g = gallery(3);
    g->setHost(&host);
    g->willAppear();
    g->setScrollPosition(-400);
    // Leaving stores the index, -400 being two items along. The key joins the names of page and
    // gallery, so galleries on different pages do not share it.
    g->didDisappear();
    EXPECT_EQ(app.config().getInt(g->indexKey()), 2);
    EXPECT_EQ(g->indexKey(), "page.g.selectedElement");
    // Moved away so that the -400 after the next appearance can come only from the stored index.
    g->setScrollPosition(0);
    g->willAppear();
    EXPECT_FLOAT_EQ(g->getScrollPosition(), -400);
    EXPECT_FALSE(g->isAnimating());

    // The new page has the same names and so the same key, under which 2 is still stored. The
    // target of -200 shows that def_element wins over the remembered item.
    GalleryWidget* fixed = gallery(3, "base_dist=\"200\" def_element=\"1\"");
    fixed->setHost(&host);
    fixed->willAppear();
    EXPECT_TRUE(fixed->isAnimating());
    EXPECT_FLOAT_EQ(fixed->getTarget(), -200);
}

TEST_F(GalleryFixture, ANewVersionBringsTheFirstItemToTheFrontOnce) {
    app.config().setString(GalleryWidget::kVersionKey, "0.0.1-old");
    GalleryWidget* g = gallery(3);
    app.config().setLong(g->indexKey(), 2);
    g->willAppear();
    // It opens on the remembered item first and then animates to the front one, so the change is
    // seen as a movement and not as a jump.
    EXPECT_FLOAT_EQ(g->getScrollPosition(), -400);
    EXPECT_TRUE(g->isAnimating());
    EXPECT_FLOAT_EQ(g->getTarget(), 0);
    // The current version is stored on this visit, which is why the later appearance starts no
    // animation.
    EXPECT_EQ(app.config().getString(GalleryWidget::kVersionKey), device.getVersion());
    for (int frame = 0; frame < 300 && g->isAnimating(); ++frame) g->update(16);
    g->didDisappear();
    g->willAppear();
    EXPECT_FALSE(g->isAnimating());
}

TEST_F(GalleryFixture, OneItemOrItemsOnOneSpotDivideByNothing) {
    settle();
    GalleryWidget* one = gallery(1);
    one->setHost(&host);
    one->willAppear();
    // With one item the extent is 0, so the share scrolled would be 0 / 0 if it were simply
    // divided.
    EXPECT_FLOAT_EQ(one->getParallaxOffset().x, 0) << "one item: nothing to scroll";
    one->setScrollPosition(50);
    for (int frame = 0; frame < 10; ++frame) one->update(16);
    EXPECT_TRUE(std::isfinite(one->getScrollPosition()));
    EXPECT_TRUE(std::isfinite(one->getParallaxOffset().x));

    // A distance of 0 would put a zero under both the index and the parallax share. The index has
    // to stay 0 even with the position moved off it.
    GalleryWidget* stacked = gallery(3, "base_dist=\"0\"");
    stacked->setHost(&host);
    stacked->willAppear();
    stacked->setScrollPosition(-30);
    for (int frame = 0; frame < 10; ++frame) stacked->update(16);
    EXPECT_TRUE(std::isfinite(stacked->getScrollPosition()));
    EXPECT_EQ(stacked->getCurrentIndex(), 0);

    GalleryWidget* three = gallery(3);
    three->setHost(&host);
    three->willAppear();
    three->setScrollPosition(-200);
    // The share of the extent already scrolled: -200 of -400 is one half.
    EXPECT_FLOAT_EQ(three->getParallaxOffset().x, 0.5f);
}

TEST_F(GalleryFixture, ReplaceableItemsAreNeverFirstAndInTheMainMenuNeverLast) {
    settle();
    for (int seed = 1; seed < 40; ++seed) {
        // Both generators are seeded anew for each round, so a failing seed gives the same order
        // again.
        host::crtSrand(static_cast<std::uint32_t>(seed));
        host::decorationSrand(static_cast<std::uint32_t>(seed));
        GalleryWidget* g = gallery(4, "base_dist=\"200\"", "GalleryWidget", "replaceable=\"1\"");
        g->collectItems();
        // i0 stands first in the layout and is the one replaceable item, so it must have been
        // moved. This is checked before the next load, after which item(0) belongs to another
        // page.
        EXPECT_NE(g->getItems().front(), item(0));
        auto* m = gallery<MainMenuGallery>(4, "base_dist=\"200\"", "MainMenuGallery", "replaceable=\"1\"");
        m->collectItems();
        EXPECT_NE(m->getItems().front(), item(0));
        // With four items, this and the check above leave the replaceable one just the two middle
        // places.
        EXPECT_NE(m->getItems().back(), item(0));
    }
}

// --- The page control --------------------------------------------------------------------------

TEST_F(GalleryFixture, ThePageControlLightsTheFrontItemsDotAndPagesTheGallery) {
    settle();
    addLayout("dot.xml", R"(<Widget width="20" height="20"><Widget name="on" width="20" height="20"/><Widget name="off" width="20" height="20"/></Widget>)");
    addLayout("prev.xml", R"(<Button width="40" height="40"/>)");
    addLayout("next.xml", R"(<Button width="40" height="40"/>)");
    page = load(R"(<Widget name="page" width="800" height="500">
        <GalleryWidget name="g" width="800" height="400" base_dist="200">
          <ItemProbe name="i0" width="100" height="100"/><ItemProbe name="i1" width="100" height="100"/>
          <ItemProbe name="i2" width="100" height="100"/></GalleryWidget>
        <GalleryControl name="control" y="420" scroll="../g" dot="dot.xml" prev="prev.xml" next="next.xml" offset="5"/>
      </Widget>)");
    page->setHost(&host);
    page->willAppear();
    auto* control = static_cast<GalleryControl*>(page->findChild("control", false));
    auto* g = static_cast<GalleryWidget*>(page->findChild("g", false));
    ASSERT_EQ(control->getGallery(), g);
    ASSERT_EQ(control->getDots().size(), 3u);
    // The second dot starts after the prev button (40), a gap of 5, the first dot (20) and another
    // gap of 5, at 70. Vertically, a 20 high dot is centred beside the 40 high buttons, hence 10.
    EXPECT_FLOAT_EQ(control->getDots()[1]->getRect().x, 40 + 5 + 20 + 5);
    EXPECT_FLOAT_EQ(control->getDots()[1]->getRect().y, 10);
    // Each dot brings its own gap of 5, so the width is 40 + 5 + 75 + 40 = 160, and centring in
    // the 800 wide page puts x at 320.
    EXPECT_FLOAT_EQ(control->getRect().width, 40 + 5 + 3 * 25 + 40);
    EXPECT_FLOAT_EQ(control->getRect().x, 400 - control->getRect().width / 2) << "centred in its parent";
    auto lit = [&](int i) { return control->getDots()[static_cast<std::size_t>(i)]->findChild("on", false)->isVisible(); };
    EXPECT_TRUE(lit(0));
    EXPECT_FALSE(lit(1));

    auto* next = static_cast<KButton*>(control->findChild("next", false));
    control->buttonClicked(next);
    EXPECT_FLOAT_EQ(g->getTarget(), -200);
    // The page is updated, not the gallery alone, so that the control runs as well and its dots
    // can follow the new index.
    for (int frame = 0; frame < 300; ++frame) page->update(16);
    EXPECT_EQ(g->getCurrentIndex(), 1);
    EXPECT_TRUE(lit(1));
    EXPECT_FALSE(lit(0));
    control->buttonClicked(static_cast<KButton*>(control->findChild("prev", false)));
    EXPECT_FLOAT_EQ(g->getTarget(), 0);

    // A screen that takes every button of its tree (the main menu does) leaves the control its own.
    struct Taker : KButtonDelegate {
        void buttonClicked(KButton*) override {}
    } taker;
    page->setButtonDelegate(&taker, true);
    // The control stays the delegate of its own button; otherwise the arrow would no longer page
    // the gallery.
    EXPECT_EQ(next->getDelegate(), control);
}

TEST_F(GalleryFixture, APageControlWithoutItsGalleryHidesItself) {
    page = load(R"(<Widget name="page"><GalleryControl name="control" scroll="../nowhere"/></Widget>)");
    // The path in scroll leads to no widget. The control must take that as having nothing to page:
    // hidden and without dots.
    page->willAppear();
    auto* control = static_cast<GalleryControl*>(page->findChild("control", false));
    EXPECT_FALSE(control->isVisible());
    EXPECT_TRUE(control->getDots().empty());
}

// --- The main menu's stars ---------------------------------------------------------------------

TEST_F(GalleryFixture, WithoutAStarsAttributeThereAreNoStars) {
    settle();
    auto* m = gallery<MainMenuGallery>(3, "base_dist=\"200\"", "MainMenuGallery");
    m->setHost(&host);
    m->willAppear();
    EXPECT_TRUE(m->getStars().empty());
    auto* starry = gallery<MainMenuGallery>(3, "base_dist=\"200\" stars=\"40\"", "MainMenuGallery");
    starry->setHost(&host);
    starry->willAppear();
    ASSERT_EQ(starry->getStars().size(), 40u);
    for (const GalleryStar& s : starry->getStars()) {
        EXPECT_GE(s.x, 0);
        // The field runs to 2000, far wider than the gallery, because the stars shift as the
        // carousel scrolls.
        EXPECT_LT(s.x, 2 * 800 + 400);
        EXPECT_LT(s.y, 400);
        EXPECT_LE(s.depth, 8);
        EXPECT_GE(s.size, 10);
        EXPECT_LT(s.size, 20);
        EXPECT_GE(s.a, 64);
    }
}

TEST_F(GalleryFixture, AGalleryWithNoRoomMakesNoStars) {
    settle();
    auto* m = gallery<MainMenuGallery>(1, "base_dist=\"200\" stars=\"40\"", "MainMenuGallery");
    // Set before willAppear, when the stars are made. A height of 0 leaves no range to pick a
    // star's y from, although forty are asked for.
    m->setRect(ofRectangle(0, 0, 800, 0));
    m->willAppear();
    EXPECT_TRUE(m->getStars().empty());
}

TEST_F(GalleryFixture, DeeperStarsMoveLessWithTheCarousel) {
    settle();
    auto* m = gallery<MainMenuGallery>(3, "base_dist=\"200\"", "MainMenuGallery");
    m->willAppear();
    GalleryStar star;
    star.x = 1000;
    star.y = 100;
    // Without wobble, the scroll position and the depth alone decide where the star is drawn.
    star.wobble = 0;
    m->setScrollPosition(0);
    const float rest = m->starScreenPoint(star).x;
    EXPECT_FLOAT_EQ(rest, 1000 - 400);
    // Ninety divides evenly by nine: at depth 0 the star moves the full 90, at depth 8 it moves
    // 10.
    m->setScrollPosition(-90);
    star.depth = 0;
    EXPECT_FLOAT_EQ(m->starScreenPoint(star).x, rest - 90) << "depth 0 moves with the carousel";
    star.depth = 8;
    EXPECT_FLOAT_EQ(m->starScreenPoint(star).x, rest - 10) << "depth 8 a ninth as far";
}

TEST_F(GalleryFixture, StarsTwinkleOutAndAreDrawnOnlyWithTheirPictures) {
    settle();
    auto* m = gallery<MainMenuGallery>(1, "base_dist=\"200\"", "MainMenuGallery");
    m->setHost(&host);
    m->willAppear();
    GalleryStar bright;
    bright.x = 800;
    bright.y = 100;
    bright.wobble = 0;
    GalleryStar dark = bright;
    dark.phaseA = static_cast<float>(M_PI) / 8;  // cos(8 a) = -1
    EXPECT_EQ(MainMenuGallery::starAlpha(bright), 255);
    EXPECT_EQ(MainMenuGallery::starAlpha(dark), 0);
    GalleryStar off = bright;
    off.x = 5000;  // beyond the right edge

    // Drawn before the pictures are there: skipped, not an index into an empty list.
    m->releaseResources();
    // Written over the gallery's own list after it appeared, so that exactly these three are
    // drawn: one visible, one with alpha 0 and one beyond the edge.
    m->stars() = {bright, dark, off};
    graphics.clearCalls();
    m->drawSelf();
    EXPECT_TRUE(draws().empty());

    // The stars stay as they were; only the pictures return. The recorded calls are then cleared,
    // so the count below belongs to this second draw.
    m->loadResources(false);
    graphics.clearCalls();
    m->drawSelf();
    EXPECT_EQ(draws().size(), 1u) << "the dark one and the one off screen are not drawn";
    m->update(1000);
    // The phase started at 0, and 1000 ms add 0.5 to it.
    EXPECT_FLOAT_EQ(m->getStars()[0].phaseA, 0.5f) << "half a radian a second";
}

}  // namespace
