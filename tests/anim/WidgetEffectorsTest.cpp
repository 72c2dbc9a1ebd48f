/*
 * Steps each widget effector by hand and checks the property it drives: visibility, alpha,
 * position, frame, rotation or scale. Most tests take a WidgetStage, whose box is the target, bind
 * an effector from XML to it and call update() with milliseconds; others build the effector in
 * code or let it resolve a fallback target. XML delays and durations are in seconds. Several
 * effectors read the widget's state when they are bound or first applied, so the order of placing
 * the widget, binding and updating decides the expected numbers.
 */
#include "anim/WidgetEffectors.h"

#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "render/ScreenScaler.h"

using namespace zs::test;

namespace {

TEST(EfxVisible, HidesAfterItsDelayAndFinishesThere) {
    WidgetStage stage;
    auto visible = bound<EffectorWidgetSetVisible>(R"(<EfxVisible visible="0" delay="1"/>)", stage.box);
    visible->update(500);
    EXPECT_TRUE(stage.box->isVisible());
    // The delay ends exactly here. With no duration, the effector applies and finishes in the same
    // update.
    visible->update(500);
    EXPECT_FALSE(stage.box->isVisible());
    EXPECT_TRUE(visible->isFinished());
}

TEST(EfxAlpha, BounceOvershootIsClampedAndTheEndIsExact) {
    WidgetStage stage;
    auto alpha = bound<EffectorWidgetAlpha>(R"(<EfxAlpha from="0" to="1" duration="1" modifier="bounce"/>)",
                                            stage.box);
    alpha->update(200);  // the curve is at 1.26 here
    EXPECT_FLOAT_EQ(stage.box->getAlpha(), 1.0f);
    // Carries the clock from 200 to 900 ms, where the clamp must hold at each step and not only at
    // the first overshoot.
    for (int i = 0; i < 7; ++i) {
        alpha->update(100);
        EXPECT_LE(stage.box->getAlpha(), 1.0f);
    }
    alpha->update(100);
    EXPECT_TRUE(alpha->isFinished());
    EXPECT_FLOAT_EQ(stage.box->getAlpha(), 1.0f);
}

TEST(EfxAlpha, FinishHalfwayShowsTheEndAndRunsOn) {
    WidgetStage stage;
    auto alpha = bound<EffectorWidgetAlpha>(R"(<EfxAlpha from="0" to="1" duration="1"/>)", stage.box);
    alpha->update(500);
    // Shows the end value without moving the clock, which stays at 500 ms. The next 100 ms
    // therefore bring alpha back to 0.6.
    alpha->finish();
    EXPECT_FLOAT_EQ(stage.box->getAlpha(), 1.0f);
    EXPECT_FALSE(alpha->isFinished());
    alpha->update(100);
    EXPECT_NEAR(stage.box->getAlpha(), 0.6f, 0.01f);
}

TEST(EfxAlphaAmp, DipsInTheMiddle) {
    WidgetStage stage;
    auto dip = bound<EffectorWidgetAlphaAmp>(R"(<EfxAlphaAmp from="1" to="1" amp="0.5" duration="1"/>)", stage.box);
    // At the midpoint the whole amplitude is taken off, 1 - 0.5 = 0.5, and at the end nothing is.
    dip->update(500);
    EXPECT_NEAR(stage.box->getAlpha(), 0.5f, 0.01f);
    dip->update(500);
    EXPECT_FLOAT_EQ(stage.box->getAlpha(), 1.0f);
}

TEST(EfxAlpha, NullTargetStillCompletesByTime) {
    // Created without binding, so there is no widget to change; only the clock can finish it.
    auto alpha = actionAs<EffectorWidgetAlpha>(R"(<EfxAlpha duration="0.2"/>)");
    alpha->update(100);
    EXPECT_FALSE(alpha->isFinished());
    alpha->update(100);
    EXPECT_TRUE(alpha->isFinished());
}

struct MoveCase {
    const char* mode;
    ofPoint start;  // the widget's position at the first apply is (100, 50)
    ofPoint end;
};

TEST(EfxMove, ModeLettersChooseTheEnds) {
    // "f" uses the given start and "t" the given end; an end not named is where the widget stands.
    // "o" makes the target an offset from the start: "fto" ends at 10 + 300, 20 + 400, and "to" at
    // 100 + 300, 50 + 400. "x" or "y" limits the move to that axis, and capitals count the same.
    const MoveCase cases[] = {
        {"ft", {10, 20}, {300, 400}},   {"t", {100, 50}, {300, 400}},  {"f", {10, 20}, {100, 50}},
        {"fto", {10, 20}, {310, 420}},  {"to", {100, 50}, {400, 450}}, {"fx", {10, 50}, {100, 50}},
        {"fty", {100, 20}, {100, 400}}, {"FT", {10, 20}, {300, 400}},
    };
    for (const MoveCase& c : cases) {
        // A fresh stage for each mode puts the widget back at (100, 50), where several of the
        // expected ends come from.
        WidgetStage stage;
        std::string xml = std::string(R"(<EfxMove from_x="10" from_y="20" to_x="300" to_y="400" duration="1" mode=")") +
                          c.mode + R"("/>)";
        auto move = bound<EffectorWidgetMove>(xml, stage.box);
        // A step of zero is enough to apply the start position, before any time has passed.
        move->update(0);
        EXPECT_EQ(stage.box->getPosition(), c.start) << c.mode;
        move->update(1000);
        EXPECT_EQ(stage.box->getPosition(), c.end) << c.mode;
    }
}

