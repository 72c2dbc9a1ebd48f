#include <gtest/gtest.h>

#include "FakeClock.h"
#include "MemoryDevice.h"
#include "RecordingShaderGl.h"
#include "core/Factory.h"
#include "render/ScreenScaler.h"
#include "render/Shader.h"
#include "render/ShaderManager.h"

#include <algorithm>
#include <string>
#include <vector>

using zs::test::RecordingShaderGl;

namespace {

using Calls = std::vector<std::string>;

class ShaderMotionBlurTest : public ::testing::Test {
protected:
    ShaderMotionBlurTest() {
        device.dataFiles[kPostProcessVertexShader] = "void main() { gl_Position = gl_Vertex; }";
        device.dataFiles["data/shaders/MotionBlur.glsl"] = "uniform sampler2D Texture0; void main() {}";
        device.dataFiles["data/shaders/Trail.glsl"] = "uniform sampler2D Texture0; void main() {}";
        // Location 10 + i differs from unit i, so a test can tell a swapped location and unit
        // apart.
        for (int i = 0; i <= 6; ++i) gl.locations["Texture" + std::to_string(i)] = 10 + i;
        // Must come before any compile, which takes the size of the history textures from the
        // window.
        ScreenScaler::instance().reportWindowSize(320, 200);
        // The capture clock is static and outlives the fixture; without this a test would start
        // with the tick of the one before.
        ShaderMotionBlur::resetCaptureClock();
        manager.registerClasses();
    }
    ~ShaderMotionBlurTest() override {
        ShaderMotionBlur::resetCaptureClock();
        ScreenScaler::resetInstance();
    }

    // Null when the path is already cached as another shader class, so callers assert on the
    // result before using it.
    ShaderMotionBlur* blur(const std::string& path = "data/shaders/MotionBlur") {
        return dynamic_cast<ShaderMotionBlur*>(manager.getShader("ShaderMotionBlur", path));
    }
    // The calls of one bind.
    Calls bind(ShaderMotionBlur& shader) {
        gl.calls.clear();
        shader.bind();
        return gl.calls;
    }
    // The first screen copy in the calls, or an empty string when the bind captured nothing.
    static std::string copied(const Calls& calls) {
        for (const std::string& c : calls)
            if (c.rfind("copy ", 0) == 0) return c;
        return {};
    }

    // Declaration order matters: the scope points at the device and the manager at the registry,
    // and members are destroyed in reverse, so each user goes before what it uses.
    zs::test::MemoryDevice device;
    Installed<Device>::Scope deviceScope{&device};
    zs::test::FakeClock clock;
    RecordingShaderGl gl;
    Factory registry;
    ShaderManagerOGL manager{&registry};
};

TEST_F(ShaderMotionBlurTest, CompileMakesSixFrameTexturesOfTheWindowAndLooksUpItsSevenSamplersOnce) {
    ShaderMotionBlur* shader = blur();
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->getHistory().size(), 6u);
    // Counted before the first bind, because a capture's "copy" call also ends in 320x200 and
    // would be counted too.
    EXPECT_EQ(std::count_if(gl.calls.begin(), gl.calls.end(),
                            [](const std::string& c) { return c.find(" 320x200") != std::string::npos; }),
              6);
    EXPECT_EQ(shader->getSamplerLocations(), (std::vector<int>{10, 11, 12, 13, 14, 15, 16}));

    const Calls calls = bind(*shader);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("locate", 0) == 0; }), 0)
        << "no lookups at bind";
    // The cache ignores the case of the path, and a cached path wins over the class name asked
    // for.
    EXPECT_EQ(manager.getShader("data/shaders/motionblur"), shader);
    EXPECT_EQ(manager.getShader("Shader", "data/shaders/MotionBlur"), shader);
}

