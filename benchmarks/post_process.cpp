/*
 * Times a whole frame through the post-processing chain with no effect, one effect or three, in a
 * real OpenGL window on a virtual X display. The window, graphics backend and shaders live in one
 * Stage, made on first use and shared by the benchmarks. Each benchmark passes its shader names to
 * runFrames, which turns them into tasks, draws the same scene between beginFrame and endFrame,
 * and takes the tasks out again after the loop. Without a display the benchmarks are skipped with
 * an error.
 */
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/GlGraphics.h"
#include "kit/ofGraphics.h"
#include "render/PostProcess.h"
#include "render/ScreenScaler.h"
#include "render/Shader.h"
#include "render/ShaderManager.h"
#include "support/MemoryDevice.h"
#include "support/XvfbServer.h"

namespace {

constexpr int kWidth = 1366;
constexpr int kHeight = 768;

// A file that cannot be opened gives an empty string, not an error.
std::string shipped(const std::string& name) {
    std::ifstream in(std::string(ZS_DATA_PARENT) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One window, its backend and the shipped shaders for the whole run; null when no display starts.
struct Stage {
    Stage() {
        // Leaving here keeps ready false and the pointers null, which runFrames and the destructor
        // both allow for.
        if (!xvfb.running()) return;
        // Must come before glutInit, which connects to the display named here; the 1 replaces a
        // DISPLAY already set.
        setenv("DISPLAY", xvfb.display().c_str(), 1);
        int argc = 1;
        char name[] = "post_process";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
        glutInitWindowSize(kWidth, kHeight);
        glutCreateWindow("post_process");
        glutDisplayFunc([] {});
        // Handles window events for about 200 ms (20 times 10 ms), giving the window time to
        // appear before drawing is set up.
        for (int i = 0; i < 20; ++i) {
            glutMainLoopEvent();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ofResetMainThread();
        graphics = std::make_unique<GlGraphics>();
        scoped = std::make_unique<ScopedGraphics>(graphics.get());
        graphics->viewport(0, 0, kWidth, kHeight);
        ScreenScaler& scaler = ScreenScaler::instance();
        scaler.reportWindowSize(kWidth, kHeight);
        scaler.setDesignSize(kWidth, kHeight);
        ofSetupScreen();
        // The shader texts are put in the memory device before it is installed and the
        // post-processor is made.
        for (const char* file : {"PostProcessVS", "InvertNow", "Blur", "Wave"}) {
            const std::string path = std::string("data/shaders/") + file + ".glsl";
            device.dataFiles[path] = shipped(path);
        }
        deviceScope = std::make_unique<Installed<Device>::Scope>(&device);
        post = std::make_unique<PostProcessOGL>();
        post->setDisabled(false);
        ready = true;
    }
    ~Stage() {
        // What may hold GL objects goes first, while the window's context still exists, and the
        // backend goes after the scope that points to it. GLUT is shut down last, and only if it
        // was started.
        post.reset();
        setShaderManager(nullptr);
        scoped.reset();
        graphics.reset();
        if (ready) glutExit();
    }  // then the Xvfb stops

    // Declared first so that it is destroyed last, after everything that needs the display. The
    // screen is 1466 x 868, leaving 100 pixels to spare each way around the window.
    zs::test::XvfbServer xvfb{kWidth + 100, kHeight + 100};
    std::unique_ptr<GlGraphics> graphics;
    std::unique_ptr<ScopedGraphics> scoped;
    zs::test::MemoryDevice device;
    std::unique_ptr<Installed<Device>::Scope> deviceScope;
    std::unique_ptr<PostProcessOGL> post;
    bool ready = false;
};

Stage& stage() {
    static Stage s;  // one window for every benchmark
    return s;
}

// A screen's worth of drawing: a background and a grid of 384 coloured rectangles.
void drawScene() {
    ofBackground(27, 42, 74);
    ofClear();
    ofFill();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            // The colours never wrap at this grid size: the last column gives 230 and the last row
            // 240. The last rectangle ends at 1340 x 764, just inside the window.
            ofSetColor((x * 10) % 256, (y * 16) % 256, 128);
            ofRect(x * 56.0f + 4, y * 48.0f + 4, 48, 40);
        }
}

void runFrames(benchmark::State& state, const std::vector<std::string>& effects) {
    Stage& s = stage();
    if (!s.ready) {
        state.SkipWithError("no Xvfb or window");
        return;
    }
    std::vector<std::unique_ptr<PostProcessTask>> tasks;
    for (const std::string& effect : effects) {
        tasks.push_back(std::make_unique<PostProcessTask>(getShaderManager()->getShader("data/shaders/" + effect)));
        if (!tasks.back()->getShader()) {
            state.SkipWithError(("no shader " + effect).c_str());
            return;
        }
        // A fixed time gives the effects the same input on every frame.
        tasks.back()->setConst("time", 0.5f);
        s.post->addTask(tasks.back().get());
    }
    for (auto _ : state) {
        s.post->beginFrame();
        drawScene();
        s.post->endFrame();
        glFinish();  // the frame's whole cost, not only its queueing
    }
    // The post-processor was given raw pointers and outlives this call, so the tasks are taken out
    // before the vector frees them.
    for (auto& task : tasks) s.post->removeTask(task.get());
}

// With no tasks the frame still passes through beginFrame and endFrame, which makes it the
// baseline for the others.
void BM_FramePlain(benchmark::State& state) { runFrames(state, {}); }
void BM_FrameInvert(benchmark::State& state) { runFrames(state, {"InvertNow"}); }
void BM_FrameBlur(benchmark::State& state) { runFrames(state, {"Blur"}); }
void BM_FrameThreeEffects(benchmark::State& state) { runFrames(state, {"Wave", "Blur", "InvertNow"}); }

BENCHMARK(BM_FramePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameInvert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBlur)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameThreeEffects)->Unit(benchmark::kMillisecond);

}  // namespace
