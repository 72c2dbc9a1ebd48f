#pragma once
// The particle renderer over the kit: pictures are images of the installed image manager (under
// "particles/" of the chosen resolution folder), textured quads are collected per picture and
// drawn with one vertex-array call per 500 quads, plain squares at once. Coordinates arrive in
// design units and are drawn times the screen scaler's scale factor. One renderer is shared by
// every particle widget (acquire / release). Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "render/ParticleSystemAPI.h"

class ImageManager;
class ScalingImage;

class ParticleOFAPI {
public:
    // A picture held by the image manager; released to it when destroyed.
    class OFImage : public ParticleSystemAPI::Image {
    public:
        // The manager and picture may be null (nothing loaded).
        OFImage(std::string name, ImageManager* manager, ScalingImage* picture)
            : m_name(std::move(name)), m_manager(manager), m_picture(picture) {}
        ~OFImage() override;
        OFImage(const OFImage&) = delete;
        OFImage& operator=(const OFImage&) = delete;
        // Design units, truncated; 1 without a picture.
        int getWidth() override;
        int getHeight() override;
        unsigned char* copyPixels() override;
        int getBitsPerPixel() override;
        ScalingImage* picture() const { return m_picture; }
        const std::string& name() const { return m_name; }

    private:
        std::string m_name;        // the image manager's key
        ImageManager* m_manager;   // not owned
        ScalingImage* m_picture;   // held through the manager
    };

protected:
    ParticleOFAPI() = default;
    ~ParticleOFAPI() = default;
    // "data/particles/x" and "x" both become "particles/x".
    static std::string pictureName(const std::string& name);
};

class ParticleBatchedAPI : public ParticleOFAPI, public ParticleSystemAPI {
public:
    static constexpr int kQuadsPerDraw = 500;

    ParticleBatchedAPI() = default;
    ~ParticleBatchedAPI() override = default;

    // The shared renderer: made for the first holder, destroyed when the last one releases it.
    static ParticleBatchedAPI* acquire();
    static void release();
    static int holders();

    Image* loadImage(const std::string& name, bool keepPixels) override;
    bool isImageLoaded(Image* picture) override;
    // Flushes first, so that every draw call has one blend mode.
    void setBlendMode(int mode) override;
    void setColor(float r, float g, float b, float a) override;
    void drawRect(int x, int y, int w, int h) override;
    void drawImage(Image* picture, int x, int y, int w, int h, const ParticleRect& source) override;
    void drawImage(Image* picture, int x, int y, int w, int h) override;
    void drawImageRotated(Image* picture, int x, int y, float angle, float scale, const ParticleRect& source) override;
    void drawImageRotated(Image* picture, int x, int y, float angle, float scale) override;
    void beginParticles() override;
    // Draws every collected quad, 500 a call, then forgets them.
    void flushParticles() override;

    std::uint32_t packedColour() const { return m_colour; }
    std::size_t pendingQuads() const;

private:
    struct Quad {
        float x[4], y[4];    // screen units: top-left, top-right, bottom-right, bottom-left
        float u[4], v[4];
        std::uint32_t colour;  // red in the lowest byte
    };
    struct Batch {
        OFImage* picture;
        std::vector<Quad> quads;
    };
    // source null: the whole picture.
    void addQuad(Image* picture, int x, int y, float w, float h, float angle, const ParticleRect* source);

    std::uint32_t m_colour = 0xffffffffu;
    std::vector<Batch> m_batches;  // in the order the pictures were first drawn
};
