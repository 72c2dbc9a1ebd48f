// Two particle widgets run the game's effects for real, drawn by OpenGL in a GLUT window under an
// Xvfb of the test's own, checked around each effect and far from both.
#include <gtest/gtest.h>

#include "Screenshot.h"
#include "TempDir.h"
#include "XvfbServer.h"
#include "ui/display/ParticleDisplaySample.h"

using namespace zs::test;

namespace {

// Pixels of the window square (window pixels) that are not black.
int lit(const Screenshot& shot, int cx, int cy, int half) {
    int n = 0;
    for (int y = cy - half; y < cy + half; ++y)
        for (int x = cx - half; x < cx + half; ++x)
            if (x >= 0 && y >= 0 && x < shot.width() && y < shot.height() && !shot.near(x, y, ofColor(0, 0, 0), 24)) ++n;
    return n;
}

}  // namespace

TEST(ParticleDisplay, SparksAndStarsMidEffectLightTheirPlacesOnly) {
    XvfbServer x(800, 600);
    if (!x.running()) GTEST_SKIP() << x.error();
    TempDir dir;
    const std::string png = dir.file("particles.png");
    std::string output;
    // Mesa's drivers keep allocations the leak checker would report at exit
    ASSERT_EQ(runProgram({ZS_PARTICLE_DISPLAY_PROGRAM, ZS_DATA_DIR, png},
                         {"DISPLAY=" + x.display(), "ASAN_OPTIONS=detect_leaks=0"}, 60000, &output),
              0)
        << output;
    Screenshot shot;
    ASSERT_TRUE(shot.load(png));
    ASSERT_EQ(shot.width(), kParticleWindowWidth);
    for (const ParticleSpot& spot : kParticleSpots) {
        const int cx = static_cast<int>(spot.x * kParticleScaleFactor), cy = static_cast<int>(spot.y * kParticleScaleFactor);
        // the burst has spread around its widget, and its core is bright
        EXPECT_GT(lit(shot, cx, cy, 40), 400) << spot.file;
        EXPECT_GT(lit(shot, cx, cy, 6), 100) << spot.file;
    }
    // the corners and the middle between the two stay dark
    EXPECT_EQ(lit(shot, 20, 20, 16), 0);
    EXPECT_EQ(lit(shot, kParticleWindowWidth - 20, kParticleWindowHeight - 20, 16), 0);
    EXPECT_EQ(lit(shot, kParticleWindowWidth / 2, 30, 16), 0);
}