TEST(EfxMove, ResetRereadsWhereTheWidgetStands) {
    WidgetStage stage;
    auto move = bound<EffectorWidgetMove>(R"(<EfxMove to_x="300" to_y="400" duration="1" mode="t"/>)", stage.box);
    move->update(1000);
    stage.box->setPosition(0, 0);
    // Makes the effector forget its old start. Halfway from (0, 0) to (300, 400) is (150, 200);
    // from the old start at (100, 50) it would be (200, 225).
    move->reset();
    move->update(500);
    EXPECT_EQ(stage.box->getPosition(), ofPoint(150, 200, 0));
}

TEST(EfxMove, MadeInCodeFromWhereTheWidgetStands) {
    WidgetStage stage;
    // Times are passed in seconds and read back in milliseconds, and a null modifier gives the
    // linear curve.
    auto move = EffectorWidgetMove::createMoveBy(stage.box, ofPoint(10, 10), 0.0f, 0.5f, nullptr);
    EXPECT_DOUBLE_EQ(move->getDuration(), 500);
    EXPECT_EQ(move->getTimeModifier(), &timeLinear);
    move->update(500);
    EXPECT_EQ(stage.box->getPosition(), ofPoint(110, 60, 0));
    EXPECT_TRUE(move->isFinished());
}

class EdgeSlides : public ::testing::Test {
protected:
    void SetUp() override {
        // The scaler is a single shared instance, so state left by other tests is cleared first.
        // Equal design and window sizes keep one unit equal to one pixel.
        ScreenScaler::resetInstance();
        ScreenScaler::instance().setDesignSize(800, 600);
        ScreenScaler::instance().reportWindowSize(800, 600);
    }
    void TearDown() override { ScreenScaler::resetInstance(); }
};

TEST_F(EdgeSlides, MoveLeftStartsJustOffTheLeftEdge) {
    Widget root("root");
    Widget* w = root.addOwnedChild(std::make_unique<Widget>("w"));
    w->setRect(ofRectangle(300, 40, 200, 50));
    auto slide = bound<EffectorWidgetMoveLeft>(R"(<move_left duration="1"/>)", w);
    // Both ends are set by binding, before any update. The start is one widget width, 200, left of
    // the edge at the same height; the end is where the widget stood.
    EXPECT_EQ(slide->from, ofPoint(-200, 40, 0));
    EXPECT_EQ(slide->to, ofPoint(300, 40, 0));
}

TEST_F(EdgeSlides, MoveUpStartsJustBelowTheBottomEdgeInTheParentsSpace) {
    Widget root("root");
    Widget* parent = root.addOwnedChild(std::make_unique<Widget>("p"));
    // The parent's offset of 100 is what the expected start has to take into account.
    parent->setRect(ofRectangle(0, 100, 800, 400));
    Widget* w = parent->addOwnedChild(std::make_unique<Widget>("w"));
    w->setRect(ofRectangle(20, 30, 100, 50));
    auto slide = bound<EffectorWidgetMoveBottom>(R"(<move_up duration="1"/>)", w);
    EXPECT_EQ(slide->from, ofPoint(20, 500, 0));  // screen bottom 600 is 500 in the parent
    EXPECT_EQ(slide->to, ofPoint(20, 30, 0));
}

