/*
 * Drives a ScrollView through its whole cycle with a hand-fed clock: a layout is loaded and shown,
 * pointer, wheel or message input sets the content moving, and update() calls carry the motion on.
 * Results are read from the content's position and velocity, from what the probe items recorded,
 * and from the draw calls caught by the graphics double. Content moves to negative coordinates as
 * the list is scrolled on; 30 items of 50 in a view of 300 run from 0 to -1200. No time passes
 * unless a test calls update(), so the order of input and frames decides the speeds.
 */
#include "ui/ScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BasicWidgetTestSupport.h"
#include "core/EventNames.h"
#include "ui/ContainerWidgetClasses.h"

using namespace zs::test;

namespace {

// Milliseconds for each update, while velocities are in units per second: 30 units in one frame
// make 1875.
constexpr double kFrame = 16;  // a fixed clock

class ScrollViewFixture : public BasicWidgetFixture {
protected:
    // The container classes have to be registered before a layout naming a ScrollView is loaded.
    // The picture widths 10, 40 and 200 differ on purpose of the checks below, which tell slider,
    // arrow and item draws apart by the width of the recorded rectangle.
    ScrollViewFixture() {
        registerContainerWidgetClasses();
        picture("interface/scroller.png", 10, 30);
        picture("interface/arrow_shop_down.png", 40, 20);
        picture("item.png", 200, 50);
    }
    // A 200 x 300 view at (0, 0) with the given attributes and `items` 200 x 50 probes, shown.
    ScrollView* shown(const std::string& attributes, int items, const std::string& item = "") {
        // A non-empty item text replaces the probe and is repeated as it stands, so it may hold
        // several siblings. Assigning top destroys the previous tree, and with it the view
        // returned by the call before; finish with one view before asking for the next.
        std::string xml = R"(<Widget width="1000" height="1000"><ScrollView name="list" width="200" height="300" )" +
                          attributes + ">";
        for (int i = 0; i < items; ++i)
            xml += item.empty() ? R"(<Probe name="i)" + std::to_string(i) + R"(" width="200" height="50"/>)" : item;
        xml += "</ScrollView></Widget>";
        top = load(xml, "layout" + std::to_string(++m_files) + ".xml");
        top->willAppear();
        top->didAppear();
        return dynamic_cast<ScrollView*>(top->findChild("list", false));
    }
    // Works only for the probes that shown() names i0, i1 and so on. It also makes the probe
    // accept presses, which the click test depends on.
    ProbeWidget* item(ScrollView* view, int i) {
        auto* probe = dynamic_cast<ProbeWidget*>(view->findChild("i" + std::to_string(i), false));
        probe->takesPress = true;
        return probe;
    }
    // Frames until the content stops (or 1000 frames).
    static void settle(ScrollView* view) {
        // An unchanged position alone does not end the loop; the speed on both axes must also be
        // down to 1 or less, the limit below which a glide no longer moves. The cap of 1000
        // frames, 16 seconds of the test clock, keeps a view that never rests from hanging the
        // run.
        for (int i = 0; i < 1000; ++i) {
            const float before = view->content().getPosition().y + view->content().getPosition().x;
            view->update(kFrame);
            if (view->content().getPosition().y + view->content().getPosition().x == before &&
                std::fabs(view->getVelocity().y) <= 1 && std::fabs(view->getVelocity().x) <= 1)
                return;
        }
    }
    // A press at (x, y), one drag step per entry (a frame between steps), a release at the end.
    static void drag(ScrollView* view, ofPoint at, const std::vector<ofPoint>& steps, bool frames = true) {
        view->mousePressed(at);
        for (const ofPoint& d : steps) {
            // The frame comes before the step, so each step has 16 ms to be measured against. With
            // frames off no time passes, and the release leaves no speed: useful where only the
            // displacement matters.
            if (frames) view->update(kFrame);
            at = ofPoint(at.x + d.x, at.y + d.y, 0);
            view->mouseDragged(at);
        }
        view->mouseReleased(at);
    }

    // The draws of the 200 units wide item pictures.
    std::vector<GraphicsCall> itemDraws() const {
        std::vector<GraphicsCall> out;
        for (const GraphicsCall& call : draws())
            if (call.rect.width == 200) out.push_back(call);
        return out;
    }

