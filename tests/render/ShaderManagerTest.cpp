/*
 * Checks that the shader manager builds shaders from source files, hands out one shared object per
 * path, and deletes its GL programs when destroyed. Sources come from an in-memory device, GL
 * calls go to a recorder, and classes are looked up in a registry belonging to the fixture. A
 * request first looks in the cache by path, ignoring case; on a miss it creates the class, then
 * reads, compiles and links the sources. Failed sources are cached as well, while a class that
 * cannot be used is not.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "MemoryDevice.h"
#include "RecordingShaderGl.h"
#include "core/Factory.h"
#include "render/Shader.h"
#include "render/ShaderManager.h"

#include <algorithm>

using zs::test::LogCapture;
using zs::test::MemoryDevice;
using zs::test::RecordingShaderGl;

namespace {

const char* const kVertex = "void main() { gl_Position = gl_Vertex; }";
const char* const kInvert = "uniform sampler2D Texture0; void main() { gl_FragColor = vec4(1.0); }";

// Members are destroyed in reverse order, so the manager goes first, while the recorder, the
// registry and the device it was using still exist.
class ShaderManagerTest : public ::testing::Test {
protected:
    ShaderManagerTest() {
        device.dataFiles[kPostProcessVertexShader] = kVertex;
        device.dataFiles["data/shaders/Invert.glsl"] = kInvert;
        // Puts the default "Shader" class into this registry, which requests naming just a path
        // rely on.
        manager.registerClasses();
    }

    MemoryDevice device;
    Installed<Device>::Scope deviceScope{&device};
    RecordingShaderGl gl;  // outlives the manager, which deletes its programs through it
    Factory registry;
    ShaderManagerOGL manager{&registry};
};

// Does no GL work; the tests recognise it by dynamic_cast to tell which registered class was
// created.
class PlainShader : public Shader {
public:
    void setUniform(const std::string&, float) override {}
    bool compile() override { return true; }
    void bind() override {}
    void unbind() override {}
};

// Can be created by the factory but is no Shader, so it covers the case of a known name with the
// wrong type.
class NotAShader : public im::FactoryObject {};

TEST_F(ShaderManagerTest, PathsDifferingInCaseShareOneShaderReadAndCompiledOnce) {
    Shader* first = manager.getShader("data/shaders/Invert");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager.getShader("DATA/Shaders/INVERT"), first);
    EXPECT_EQ(manager.getShader("Shader", "data/shaders/invert"), first);
    EXPECT_EQ(manager.size(), 1u);
    // The path keeps the spelling of the first request, with the extension added; later spellings
    // do not alter it.
    EXPECT_EQ(first->getSourcePath(), "data/shaders/Invert.glsl");
    EXPECT_EQ(gl.compiledSources, (std::vector<std::string>{kVertex, kInvert}));
}

TEST_F(ShaderManagerTest, CompiledShaderBindsItsProgramAndSetsUniformsByName) {
    gl.locations["time"] = 4;
    Shader* shader = manager.getShader("data/shaders/Invert");
    ASSERT_NE(shader, nullptr);
    // Read from the shader, because the number depends on how many GL names were handed out
    // before.
    const std::string program = std::to_string(static_cast<ShaderOGL*>(shader)->getProgram());
    gl.calls.clear();
    shader->bind();
    shader->setUniform("time", 1.5f);
    // An unknown name still leads to a uniform1f call with location -1, which OpenGL ignores.
    shader->setUniform("missing", 2.0f);
    shader->unbind();
    EXPECT_EQ(gl.calls, (std::vector<std::string>{"use " + program, "locate " + program + " time",
                                                   "uniform1f 4 1.500000", "locate " + program + " missing",
                                                   "uniform1f -1 2.000000", "use 0"}));
}

// One way for a shader to fail. The vertex source is shared by all shaders, so a fault in it also
// stops the good Invert shader, while a bad fragment harms just its own.
struct BrokenCase {
    const char* name;
    const char* vertex;    // null: no vertex file
    const char* fragment;  // null: no fragment file
    const char* logged;    // a text the error line holds
};

class BrokenShaderTest : public ShaderManagerTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenShaderTest, IsLoggedOnceWithItsCauseAndGivesNoShader) {
    const BrokenCase& c = GetParam();
    // The fixture has already stored a good vertex source; removing it first lets a null entry
    // really mean that the file is absent.
    device.dataFiles.erase(kPostProcessVertexShader);
    if (c.vertex) device.dataFiles[kPostProcessVertexShader] = c.vertex;
    if (c.fragment) device.dataFiles["data/shaders/Broken.glsl"] = c.fragment;
    LogCapture log;

    EXPECT_EQ(manager.getShader("data/shaders/Broken"), nullptr);
    // The second request differs in case and must find the cached failure: another attempt would
    // add a second error line.
    EXPECT_EQ(manager.getShader("data/shaders/BROKEN"), nullptr);

    const auto lines = log.lines();
    // An assertion that ends the test, since the next line reads the first entry.
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_NE(lines[0].find(c.logged), std::string::npos) << c.name << ": " << lines[0];
    EXPECT_EQ(manager.size(), 1u) << c.name;  // cached, so not read or compiled again
    // a good shader beside it still works
    EXPECT_EQ(manager.getShader("data/shaders/Invert") != nullptr, c.vertex != nullptr && c.vertex == std::string(kVertex))
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenShaderTest,
    ::testing::Values(BrokenCase{"missing fragment", kVertex, nullptr, "data/shaders/Broken.glsl"},
                      BrokenCase{"fragment does not compile", kVertex, "#error", "#error directive"},
                      BrokenCase{"fragment does not link", kVertex, "#nolink", "main() not defined"},
                      BrokenCase{"missing vertex file", nullptr, kInvert, "PostProcessVS.glsl"},
                      BrokenCase{"vertex does not compile", "#error", kInvert, "#error directive"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) {
        std::string n = param.param.name;
        // GoogleTest does not accept spaces in the names of parameterised tests.
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(ShaderManagerTest, ClassNameMakesTheFirstShaderOfAPathAndAnUnknownClassCachesNothing) {
    registry.registerClass("Plain", factoryCreate<PlainShader>);
    registry.registerClass("NotAShader", factoryCreate<NotAShader>);
    LogCapture log;

    EXPECT_EQ(manager.getShader("Unknown", "data/shaders/Invert"), nullptr);
    EXPECT_EQ(manager.getShader("NotAShader", "data/shaders/Invert"), nullptr);
    // Nothing may be stored for a class that fails, or the "plain" request for the same path below
    // would get the failure and not a shader.
    EXPECT_EQ(manager.size(), 0u);
    EXPECT_TRUE(log.contains("Unknown"));

    // Class names ignore case as well: "plain" finds the class registered as "Plain".
    Shader* plain = manager.getShader("plain", "data/shaders/Invert");
    EXPECT_NE(dynamic_cast<PlainShader*>(plain), nullptr);
    // Naming just the path gives back the cached object, although the default class would have
    // made a different one.
    EXPECT_EQ(manager.getShader("data/shaders/invert"), plain);
}

TEST_F(ShaderManagerTest, ClassesRegisterOncePerRegistry) {
    EXPECT_NE(Factory::create<Shader>("shader", registry), nullptr);
    registry.registerClass("Shader", factoryCreate<PlainShader>);
    manager.registerClasses();  // does not undo the replacement
    EXPECT_NE(dynamic_cast<PlainShader*>(Factory::create<Shader>("Shader", registry).get()), nullptr);

    Factory other;
    // The manager is a temporary, gone after this statement; the registration stays behind in the
    // registry.
    ShaderManagerOGL(&other).registerClasses();
    EXPECT_NE(dynamic_cast<ShaderOGL*>(Factory::create<Shader>("Shader", other).get()), nullptr);
}

TEST_F(ShaderManagerTest, DestroyingTheManagerDeletesItsProgramsAndTheInstalledOneIsReplaced) {
    auto owned = std::make_unique<ShaderManagerOGL>(&registry);
    ShaderManager* installed = owned.get();
    setShaderManager(std::move(owned));
    ASSERT_EQ(getShaderManager(), installed);
    ASSERT_NE(installed->getShader("data/shaders/Invert"), nullptr);
    // Drops the calls from building the shader, so that just those made by the destruction are
    // counted.
    gl.calls.clear();
    // The new manager is constructed before the old one is destroyed, so their addresses must
    // differ. The old pointer may be compared afterwards but not used.
    setShaderManager(std::make_unique<ShaderManagerOGL>(&registry));
    EXPECT_NE(getShaderManager(), installed);
    // The one shader that was built accounts for three GL objects: a vertex shader, a fragment
    // shader and the linked program.
    EXPECT_EQ(std::count_if(gl.calls.begin(), gl.calls.end(),
                            [](const std::string& c) { return c.rfind("delete", 0) == 0; }),
              3);
    // Clears the global while the fixture's registry and recorder still exist, because the
    // installed manager holds a pointer to that registry.
    setShaderManager(nullptr);
    EXPECT_EQ(getShaderManager(), nullptr);
}

}  // namespace
