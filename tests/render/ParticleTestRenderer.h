/*
 * Stands in for the real drawing side, so particle tests need no window. A test fills in pictures
 * by name, runs the code, then reads back the loads, draws and calls in the order they came. The
 * current blend mode is the state that ties these together: each draw is stored with the mode last
 * set.
 */
#pragma once
// A particle renderer that records what the simulation asks of it, with pictures of chosen sizes.

#include <map>
#include <string>
#include <vector>

#include "render/ParticleSystemAPI.h"

namespace zs::test {

class FakeParticleImage : public ParticleSystemAPI::Image {
public:
    FakeParticleImage(int w, int h, std::vector<unsigned char> pixels = {}) : m_w(w), m_h(h), m_pixels(std::move(pixels)) {}
    int getWidth() override { return m_w; }
    int getHeight() override { return m_h; }
    // Gives a new array that the caller must release with delete[], or null for a picture made
    // with a size only.
    unsigned char* copyPixels() override {
        if (m_pixels.empty()) return nullptr;
        auto* copy = new unsigned char[m_pixels.size()];
        std::copy(m_pixels.begin(), m_pixels.end(), copy);
        return copy;
    }
    // Four bytes a pixel, so pixels given to a picture should number w * h * 4.
    int getBitsPerPixel() override { return 32; }

private:
    int m_w, m_h;
    std::vector<unsigned char> m_pixels;
};

// Not every field has a meaning for each kind: rotated draws leave w and h at 0 and carry their
// size in scale, the others leave angle and scale at 0. Draws made without a source keep an empty
// one.
struct ParticleDraw {
    enum Kind { Rect, Image, Rotated } kind;
    int blend;
    int x, y, w, h;
    ParticleRect source;
    float angle, scale;
};

class RecordingParticleRenderer : public ParticleSystemAPI {
public:
    struct Picture {
        int w, h;
        std::vector<unsigned char> pixels;
    };
    std::map<std::string, Picture> pictures;  // by name; others get no picture object
    std::vector<std::string> loads;
    std::vector<ParticleDraw> draws;
    std::vector<std::string> calls;  // "begin", "flush", "blend N"
    // Clearing draws or calls does not reset this.
    int blend = 0;

    // The name is recorded before the lookup, so failed loads count too. Each success is a new
    // image that belongs to the caller.
    Image* loadImage(const std::string& name, bool) override {
        loads.push_back(name);
        auto it = pictures.find(name);
        return it == pictures.end() ? nullptr : new FakeParticleImage(it->second.w, it->second.h, it->second.pixels);
    }
    void setBlendMode(int mode) override {
        blend = mode;
        calls.push_back("blend " + std::to_string(mode));
    }
    // Colours are not recorded, so no test can check them through this class.
    void setColor(float, float, float, float) override {}
    void drawRect(int x, int y, int w, int h) override { draws.push_back({ParticleDraw::Rect, blend, x, y, w, h, {}, 0, 0}); }
    void drawImage(Image*, int x, int y, int w, int h, const ParticleRect& s) override {
        draws.push_back({ParticleDraw::Image, blend, x, y, w, h, s, 0, 0});
    }
    void drawImage(Image*, int x, int y, int w, int h) override { draws.push_back({ParticleDraw::Image, blend, x, y, w, h, {}, 0, 0}); }
    void drawImageRotated(Image*, int x, int y, float a, float s, const ParticleRect& r) override {
        draws.push_back({ParticleDraw::Rotated, blend, x, y, 0, 0, r, a, s});
    }
    void drawImageRotated(Image*, int x, int y, float a, float s) override {
        draws.push_back({ParticleDraw::Rotated, blend, x, y, 0, 0, {}, a, s});
    }
    void beginParticles() override { calls.push_back("begin"); }
    void flushParticles() override { calls.push_back("flush"); }
};

}  // namespace zs::test