TEST_F(EdgeSlides, FallbackTargetInAControllerTakesItsEndsToo) {
    WidgetStage stage;
    EffectorWidgetMoveTop top;
    // No path is set, so the second argument becomes the target, and the ends have to be worked
    // out on this route as well as through binding.
    top.resolveTarget(&stage.root, stage.box);
    EXPECT_EQ(top.from, ofPoint(100, -100, 0));
    EXPECT_EQ(top.to, ofPoint(100, 50, 0));
}

TEST(EffectorWidgetRectangle, RunsBetweenFramesAndEndsOnTheEnd) {
    WidgetStage stage;
    EffectorWidgetRectangle rect;
    rect.setTarget(stage.box);
    rect.start = ofRectangle(0, 0, 10, 10);
    rect.end = ofRectangle(100, 100, 30, 50);
    // No duration is set, so the default has to be 250 ms for this step to land halfway: size 10
    // to 30 gives 20, and 10 to 50 gives 30.
    rect.update(125);
    EXPECT_EQ(stage.box->getRect(), ofRectangle(50, 50, 20, 30));
    // Reversing halfway causes no jump, since the progress is 0.5 either way. The clock runs on,
    // and the remaining 125 ms lead back to the start.
    rect.reverse();
    rect.update(125);
    EXPECT_EQ(stage.box->getRect(), ofRectangle(0, 0, 10, 10));
    EXPECT_TRUE(rect.isFinished());
}

TEST(EffectorWidgetSplineMove, FollowsThePathAndEndsOnTheEasedProgress) {
    WidgetStage stage;
    EffectorWidgetSplineMove spline;
    spline.setTarget(stage.box);
    spline.points = {{0, 0}, {100, 0}, {100, 100}};
    spline.setDuration(1000);
    spline.setTimeModifier(timeBounce);
    spline.update(50);
    EXPECT_FALSE(spline.isFinished());
    // The end is judged by the eased progress, so the move is over after 100 of its 1000 ms.
    spline.update(50);  // t = 0.1: bounce reaches 1
    EXPECT_TRUE(spline.isFinished());
    // The tolerance is needed because the spline stops its parameter just short of the last point.
    EXPECT_NEAR(stage.box->getPosition().y, 100, 0.05f);
}

TEST(EfxMoveSin, SwingsAboutWhereItStartedAndNeverEndsFromXml) {
    WidgetStage stage;
    auto sine = bound<EffectorWidgetMoveSin>(R"(<EfxMoveSin speed_x="1" amp_x="10"/>)", stage.box);
    // The speed counts half-periods per second: 500 ms is the upper peak, 100 + 10, and 1500 ms
    // the lower one, 100 - 10. With no y speed or amplitude the height stays put.
    sine->update(500);
    EXPECT_NEAR(stage.box->getPosition().x, 110, 0.01f);
    sine->update(1000);
    EXPECT_NEAR(stage.box->getPosition().x, 90, 0.01f);
    EXPECT_FLOAT_EQ(stage.box->getPosition().y, 50);
    for (int i = 0; i < 100; ++i) sine->update(100);
    EXPECT_FALSE(sine->isFinished());
}

TEST(EfxMoveSin, LimitInCodePutsTheWidgetBack) {
    WidgetStage stage;
    // The last vector is the limit, here one half-period in x.
    EffectorWidgetMoveSin sine(stage.box, ofPoint(1, 0), ofPoint(10, 0), ofPoint(1, 0));
    sine.update(500);
    sine.update(600);  // 1.1 half-periods
    EXPECT_TRUE(sine.isFinished());
    // The widget returns exactly to its start. The sine at 1.1 half-periods would have left it
    // near 96.9.
    EXPECT_EQ(stage.box->getPosition(), ofPoint(100, 50, 0));
}

TEST(EfxRotateSin, SwingsEitherSideOfTheOriginalEveryTwoSeconds) {
    WidgetStage stage;
    auto rotate = bound<EffectorWidgetRotateSin>(R"(<EfxRotateSin speed="1" amp="10" original="5"/>)", stage.box);
    // The running times are 500, 1500, 2000 and 2500 ms. The low point is 5 - 10 = -5, which the
    // transform reports as 355.
    const struct {
        double step;
        float angle;
    } trace[] = {{500, 15}, {1000, 355}, {500, 5}, {500, 15}};
    for (const auto& t : trace) {
        rotate->update(t.step);
        EXPECT_NEAR(stage.box->getTransform().rotation(), t.angle, 0.01f);
    }
    EXPECT_FALSE(rotate->isFinished());
}

