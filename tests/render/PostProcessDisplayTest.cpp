// Under an Xvfb of the test's own, a GLUT window of a child process draws a red and blue frame and
// runs it through the shipped effects; the test checks the child's screenshots at chosen pixels.
// The child leaves with _exit, so the GL driver's allocations are not counted as leaks of ours.

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "LogCapture.h"
#include "MemoryDevice.h"
#include "Screenshot.h"
#include "TempDir.h"
#include "XvfbServer.h"
#include "kit/GlGraphics.h"
#include "kit/ofGraphics.h"
#include "kit/ofImage.h"
#include "render/PostProcess.h"
#include "render/ScreenScaler.h"
#include "render/Shader.h"
#include "render/ShaderManager.h"

namespace {

constexpr int kWidth = 128;
constexpr int kHeight = 64;

// Falls back to the current folder when the variable is not set. A file that cannot be opened
// gives an empty text and no error here.
std::string shippedFile(const std::string& name) {
    const char* root = std::getenv("ZS_SOURCE_DIR");  // set by the test run
    std::ifstream in(std::string(root ? root : ".") + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Left half red, right half blue.
void drawScene() {
    ofBackground(0, 0, 0);
    ofClear();
    ofFill();
    ofSetColor(255, 0, 0);
    ofRect(0, 0, kWidth / 2, kHeight);
    ofSetColor(0, 0, 255);
    ofRect(kWidth / 2, 0, kWidth / 2, kHeight);
}

// The task must be in place before the frame begins, and the scene is drawn between beginFrame and
// endFrame so that the effect has a frame to work on. Taking the task out again lets the next
// effect start alone. The screenshot is read after endFrame.
bool drawThrough(PostProcess& post, PostProcessTask& task, const std::string& shotPath) {
    post.addTask(&task);
    post.beginFrame();
    drawScene();
    post.endFrame();
    post.removeTask(&task);
    ofImage shot;
    shot.setUseTexture(false);
    return shot.grabScreen(0, 0, kWidth, kHeight) && shot.saveImage(shotPath);
}

// The child's whole life: a window, the frames, their screenshots. Answers its exit code.
int drawEffects(const std::string& display, const std::string& folder) {
    // Must come before glutInit, which connects to the display named here.
    setenv("DISPLAY", display.c_str(), 1);
    int argc = 1;
    // A writable array, because glutInit takes plain char pointers and not constant ones.
    char name[] = "render_tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(kWidth, kHeight);
    glutCreateWindow("effects");
    // GLUT wants a display callback for its window; this one is empty because the frames are drawn
    // directly.
    glutDisplayFunc([] {});
    // Gives the window about 200 ms of events to appear before its pixels are drawn and read.
    for (int i = 0; i < 20; ++i) {
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ofResetMainThread();
    GlGraphics gl;
    ScopedGraphics scoped(&gl);
    gl.viewport(0, 0, kWidth, kHeight);
    ScreenScaler& scaler = ScreenScaler::instance();
    // Window and design size are equal, so one unit of the scene is one pixel of the screenshot.
    scaler.reportWindowSize(kWidth, kHeight);
    scaler.setDesignSize(kWidth, kHeight);
    ofSetupScreen();

    zs::test::MemoryDevice device;
    // The shaders come from the source folder but are served from memory, under the same paths the
    // manager asks for.
    for (const char* file : {"PostProcessVS", "Invert", "InvertNow", "Blur"}) {
        const std::string path = std::string("data/shaders/") + file + ".glsl";
        device.dataFiles[path] = shippedFile(path);
    }
    // Uses a name that is declared nowhere, so compiling it must fail.
    device.dataFiles["data/shaders/Broken.glsl"] = "void main() { gl_FragColor = undefinedThing; }";
    Installed<Device>::Scope deviceScope(&device);

    PostProcessOGL post;
    post.setDisabled(false);
    ShaderManager& shaders = *getShaderManager();

    PostProcessTask invert(shaders.getShader("data/shaders/InvertNow"));
    // Each step that can fail has its own exit code, from 2 to 6, because that number is all the
    // parent learns about where the child stopped.
    if (!invert.getShader() || !drawThrough(post, invert, folder + "/invert.png")) return 2;

    PostProcessTask fading(shaders.getShader("data/shaders/Invert"));
    fading.setConst("time", 0.25f);  // half way into its fade
    if (!fading.getShader() || !drawThrough(post, fading, folder + "/fading.png")) return 3;

    PostProcessTask blur(shaders.getShader("data/shaders/Blur"));
    // The radius is a share of the width: 8 pixels of 128 is 0.0625.
    blur.setConst("radius", 8.0f / kWidth);
    if (!blur.getShader() || !drawThrough(post, blur, folder + "/blur.png")) return 4;

    zs::test::LogCapture log;
    PostProcessTask broken(shaders.getShader("data/shaders/Broken"));
    // Success here means no shader, and a log that carries the compiler's message naming the
    // unknown word.
    if (broken.getShader() || !log.contains("undefinedThing")) return 5;
    // The task without a shader still goes through the whole frame, which must come out as it was
    // drawn.
    if (!drawThrough(post, broken, folder + "/broken.png")) return 6;
    return 0;
}

TEST(PostProcessDisplay, ShippedEffectsInvertAndBlurTheFrameAndABrokenShaderLeavesItUnchanged) {
    zs::test::XvfbServer xvfb(640, 480);
    // A machine without Xvfb skips the test and does not fail it.
    if (!xvfb.running()) GTEST_SKIP() << "no Xvfb: " << xvfb.error();
    zs::test::TempDir dir;
    const std::string folder = dir.file("shots");
    std::filesystem::create_directories(folder);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // Leaving this way also keeps the child from returning into the test run or destroying xvfb
    // and dir, which are the parent's.
    if (child == 0) _exit(drawEffects(xvfb.display(), folder));
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // waitpid answers 0 while the child runs, so this polls every 20 ms for up to a minute. A
    // child that hangs is killed and then waited for again, so that it does not remain as a
    // zombie.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            FAIL() << "the drawing child hung";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Comes first because a child ended by a signal has no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the drawing child failed";
    // Kept before the checks, so the pictures are there to look at when one of them fails.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".png")
            zs::test::keepScreenshot(entry.path().string(), "postprocess-" + entry.path().filename().string());

    // Patches where the effect is even: away from the colours' edge, or along it where the blur
    // mixes them the same in every row.
    const struct {
        const char* shot;
        const char* what;
        // The end column and row are not part of the patch: 63 to 64 is a single column, the last
        // one of the red half.
        int x0, y0, x1, y1;
        // Halfway, red and cyan average to 128 in each channel. At the edge the blur leaves 153 of
        // 255 red and 102 blue, a mix of 60 to 40, as column 63 still lies on the red side.
        ofColor colour;
    } checks[] = {
        {"invert", "red becomes cyan", 8, 24, 24, 40, {0, 255, 255}},
        {"invert", "blue becomes yellow", 104, 24, 120, 40, {255, 255, 0}},
        {"invert", "top row too", 8, 0, 24, 1, {0, 255, 255}},
        {"fading", "half way: red meets cyan in grey", 8, 24, 24, 40, {128, 128, 128}},
        {"blur", "far from the edge: still red", 4, 24, 12, 40, {255, 0, 0}},
        {"blur", "at the edge: red and blue mixed", 63, 16, 64, 48, {153, 0, 102}},
        {"blur", "far from the edge: still blue", 116, 24, 124, 40, {0, 0, 255}},
        {"broken", "unchanged red", 8, 24, 24, 40, {255, 0, 0}},
        {"broken", "unchanged blue", 104, 24, 120, 40, {0, 0, 255}},
    };
    for (const auto& c : checks) {
        zs::test::Screenshot shot;
        ASSERT_TRUE(shot.load(folder + "/" + c.shot + ".png")) << c.shot;
        // Used only in the failure message, to show the colour actually found.
        const ofColor seen = shot.at((c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2);
        EXPECT_TRUE(shot.patchNear(c.x0, c.y0, c.x1, c.y1, c.colour, 12, 1.0))
            << c.shot << ", " << c.what << ": " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b)
            << " in the middle, " << shot.countNear(c.x0, c.y0, c.x1, c.y1, c.colour, 12) << " near of "
            << (c.x1 - c.x0) * (c.y1 - c.y0);
    }
}

}  // namespace