TEST_F(ShaderMotionBlurTest, PathCachedAsAPlainShaderStaysPlainAndDeletingTheBlurFreesItsTextures) {
    Shader* plain = manager.getShader("data/shaders/Trail");
    EXPECT_EQ(manager.getShader("ShaderMotionBlur", "data/shaders/TRAIL"), plain);
    EXPECT_EQ(dynamic_cast<ShaderMotionBlur*>(plain), nullptr);

    // Created through the registry and not the manager, so the test owns the shader and can delete
    // it. Unlike the manager's paths, this one carries the .glsl extension.
    auto owned = Factory::create<Shader>("ShaderMotionBlur", registry);
    ASSERT_TRUE(owned && owned->loadSource("data/shaders/MotionBlur.glsl") && owned->compile());
    gl.calls.clear();
    owned.reset();
    EXPECT_EQ(std::count_if(gl.calls.begin(), gl.calls.end(),
                            [](const std::string& c) { return c.rfind("delete texture", 0) == 0; }),
              6);
}

TEST_F(ShaderMotionBlurTest, EachBindCapturesIntoTheOldestTextureOncePerClockTickAndBindsTheHistoryNewestFirst) {
    ShaderMotionBlur* shader = blur();
    ASSERT_NE(shader, nullptr);
    // History order is newest first, so made[5] is the first texture to be overwritten.
    const std::vector<unsigned> made = shader->getHistory();
    const std::string program = std::to_string(shader->getProgram());

    // the first bind starts the clock: nothing captured in its own tick
    Calls expected{"use " + program};
    for (int i = 0; i <= 6; ++i) expected.push_back("uniform1i " + std::to_string(10 + i) + " " + std::to_string(i));
    // History entry k goes to unit k + 1; unit 0 gets a sampler value but no texture from the
    // shader.
    for (int k = 0; k < 6; ++k) expected.push_back("bind unit " + std::to_string(k + 1) + " " + std::to_string(made[k]));
    EXPECT_EQ(bind(*shader), expected);
    EXPECT_EQ(bind(*shader), expected) << "same tick: the same history, no capture";

    // steady frames: each capture reuses the oldest texture, which becomes the newest
    std::vector<unsigned> history = made;
    // Eight frames go past the six textures: frame 0 copies into made[5], frame 5 into made[0],
    // and frame 6 comes round to made[5] again.
    for (int frame = 0; frame < 8; ++frame) {
        clock.advanceMillis(16);
        const Calls calls = bind(*shader);
        // The model has not been rotated yet, so its back is the texture this bind should have
        // overwritten.
        const unsigned oldest = history.back();
        EXPECT_EQ(copied(calls), "copy " + std::to_string(oldest) + " 320x200") << frame;
        history.pop_back();
        history.insert(history.begin(), oldest);
        EXPECT_EQ(shader->getHistory(), history) << frame;
        EXPECT_NE(std::find(calls.begin(), calls.end(), "bind unit 1 " + std::to_string(oldest)), calls.end())
            << "the newest capture on unit 1";
        EXPECT_NE(std::find(calls.begin(), calls.end(), "bind unit 6 " + std::to_string(history.back())), calls.end());
        EXPECT_EQ(copied(bind(*shader)), "") << "at most one capture per tick";
    }
    // Rotation changes only the order, so the sorted ids must match those made at compile.
    std::vector<unsigned> sorted = history, madeSorted = made;
    std::sort(sorted.begin(), sorted.end());
    std::sort(madeSorted.begin(), madeSorted.end());
    EXPECT_EQ(sorted, madeSorted) << "no texture made after compile";

    gl.calls.clear();
    shader->unbind();
    // The six history units are cleared, and unit 0 is left as it was.
    Calls unbound{"use 0"};
    for (int k = 1; k <= 6; ++k) unbound.push_back("bind unit " + std::to_string(k) + " 0");
    EXPECT_EQ(gl.calls, unbound);
}

TEST_F(ShaderMotionBlurTest, TheCaptureClockIsOneForTheWholeProcess) {
    ShaderMotionBlur* first = blur();
    ShaderMotionBlur* second = blur("data/shaders/Trail");
    ASSERT_TRUE(first && second && first != second);
    // Starts the shared clock without a capture; the second shader, though not yet bound, then
    // needs no starting bind of its own.
    bind(*first);
    clock.advanceMillis(5);
    EXPECT_NE(copied(bind(*first)), "");
    EXPECT_EQ(copied(bind(*second)), "") << "the first shader captured in this tick";
    clock.advanceMillis(5);
    EXPECT_NE(copied(bind(*second)), "");
}

}  // namespace
