// Input: an emitter file. It is read, copied and run for a few frames with its counts held small.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/ofLog.h"
#include "platform/host/CrtRand.h"
#include "render/ParticleSystem.h"

namespace {

// Runs an emitter file through parser, clone, update and draw against a renderer whose drawing
// calls do nothing. Its images are 8 by 2 pixels of 4 bytes, with every third byte zero, so pixel
// readers meet both zero and non-zero values. The parsed system serves only as the source of the
// clone, and the clone is what gets run.
class Picture : public ParticleSystemAPI::Image {
public:
    int getWidth() override { return 8; }
    int getHeight() override { return 2; }
    unsigned char* copyPixels() override {
        auto* p = new unsigned char[8 * 2 * 4];
        for (int i = 0; i < 64; ++i) p[i] = static_cast<unsigned char>(i % 3 == 0 ? 0 : i);
        return p;
    }
    int getBitsPerPixel() override { return 32; }
};

class Renderer : public ParticleSystemAPI {
public:
    // An empty name gives no image, so the null case is exercised too; otherwise the caller gets a
    // new object to which no pointer is kept here.
    Image* loadImage(const std::string& name, bool) override { return name.empty() ? nullptr : new Picture; }
    void setBlendMode(int) override {}
    void setColor(float, float, float, float) override {}
    void drawRect(int, int, int, int) override {}
    void drawImage(Image*, int, int, int, int, const ParticleRect&) override {}
    void drawImage(Image*, int, int, int, int) override {}
    void drawImageRotated(Image*, int, int, float, float, const ParticleRect&) override {}
    void drawImageRotated(Image*, int, int, float, float) override {}
    void beginParticles() override {}
    void flushParticles() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        return true;
    }();
    (void)silenced;
    // Declared before both systems, so it is destroyed after them.
    Renderer renderer;
    std::unique_ptr<ParticleSystem> parsed =
        parseParticleSystem(std::string(reinterpret_cast<const char*>(data), size), &renderer);
    if (!parsed) return 0;
    std::unique_ptr<ParticleSystem> copy(cloneParticleSystem(*parsed, &renderer));
    for (auto& e : copy->emitters) {
        // Only the upper end is held: 1000 becomes 64, but -5 stays -5. Parsing and cloning have
        // already seen the full counts.
        e->maxParticles = std::min(e->maxParticles, 64);
        e->numGenerateParticle = std::min(e->numGenerateParticle, 16);
    }
    // Reseeded for each input, so a result does not depend on inputs run earlier.
    host::crtSrand(1);
    for (int frame = 0; frame < 8; ++frame) {
        updateParticleSystem(copy.get(), 1.6f);
        drawParticleSystem(copy.get(), &renderer);
    }
    stopParticleSystem(copy.get());
    isParticleSystemFinished(copy.get());
    return 0;
}
