/*
 * Checks the mapping between design units, in which scenes are laid out, and window pixels. Window
 * size, design size and image scale factor together give a fit scale and centring margins, and
 * points, rectangles and clips are then converted with these. The scaler is one global instance
 * with public fields, so the tests reset it around themselves. The last test covers the event sent
 * when the window size is reported.
 */
#include "render/ScreenScaler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventRecorder.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofGraphics.h"

namespace {

class ScreenScalerTest : public ::testing::Test {
protected:
    void SetUp() override { ScreenScaler::resetInstance(); }
    void TearDown() override { ScreenScaler::resetInstance(); }
    // Fetches the instance on each use, so no reference is kept across a resetInstance call.
    ScreenScaler& scaler() { return ScreenScaler::instance(); }
};

struct FitCase {
    const char* what;
    std::uint32_t designW, designH;
    float factor;
    std::uint32_t windowW, windowH;
    // The smaller of window over design times factor, taken per axis. For 1000 by 700 the ratios
    // are about 0.977 and 0.911, so the height decides.
    float fitScale;
    // Half of the space left over, in whole window pixels: (1366 - 1024) / 2 = 171, and (1000 -
    // 933.3) / 2 = 33.3 is kept as 33.
    std::uint32_t offsetX, offsetY;
    // A window point maps to design units by taking off the margin and dividing by fit times
    // factor: with no design size, 100 / (1 * 2) = 50.
    ofPoint windowPoint, designPoint;
};

TEST_F(ScreenScalerTest, FitsTheDesignAreaCentredIntoTheWindow) {
    const FitCase cases[] = {
        {"wide window: margins left and right", 1024, 768, 1.0f, 1366, 768, 1.0f, 171, 0, {171, 0}, {0, 0}},
        {"double resolution images", 1024, 768, 2.0f, 1024, 768, 0.5f, 0, 0, {512, 384}, {512, 384}},
        {"smaller window, height decides", 1024, 768, 1.0f, 1000, 700, 700.0f / 768.0f, 33, 0, {33, 0}, {0, 0}},
        {"tall window: margins above and below", 1024, 768, 1.0f, 768, 1024, 0.75f, 0, 224, {0, 224}, {0, 0}},
        {"no design size yet: fit 1, no margins", 0, 0, 2.0f, 800, 600, 1.0f, 0, 0, {100, 50}, {50, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each row a fresh scaler, so no size or fit carries over from the row before.
        ScreenScaler::resetInstance();
        scaler().reportWindowSize(c.windowW, c.windowH);
        scaler().setDesignSize(c.designW, c.designH);
        scaler().setScaleFactor(c.factor);
        EXPECT_FLOAT_EQ(scaler().fitScale, c.fitScale);
        EXPECT_EQ(scaler().offsetX, c.offsetX);
        EXPECT_EQ(scaler().offsetY, c.offsetY);
        EXPECT_EQ(scaler().usableWidth, c.windowW);
        EXPECT_EQ(scaler().usableHeight, c.windowH);
        const ofPoint p = scaler().screenToDesign(c.windowPoint);
        EXPECT_NEAR(p.x, c.designPoint.x, 1e-3);
        EXPECT_NEAR(p.y, c.designPoint.y, 1e-3);
        EXPECT_EQ(p.z, 0.0f);
    }
}

// Fit times factor is 0.5 * 2 = 1 here, so sizes stay the same and just the left margin of 171
// moves x: 10 becomes 181. The whole window therefore starts at -171 in design units.
TEST_F(ScreenScalerTest, DesignRectanglesRoundTripThroughTheWindow) {
    scaler().reportWindowSize(1366, 768);
    scaler().setDesignSize(1024, 768);
    scaler().setScaleFactor(2.0f);  // fit 0.5, margins 171
    const ofRectangle onScreen = scaler().designRectToScreen({10, 20, 100, 50});
    EXPECT_EQ(onScreen, ofRectangle(181, 20, 100, 50));
    EXPECT_EQ(scaler().screenRectToDesign(onScreen), ofRectangle(10, 20, 100, 50));
    // The whole window, margins included, reaches outside the design area.
    EXPECT_EQ(scaler().wholeWindowInDesign(), ofRectangle(-171, 0, 1366, 768));
}

TEST_F(ScreenScalerTest, AnEqualScaleFactorLeavesAHandSetFitAlone) {
    scaler().reportWindowSize(1024, 768);
    scaler().setDesignSize(1024, 768);
    scaler().fitScale = 3.0f;
    // The factor is already 1, so nothing is recalculated and the 3 survives. Changing it to 2
    // recalculates the fit as 1024 / (1024 * 2) = 0.5 and overwrites the hand-set value.
    scaler().setScaleFactor(1.0f);
    EXPECT_EQ(scaler().fitScale, 3.0f);
    scaler().setScaleFactor(2.0f);
    EXPECT_EQ(scaler().fitScale, 0.5f);
}

struct ClipCase {
    const char* what;
    ofRectangle design;
    bool nested;
    ofRectangle outer;  // window pixels
    // In window pixels. In the overlapping row the design clip spans x 171 to 271 and y 0 to 100,
    // and the outer one starts at 221, 50, which leaves 50 by 50.
    ofRectangle expected;
};

TEST_F(ScreenScalerTest, ClipsLandOnTheWindowCutByTheClipInForce) {
    RecordingGraphics graphics;
    ScopedGraphics scoped(&graphics);
    scaler().reportWindowSize(1366, 768);
    scaler().setDesignSize(1024, 768);
    scaler().setScaleFactor(2.0f);  // fit 0.5, margins 171
    const ClipCase cases[] = {
        {"alone", {0, 0, 100, 100}, false, {}, {171, 0, 100, 100}},
        {"overlapping", {0, 0, 100, 100}, true, {221, 50, 500, 500}, {221, 50, 50, 50}},
        {"inside", {100, 100, 10, 10}, true, {0, 0, 1366, 768}, {271, 100, 10, 10}},
        {"apart: nothing drawn, not the outer clip", {0, 0, 100, 100}, true, {600, 600, 10, 10}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ofResetGraphicsState();
        if (c.nested) pushClip(c.outer);
        scaler().applyClipRect(c.design);
        // Must hold for the row with no overlap too: an empty clip draws nothing, whereas having
        // no clip would let the whole window be drawn on.
        EXPECT_TRUE(hasClip());
        EXPECT_EQ(currentClip(), c.expected);
    }
    ofResetGraphicsState();
}

TEST_F(ScreenScalerTest, RectanglesAreDrawnInImagePixels) {
    RecordingGraphics graphics;
    ScopedGraphics scoped(&graphics);
    scaler().setScaleFactor(2.0f);
    scaler().drawRect(10, 10, 20, 20);
    const auto drawn = graphics.callsOf(GraphicsCall::Polygon);
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0].points.size(), 4u);
    EXPECT_EQ(drawn[0].points[0], ofPoint(20, 20));
    // The corner opposite the first point: (10 + 20) * 2 = 60 on both axes.
    EXPECT_EQ(drawn[0].points[2], ofPoint(60, 60));
}

TEST_F(ScreenScalerTest, EveryWindowSizeReportButTheFirstAnnouncesTheResize) {
    zs::test::EventRecorder counter{kEventScreenResized};
    scaler().reportWindowSize(800, 600);
    EXPECT_TRUE(counter.records.empty());
    EXPECT_FALSE(scaler().firstResize);
    // The same size again still counts as a report, which is why two events are expected below.
    scaler().reportWindowSize(800, 600);
    scaler().reportWindowSize(1024, 768);
    ASSERT_EQ(counter.records.size(), 2u);
    EXPECT_EQ(counter.records[0].param1, toEventParam(&scaler()));
    EXPECT_EQ(counter.records[1].param2, 0);
    // The recorder is a local variable, so the event manager must let go of it before the test
    // returns.
    EventManager::instance().removeListener(kEventScreenResized, &counter);
}

}  // namespace
