/*
 * Checks how ParticleBatchedAPI loads pictures through the installed ImageManager, collects quads
 * and sends them out as array draws. Drawing calls add to a batch that flushParticles empties,
 * split by blend mode and by a limit of 500 quads. The remaining tests cover the screen scale, the
 * packing of colours and the counted shared instance. The fixture installs a manager with one 16 x
 * 16 picture and a recorder for the draws.
 */
#include "render/ParticleBatchedAPI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "TempDir.h"
#include "TestImages.h"
#include "core/Installed.h"
#include "kit/RecordingGraphics.h"
#include "render/ImageManager.h"
#include "render/ScreenScaler.h"

namespace {

class ParticleBatchedAPITest : public ::testing::Test {
protected:
    ParticleBatchedAPITest() : m_scoped(&graphics) {}
    void SetUp() override {
        ScreenScaler::resetInstance();
        ofResetMainThread();
        GraphicsBackend::current();
        ASSERT_TRUE(zs::test::writeSolidPng(dir.file("data/resolution/1024x768/particles/gfx_spot_01.png"), 16, 16,
                                            0xffffffffu));
        manager = std::make_unique<ImageManager>();
        manager->setDataPath(dir.file("data"));
        manager->setResolution(0, {"1024x768", 1.0f});
        // The renderer is handed no manager of its own; it finds the one installed here, so this
        // has to happen before a picture is loaded.
        installed.emplace(manager.get());
    }
    void TearDown() override {
        // The manager is uninstalled before it is destroyed, so the installed pointer does not
        // outlive it. The pictures are locals of the tests and have given back their uses by now.
        installed.reset();
        manager.reset();
        ScreenScaler::resetInstance();
    }
    std::vector<GraphicsCall> arrays() const { return graphics.callsOf(GraphicsCall::Arrays); }

    zs::test::TempDir dir;
    RecordingGraphics graphics;
    std::unique_ptr<ImageManager> manager;
    std::optional<Installed<ImageManager>::Scope> installed;
    ParticleBatchedAPI renderer;

private:
    ScopedGraphics m_scoped;
};

// The name is turned into a key under particles/: a leading data/particles/ is replaced and a bare
// name gets the folder in front. A name with just data/ is not stripped, so it becomes
// particles/data/gfx_spot_01.png, which does not exist.
TEST_F(ParticleBatchedAPITest, PicturesAreLookedUpUnderParticlesAndReleasedWithTheirObject) {
    struct Case {
        const char* name;
        const char* key;
        bool loaded;
    };
    const Case cases[] = {
        {"data/particles/gfx_spot_01.png", "particles/gfx_spot_01.png", true},
        {"gfx_spot_01.png", "particles/gfx_spot_01.png", true},
        {"data/gfx_spot_01.png", "particles/data/gfx_spot_01.png", false},
        {"", "particles/", false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ParticleSystemAPI::Image> picture(renderer.loadImage(c.name, false));
        ASSERT_TRUE(picture) << c.name;  // handed out even when nothing loaded
        EXPECT_EQ(static_cast<ParticleOFAPI::OFImage*>(picture.get())->name(), c.key) << c.name;
        EXPECT_EQ(renderer.isImageLoaded(picture.get()), c.loaded) << c.name;
        // A picture that did not load reports 1 x 1 instead of 0, so a size is available even
        // then.
        EXPECT_EQ(picture->getWidth(), c.loaded ? 16 : 1) << c.name;
        EXPECT_EQ(picture->getHeight(), c.loaded ? 16 : 1) << c.name;
        if (c.loaded) {
            EXPECT_EQ(manager->useCount("particles/gfx_spot_01.png"), 1u) << c.name;
        }
        // Destroying the picture object is what releases its use in the manager; the renderer
        // keeps none.
        picture.reset();
        EXPECT_EQ(manager->useCount("particles/gfx_spot_01.png"), 0u) << c.name;
    }
    // a picture that did not load takes no quads
    std::unique_ptr<ParticleSystemAPI::Image> missing(renderer.loadImage("none.png", false));
    renderer.drawImage(missing.get(), 0, 0, 4, 4);
    EXPECT_EQ(renderer.pendingQuads(), 0u);
}

TEST_F(ParticleBatchedAPITest, EveryQuadIsDrawnInCallsOfFiveHundred) {
    std::unique_ptr<ParticleSystemAPI::Image> picture(renderer.loadImage("gfx_spot_01.png", false));
    struct Case {
        int quads;
        std::vector<int> vertices;
    };
    // Each quad is 6 vertices, so a full call has 500 x 6 = 3000. For 1001 quads that makes two
    // full calls and one with the single quad left over.
    const Case cases[] = {{1, {6}}, {500, {3000}}, {600, {3000, 600}}, {1001, {3000, 3000, 6}}};
    for (const Case& c : cases) {
        graphics.clearCalls();
        renderer.beginParticles();
        for (int i = 0; i < c.quads; ++i) renderer.drawImage(picture.get(), i, 0, 4, 4);
        renderer.flushParticles();
        std::vector<int> counts;
        for (const GraphicsCall& call : arrays()) counts.push_back(static_cast<int>(call.points.size()));
        EXPECT_EQ(counts, c.vertices) << c.quads;
        EXPECT_EQ(renderer.pendingQuads(), 0u);
    }
    // the last of 600 quads is there: the second call starts with quad 500
    renderer.beginParticles();
    for (int i = 0; i < 600; ++i) renderer.drawImage(picture.get(), i, 0, 2, 2);
    // Cleared between collecting and flushing, so the two calls found below must both come from
    // the flush.
    graphics.clearCalls();
    renderer.flushParticles();
    ASSERT_EQ(arrays().size(), 2u);
    // The last quad is centred at x 599 with a width of 2, so its right edge lies at 600.
    EXPECT_FLOAT_EQ(arrays()[1].points.back().x, 599 + 1);
}

TEST_F(ParticleBatchedAPITest, QuadsCollectedUnderABlendModeAreDrawnWithIt) {
    std::unique_ptr<ParticleSystemAPI::Image> picture(renderer.loadImage("gfx_spot_01.png", false));
    renderer.beginParticles();
    renderer.setBlendMode(0);
    renderer.drawImage(picture.get(), 0, 0, 4, 4);
    renderer.drawImage(picture.get(), 10, 0, 4, 4);
    // The two quads already collected keep the blend mode they were added under. The change closes
    // their group, which gives one call of 12 vertices and one of 6.
    renderer.setBlendMode(1);
    renderer.drawImage(picture.get(), 20, 0, 4, 4);
    renderer.flushParticles();
    const auto calls = arrays();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].blend, OF_BLENDMODE_ALPHA);
    EXPECT_EQ(calls[0].points.size(), 12u);
    EXPECT_EQ(calls[1].blend, OF_BLENDMODE_ADD);
    EXPECT_EQ(calls[1].points.size(), 6u);
}

