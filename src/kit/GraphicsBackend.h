#pragma once
// The one drawing device of the process. Every drawing call of the kit (ofGraphics, ofTexture,
// ofImage) and of the render layer goes through the current backend: the GL one once the window's
// context exists, a recording one in tests, a null one before either (draws nothing, hands out no
// textures). Main thread only: in debug builds every call checks the thread (ofAssertMainThread).

#include "kit/ofTypes.h"

#include <string>

enum ofBlendMode { OF_BLENDMODE_DISABLED, OF_BLENDMODE_ALPHA, OF_BLENDMODE_ADD };

// How a vertex list is joined, as the GL primitives of the same names.
enum ofPrimitiveMode {
    OF_PRIMITIVE_TRIANGLES,
    OF_PRIMITIVE_TRIANGLE_STRIP,
    OF_PRIMITIVE_TRIANGLE_FAN,
    OF_PRIMITIVE_LINES,
    OF_PRIMITIVE_LINE_STRIP,
    OF_PRIMITIVE_LINE_LOOP,
    OF_PRIMITIVE_QUADS,
};

// Pixel layouts a texture is uploaded from: 1, 3 or 4 bytes a pixel, rows top to bottom.
enum ofPixelFormat { OF_PIXELS_GRAY = 1, OF_PIXELS_RGB = 3, OF_PIXELS_RGBA = 4 };

// Client arrays of one draw call; only position is required. Positions have `dimensions`
// floats each (2 or 3), texture coordinates 2, colours 4 bytes (r, g, b, a).
struct ofVertexArrays {
    const float* positions = nullptr;
    int dimensions = 2;
    const float* texCoords = nullptr;
    const unsigned char* colors = nullptr;
    int count = 0;
};

// Column-major 4×4, as GL keeps it.
struct ofMatrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ofMatrix4 operator*(const ofMatrix4& o) const;
    ofPoint transform(const ofPoint& p) const;
    static ofMatrix4 translation(float x, float y, float z);
    static ofMatrix4 scaling(float x, float y, float z);
    static ofMatrix4 rotation(float degrees, float x, float y, float z);
    bool operator==(const ofMatrix4& o) const;
};

class GraphicsBackend {
public:
    virtual ~GraphicsBackend() = default;

    // Frame and projection, in window pixels.
    virtual void viewport(int x, int y, int width, int height) = 0;
    // Top-left origin, y down, one unit a pixel; the model-view becomes the identity.
    virtual void setupScreen(int width, int height) = 0;
    virtual void clear(const ofColor& color) = 0;
    // Size the kit answers for ofGetWidth/ofGetHeight when no window is set.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;

    // Model-view matrix.
    virtual void pushMatrix() = 0;
    virtual void popMatrix() = 0;
    virtual void multMatrix(const ofMatrix4& m) = 0;
    virtual void loadIdentity() = 0;

    // State.
    virtual void setColor(const ofColor& color) = 0;
    virtual void setBlendMode(ofBlendMode mode) = 0;
    virtual void setLineWidth(float width) = 0;
    // A rectangle in window pixels, top-left origin; off when `on` is false.
    virtual void setScissor(bool on, const ofRectangle& rect) = 0;

    // Drawing with the current colour: a filled or outlined polygon, or raw arrays.
    virtual void drawPolygon(const ofPoint* points, int count, bool filled) = 0;
    virtual void drawLines(const ofPoint* points, int count) = 0;
    // texture 0 draws untextured.
    virtual void drawArrays(ofPrimitiveMode mode, const ofVertexArrays& arrays, unsigned texture) = 0;
    // A textured quad: dst in current coordinates, tex in normalised texture coordinates
    // (x0, y0, x1, y1).
    virtual void drawTexture(unsigned texture, const ofRectangle& dst, float z, const float tex[4]) = 0;

    // Textures. 0 is never a texture.
    virtual unsigned createTexture() = 0;
    virtual void deleteTexture(unsigned texture) = 0;
    virtual bool isTexture(unsigned texture) const = 0;
    // Allocates width×height (already padded by the caller) and uploads pixels (may be null) of
    // pixelWidth×pixelHeight into its top-left corner. Answers the error: 0 none, 2 out of
    // memory, 3 invalid operation (the kit image's result codes).
    virtual int uploadTexture(unsigned texture, int width, int height, ofPixelFormat format,
                              const unsigned char* pixels, int pixelWidth, int pixelHeight) = 0;
    virtual void setTextureFilter(unsigned texture, bool linearMin, bool linearMag) = 0;
    virtual int maxTextureSize() const = 0;
    // The GL extension string; "" without a context.
    virtual std::string extensions() const = 0;

    // Reads the window's colour buffer, rows top to bottom, 4 bytes a pixel; false without one.
    virtual bool readPixels(int x, int y, int width, int height, unsigned char* rgba) const = 0;

    // The current backend; a null backend when none is installed. Never null.
    static GraphicsBackend& current();
    // Makes backend current until uninstalled (not owned). Uninstalling one that is not the
    // latest leaves the others as they are, so no backend that is gone comes back.
    static void install(GraphicsBackend* backend);
    static void uninstall(GraphicsBackend* backend);
};

// Installs a backend for a scope: a test's recording backend, the window's GL backend.
class ScopedGraphics {
public:
    explicit ScopedGraphics(GraphicsBackend* backend) : m_backend(backend) { GraphicsBackend::install(backend); }
    ~ScopedGraphics() { GraphicsBackend::uninstall(m_backend); }
    ScopedGraphics(const ScopedGraphics&) = delete;
    ScopedGraphics& operator=(const ScopedGraphics&) = delete;

private:
    GraphicsBackend* m_backend;  // not owned
};

// Debug builds abort when called off the thread that first drew (the main thread); release
// builds do nothing. A test that drives the kit from another thread calls ofResetMainThread.
void ofAssertMainThread();
void ofResetMainThread();
