#pragma once
// What the particle simulation needs of a renderer: pictures by name, a colour, plain squares and
// textured quads (plain or turned), and the start and flush of a system's drawing. Positions and
// sizes are integers in design units, angles radians, colours 0 to 1. Main thread only.

#include <string>

struct ParticleRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class ParticleSystemAPI {
public:
    // A picture of the renderer; getWidth and getHeight are in design units.
    class Image {
    public:
        virtual ~Image() = default;
        virtual int getWidth() = 0;
        virtual int getHeight() = 0;
        // A new array of width x height x bits / 8 bytes the caller frees (delete[]), or null.
        virtual unsigned char* copyPixels() = 0;
        virtual int getBitsPerPixel() = 0;
    };

    virtual ~ParticleSystemAPI() = default;

    // A new picture object owned by the caller, also when the picture did not load.
    virtual Image* loadImage(const std::string& name, bool keepPixels) = 0;
    virtual bool isImageLoaded(Image* picture) { return picture != nullptr; }
    // 1 additive, anything else alpha blending.
    virtual void setBlendMode(int mode) = 0;
    virtual void setColor(float r, float g, float b, float a) = 0;
    // Top-left corner.
    virtual void drawRect(int x, int y, int w, int h) = 0;
    // Centred on (x, y).
    virtual void drawImage(Image* picture, int x, int y, int w, int h, const ParticleRect& source) = 0;
    virtual void drawImage(Image* picture, int x, int y, int w, int h) = 0;
    // Scaled and turned about (x, y); positive angles turn counter-clockwise on screen.
    virtual void drawImageRotated(Image* picture, int x, int y, float angle, float scale, const ParticleRect& source) = 0;
    virtual void drawImageRotated(Image* picture, int x, int y, float angle, float scale) = 0;
    virtual void beginParticles() = 0;
    virtual void flushParticles() = 0;
};
