/*
 * Runs the image effectors on plain widgets and compares position, rotation, scale or recorded
 * drawing calls with values worked out by hand. The rotation, drift and scale effectors go on for
 * as long as they are updated and work in units per second, while updates come in milliseconds.
 * The flight of two widgets and the flash have a duration and end. Random bends come from the
 * seeded C generator, and the flash reads the shared screen scaler, which its test resets before
 * and after.
 */
#include "anim/ImageEffectors.h"

#include <gtest/gtest.h>

#include <cmath>

#include "AnimTestSupport.h"
#include "anim/base/EffectorGroup.h"
#include "kit/RecordingGraphics.h"
#include "platform/host/CrtRand.h"
#include "render/ScreenScaler.h"

using namespace zs::test;

namespace {

TEST(EffectorImageRotateSpeed, TurnsByItsSpeedAndWrapsAround) {
    WidgetStage stage;
    stage.box->getTransform().setRotation(300);
    EffectorImageRotateSpeed spin(stage.box, 90);
    spin.setDelay(10000);  // its own clock: delay and duration do not apply
    // 90 degrees per second for half a second add 45: first 345, then 390, which wraps to 30.
    spin.update(500);
    EXPECT_NEAR(stage.box->getTransform().rotation(), 345, 1e-3f);
    spin.update(500);
    EXPECT_NEAR(stage.box->getTransform().rotation(), 30, 1e-3f);
    EXPECT_FALSE(spin.isFinished());
    // Without a target the update must simply do nothing.
    EffectorImageRotateSpeed nobody(nullptr, 90);
    nobody.update(500);
}

TEST(EffectorImageRotateSin, PivotOnlyWhenGivenAndTheStartTakenWhenVisible) {
    WidgetStage stage;
    stage.box->getTransform().setRotation(20);
    stage.box->setVisible(false);
    // A pivot of (-1, -1) stands for none, so the transform keeps its automatic one.
    EffectorImageRotateSin keep(stage.box, 1, 10, ofPoint(-1, -1));
    keep.update(250);  // hidden: left alone
    EXPECT_FLOAT_EQ(stage.box->getTransform().rotation(), 20);
    EXPECT_TRUE(stage.box->getTransform().isPivotAutomatic());
    stage.box->setVisible(true);
    keep.update(250);  // e = 0.5 s: sin(pi / 2) * 10 on top of the 20 it first saw
    EXPECT_NEAR(stage.box->getTransform().rotation(), 30, 1e-3f);
    EXPECT_TRUE(stage.box->getTransform().isPivotAutomatic());
    // At 1.5 s the sine is -1, so the angle is 20 - 10. The base stays the 20 seen first, not the
    // 30 of the step before.
    keep.update(1000);
    EXPECT_NEAR(stage.box->getTransform().rotation(), 10, 1e-3f);

    // The zero corner is a real pivot and must not be mistaken for a missing one.
    EffectorImageRotateSin corner(stage.box, 1, 10, ofPoint(0, 0));
    corner.update(16);
    EXPECT_EQ(stage.box->getTransform().pivot(), ofPoint(0, 0, 0));
}

TEST(EffectorImageMoveSpeed, DriftsFromItsFrame) {
    WidgetStage stage;
    EffectorImageMoveSpeed drift(stage.box, ofPoint(100, -20));
    drift.update(250);
    drift.update(250);
    // Half a second moves it by (50, -10) from (100, 50).
    EXPECT_EQ(stage.box->getPosition(), ofPoint(150, 40, 0));
}

TEST(EffectorImageScaleSin, PulsesAfterItsDelayWithATwoSecondPeriod) {
    WidgetStage stage;
    EffectorImageScaleSin pulse(stage.box, 1, 0.1f);
    pulse.setDelay(1000);
    // The first two steps use up the delay and leave the scale at 1. After that the elapsed times
    // are 0.5, 1.5 and 2 s, which are the top, the bottom and the end of one period.
    const struct {
        double step;
        float scale;
    } trace[] = {{500, 1}, {500, 1}, {500, 1.1f}, {1000, 0.9f}, {500, 1}};
    for (const auto& t : trace) {
        pulse.update(t.step);
        EXPECT_NEAR(stage.box->getTransform().scale().x, t.scale, 1e-4f) << t.step;
    }
}

// A widget that shows one image, as the image widgets do.
struct Picture {
    float width;
    float getWidth() { return width; }
};
// Only points to its picture; the test keeps the picture alive while the effectors use it.
struct PictureWidget : Widget {
    Picture* picture = nullptr;
    Picture* getImage() const { return picture; }
};

TEST(EffectorImageScaleSpeed, GrowsByTheImagesWidthAndKeepsAScaleWithoutOne) {
    WidgetStage stage;
    auto* shown = static_cast<PictureWidget*>(stage.root.addOwnedChild(std::make_unique<PictureWidget>()));
    Picture picture{200};
    shown->picture = &picture;
    EffectorImageScaleSpeed grow(50, shown);
    // The speed is in pixels of width per second: 50 / 200 gives 0.25 of scale per second, so 2 s
    // take the scale from 1 to 1.5.
    EXPECT_FLOAT_EQ(grow.rate(), 0.25f);
    grow.update(2000);
    EXPECT_FLOAT_EQ(shown->getTransform().scale().x, 1.5f);

    Picture empty{0};
    shown->picture = &empty;
    EffectorImageScaleSpeed flat(50, shown);  // no width: no division, the scale stays
    flat.update(1000);
    EXPECT_FLOAT_EQ(shown->getTransform().scale().x, 1.5f);
    shown->picture = nullptr;
    EffectorImageScaleSpeed none(50, shown);  // no image at all: skipped
    none.update(1000);
    // The cast is needed to give the null pointer a widget type.
    EffectorImageScaleSpeed nobody(50, static_cast<PictureWidget*>(nullptr));
    nobody.update(1000);
    EXPECT_FLOAT_EQ(shown->getTransform().scale().x, 1.5f);
}

TEST(ElementsReactionEffector, BothFlyThroughRandomBendsToTheCentre) {
    host::crtSrand(5);
    WidgetStage stage;
    Widget* second = stage.root.addOwnedChild(std::make_unique<Widget>("second"));
    second->setRect(ofRectangle(500, 500, 20, 20));
    const ofRectangle target(0, 0, 100, 60);
    ElementsReactionEffector first(400, stage.box, second, target);
    // Both are built only for their paths and never updated, so the widgets stay where they are.
    ElementsReactionEffector again(400, stage.box, second, target);
    EXPECT_EQ(first.path(0).points()[0], ofPoint(200, 100, 0));  // the centre of the box's frame
    // The frame's corner at 500 plus half of its 20.
    EXPECT_EQ(first.path(1).points()[0], ofPoint(510, 510, 0));
    EXPECT_NE(first.path(0).points()[1], first.path(1).points()[1]);
    EXPECT_NE(first.path(0).points()[1], again.path(0).points()[1]);  // new bends each time
    for (const auto* e : {&first, &again})
        for (int w = 0; w < 2; ++w) {
            const ofPoint bend = e->path(w).points()[1];
            // The bends are random, so only their range can be checked: they lie within the
            // target.
            EXPECT_TRUE(target.inside(bend));
        }
    EffectorGroup group;
    group.add(new ElementsReactionEffector(400, stage.box, second, target), true);
    // The paths carry the centres: at the start each widget stays where it was, at the end both
    // centres are on the target's centre.
    const ofRectangle boxAtStart = stage.box->getRect();
    // Progress 0 puts each centre at the start of its path. Placing the corner there instead would
    // shift the box by (100, 50).
    group.update(0);
    EXPECT_NEAR(stage.box->getRect().x, boxAtStart.x, 0.1f);
    EXPECT_NEAR(stage.box->getRect().y, boxAtStart.y, 0.1f);
    EXPECT_NEAR(second->getRect().x, 500, 0.1f);
    // Four steps of 100 ms make up the 400 ms, after which the group deletes the effector.
    for (int i = 0; i < 4; ++i) group.update(100);
    EXPECT_TRUE(group.empty());
    for (const Widget* w : {static_cast<const Widget*>(stage.box), static_cast<const Widget*>(second)}) {
        const ofRectangle r = w->getRect();
        // Centres are compared because the target's centre is (50, 30) whatever size a widget has.
        EXPECT_NEAR(r.x + r.width / 2, 50, 0.1f) << w->getName();
        EXPECT_NEAR(r.y + r.height / 2, 30, 0.1f) << w->getName();
    }
}

TEST(FlashEffector, FadesOutOverTheWholeScreen) {
    // The scaler is shared by the process, so a size left by another test must not count here.
    ScreenScaler::resetInstance();
    ScreenScaler::instance().setDesignSize(800, 600);
    ScreenScaler::instance().reportWindowSize(800, 600);
    RecordingGraphics graphics;
    ScopedGraphics scoped(&graphics);
    FlashEffector flash;
    std::vector<int> alphas;
    // The flash is 500 ms long, so these steps show its start, middle and end.
    for (double step : {0.0, 250.0, 250.0}) {
        flash.update(step);
        // Only the shape of this one draw should be counted below.
        graphics.clearCalls();
        flash.draw();
        auto shapes = graphics.callsOf(GraphicsCall::Polygon);
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_TRUE(shapes[0].filled);
        alphas.push_back(static_cast<int>(shapes[0].color.a));
        // No point lies below 0 and the largest are 800 and 600, so the bounds are tested whatever
        // order the corners come in.
        float right = 0, bottom = 0;
        for (const ofPoint& p : shapes[0].points) {
            EXPECT_GE(p.x, 0.0f);
            EXPECT_GE(p.y, 0.0f);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
        EXPECT_FLOAT_EQ(right, 800);
        EXPECT_FLOAT_EQ(bottom, 600);
    }
    // Half of 255 is 127.5, which is cut to 127.
    EXPECT_EQ(alphas, (std::vector<int>{255, 127, 0}));
    EXPECT_TRUE(flash.isFinished());
    ScreenScaler::resetInstance();
}

TEST(FlashEffector, AnOwnersRectangleIsKept) {
    RecordingGraphics graphics;
    ScopedGraphics scoped(&graphics);
    FlashEffector flash;
    // A rectangle set before the first update is used as it is; the negative x does not make it
    // count as unset.
    flash.flashRect = ofRectangle(-5, 10, 20, 20);
    flash.update(0);
    EXPECT_EQ(flash.flashRect, ofRectangle(-5, 10, 20, 20));
}

}  // namespace
