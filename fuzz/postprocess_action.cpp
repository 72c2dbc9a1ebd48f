// A post-processing action ("EfxPostProcess") from hostile text, with shaders that need no GL:
// its attributes, shader path, class and "consts" are read, it runs its course with frames of
// several lengths, is reset, runs again and is destroyed; the post-processor's queue is then empty.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessApplication.h"
#include "anim/PostProcessAction.h"
#include "core/Factory.h"
#include "kit/ofLog.h"
#include "render/PostProcess.h"
#include "render/Shader.h"
#include "render/ShaderManager.h"
#include "support/MemoryDevice.h"

namespace {

// Plays a post-process action twice against stub shaders that accept everything, and aborts if it
// leaves a task queued. The shader manager and the post-processor are installed as globals for
// each input and removed again at the end. The action lives in an inner block, so its destructor
// has run before the queue is looked at.
class StubShader : public Shader {
public:
    void setUniform(const std::string&, float) override {}
    bool compile() override { return true; }
    void bind() override {}
    void unbind() override {}
    bool loadSource(const std::string&) override { return true; }
    void setConstList(const std::vector<std::pair<std::string, float>>&) override {}
};

class StubShaderManager : public ShaderManager {
public:
    explicit StubShaderManager(Factory* registry) : ShaderManager(registry) {}
    std::unique_ptr<Shader> createDefaultShader() override { return std::make_unique<StubShader>(); }
    std::string getFileSuffix() override { return ".glsl"; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once and never deleted: each input's shader manager is given this same pointer.
    static Factory* shaders = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        auto* f = new Factory;
        f->registerClass("Other", factoryCreate<StubShader>);
        return f;
    }();
    TiXmlDocument document;
    // The string copy supplies the terminating zero that Parse needs, as the raw input has none;
    // text after a zero byte in the input is not parsed.
    document.Parse(std::string(reinterpret_cast<const char*>(data), size).c_str());
    const TiXmlElement* root = document.RootElement();
    if (!root) return 0;
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice(&device);
    zs::test::HeadlessApplication app;
    setShaderManager(std::make_unique<StubShaderManager>(shaders));
    auto owned = std::make_unique<PostProcess>();
    owned->setDisabled(false);
    // Ownership moves away on the next line; this pointer is good only until the post-processor is
    // replaced by null below.
    PostProcess* post = owned.get();
    setPostProcess(std::move(owned));
    {
        PostProcessAction action;
        action.load(root);
        // Every fifth step is long: 8 of 1000.0 and 32 of 16.0, 8512 in all.
        for (int i = 0; i < 40; ++i) action.update(i % 5 == 0 ? 1000.0 : 16.0);
        action.reset();
        for (int i = 0; i < 10; ++i) action.update(250.0);
    }
    // Must be read before the post-processor is removed, which ends the use of the pointer.
    const bool empty = post->getTasks().empty();
    setPostProcess(nullptr);
    setShaderManager(nullptr);
    if (!empty) std::abort();
    return 0;
}
