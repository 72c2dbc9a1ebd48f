// Under an Xvfb of the test's own, a GLUT window of a child process draws a picture-sheet cell
// through the image manager and a batch of textured quads through the vertex buffer; the test
// checks the child's screenshot at chosen pixels. The child leaves with _exit, so the GL driver's
// allocations are not counted as leaks of ours.

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "Screenshot.h"
#include "TempDir.h"
#include "TestImages.h"
#include "XvfbServer.h"
#include "kit/GlGraphics.h"
#include "kit/ofGraphics.h"
#include "kit/ofxXmlSettings.h"
#include "render/BackgroundDescription.h"
#include "render/ImageManager.h"
#include "render/OGLVertexBuffer.h"
#include "render/ScreenScaler.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 128;
constexpr int kQuads = 10;

const char kSheet[] =
    "<Background><Size width='32' height='32'/>"
    "<Layer name='red' x='0' y='0' path='sheet.png'/>"
    "<Layer name='blue' x='1' y='0' path='sheet.png'/>"
    "</Background>";

// The child's whole life: a window, the scene, a screenshot. Answers its exit code.
int drawScene(const std::string& display, const std::string& dataPath, const std::string& shotPath) {
    setenv("DISPLAY", display.c_str(), 1);
    int argc = 1;
    char name[] = "render_tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(kWidth, kHeight);
    glutCreateWindow("render");
    glutDisplayFunc([] {});
    for (int i = 0; i < 20; ++i) {
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    ofResetMainThread();
    GlGraphics gl;
    ScopedGraphics scoped(&gl);
    ofChooseTextureSizes(gl.extensions());
    gl.viewport(0, 0, kWidth, kHeight);
    ScreenScaler& scaler = ScreenScaler::instance();
    scaler.reportWindowSize(kWidth, kHeight);
    scaler.setDesignSize(kWidth, kHeight);
    ofSetupScreen();
    ofBackground(0, 0, 0);
    ofClear();

    ImageManager manager;
    manager.setDataPath(dataPath);
    manager.setResolution(0, {"256x128", 1.0f});

    // the picture sheet: each named cell drawn where the scene wants it
    ofxXmlSettings description;
    if (!description.loadFromBuffer(kSheet)) return 2;
    const BackgroundTable table = readBackgroundDescription(description, nullptr);
    ScalingImage* sheet = manager.getImage("sheet.png");
    if (!sheet || table.count("sheet.png") == 0) return 3;
    const ofRectangle blue = table.at("sheet.png").at("blue").rect;
    const ofRectangle red = table.at("sheet.png").at("red").rect;
    ofSetColor(255, 255, 255);
    sheet->drawSubsection(0, 0, 64, 64, blue.x, blue.y, blue.width, blue.height);
    sheet->drawSubsection(64, 0, 64, 64, red.x, red.y, red.width, red.height);

    // a batch of images through the vertex buffer; the last one tinted grey
    ScalingImage* dot = manager.getImage("dot.png");
    if (!dot) return 4;
    OGLVertexBuffer buffer(6 * kQuads);
    for (int i = 0; i < kQuads; ++i) {
        BatchQuad quad;
        const float x = 136.0f + static_cast<float>(i) * 12.0f;
        const float corners[4][2] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
        for (int k = 0; k < 4; ++k) {
            BatchVertex& v = quad.vertices[k];
            v.x = x + corners[k][0];
            v.y = 80.0f + corners[k][1];
            // the green left half of the 6 x 6 dot, whose texture is padded to 8 x 8
            v.u = corners[k][0] * 3.0f / 8.0f;
            v.v = corners[k][1] * 6.0f / 8.0f;
            if (i == kQuads - 1) v.r = v.g = v.b = 128;
        }
        quad.texture = dot;
        buffer.addQuad(quad);
    }
    buffer.flush();

    ofImage shot;
    shot.setUseTexture(false);
    if (!shot.grabScreen(0, 0, kWidth, kHeight)) return 5;
    return shot.saveImage(shotPath) ? 0 : 6;
}

TEST(RenderDisplay, APictureSheetCellAndABatchOfImagesLandOnTheirPixels) {
    zs::test::XvfbServer xvfb(640, 480);
    if (!xvfb.running()) GTEST_SKIP() << "no Xvfb: " << xvfb.error();
    zs::test::TempDir dir;
    const std::string folder = dir.file("data/resolution/256x128/");
    ASSERT_TRUE(zs::test::writePng(folder + "sheet.png", 64, 32,
                                   [](int x, int) { return x < 32 ? 0xff0000ffu : 0x0000ffffu; }));
    ASSERT_TRUE(zs::test::writePng(folder + "dot.png", 6, 6,
                                   [](int x, int) { return x < 3 ? 0x00ff00ffu : 0xffff00ffu; }));
    const std::string shotPath = dir.file("shot.png");

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(drawScene(xvfb.display(), dir.file("data"), shotPath));
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            FAIL() << "the drawing child hung";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the drawing child failed";
    zs::test::keepScreenshot(shotPath, "render.png");

    zs::test::Screenshot shot;
    ASSERT_TRUE(shot.load(shotPath));
    ASSERT_EQ(shot.width(), kWidth);
    // Patches inside each piece (the cells are 64 square, the quads 8 square from x 136 every 12).
    const struct {
        const char* what;
        int x0, y0, x1, y1;
        ofColor colour;
    } checks[] = {
        {"blue cell, drawn first", 24, 24, 40, 40, {0, 0, 255}},
        {"red cell beside it", 88, 24, 104, 40, {255, 0, 0}},
        {"cells end at 128", 129, 24, 135, 40, {0, 0, 0}},
        {"first quad, left", 137, 81, 140, 87, {0, 255, 0}},
        {"first quad, right: no yellow from the other half", 140, 81, 143, 87, {0, 255, 0}},
        {"fifth quad", 137 + 4 * 12, 81, 143 + 4 * 12, 87, {0, 255, 0}},
        {"gap between quads", 145, 81, 147, 87, {0, 0, 0}},
        {"tinted last quad", 137 + (kQuads - 1) * 12, 81, 143 + (kQuads - 1) * 12, 87, {0, 128, 0}},
        {"below the batch", 136, 92, 256, 110, {0, 0, 0}},
    };
    for (const auto& c : checks) {
        const ofColor seen = shot.at((c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2);
        EXPECT_TRUE(shot.patchNear(c.x0, c.y0, c.x1, c.y1, c.colour, 8, 1.0))
            << c.what << ": " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b) << " in the middle, "
            << shot.countNear(c.x0, c.y0, c.x1, c.y1, c.colour, 8) << " near of " << (c.x1 - c.x0) * (c.y1 - c.y0);
    }
}

}  // namespace
