/*
 * Runs frames through the post-processor and compares whole call logs, so the order of calls is
 * tested as much as the calls themselves. In the first fixture the shaders and the post-processor
 * write into one shared log, which shows how a task's bind and unbind enclose its pass. The later
 * tests take the OpenGL post-processor: once with GL calls recorded as text, once with no GL to
 * call. Tasks are queued by pointer with addTask, and beginFrame and endFrame then bracket each
 * frame. Window size, shader manager and post-processor are globals, so the tests that set them
 * also put them back.
 */
#include <gtest/gtest.h>

#include "core/Event.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "MemoryDevice.h"
#include "RecordingShaderGl.h"
#include "platform/win/DesktopDeviceHooks.h"
#include "render/PostProcess.h"
#include "render/RenderHooks.h"
#include "render/ScreenScaler.h"
#include "render/ShaderManager.h"
#include "render/Shader.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Values go through std::to_string, which prints six decimals, so 0.5f appears as "0.500000" in
// the expected logs. The log is held by reference and has to outlive the shader.
class LoggingShader : public Shader {
public:
    LoggingShader(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    void setUniform(const std::string& name, float value) override {
        m_log.push_back(m_name + " " + name + "=" + std::to_string(value));
    }
    bool compile() override { return true; }
    void bind() override { m_log.push_back("bind " + m_name); }
    void unbind() override { m_log.push_back("unbind " + m_name); }

private:
    std::string m_name;
    Log& m_log;
};

// Replaces just the overridable steps with log entries. What decides whether and in which order
// they run stays in PostProcess, and that is what the tests measure.
class LoggingPostProcess : public PostProcess {
public:
    explicit LoggingPostProcess(Log& log) : m_log(log) {}
    void init() override { m_log.push_back("init"); }
    void onResize() override { m_log.push_back("resize"); }
    void beginCapture() override { m_log.push_back("capture"); }
    void renderPass() override { m_log.push_back("pass"); }
    void present() override { m_log.push_back("present"); }
    void prepare() override { m_log.push_back("prepare"); }

private:
    Log& m_log;
};

class PostProcessTest : public ::testing::Test {
protected:
    // Declared first because the members below keep a reference to it: members are built in this
    // order and destroyed in reverse.
    Log log;
    LoggingShader blur{"blur", log};
    LoggingShader invert{"invert", log};
    LoggingPostProcess post{log};
};

TEST_F(PostProcessTest, TasksRunInQueueOrderEachBetweenItsShadersBindAndUnbindThenOnePlainPresent) {
    // The middle task has no shader, so its pass is expected bare, with no bind or unbind around
    // it, and its "time" of 9 must not turn up in the log.
    PostProcessTask first(&invert), plain(nullptr), last(&blur);
    first.setConst("time", 0.5f);
    // Set after "time" but expected before it in the log, so constants do not reach the shader in
    // the order they were set.
    first.setConst("amount", 2.0f);
    plain.setConst("time", 9.0f);
    last.setConst("time", 1.0f);
    post.setDisabled(false);
    post.addTask(&first);
    post.addTask(&plain);
    post.addTask(&last);
    post.addTask(&first);  // an action applying every frame queues its task once

    post.beginFrame();
    post.endFrame();
    // Queued twice, the first task still runs once and keeps its first place. "init" belongs to
    // the first frame alone; the second log below starts at "capture".
    EXPECT_EQ(log, (Log{"init", "capture", "prepare",
                        "bind invert", "invert amount=2.000000", "invert time=0.500000", "pass", "unbind invert",
                        "pass",
                        "bind blur", "blur time=1.000000", "pass", "unbind blur",
                        "present"}));

    log.clear();
    post.removeTask(&plain);
    // Removing a task that is no longer queued must change nothing, and the other two keep their
    // order.
    post.removeTask(&plain);
    post.beginFrame();
    post.endFrame();
    EXPECT_EQ(log, (Log{"capture", "prepare", "bind invert", "invert amount=2.000000", "invert time=0.500000",
                        "pass", "unbind invert", "bind blur", "blur time=1.000000", "pass", "unbind blur",
                        "present"}));
}

TEST_F(PostProcessTest, WithoutQueuedTasksOrWhileDisabledTheFrameIsNotTouchedButInitRunsOnce) {
    PostProcessTask task(&invert);
    post.addTask(&task);  // queued but disabled, as constructed
    post.beginFrame();
    post.endFrame();
    EXPECT_EQ(log, Log{"init"});
    EXPECT_TRUE(post.isInitialised());

    log.clear();
    // Now the opposite case: enabled, but with an empty queue. The log stays wholly empty because
    // init already ran in the frame above.
    post.setDisabled(false);
    post.removeTask(&task);
    post.beginFrame();
    post.endFrame();
    EXPECT_TRUE(log.empty());
}

TEST_F(PostProcessTest, ScreenResizeReachesThePostProcessorOnceItHasDrawnAFrameAndIsNeverConsumed) {
    // Before the first frame the event does not reach the post-processor. A false answer means
    // that nobody consumed it, so other listeners still get their turn.
    EXPECT_FALSE(sendNamedEvent(kEventScreenResized, 0, 0));
    EXPECT_TRUE(log.empty());
    // This frame has no tasks and the post-processor is still disabled, yet it is enough to make
    // resize events arrive. Clearing the log afterwards drops the "init" it wrote.
    post.beginFrame();
    log.clear();
    EXPECT_FALSE(sendNamedEvent(kEventScreenResized, 0, 0));
    EXPECT_EQ(log, Log{"resize"});
}

TEST(PostProcessTask, SetConstUpdatesTheFloatOfThatNameOrAddsOneAndIsUniformOnlyWithAShader) {
    PostProcessTask task;
    task.setConst("time", 0.0f);
    task.setConst("time", 1.25f);
    task.setConst("radius", 0.5f);
    EXPECT_FLOAT_EQ(task.getConst("time"), 1.25f);
    EXPECT_FLOAT_EQ(task.getConst("radius"), 0.5f);
    // The second argument is the answer for a name that was not set.
    EXPECT_FLOAT_EQ(task.getConst("missing", -1.0f), -1.0f);
    task.applyConsts();  // no shader: nothing to set, no crash
}

TEST(PostProcessHook, TheDeviceInstallsOneEnabledPostProcessorWithItsShaderManager) {
    DesktopDeviceHooks hooks;
    installRenderHooks(hooks);
    ASSERT_TRUE(hooks.installPostProcess);
    hooks.installPostProcess();
    PostProcess* first = getPostProcess();
    ASSERT_NE(dynamic_cast<PostProcessOGL*>(first), nullptr);
    EXPECT_FALSE(first->isDisabled());
    ASSERT_NE(dynamic_cast<ShaderManagerOGL*>(getShaderManager()), nullptr);
    EXPECT_NE(Factory::create<Shader>("Shader"), nullptr);

    hooks.installPostProcess();  // a second device replaces the first
    // From here on the old pointer serves just as an address to compare; it must not be
    // dereferenced once its object has been replaced.
    EXPECT_NE(getPostProcess(), first);
    setPostProcess(nullptr);
    setShaderManager(nullptr);
}

}  // namespace

