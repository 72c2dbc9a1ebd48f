// The kit's drawing through the GL backend, in a real window of this process under an Xvfb of the
// test's own, read back from the window at chosen pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "kit/GlGraphics.h"
#include "kit/ofAppRunner.h"
#include "kit/ofBaseApp.h"
#include "kit/ofGraphics.h"
#include "kit/ofImage.h"
#include "kit/ofTexture.h"
#include "platform/win/window/ofAppGlutWindow.h"
#include "support/XvfbServer.h"

// Mesa's drivers keep allocations at exit that the leak checker cannot attribute (the driver is
// unloaded by then); this executable holds only the display tests.
extern "C" int __lsan_is_turned_off() { return 1; }

namespace {

struct SceneApp : ofBaseApp, FrameHooks {
    std::function<void()> scene;
    ofImage shot;
    void draw() override { scene(); }
    void afterDraw(ofAppGlutWindow& window, int frame) override {
        if (frame < 2) return;  // the first frame may come from the exposure alone
        shot.grabScreen(0, 0, 400, 300);
        window.leaveMainLoop();
    }
};

ofColor pixel(const ofImage& image, int x, int y) {
    const unsigned char* p = image.pixels().data() + (static_cast<size_t>(y) * image.pixelWidth() + x) * 4;
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), 255};
}

::testing::AssertionResult near(const ofImage& image, int x, int y, const ofColor& expected, int tolerance = 3) {
    ofColor c = pixel(image, x, y);
    if (std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
        std::abs(c.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at " << x << "," << y << ": " << c.r << " " << c.g << " " << c.b;
}

}  // namespace

TEST(GlGraphicsDisplay, KitDrawingLandsOnTheExpectedPixels) {
    zs::test::XvfbServer x(800, 600);
    if (!x.running()) GTEST_SKIP() << x.error();
    setenv("DISPLAY", x.display().c_str(), 1);

    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 400, 300, OF_WINDOW);
    ASSERT_TRUE(ofGetTexturePowerOfTwo()) << "software GL reports limited NPOT textures";

    // 3×3 texels: storage is padded to 4×4, whose extra row and column must never show
    const unsigned char texels[3 * 3 * 4] = {
        255, 0,   0,   255, 0,   255, 0,   255, 0,   0,   255, 255,  //
        255, 255, 0,   255, 0,   255, 255, 255, 255, 0,   255, 255,  //
        10,  20,  30,  255, 40,  50,  60,  255, 70,  80,  90,  255,
    };
    ofTexture texture;
    ASSERT_EQ(texture.loadData(texels, 3, 3, OF_PIXELS_RGBA), 0);
    texture.setLinearFilter(false, false);
    EXPECT_EQ(texture.getStorageWidth(), 4);

    SceneApp app;
    app.scene = [&] {
        ofBackground(0, 0, 0);
        ofSetColor(255, 255, 255);
        texture.draw(0, 0, 150, 150);                               // texels of 50 px
        texture.drawSubsection(200, 0, 50, 50, 1, 1, 1, 1);         // the middle texel alone
        ofSetColor(255, 255, 255);
        ofRect(300, 0, 100, 100);
        ofEnableAlphaBlending();
        ofSetColor(255, 0, 0, 128);
        ofRect(300, 0, 100, 50);                                    // half red over white
        ofDisableAlphaBlending();
        ofPushMatrix();
        ofTranslate(250, 200);
        ofRotate(90);                                               // +x turns into +y
        ofSetColor(0, 0, 255);
        ofRect(0, 0, 80, 20);                                       // covers x 230..250, y 200..280
        ofPopMatrix();
        pushClip({0, 200, 40, 40});
        ofSetColor(0, 255, 0);
        ofRect(0, 160, 100, 140);                                   // only the clip's square shows
        popClip();
        ofNoFill();
        ofSetColor(255, 255, 0);
        ofRect(100.5f, 220.5f, 60, 60);                             // an outline: the inside stays black
        ofFill();
    };
    window.setFrameHooks(&app);
    window.initializeWindow();
    window.runAppViaInfiniteLoop(&app);
    ofSetWindowPtr(nullptr);

    const ofImage& shot = app.shot;
    // ZS_KEEP_SHOT=file.png keeps the picture for a look
    if (const char* keep = std::getenv("ZS_KEEP_SHOT")) shot.saveImage(keep);
    ASSERT_EQ(shot.pixelWidth(), 400);
    EXPECT_TRUE(near(shot, 10, 10, {255, 0, 0}));
    EXPECT_TRUE(near(shot, 140, 10, {0, 0, 255}));     // the third texel of the first row, not padding
    EXPECT_TRUE(near(shot, 140, 140, {70, 80, 90}));   // the last texel
    EXPECT_TRUE(near(shot, 10, 140, {10, 20, 30}));
    EXPECT_TRUE(near(shot, 160, 10, {0, 0, 0}));       // beyond the drawn quad
    EXPECT_TRUE(near(shot, 225, 25, {0, 255, 255}));   // sub-section: the middle texel
    EXPECT_TRUE(near(shot, 350, 25, {255, 127, 127}, 4));
    EXPECT_TRUE(near(shot, 350, 75, {255, 255, 255}));
    EXPECT_TRUE(near(shot, 240, 240, {0, 0, 255}));
    EXPECT_TRUE(near(shot, 260, 240, {0, 0, 0}));
    EXPECT_TRUE(near(shot, 20, 220, {0, 255, 0}));
    EXPECT_TRUE(near(shot, 20, 190, {0, 0, 0}));       // above the clip
    EXPECT_TRUE(near(shot, 60, 220, {0, 0, 0}));       // right of the clip
    EXPECT_TRUE(near(shot, 100, 250, {255, 255, 0}));  // the outline's left edge
    EXPECT_TRUE(near(shot, 130, 250, {0, 0, 0}));
}

