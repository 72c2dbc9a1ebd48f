/*
 * Checks the drawing state that the free graphics functions share: colour, fill, blend mode,
 * styles, matrix, clip stack and background. Calls go to a recording backend, and the tests read
 * back the recorded calls with the state each one carried. The scope member installs that backend
 * for the length of a test. Two tests stand outside the fixture, because they install backends by
 * hand or let a drawing call end the process.
 */
#include "kit/ofGraphics.h"

#include "kit/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace {

// The state outlives a single test, so it is reset on both sides. The constructor body runs after
// the scope has installed g, and the destructor body before the scope ends, so both resets happen
// with the recorder in place. g must stay declared ahead of scope: members are destroyed in
// reverse, and the scope holds a pointer to g.
class ofGraphicsTest : public ::testing::Test {
protected:
    ofGraphicsTest() { ofResetGraphicsState(); }
    ~ofGraphicsTest() override { ofResetGraphicsState(); }
    RecordingGraphics g{800, 600};
    ScopedGraphics scope{&g};
};

void expectNear(const ofPoint& a, const ofPoint& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

}  // namespace

TEST_F(ofGraphicsTest, ShapesCarryTheColourFillAndBlendInForce) {
    ofSetColor(10, 20, 30, 40);
    ofEnableAlphaBlending();
    ofNoFill();
    ofRect(1, 2, 3, 4);
    ofSetColor(0x112233);
    ofFill();
    ofDisableAlphaBlending();
    ofTriangle(0, 0, 1, 0, 0, 1);

    auto shapes = g.callsOf(GraphicsCall::Polygon);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].color, ofColor(10, 20, 30, 40));
    EXPECT_EQ(shapes[0].blend, OF_BLENDMODE_ALPHA);
    EXPECT_FALSE(shapes[0].filled);
    // Corners run from the top left along the top edge: x goes from 1 to 1 + 3 = 4, y from 2 to 2
    // + 4 = 6.
    EXPECT_EQ(shapes[0].points, (std::vector<ofPoint>{{1, 2}, {4, 2}, {4, 6}, {1, 6}}));
    // A single hex argument is read as 0xRRGGBB and gives full alpha, replacing the 40 set before.
    EXPECT_EQ(shapes[1].color, ofColor(0x11, 0x22, 0x33, 255));
    EXPECT_EQ(shapes[1].blend, OF_BLENDMODE_DISABLED);
    EXPECT_TRUE(shapes[1].filled);
    EXPECT_EQ(shapes[1].points.size(), 3u);
}

TEST_F(ofGraphicsTest, PopStyleBringsBackColourFillAndBlendOfThePush) {
    ofSetColor(1, 2, 3);
    ofPushStyle();
    ofSetColor(200, 100, 50, 25);
    ofNoFill();
    ofEnableAlphaBlending();
    ofPopStyle();
    ofRect(0, 0, 1, 1);
    ofPopStyle();  // unmatched: nothing changes
    ofRect(0, 0, 1, 1);

    // Both rectangles must look alike: the first follows the matching pop, the second the extra
    // one.
    for (const auto& call : g.callsOf(GraphicsCall::Polygon)) {
        EXPECT_EQ(call.color, ofColor(1, 2, 3, 255));
        EXPECT_TRUE(call.filled);
        EXPECT_EQ(call.blend, OF_BLENDMODE_DISABLED);
    }
}

TEST_F(ofGraphicsTest, MatrixCallsComposeInCallOrder) {
    struct Case {
        const char* name;
        void (*apply)();
        ofPoint in, out;
    };
    // The two mixed cases tell the orders apart. Translate then scale gives 1 * 2 + 10 = 12, while
    // scale then translate gives (1 + 10) * 2 = 22.
    const Case cases[] = {
        {"translate", [] { ofTranslate(10, 20); }, {1, 1}, {11, 21}},
        {"scale", [] { ofScale(2, 3); }, {1, 1}, {2, 3}},
        {"rotate 90 degrees turns +x into +y (y down)", [] { ofRotate(90); }, {1, 0}, {0, 1}},
        {"translate then scale scales first", [] { ofTranslate(10, 0); ofScale(2, 2); }, {1, 1}, {12, 2}},
        {"scale then translate moves in scaled units", [] { ofScale(2, 2); ofTranslate(10, 0); }, {1, 1}, {22, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ofPushMatrix();
        c.apply();
        expectNear(g.matrix().transform(c.in), c.out);
        ofPopMatrix();
        // The pop has to give back the exact identity, or the next case would start from a
        // leftover transform.
        EXPECT_EQ(g.matrix(), ofMatrix4{});
    }
}

TEST_F(ofGraphicsTest, SetupScreenResetsTheModelViewOverTheBackendSize) {
    // Leaves an offset behind on purpose, so that the identity expected below can only come from
    // the setup call.
    ofTranslate(5, 5);
    ofSetupScreen();
    auto setups = g.callsOf(GraphicsCall::SetupScreen);
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0].rect, ofRectangle(0, 0, 800, 600));
    EXPECT_EQ(g.matrix(), ofMatrix4{});
    EXPECT_EQ(ofGetWidth(), 800);
    EXPECT_EQ(ofGetHeight(), 600);
}