namespace {

using zs::test::RecordingShaderGl;

// The window size is reported before any frame, since the frame texture takes its size from it.
// The destructor body runs before the members are destroyed, so the shader manager is dropped
// while gl can still receive its deletions.
class PostProcessOGLTest : public ::testing::Test {
protected:
    PostProcessOGLTest() {
        ScreenScaler::instance().reportWindowSize(320, 200);
        post.setDisabled(false);
    }
    ~PostProcessOGLTest() override {
        setShaderManager(nullptr);
        ScreenScaler::resetInstance();
    }

    Log log;
    LoggingShader invert{"invert", log};
    RecordingShaderGl gl;  // outlives the post-processor, which deletes its texture through it
    PostProcessOGL post;
};

TEST_F(PostProcessOGLTest, EachTaskCopiesTheWindowAndDrawsItBackThenOnePlainPresent) {
    post.beginFrame();
    post.endFrame();
    EXPECT_EQ(gl.calls, Log{"texture 1 320x200"}) << "the frame texture exists after the first frame, nothing copied";

    PostProcessTask task(&invert), plain;
    post.addTask(&task);
    post.addTask(&plain);
    gl.calls.clear();
    post.beginFrame();
    post.endFrame();
    // Two tasks give two copy-and-quad pairs, and the third pair is the final present. The window
    // framebuffer is bound once, ahead of them all, and 1 is the texture name made in the earlier
    // frame.
    EXPECT_EQ(gl.calls, (Log{"window framebuffer", "copy 1 320x200", "quad 1", "copy 1 320x200", "quad 1",
                             "copy 1 320x200", "quad 1"}));
    EXPECT_EQ(log, (Log{"bind invert", "unbind invert"}));

    ScreenScaler::instance().reportWindowSize(640, 400);
    gl.calls.clear();
    // No beginFrame this time, so the first recorded call is the copy and not the framebuffer
    // binding.
    post.endFrame();
    EXPECT_EQ(gl.calls.at(0), "copy 1 640x400") << "each copy takes the window's size";
    EXPECT_EQ(std::count(gl.calls.begin(), gl.calls.end(), "texture 1 320x200"), 0) << "made once";
}

TEST(PostProcessOGLWithoutContext, AFrameWithTasksCallsNoGlAndStaysAsDrawn) {
    // no shader seam installed and no window backend: the GLEW calls must not run
    ScreenScaler::instance().reportWindowSize(320, 200);
    zs::test::MemoryDevice device;
    // Both sources are supplied, so the null shader expected below cannot be blamed on a missing
    // file.
    device.dataFiles["data/shaders/PostProcessVS.glsl"] = "void main() { gl_Position = gl_Vertex; }";
    device.dataFiles["data/shaders/Invert.glsl"] = "void main() { gl_FragColor = vec4(1.0); }";
    Installed<Device>::Scope deviceScope(&device);
    {
        // The inner block destroys the post-processor before the shader manager and the scaler are
        // reset.
        PostProcessOGL post;
        post.setDisabled(false);
        PostProcessTask task;
        post.addTask(&task);
        for (int frame = 0; frame < 3; ++frame) {
            post.beginFrame();
            post.endFrame();
        }
        EXPECT_EQ(post.getFrameTexture(), 0u);
        EXPECT_EQ(getShaderManager()->getShader("data/shaders/Invert"), nullptr) << "no shader without a context";
    }
    setShaderManager(nullptr);
    ScreenScaler::resetInstance();
}

}  // namespace