    std::unique_ptr<Widget> top;

private:
    int m_files = 0;
};

TEST_F(ScrollViewFixture, LoaderReadsItsAttributes) {
    struct Case {
        const char* attributes;
        bool vertical, horizontal, clip, forceBorder, arrow;
        int sliderMode;
    };
    // The columns follow the order of the fields above. An unknown slider_mode such as "odd"
    // counts as the default 0, and "none" is 1, not 0.
    const Case cases[] = {
        {"", true, false, false, false, true, 0},
        {R"(scroll="horizontal" slider_mode="none")", false, true, false, false, true, 1},
        {R"(scroll="both" slider_mode="always" clip="1")", true, true, true, false, true, 2},
        {R"(scroll="none" slider_mode="odd" force_border="1" arrow_vertical_show="0")", false, false, false, true,
         false, 0},
    };
    for (const Case& c : cases) {
        ScrollView* view = shown(c.attributes, 0);
        ASSERT_NE(view, nullptr) << c.attributes;
        EXPECT_EQ(view->isVertical(), c.vertical) << c.attributes;
        EXPECT_EQ(view->isHorizontal(), c.horizontal) << c.attributes;
        EXPECT_EQ(view->isClipMode(), c.clip) << c.attributes;
        EXPECT_EQ(view->isForceBorder(), c.forceBorder) << c.attributes;
        EXPECT_EQ(view->isArrowShown(), c.arrow) << c.attributes;
        EXPECT_EQ(view->getSliderMode(), c.sliderMode) << c.attributes;
        EXPECT_EQ(view->getSliderPath(), "interface/scroller.png");
        EXPECT_EQ(view->getArrowPath(), "interface/arrow_shop_down.png");
        EXPECT_EQ(view->getSliderPosition().x, 200) << "the slider sits at the view's width";
    }
}

TEST_F(ScrollViewFixture, ItemsStackOnTheScrolledAxisAndTheContentCoversTheView) {
    ScrollView* v = shown(R"(y_offset="20")", 3);
    EXPECT_EQ(v->getChildren().size(), 3u) << "items live in the content";
    EXPECT_TRUE(top->findChild("list", false)->getChildren().size() == 3u);
    // Two items of 50 and the top margin lie above it: 20 + 2 x 50 = 120. The content height adds
    // the margin at both ends: 20 + 150 + 20 = 190.
    EXPECT_EQ(item(v, 2)->getPosition().y, 120);
    EXPECT_EQ(v->content().getRect().height, 190) << "the margin below the last item too";
    v->update(kFrame);
    EXPECT_EQ(v->content().getRect().height, 300) << "a short content grows to the view";

    ScrollView* h = shown(R"(scroll="both")", 3);
    EXPECT_EQ(item(h, 2)->getPosition().x, 400) << "both axes stack sideways";
    EXPECT_EQ(item(h, 2)->getPosition().y, 0);
}

TEST_F(ScrollViewFixture, FlickGlidesByItsLastStepSpeed) {
    struct Case {
        const char* what;
        std::vector<ofPoint> steps;
        bool frames;
        float velocity;  // after the release
        float glide;     // distance after the release
    };
    // The speed is the last step over its frame: -10 / 0.016 = -625. The distance is that speed
    // divided by about 3.507, the friction rate: 1875 / 3.507 is 534.7 and 625 / 3.507 is 178.2.
    // Steps without a frame between them have no duration, so the speed stays 0.
    const Case cases[] = {
        {"30 units in 16 ms", {{0, -30, 0}}, true, -1875.0f, -534.7f},
        {"the last of two steps counts", {{0, -5, 0}, {0, -10, 0}}, true, -625.0f, -178.2f},
        {"steps within one frame", {{0, -30, 0}, {0, -10, 0}}, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        ScrollView* v = shown("", 30);
        drag(v, ofPoint(100, 150, 0), c.steps, c.frames);
        EXPECT_FLOAT_EQ(v->getVelocity().y, c.velocity) << c.what;
        const float released = v->content().getPosition().y;
        settle(v);
        // Motion stops once the speed is 1 unit per second or less: at most 1 / 3.5 short.
        EXPECT_NEAR(v->content().getPosition().y - released, c.glide, 0.4f) << c.what;
    }
}

TEST_F(ScrollViewFixture, GlideStopsAtOneUnitPerSecond) {
    for (float speed : {1.0f, -1.0f, 1.5f}) {
        ScrollView* v = shown("", 30);
        // Well inside the range, so that no end pulls the content back and only the glide can move
        // it.
        v->content().setPosition(0, -100);
        v->setVelocity(ofPoint(0, speed, 0));
        v->update(1000);
        // Compares two truths: the content stayed put exactly when the speed was at most 1. Even a
        // full second at speed 1 must not move it, whichever the direction, while 1.5 must.
        EXPECT_EQ(v->content().getPosition().y == -100, std::fabs(speed) <= 1) << speed;
    }
}

TEST_F(ScrollViewFixture, PulledEndsSpringBackByHalfTheGapEachFrame) {
    ScrollView* v = shown("", 30);
    // Without frames the release leaves no speed, so what follows is the spring alone.
    drag(v, ofPoint(100, 100, 0), {{0, 40, 0}}, false);
    EXPECT_EQ(v->content().getPosition().y, 40) << "a drag pulls past the top";
    for (float expected : {20.0f, 10.0f, 5.0f}) {
        v->update(kFrame);
        EXPECT_FLOAT_EQ(v->content().getPosition().y, expected);
    }
    // The far end: 30 items of 50 in a view of 300 end at -1200.
    v->content().setPosition(0, -1300);
    v->update(kFrame);
    // The gap to -1200 is 100 and half of it is closed in one frame, just as at the top.
    EXPECT_FLOAT_EQ(v->content().getPosition().y, -1250);
}

TEST_F(ScrollViewFixture, ShortContentSpringsBackAndForcedBordersHoldIt) {
    // Two items make 100 units in a view of 300, so there is nothing to scroll to. The drag still
    // moves them, and the spring brings them back to the top.
    ScrollView* free = shown("", 2);
    drag(free, ofPoint(100, 100, 0), {{0, -60, 0}}, false);
    EXPECT_EQ(free->content().getPosition().y, -60);
    free->update(kFrame);
    EXPECT_FLOAT_EQ(free->content().getPosition().y, -30);

    ScrollView* held = shown(R"(force_border="1")", 2);
    // The second step goes the other way, so the border has to hold in both directions.
    drag(held, ofPoint(100, 100, 0), {{0, -60, 0}, {0, 30, 0}});
    EXPECT_EQ(held->content().getPosition().y, 0) << "no drag moves content shorter than the view";
}

TEST_F(ScrollViewFixture, ReleaseReachesThePressedItemUpToTenUnitsOfTravel) {
    struct Case {
        std::vector<ofPoint> steps;
        bool clicks;
    };
    // Travel is the sum of |dx| + |dy| over all steps, not the distance from the press: 3 + 4 + 3
    // = 10 still clicks, and 6 + 5 = 11 does not, though neither axis alone passes 10.
    const Case cases[] = {
        {{}, true},
        {{{0, 0, 0}}, true},
        {{{3, 4, 0}, {0, -3, 0}}, true},  // travel 10, both axes counted
        {{{0, 11, 0}}, false},
        {{{6, 0, 0}, {0, 5, 0}}, false},
        {std::vector<ofPoint>(11, {0, 0.9f, 0}), true},    // 9.9 units in small steps
        {std::vector<ofPoint>(100, {0, 0.9f, 0}), false},  // 90 units in small steps add up
    };
    for (const Case& c : cases) {
        ScrollView* v = shown("", 30);
        ProbeWidget* pressed = item(v, 1);
        // The press at y = 75 falls on i1, which covers 50 to 100.
        drag(v, ofPoint(100, 75, 0), c.steps);
        ASSERT_FALSE(pressed->points.empty());
        const ofPoint last = pressed->points.back();
        // The item's last recorded point tells the outcome: a click ends at a real position, while
        // a press that became a scroll ends at a point far outside, at y -1000 or beyond.
        EXPECT_EQ(last.y > -1000, c.clicks) << c.steps.size() << " steps; the item's last point " << last.y;
    }
}

TEST_F(ScrollViewFixture, WheelGlidesByItsStepUnlessAtThatEnd) {
    struct Case {
        float start, delta, moved;
    };
    const Case cases[] = {
        {0, -64, 0},         // the top is already in place
        {0, 64, -64},        // a step moves the content up by the step in all
        {-200, -64, 64},
        {-1200, 64, 0},      // the bottom is in place
    };
    for (const Case& c : cases) {
        ScrollView* v = shown("", 30);
        v->content().setPosition(0, c.start);
        // The wheel event counts as handled even at an end where nothing moves; only a step that
        // moves the list starts the slider's 500 ms.
        EXPECT_TRUE(v->mouseScrolled(ofPoint(0, c.delta, 0)));
        EXPECT_EQ(v->getSliderTimer(), c.moved == 0 ? 0 : 500) << c.start << " " << c.delta;
        settle(v);
        EXPECT_NEAR(v->content().getPosition().y - c.start, c.moved, 0.4f) << c.start << " " << c.delta;
    }
}

TEST_F(ScrollViewFixture, SliderShowsWhileScrollingAndFadesOverHalfASecond) {
    ScrollView* v = shown("", 30);
    v->update(kFrame);
    graphics.clearCalls();
    v->draw();
    for (const GraphicsCall& call : draws()) EXPECT_NE(call.rect.width, 10) << "no slider before scrolling";

    v->mousePressed(ofPoint(100, 150, 0));
    v->update(kFrame);
    v->mouseDragged(ofPoint(100, 150 - 600, 0));  // half way down the content
    // The frame after the drag places the slider. Its picture is 30 high, so it has 300 - 30 = 270
    // to run, and half of that is 135.
    v->update(kFrame);
    EXPECT_FLOAT_EQ(v->getSliderPosition().y, 135) << "(300 - 30) x 600 / 1200";
    EXPECT_EQ(v->getSliderTimer(), 500) << "no fading while dragging";
    v->mouseReleased(ofPoint(100, -450, 0));
    // Stops the glide the release would leave, so the steps below time the fade alone.
    v->setVelocity(ofPoint(0, 0, 0));
    struct Step {
        double ms;
        int alpha;  // -1: not drawn
    };
    // Alpha follows the time left out of 500 ms, rounded down: 250 left gives 127, 125 left gives
    // 63, and at 0 the slider is not drawn at all.
    for (const Step& s : {Step{250, 127}, Step{125, 63}, Step{125, -1}}) {
        v->update(s.ms);
        graphics.clearCalls();
        v->draw();
        int alpha = -1;
        for (const GraphicsCall& call : draws())
            if (call.rect.width == 10) alpha = call.color.a;
        EXPECT_EQ(alpha, s.alpha) << s.ms;
    }
}

TEST_F(ScrollViewFixture, ArrowPulsesUntilTheListIsScrolled) {
    ScrollView* v = shown("", 30);
    v->update(400);
    EXPECT_EQ(v->getPulseTimer(), 400);
    // Draws one fresh frame and returns the arrow's alpha, or -1 if no arrow was drawn.
    auto arrowAlpha = [&]() {
        graphics.clearCalls();
        v->draw();
        for (const GraphicsCall& call : draws())
            if (call.rect.width == 40) return static_cast<int>(call.color.a);
        return -1;
    };
    // After 400 ms the cosine is at 2 radians: 0.5 + 0.5 x cos(2) is about 0.29, an alpha of 74.
    EXPECT_EQ(arrowAlpha(), static_cast<int>((0.5 + 0.5 * std::cos(2.0)) * 255));
    drag(v, ofPoint(100, 150, 0), {{0, -20, 0}});
    EXPECT_EQ(arrowAlpha(), -1) << "a vertical drag hides it";
}

// Where the middle of the view's bottom is taken (a tile's badge), "arrow_x" places the arrow.
TEST_F(ScrollViewFixture, TheArrowStandsInTheMiddleUnlessPlacedAlongTheBottom) {
    auto arrowX = [&](const std::string& attributes) {
        ScrollView* v = shown(attributes, 30);
        graphics.clearCalls();
        v->draw();
        for (const GraphicsCall& call : draws())
            if (call.rect.width == 40) return call.rect.x;
        return -1.0f;
    };
    const float middle = arrowX("");
    ASSERT_GE(middle, 0) << "the arrow is drawn";
    const float width = shown("", 30)->getXmlRect().width;
    // Only the shift is compared: 30 - 200 / 2 = -70. So arrow_x replaces the middle of the view
    // as the arrow's reference point; it is not the left edge of the picture.
    EXPECT_FLOAT_EQ(arrowX(R"(arrow_x="30")") - middle, 30 - width / 2);
}

TEST_F(ScrollViewFixture, ScrollToChildBringsTheItemToTheLeadingLine) {
    ScrollView* v = shown(R"(y_offset="20")", 30);
    Widget* target = v->findChild("i6", false);  // 300 below the margin
    v->scrollToChild(target);
    settle(v);
    // The leading line is the margin, not the view's edge: i6 sits at 20 + 300 = 320, so the
    // content comes to rest near -300 and the sum near 20.
    EXPECT_NEAR(v->content().getPosition().y + target->getPosition().y, 20, 0.4f);

    Widget stranger("stranger");
    // settle() may leave a speed of up to 1, which would spoil the comparison with 0 below.
    v->setVelocity(ofPoint(0, 0, 0));
    v->scrollToChild(&stranger);
    v->scrollToChild(nullptr);
    EXPECT_EQ(v->getVelocity().y, 0) << "only items of the content";
}

TEST_F(ScrollViewFixture, ScrollRequestsForAnotherViewWaitForIt) {
    // The request is posted before the view exists, because the view looks at the queue while it
    // appears; no update() is needed for the effect.
    app.board.addMessage(ScrollView::kScrollRequestQueue, R"({"scrollID":"other","itemID":"i6"})");
    ScrollView* v = shown("", 30);
    EXPECT_EQ(v->getVelocity().y, 0);
    ASSERT_TRUE(app.board.hasMessages(ScrollView::kScrollRequestQueue)) << "not lost for the other view";

    app.board.popMessage(ScrollView::kScrollRequestQueue);
    // A request without a scrollID is meant for whichever view appears, so both forms start the
    // same glide. i6 lies 300 down, and a glide covers its starting speed divided by the friction
    // rate, hence 300 times that rate.
    for (const char* request : {R"({"scrollID":"list","itemID":"i6"})", R"({"itemID":"i6"})"}) {
        app.board.addMessage(ScrollView::kScrollRequestQueue, request);
        v = shown("", 30);
        EXPECT_FLOAT_EQ(v->getVelocity().y, ScrollView::kLnFriction * 300) << request;
        EXPECT_FALSE(app.board.hasMessages(ScrollView::kScrollRequestQueue)) << request;
    }
    // Requests that cannot be carried out are taken off the queue all the same, so they do not
    // wait there for the next view.
    for (const char* used : {"", "[1]", R"({"itemID":"nothing"})", "not json"}) {
        app.board.addMessage(ScrollView::kScrollRequestQueue, used);
        v = shown("", 30);
        EXPECT_EQ(v->getVelocity().y, 0) << used;
        EXPECT_FALSE(app.board.hasMessages(ScrollView::kScrollRequestQueue)) << used;
    }
}

TEST_F(ScrollViewFixture, ContentChangedEventRestacksOnTheNextUpdate) {
    ScrollView* v = shown("", 3);
    // Hiding an item does not close its gap by itself. Only the event marks the stacking as stale,
    // and the following update then leaves hidden items out, so i1 moves from 50 to 0.
    item(v, 0)->setVisible(false);
    v->update(kFrame);
    EXPECT_EQ(item(v, 1)->getPosition().y, 50);
    sendNamedEvent(kEventScrollviewContentChanged, 0, 0);
    v->update(kFrame);
    EXPECT_EQ(item(v, 1)->getPosition().y, 0);
}

TEST_F(ScrollViewFixture, ItemsOutsideAreCulledAndCutItemsSqueezedAndFaded) {
    const std::string image = R"(<Image image="/item.png" width="200" height="50"/>)";
    ScrollView* v = shown("", 30, image);
    v->content().setPosition(0, -25);  // the first item half above the top
    graphics.clearCalls();
    v->draw();
    const auto calls = itemDraws();
    // With the content at -25 the view shows 25 to 325 of it: i0 and the seventh item are cut, the
    // five between are whole.
    ASSERT_EQ(calls.size(), 7u) << "the items in view only";
    // Half of the first item is visible, so it draws at half alpha, its full picture pressed into
    // the 25 units from 0 to 25.
    EXPECT_EQ(calls[0].color.a, 127);
    EXPECT_FLOAT_EQ(calls[0].points[0].y, 0) << "squeezed into the visible half";
    EXPECT_FLOAT_EQ(calls[0].points[2].y, 25);
    EXPECT_EQ(calls[1].color.a, 255) << "an uncut item draws unchanged";
    EXPECT_FLOAT_EQ(calls[1].points[0].y, 25);

    ScrollView* clipped = shown(R"(clip="1")", 30, image);
    clipped->content().setPosition(0, -25);
    graphics.clearCalls();
    clipped->draw();
    const auto clippedCalls = itemDraws();
    ASSERT_EQ(clippedCalls.size(), 7u);
    EXPECT_EQ(clippedCalls[0].color.a, 255) << "clip mode leaves the cut to the clip";
    EXPECT_FLOAT_EQ(clippedCalls[0].points[0].y, -25);
}

// A long list updates the items in the window and one window's length on each side of it, so
// its frame costs what it shows; scrolled on, the items that come near run again.
TEST_F(ScrollViewFixture, OnlyItemsNearTheWindowAreUpdated) {
    ScrollView* view = shown(R"(vertical="true")", 100);  // 300 high: six items a window
    view->update(kFrame);
    // Lists the items updated since the last call and resets their counters. Calling it for the
    // reset alone, as after settle(), drops the updates made on the way.
    auto updated = [&] {
        std::vector<int> out;
        for (int i = 0; i < 100; ++i) {
            if (item(view, i)->updates > 0) out.push_back(i);
            item(view, i)->updates = 0;
        }
        return out;
    };
    std::vector<int> nearTop;
    for (int i = 0; i < 12; ++i) nearTop.push_back(i);  // the window (0-5) and the next (6-11)
    EXPECT_EQ(updated(), nearTop);
    view->scrollToChild(item(view, 50));
    settle(view);
    updated();
    view->update(kFrame);
    const std::vector<int> around = updated();
    ASSERT_FALSE(around.empty());
    // i50 starts at 2500, so window and neighbours span 2200 to 3100, items 44 to 61. The glide
    // may stop a little short, which lets one more item in at the front: 19 at most, with some
    // slack in the bounds.
    EXPECT_GE(around.front(), 40);
    EXPECT_LE(around.back(), 62);
    EXPECT_LE(around.size(), 19u);
    EXPECT_NE(std::find(around.begin(), around.end(), 50), around.end());
}

TEST_F(ScrollViewFixture, ZeroDivisorsLeaveTheViewAsItIs) {
    // An item without width, holding a picture, in a sideways view.
    ScrollView* v = shown(R"(scroll="horizontal")", 1,
                          R"(<Probe name="a" width="50" height="50"/>)"
                          R"(<Widget width="0" height="50"><Image image="/item.png" width="200" height="50"/></Widget>)");
    graphics.clearCalls();
    v->draw();
    const auto calls = itemDraws();
    ASSERT_EQ(calls.size(), 1u);
    // How much of an item is visible is a fraction of its width, here 0. The picture still has to
    // be drawn at finite points and full alpha.
    for (const ofPoint& p : calls[0].points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_EQ(calls[0].color.a, 255);

    // A slider picture as tall as the view: no pulse, no fraction of nothing.
    picture("interface/tall.png", 10, 300);
    // The slider's free run is the view height less the picture height, 300 - 300 = 0.
    ScrollView* tall = shown(R"(slider="/interface/tall.png")", 30);
    tall->update(400);
    EXPECT_EQ(tall->getPulseTimer(), 0);
}

}  // namespace