TEST(EfxPopup, FadesAndGrowsTogetherIgnoringItsDelay) {
    WidgetStage stage;
    auto popup = bound<EffectorWidgetPopup>(R"(<EfxPopup delay="2" duration="0.2"/>)", stage.box);
    // Half of the 200 ms is done at once although the XML asks for a 2 s delay. Scale runs from
    // 0.5 to 1, so halfway is 0.75.
    popup->update(100);
    EXPECT_NEAR(stage.box->getAlpha(), 0.5f, 0.01f);
    EXPECT_NEAR(stage.box->getTransform().scale().x, 0.75f, 1e-4f);
    popup->update(100);
    EXPECT_TRUE(popup->isFinished());
    EXPECT_FLOAT_EQ(stage.box->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(stage.box->getTransform().scale().x, 1.0f);
}

TEST(EfxPopup, ReversedFadesOutAndShrinks) {
    WidgetStage stage;
    EffectorWidgetPopup popup;
    popup.setDuration(200);
    popup.setTarget(stage.box);
    // Called before the first update, so the whole run goes backwards and ends at the values a
    // normal run starts from.
    popup.reverse();
    popup.update(200);
    EXPECT_FLOAT_EQ(stage.box->getAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(stage.box->getTransform().scale().y, 0.5f);
}

TEST(EfxPopup, InAControllerWithoutPathItWorksOnTheFallback) {
    WidgetStage stage;
    auto popup = actionAs<EffectorWidgetPopup>(R"(<EfxPopup duration="0.2"/>)");
    popup->resolveTarget(&stage.root, stage.box);
    popup->update(200);
    EXPECT_TRUE(popup->isFinished());
    EXPECT_FLOAT_EQ(stage.box->getTransform().scale().x, 1.0f);
}

TEST(EfxScale, ScalesTheFrameAboutItsCentre) {
    WidgetStage stage;
    stage.box->setRect(ofRectangle(100, 100, 200, 100));
    auto scale = bound<EffectorWidgetScale>(R"(<EfxScale from="0.5" to="1" duration="1"/>)", stage.box);
    scale->update(0);
    // The centre (200, 150) stays fixed: half the size is 100 by 50, which puts the corner at
    // (150, 125).
    EXPECT_EQ(stage.box->getRect(), ofRectangle(150, 125, 100, 50));
    scale->update(1000);
    EXPECT_EQ(stage.box->getRect(), ofRectangle(100, 100, 200, 100));
    scale->reset();  // keeps the base frame it first saw
    // The reversed run goes from full size back to half. Scaling the same base frame gives the
    // very rectangle the first run began with.
    scale->reverse();
    scale->update(1000);
    EXPECT_EQ(stage.box->getRect(), ofRectangle(150, 125, 100, 50));
}

TEST(EfxScaleAmp, LargeAmplitudeHoldsTheScaleAtZero) {
    WidgetStage stage;
    auto amp = bound<EffectorWidgetScaleAmp>(R"(<EfxScaleAmp from="3" amp="2" duration="1"/>)", stage.box);
    // The steps add up to 200, 500 and 800 ms. At 0.2 the scale would be 1 - 2 * 0.588, about
    // -0.18, and is held at 0 instead of turning negative.
    for (int ms : {200, 300, 300}) {  // p = 0.2, 0.5, 0.8: sin(p pi) > 0.5
        amp->update(ms);
        EXPECT_FLOAT_EQ(stage.box->getTransform().scale().x, 0.0f) << ms;
    }
    amp->update(200);
    EXPECT_FLOAT_EQ(stage.box->getTransform().scale().x, 1.0f);  // "from" and "to" stay 1: only "amp" is read
}

TEST(EfxScaleAmp, ShrinksMidwayAndReturns) {
    WidgetStage stage;
    auto amp = bound<EffectorWidgetScaleAmp>(R"(<EfxScaleAmp amp="0.2" duration="1"/>)", stage.box);
    // The sine is 1 at the midpoint, so the full amplitude comes off: 1 - 0.2 = 0.8.
    amp->update(500);
    EXPECT_NEAR(stage.box->getTransform().scale().x, 0.8f, 1e-5f);
    amp->update(500);
    EXPECT_FLOAT_EQ(stage.box->getTransform().scale().x, 1.0f);
    EXPECT_TRUE(amp->isFinished());
}

}  // namespace
