/*
 * Checks how an image turns design units into drawing coordinates and into places on its texture.
 * Each loading test reads a 10 by 20 PNG written to a temporary folder, draws it, and inspects
 * what the recording backend received. The screen's scale factor is 2 throughout, while the
 * image's own scale or divisor varies by test.
 */
#include "render/ScalingImage.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "TestImages.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofGraphics.h"
#include "render/ScreenScaler.h"

namespace {

// The scaler is a global, so it is reset on both sides of a test to keep the factor 2 from
// leaking. The graphics member is declared before m_scoped and thus outlives its installation.
class ScalingImageTest : public ::testing::Test {
protected:
    ScalingImageTest() : m_scoped(&graphics) {}
    void SetUp() override {
        ScreenScaler::resetInstance();
        // Has to follow the reset, which would discard it.
        ScreenScaler::instance().setScaleFactor(2.0f);
        path = dir.file("pic.png");
        ASSERT_TRUE(zs::test::writeSolidPng(path, 10, 20, 0x11223380u));
    }
    void TearDown() override { ScreenScaler::resetInstance(); }
    std::vector<GraphicsCall> textureDraws() const { return graphics.callsOf(GraphicsCall::Texture); }

    zs::test::TempDir dir;
    std::string path;
    RecordingGraphics graphics;

private:
    ScopedGraphics m_scoped;
};

TEST_F(ScalingImageTest, DrawsAndMeasuresInDesignUnits) {
    ScalingImage image;
    ASSERT_EQ(image.loadImage(path, false), 0);
    image.scale = 2.0f;  // from a half-size folder, on a double-resolution screen
    // Pixels times image scale over screen factor: 10 * 2 / 2 = 10 and 20 * 2 / 2 = 20. The byte
    // size ignores both and counts four bytes for each loaded pixel.
    EXPECT_EQ(image.getWidth(), 10.0f);
    EXPECT_EQ(image.getHeight(), 20.0f);
    EXPECT_EQ(image.byteSize(), 10u * 20u * 4u);

    image.draw(5, 5);
    image.draw(1, 2, 3, 4);
    ASSERT_EQ(textureDraws().size(), 2u);
    // Position and size are multiplied by the screen factor: (5, 5) lands on 10, 10 and the 10 by
    // 20 image covers 20 by 40.
    EXPECT_EQ(textureDraws()[0].rect, ofRectangle(10, 10, 20, 40));
    EXPECT_EQ(textureDraws()[1].rect, ofRectangle(2, 4, 6, 8));
}

TEST_F(ScalingImageTest, SubsectionSourcesAreDesignUnitsOfTheImage) {
    ScalingImage image;
    ASSERT_EQ(image.loadImage(path, false), 0);
    image.scale = 4.0f;  // design units of this image are 2 of its pixels
    image.drawSubsection(1, 1, 5, 5, 2, 4, 3, 3);
    image.drawSubsectionScaled(1, 1, 0.5f, 5, 5, 2, 4, 3, 3);
    // the kit's own draw with the converted rectangles is the reference
    ofImage reference;
    ASSERT_EQ(reference.loadImage(path, false), 0);
    // Targets double with the screen factor, so 1, 1, 5, 5 becomes 2, 2, 10, 10. Sources are
    // multiplied by 2 / 4, so 2, 4, 3, 3 becomes 1, 2, 1.5, 1.5.
    reference.drawSubsection(2, 2, 10, 10, 1, 2, 1.5f, 1.5f);
    const auto draws = textureDraws();
    ASSERT_EQ(draws.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(draws[i].rect, draws[2].rect);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(draws[i].tex[k], draws[2].tex[k]);
    }
}

TEST_F(ScalingImageTest, ALostTextureComesBackAtItsReducedSize) {
    ScalingImage image;
    // Set before loading, because the load applies it: 10 by 20 pixels shrink to 5 by 10.
    image.divisor = 2.0f;
    ASSERT_EQ(image.loadImage(path, true), 0);
    EXPECT_EQ(image.pixelWidth(), 5);
    graphics.loseTextures();
    graphics.clearCalls();
    image.draw(0, 0);
    EXPECT_TRUE(textureDraws().empty());  // this draw reloads instead
    image.draw(0, 0);
    ASSERT_EQ(textureDraws().size(), 1u);
    // The reload has to apply the divisor again; without it the picture would return at 10 by 20.
    EXPECT_EQ(image.pixelWidth(), 5);
    EXPECT_EQ(image.pixelHeight(), 10);
}

TEST_F(ScalingImageTest, AMissingPictureIsAVisibleBoxInDebugBuildsOnly) {
    ScalingImage::drawMissing(1, 1, 10, 10);
#ifndef NDEBUG
    const auto boxes = graphics.callsOf(GraphicsCall::Polygon);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].filled);
    EXPECT_EQ(boxes[0].color, ofColor(255, 0, 255, 255));
    EXPECT_EQ(graphics.callsOf(GraphicsCall::Lines).size(), 2u);
#else
    EXPECT_TRUE(graphics.calls().empty());
#endif
    EXPECT_TRUE(ofGetFill());  // the caller's style is back
}

}  // namespace
