/*
 * Checks how the bar widgets turn a number into geometry. A plain ProgressBar is tested for
 * clamping and for its change hook, and the static helpers that cut rectangles and build pie
 * triangles are called directly, without a widget tree. The fixture tests go the whole way
 * instead: a layout is loaded and shown, a value arrives by setter or by a named event, and the
 * resulting rectangles, positions or recorded draw calls are compared. Bars follow their event
 * only while shown, so two tests hide the tree and send once more.
 */
#include "ui/ProgressBar.h"

#include <gtest/gtest.h>

#include "BasicWidgetTestSupport.h"
#include "core/EventNames.h"
#include "core/KEvent.h"

using namespace zs::test;

namespace {

// Counts hook calls, so that a notification is seen even when the held value stays the same.
struct CountingBar : ProgressBar {
    void onValueChanged() override { ++changes; }
    int changes = 0;
};

TEST(ProgressBarValue, ClampsAndCallsTheHookWhenTheArgumentDiffers) {
    CountingBar bar;
    bar.setMax(10);
    EXPECT_EQ(bar.changes, 1);
    struct Step {
        double value;
        double held;
        int changes;
    };
    // The argument is compared with the held value before clamping: the second 20 differs from the
    // held 10 and counts again although 10 stays, while 10 itself does not count. The steps share
    // one bar, so their order matters.
    const Step steps[] = {{20, 10, 2}, {20, 10, 3}, {10, 10, 3}, {-5, 0, 4}, {5, 5, 5}};
    for (const Step& s : steps) {
        bar.setValue(s.value);
        EXPECT_EQ(bar.getValue(), s.held) << s.value;
        EXPECT_EQ(bar.changes, s.changes) << s.value;
    }
    EXPECT_DOUBLE_EQ(bar.getPercent(), 50);
    // The value is already 5, so raising min to 5 leaves it alone. Lowering max to 3 then takes
    // min and value down to 3; the range is empty, and the percentage has to be 0 instead of 0 /
    // 0.
    bar.setMin(5);
    bar.setMax(3);  // below min: min follows, and the value
    EXPECT_EQ(bar.getMin(), 3);
    EXPECT_EQ(bar.getValue(), 3);
    EXPECT_EQ(bar.getPercent(), 0);
}

TEST(ProgressBarCut, EachDirectionKeepsItsEdge) {
    struct Case {
        int direction;
        ofRectangle tex, frame;
    };
    const ofRectangle tex0(0, 0, 200, 20), frame0(10, 5, 100, 10);
    // A quarter of the texture is 50 wide or 5 high, of the frame 25 or 2.5. East and South keep
    // the origin; West and North move it by the part cut off, as in x = 10 + 100 - 25 = 85. 0.25
    // is exact in binary, so exact comparison works.
    const Case cases[] = {
        {ProgressBarWidget::kEast, {0, 0, 50, 20}, {10, 5, 25, 10}},
        {ProgressBarWidget::kWest, {150, 0, 50, 20}, {85, 5, 25, 10}},
        {ProgressBarWidget::kSouth, {0, 0, 200, 5}, {10, 5, 100, 2.5f}},
        {ProgressBarWidget::kNorth, {0, 15, 200, 5}, {10, 12.5f, 100, 2.5f}},
    };
    for (const Case& c : cases) {
        ofRectangle t = tex0, f = frame0;
        ProgressBarWidget::cutRects(t, f, 0.25f, c.direction);
        EXPECT_EQ(t, c.tex) << c.direction;
        EXPECT_EQ(f, c.frame) << c.direction;
    }
    EXPECT_EQ(ProgressBarWidget::decodeDirection("south"), ProgressBarWidget::kSouth);
    EXPECT_EQ(ProgressBarWidget::decodeDirection("n"), ProgressBarWidget::kNorth);
    EXPECT_EQ(ProgressBarWidget::decodeDirection("W"), ProgressBarWidget::kWest);
    // An empty or unknown name falls back to East.
    EXPECT_EQ(ProgressBarWidget::decodeDirection(""), ProgressBarWidget::kEast);
    EXPECT_EQ(ProgressBarWidget::decodeDirection("up"), ProgressBarWidget::kEast);
}

class BarFixture : public BasicWidgetFixture {
protected:
    template <class T>
    T* shown(const std::string& xml) {
        // The tree belongs to top, so a further call destroys the widget returned before. The cast
        // gives null when the first child is not a T, which callers can assert on.
        top = load("<W width=\"800\" height=\"600\">" + xml + "</W>", "layout" + std::to_string(++m_files) + ".xml");
        top->willAppear();
        return dynamic_cast<T*>(top->getChildren().at(0));
    }
    std::unique_ptr<Widget> top;

private:
    int m_files = 0;
};

TEST_F(BarFixture, StraightBarCutsFillAndEmptyPartAtTheValue) {
    picture("bar.png", 200, 20);
    picture("glow.png", 10, 20);
    auto* bar = shown<ProgressBarWidget>(R"(<ProgressBarWidget event="bar_values">
        <Properties><Property key="val">0</Property><Property key="glow_offset">-0.5,0</Property></Properties>
        <Image name="bkg" image="bar.png"/><Image name="bar" image="bar.png"/><Image name="glow_bar" image="glow.png" y="3"/>
        </ProgressBarWidget>)");
    ASSERT_NE(bar, nullptr);
    bar->setMax(10);
    bar->setValue(5);
    EXPECT_EQ(bar->filledPart().widget->getTexRect(), ofRectangle(0, 0, 100, 20));
    EXPECT_EQ(bar->filledPart().widget->getRect(), ofRectangle(0, 0, 100, 20));
    EXPECT_EQ(bar->emptyPart().widget->getTexRect(), ofRectangle(100, 0, 100, 20));
    EXPECT_EQ(bar->emptyPart().widget->getRect(), ofRectangle(100, 0, 100, 20));
    Widget* glow = bar->findChild("glow_bar", false);
    // The fill ends at 100 and glow_offset counts in widths of the glow picture: 100 - 0.5 x 10 =
    // 95. The y of 3 is the layout's own.
    EXPECT_EQ(glow->getPosition(), ofPoint(95, 3, 0));

    // An event can change the range along with the value: 3 in 0 to 4 is 75 percent, or 150 of 200
    // units.
    KEvent values("bar_values", 0, R"({"min":0,"max":4,"val":3})");
    EventManager::instance().sendEvent(&values);
    EXPECT_DOUBLE_EQ(bar->getPercent(), 75);
    EXPECT_EQ(bar->filledPart().widget->getRect().width, 150);

    // A val that is not a number leaves the bar as it was.
    KEvent partial("bar_values", 0, R"({"val":"many"})");
    EventManager::instance().sendEvent(&partial);
    EXPECT_DOUBLE_EQ(bar->getPercent(), 75);

    // Hidden, it does not follow its event.
    top->willDisappear();
    KEvent later("bar_values", 0, R"({"val":1})");
    EventManager::instance().sendEvent(&later);
    EXPECT_DOUBLE_EQ(bar->getValue(), 3);
}

TEST_F(BarFixture, StraightBarWithoutPartsIgnoresValues) {
    // The child has the right name but is a plain Widget, not an Image, so it does not become a
    // part, and setValue has to get by without either.
    auto* bar = shown<ProgressBarWidget>(R"(<ProgressBarWidget><Widget name="bar"/></ProgressBarWidget>)");
    bar->setValue(0.5);
    EXPECT_EQ(bar->filledPart().widget, nullptr);
    EXPECT_EQ(bar->emptyPart().widget, nullptr);
}

TEST(RadialBar, OneTriangleForEachWholeDegree) {
    struct Case {
        float fraction;
        std::size_t triangles;
    };
    // The count is the whole part of fraction x 360: 0.002 gives 0.72, hence no triangle.
    const Case cases[] = {{1.0f, 360}, {0.25f, 90}, {0.002f, 0}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RadialProgressBarWidget::pieTriangles(c.fraction, {0, 0, 100, 60}, {0, 0, 40, 40}, 1, nullptr).size(),
                  c.triangles)
            << c.fraction;
}

TEST(RadialBar, TheFirstTriangleStartsAtTwelveOClockGoingClockwise) {
    const auto triangles = RadialProgressBarWidget::pieTriangles(0.25f, {0, 0, 100, 60}, {10, 0, 40, 40}, 2, nullptr);
    const BatchTriangle& first = triangles.front();
    // Centre (50, 30), radius 30; texture centre (30, 20), radius 20; all times 2.
    EXPECT_FLOAT_EQ(first.vertices[0].x, 100);
    EXPECT_FLOAT_EQ(first.vertices[0].y, 60);
    EXPECT_NEAR(first.vertices[1].x, 100, 1e-3);
    EXPECT_NEAR(first.vertices[1].y, 0, 1e-3);
    EXPECT_GT(first.vertices[2].x, first.vertices[1].x);  // y down: clockwise goes right first
    EXPECT_NEAR(first.vertices[1].u, 60, 1e-3);
    EXPECT_NEAR(first.vertices[1].v, 0, 1e-3);
    const BatchTriangle& last = triangles.back();
    // A quarter turn ends at x = (50 + 30) x 2 = 160, level with the centre.
    EXPECT_NEAR(last.vertices[2].x, 160, 1e-3);  // three o'clock
    EXPECT_NEAR(last.vertices[2].y, 60, 1e-3);
    EXPECT_EQ(first.vertices[1].a, 255);
}

TEST_F(BarFixture, SplashBarSlidesItsChildInFromTheLeft) {
    auto* splash = shown<SplashProgressBarWidget>(R"(<SplashProgressBarWidget width="400" height="20">
        <Widget name="progress" width="400" height="20"/></SplashProgressBarWidget>)");
    Widget* child = splash->findChild("progress", false);
    EXPECT_EQ(splash->getClipMode(), Widget::kClipBounds);
    // The child's x is (value - 1) x 400: -400 at the start, -300 at 0.25. The clip cuts off what
    // still lies to the left.
    EXPECT_EQ(child->getPosition().x, -400);
    KEvent loading(kEventApplicationProgressLoading, 0, R"({"val":0.25})");
    EventManager::instance().sendEvent(&loading);
    EXPECT_EQ(child->getPosition().x, -300);
    top->willDisappear();
    KEvent later(kEventApplicationProgressLoading, 0, R"({"val":1})");
    EventManager::instance().sendEvent(&later);
    EXPECT_EQ(child->getPosition().x, -300);
}

TEST_F(BarFixture, RectWidgetFillsItsBoundsInTheTreesColour) {
    auto* rect = shown<RectWidget>(R"(<RectWidget x="10" y="20" width="30" height="40" color="80FF0000"/>)");
    graphics.clearCalls();
    rect->draw();
    const auto polygons = graphics.callsOf(GraphicsCall::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_TRUE(polygons[0].filled);
    // The colour text puts alpha first: hex 80 is 128, then FF0000 is red.
    EXPECT_EQ(polygons[0].color, ofColor(255, 0, 0, 128));
}

}  // namespace