TEST_F(ParticleBatchedAPITest, SquaresAndQuadsAreScaledAlike) {
    ScreenScaler::instance().setScaleFactor(2);
    std::unique_ptr<ParticleSystemAPI::Image> picture(renderer.loadImage("gfx_spot_01.png", false));
    renderer.beginParticles();
    // The position is the centre: the left edge is (10 - 2) x 2 = 16, the top (20 - 3) x 2 = 34,
    // the right edge 24 and the bottom 46.
    renderer.drawImage(picture.get(), 10, 20, 4, 6);
    renderer.drawImageRotated(picture.get(), 10, 20, 3.14159265f / 2, 0.5f);
    renderer.flushParticles();
    const auto calls = arrays();
    ASSERT_EQ(calls.size(), 1u);
    const auto& p = calls[0].points;
    ASSERT_EQ(p.size(), 12u);
    // top-left, top-right, bottom-left of the first triangle
    EXPECT_FLOAT_EQ(p[0].x, 16);
    EXPECT_FLOAT_EQ(p[0].y, 34);
    EXPECT_FLOAT_EQ(p[1].x, 24);
    EXPECT_FLOAT_EQ(p[2].y, 46);
    // the 16-pixel picture is 8 design units at scale factor 2, halved: a quarter turn
    // counter-clockwise takes the top-left corner to the bottom-left
    EXPECT_NEAR(p[6].x, (10 - 2) * 2, 1e-4f);
    EXPECT_NEAR(p[6].y, (20 + 2) * 2, 1e-4f);
    // Texture coordinates come in pairs, so entries 0 and 2 are the horizontal values of the first
    // two vertices, the left and right edges.
    EXPECT_FLOAT_EQ(calls[0].texCoords[0], 0);
    EXPECT_FLOAT_EQ(calls[0].texCoords[2], 1);

    graphics.clearCalls();
    // Here the position is the top-left corner, not the centre: x runs from 10 x 2 = 20 to (10 +
    // 4) x 2 = 28. The square is recorded at once as a polygon, with no flush.
    renderer.drawRect(10, 20, 4, 4);
    const auto squares = graphics.callsOf(GraphicsCall::Polygon);
    ASSERT_EQ(squares.size(), 1u);
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f;
    for (const ofPoint& q : squares[0].points) {
        minX = std::min(minX, q.x);
        minY = std::min(minY, q.y);
        maxX = std::max(maxX, q.x);
    }
    EXPECT_FLOAT_EQ(minX, 20);
    EXPECT_FLOAT_EQ(minY, 40);
    EXPECT_FLOAT_EQ(maxX, 28);
}

TEST_F(ParticleBatchedAPITest, ColoursArePackedRedFirstRoundedHalfAway) {
    renderer.setColor(1, 0.5f, 0, 0.25f);
    // Red is the lowest byte and alpha the highest. Green is 0.5 x 255 = 127.5, rounded to 128 or
    // 0x80, and alpha is 63.75, rounded to 64 or 0x40.
    EXPECT_EQ(renderer.packedColour(), 0x400080ffu);
    renderer.setColor(2, -1, 0.002f, 1);  // out of range is held to 0..1
    // Red 2 is held to 1 and green -1 to 0, while blue is 0.002 x 255 = 0.51 and rounds up to 1.
    EXPECT_EQ(renderer.packedColour(), 0xff0100ffu);
}

// acquire hands the same object to each holder and counts it, and release counts down. The numbers
// assume that no holder is left over when the test starts.
TEST(ParticleBatchedAPIShared, LivesWhileItHasHolders) {
    ParticleBatchedAPI* a = ParticleBatchedAPI::acquire();
    ParticleBatchedAPI* b = ParticleBatchedAPI::acquire();
    EXPECT_EQ(a, b);
    EXPECT_EQ(ParticleBatchedAPI::holders(), 2);
    ParticleBatchedAPI::release();
    EXPECT_EQ(ParticleBatchedAPI::holders(), 1);
    ParticleBatchedAPI::release();
    EXPECT_EQ(ParticleBatchedAPI::holders(), 0);
    ParticleBatchedAPI::release();  // one release too many changes nothing
    EXPECT_EQ(ParticleBatchedAPI::holders(), 0);
}

}  // namespace