// A screen of cards: the quads of one texture in one draw call, whatever the matrices and colours
// between them; an unchanged frame is not drawn again, while a changed one and one read back are.
TEST(GlGraphicsDisplay, CardsOfOneTextureTakeOneCallAndAnUnchangedFrameIsNotDrawnAgain) {
    zs::test::XvfbServer x(800, 600);
    if (!x.running()) GTEST_SKIP() << x.error();
    setenv("DISPLAY", x.display().c_str(), 1);

    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 400, 300, OF_WINDOW);
    const unsigned char white[4] = {255, 255, 255, 255};
    ofTexture texture;
    ASSERT_EQ(texture.loadData(white, 1, 1, OF_PIXELS_RGBA), 0);

    struct CardsApp : ofBaseApp, FrameHooks {
        ofTexture* texture = nullptr;
        int moveAt = 0;  // frames after this one draw the last card elsewhere
        int frame = 0;   // the last frame drawn
        std::vector<int> calls, dropped;
        ofImage shot;
        void draw() override {
            ofBackground(0, 0, 0);
            for (int i = 0; i < 100; ++i) {
                ofPushMatrix();
                const bool moved = i == 99 && frame >= moveAt;
                ofTranslate(static_cast<float>((i % 10) * 40), static_cast<float>((i / 10) * 30) + (moved ? 5.0f : 0.0f));
                ofSetColor(i % 2 ? 255 : 0, i % 2 ? 0 : 255, 0);
                texture->draw(2, 2, 30, 20);
                ofPopMatrix();
            }
        }
        void afterDraw(ofAppGlutWindow& window, int n) override {
            frame = n;
            auto* gl = dynamic_cast<GlGraphics*>(&GraphicsBackend::current());
            calls.push_back(gl ? gl->lastFrameDrawCalls() : -1);
            dropped.push_back(window.droppedFrames());
            if (n == 30) {
                shot.grabScreen(0, 0, 400, 300);
                window.leaveMainLoop();
            }
        }
    } app;
    app.texture = &texture;
    app.moveAt = 20;
    window.setFrameHooks(&app);
    window.initializeWindow();
    window.runAppViaInfiniteLoop(&app);
    ofSetWindowPtr(nullptr);

    // calls[i] and dropped[i] were taken after frame i + 1 drew: the calls of frame i, the frames
    // dropped up to frame i
    ASSERT_GE(app.calls.size(), 30u);
    EXPECT_EQ(app.calls[2], 1) << "100 cards, 50 green and 50 red, in one call";
    const int droppedBeforeMove = app.dropped[20];
    // frames 4 to 20 equal the one shown (a frame is shown once a second whatever it holds)
    EXPECT_GE(droppedBeforeMove, 10);
    // frame 21 moved a card: shown; 22 to 29 equal it again; 30 is read back, so drawn
    EXPECT_EQ(app.dropped[21], droppedBeforeMove);
    EXPECT_GE(app.dropped[29], droppedBeforeMove + 6);
    EXPECT_TRUE(near(app.shot, 10, 10, {0, 255, 0}));
    EXPECT_TRUE(near(app.shot, 50, 10, {255, 0, 0}));
    EXPECT_TRUE(near(app.shot, 370, 295, {255, 0, 0})) << "the moved card";
    EXPECT_TRUE(near(app.shot, 370, 274, {0, 0, 0})) << "where it stood";
    EXPECT_TRUE(near(app.shot, 370, 12, {255, 0, 0}));
}
