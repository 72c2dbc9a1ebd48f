/*
 * Checks texture storage, the coordinates and rectangles of draws, upload errors, and the lifetime
 * of texture ids. A recording backend stands in for the driver: it keeps the size and filter of
 * each texture, can fail the next upload and can lose its textures. Storage may be larger than the
 * picture, so several tests compare the size a texture reports with the size it takes up.
 */
#include "kit/ofTexture.h"

#include "kit/RecordingGraphics.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

// Whether sizes are padded is a setting shared by all textures, so it is put back after each test.
// Otherwise the limited-npot case would change the sizes other tests expect.
class ofTextureTest : public ::testing::Test {
protected:
    ~ofTextureTest() override { ofSetTexturePowerOfTwo(true); }
    RecordingGraphics g;
    ScopedGraphics scope{&g};
};

}  // namespace

TEST_F(ofTextureTest, StorageIsPaddedToPowersOfTwoUnlessTheDriverReportsLimitedNpot) {
    struct Case {
        const char* extensions;
        int w, h, storageW, storageH;
    };
    // Each side is rounded on its own: 129 goes up to 256 and 257 to 512, while 128 and 1 are
    // powers of two already and stay.
    const Case cases[] = {
        {"GL_ARB_multitexture GL_EXT_bgra", 100, 60, 128, 64},
        {"", 128, 1, 128, 1},
        {"", 129, 257, 256, 512},
        {"GL_EXT_bgra GL_APPLE_texture_2D_limited_npot", 100, 60, 100, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extensions);
        ofChooseTextureSizes(c.extensions);
        ofTexture t;
        ASSERT_EQ(t.allocate(c.w, c.h, OF_PIXELS_RGBA), 0);
        EXPECT_EQ(g.textureSize(t.getTextureId()), ofPoint(c.storageW, c.storageH));
        EXPECT_EQ(t.getWidth(), c.w);
        EXPECT_EQ(t.getHeight(), c.h);
    }
}

TEST_F(ofTextureTest, DrawsMapOnlyTheUsedPartOfPaddedStorage) {
    ofTexture t;
    ASSERT_EQ(t.allocate(100, 50, OF_PIXELS_RGB), 0);  // storage 128 x 64
    t.draw(10, 20);
    // Draws the lower right quarter at 30 by 30. The source starts at 50, 25, so the coordinates
    // run from 50/128 to 100/128 and from 25/64 to 50/64, never into the padding.
    t.drawSubsection(0, 0, 30, 30, 50, 25, 50, 25);
    auto draws = g.callsOf(GraphicsCall::Texture);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].rect, ofRectangle(10, 20, 100, 50));
    EXPECT_FLOAT_EQ(draws[0].tex[2], 100.0f / 128);
    EXPECT_FLOAT_EQ(draws[0].tex[3], 50.0f / 64);
    EXPECT_FLOAT_EQ(draws[1].tex[0], 50.0f / 128);
    EXPECT_FLOAT_EQ(draws[1].tex[1], 25.0f / 64);
    EXPECT_FLOAT_EQ(draws[1].tex[2], 100.0f / 128);
    EXPECT_FLOAT_EQ(draws[1].tex[3], 50.0f / 64);
    EXPECT_EQ(draws[1].texture, t.getTextureId());
}

TEST_F(ofTextureTest, AnchorShiftsEveryDraw) {
    ofTexture t;
    ASSERT_EQ(t.allocate(40, 20, OF_PIXELS_RGBA), 0);
    t.setAnchorPercent(0.5f, 0.5f);
    t.draw(100, 100, 80, 40);  // percent of the drawn size
    t.setAnchorPoint(5, 6);
    t.draw(100, 100);
    t.resetAnchor();
    t.draw(100, 100);
    auto draws = g.callsOf(GraphicsCall::Texture);
    ASSERT_EQ(draws.size(), 3u);
    // Half of the drawn 80 by 40 is 40 and 20, so the corner moves from 100, 100 to 60, 80. The
    // texture's own 40 by 20 would have given 80, 90.
    EXPECT_EQ(draws[0].rect, ofRectangle(60, 80, 80, 40));
    // An anchor in pixels replaces the one in percent: 100 - 5 and 100 - 6.
    EXPECT_EQ(draws[1].rect, ofRectangle(95, 94, 40, 20));
    EXPECT_EQ(draws[2].rect, ofRectangle(100, 100, 40, 20));
}

TEST_F(ofTextureTest, UploadErrorsAreAnsweredLoggedAndLeaveNoTexture) {
    zs::test::LogCapture log;
    for (int error : {2, 3}) {
        ofTexture t;
        g.failNextUpload(error);
        EXPECT_EQ(t.allocate(16, 16, OF_PIXELS_RGBA), error);
        EXPECT_FALSE(t.isAllocated());
        EXPECT_EQ(g.liveTextures(), 0);
    }
    EXPECT_TRUE(log.contains("out of memory"));
    EXPECT_TRUE(log.contains("invalid operation"));
    ofTexture empty;
    // An empty side gives the same code as an invalid operation, with no failure set up in the
    // backend.
    EXPECT_EQ(empty.allocate(0, 10, OF_PIXELS_RGBA), 3);
}

TEST_F(ofTextureTest, LostTexturesAreNoLongerValid) {
    ofTexture t;
    ASSERT_EQ(t.allocate(8, 8, OF_PIXELS_RGBA), 0);
    EXPECT_TRUE(t.isValid());
    g.loseTextures();
    EXPECT_FALSE(t.isValid());
    EXPECT_TRUE(t.isAllocated());  // the id stays until cleared
    ofTexture never;
    EXPECT_FALSE(never.isValid());
}

TEST_F(ofTextureTest, ReuploadOfTheSameSizeKeepsTheTextureAndDestructionDeletesIt) {
    {
        ofTexture t;
        ASSERT_EQ(t.allocate(8, 8, OF_PIXELS_RGBA), 0);
        unsigned id = t.getTextureId();
        ASSERT_EQ(t.loadData(nullptr, 8, 8, OF_PIXELS_RGBA), 0);
        EXPECT_EQ(t.getTextureId(), id);
        // A wider picture needs other storage, so the id changes, and the count below shows the
        // old texture was deleted.
        ASSERT_EQ(t.loadData(nullptr, 32, 8, OF_PIXELS_RGBA), 0);
        EXPECT_NE(t.getTextureId(), id);
        EXPECT_EQ(g.liveTextures(), 1);
        t.setLinearFilter(false, false);
        EXPECT_FALSE(g.textureLinear(t.getTextureId()));
    }
    EXPECT_EQ(g.liveTextures(), 0);
}

TEST(ofNextPow2, Table) {
    // Zero and negative sizes give 1, and exact powers stay as they are.
    const int cases[][2] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {1024, 1024}, {1025, 2048}};
    for (const auto& c : cases) EXPECT_EQ(ofNextPow2(c[0]), c[1]) << c[0];
}