TEST_F(ofGraphicsTest, ANoClipEntryLetsEverythingThroughUntilItIsPopped) {
    pushClip({0, 0, 100, 100});
    pushNoClip();
    EXPECT_FALSE(hasClip());
    ofRect(0, 0, 1, 1);
    EXPECT_FALSE(g.callsOf(GraphicsCall::Polygon).back().clipped);
    pushClip({50, 50, 100, 100});  // a clip inside it is not cut by the outer one
    EXPECT_EQ(currentClip(), ofRectangle(50, 50, 100, 100));
    popClip();
    popClip();
    EXPECT_EQ(currentClip(), ofRectangle(0, 0, 100, 100));
    ofRect(0, 0, 1, 1);
    EXPECT_EQ(g.callsOf(GraphicsCall::Polygon).back().clip, ofRectangle(0, 0, 100, 100));
    popClip();
}

TEST_F(ofGraphicsTest, ClipStackIntersectsAndPopsBack) {
    struct Case {
        const char* name;
        ofRectangle outer, inner, expected;
    };
    // In the overlap case x runs from 50 to 100 and y from 60 to 100, which leaves 50 by 40.
    const Case cases[] = {
        {"inner inside outer", {0, 0, 100, 100}, {10, 10, 20, 20}, {10, 10, 20, 20}},
        {"overlap", {0, 0, 100, 100}, {50, 60, 100, 100}, {50, 60, 50, 40}},
        {"disjoint gives an empty clip, not the outer one", {0, 0, 10, 10}, {20, 20, 5, 5}, {0, 0, 0, 0}},
        {"touching edges do not overlap", {0, 0, 10, 10}, {10, 0, 10, 10}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pushClip(c.outer);
        pushClip(c.inner);
        EXPECT_EQ(currentClip(), c.expected);
        ofRect(0, 0, 1, 1);
        // Earlier cases stay in the recording, so the newest polygon is the one to look at.
        auto drawn = g.callsOf(GraphicsCall::Polygon).back();
        EXPECT_TRUE(drawn.clipped);
        EXPECT_EQ(drawn.clip, c.expected);
        popClip();
        EXPECT_EQ(currentClip(), c.outer);
        popClip();
        EXPECT_FALSE(hasClip());
        ofRect(0, 0, 1, 1);
        EXPECT_FALSE(g.callsOf(GraphicsCall::Polygon).back().clipped);
    }
    popClip();  // unmatched pop is harmless
    EXPECT_FALSE(hasClip());
}

TEST_F(ofGraphicsTest, BackgroundAndAutoClearAreKept) {
    EXPECT_TRUE(ofbClearBg());
    ofBackground(0, 0, 0);
    ofSetBackgroundAuto(false);
    ofClear();
    EXPECT_FALSE(ofbClearBg());
    auto clears = g.callsOf(GraphicsCall::Clear);
    // One clear for the three calls: setting the background colour or the auto flag records none,
    // and ofClear uses the colour kept.
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].color, ofColor(0, 0, 0, 255));
}

TEST_F(ofGraphicsTest, CircleIsAPolygonOfTheResolutionOnItsRadius) {
    ofSetCircleResolution(8);
    ofCircle(50, 50, 10);
    auto circle = g.callsOf(GraphicsCall::Polygon).at(0);
    ASSERT_EQ(circle.points.size(), 8u);
    for (const ofPoint& p : circle.points) EXPECT_NEAR(std::hypot(p.x - 50, p.y - 50), 10, 1e-4);
}

TEST(GraphicsBackend, UninstallingAnOlderBackendKeepsTheNewerCurrent) {
    RecordingGraphics a, b;
    GraphicsBackend::install(&a);
    GraphicsBackend::install(&b);
    // a is no longer current here, so removing it must not disturb b.
    GraphicsBackend::uninstall(&a);
    EXPECT_EQ(&GraphicsBackend::current(), &b);
    GraphicsBackend::uninstall(&b);
    // none left: the null backend draws nothing and hands out no textures
    EXPECT_NE(&GraphicsBackend::current(), &a);
    EXPECT_EQ(GraphicsBackend::current().createTexture(), 0u);
}

#ifndef NDEBUG
TEST(GraphicsBackendDeathTest, DrawingOffTheMainThreadAborts) {
    // The threadsafe style runs the statement in a freshly started copy of the test program
    // instead of only forking, which matters as the statement starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ofResetMainThread();
            ofRect(0, 0, 1, 1);  // this thread becomes the main thread
            std::thread other([] { ofRect(0, 0, 1, 1); });
            other.join();
        },
        "off the main thread");
}
#endif
