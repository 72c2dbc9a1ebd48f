/*
 * Checks that stacked tints multiply into the draw colour, reading the result from the colour
 * recorded with a drawn rectangle. The tint stack and draw state are global, so the fixture resets
 * them before and after each test.
 */
#include "render/ColorTint.h"

#include <gtest/gtest.h>

#include "kit/RecordingGraphics.h"
#include "kit/ofGraphics.h"

namespace {

class ColorTintTest : public ::testing::Test {
protected:
    ColorTintTest() {
        ofResetGraphicsState();
        resetColorTint();
    }
    ~ColorTintTest() override {
        ofResetGraphicsState();
        resetColorTint();
    }
    ofColor drawn() {
        ofRect(0, 0, 1, 1);
        return g.callsOf(GraphicsCall::Polygon).back().color;
    }
    RecordingGraphics g;
    ScopedGraphics scope{&g};
};

TEST_F(ColorTintTest, TintsMultiplyAndPopBackToTheColourUnderThem) {
    setDrawColor(0xFF808080);
    EXPECT_EQ(drawn(), ofColor(128, 128, 128, 255));
    pushColorTint(0x80FF0000);  // half-transparent red
    EXPECT_EQ(drawn(), ofColor(128, 128, 128, 255));  // applies from the next colour set
    setDrawColor(0xFFFFFFFF);
    EXPECT_EQ(drawn(), ofColor(255, 0, 0, 128));
    pushColorTint(0x80FFFFFF);
    setDrawColor(200, 100, 50, 255);
    const ofColor both = drawn();
    EXPECT_FLOAT_EQ(both.r, 200.0f);
    EXPECT_FLOAT_EQ(both.g, 0.0f);
    // Two tints of alpha 128 multiply: 255 * 128/255 * 128/255 is about 64.25.
    EXPECT_NEAR(both.a, 255 * (128 / 255.0) * (128 / 255.0), 1e-3);
    popColorTint();
    // Unlike a push, a pop recolours at once, from the untinted 200, 100, 50 under the remaining
    // red tint.
    EXPECT_EQ(drawn(), ofColor(200, 0, 0, 128));
    popColorTint();
    popColorTint();  // one too many changes nothing
    EXPECT_EQ(drawn(), ofColor(200, 100, 50, 255));
    EXPECT_EQ(currentDrawColor(), 0xFFC86432u);
}

}  // namespace
