#pragma once
// The backend of the window: OpenGL 1.x fixed function with client arrays, in the compatibility
// context the GLUT window makes. Construct it once the context is current (it initialises GLEW).
//
// Draws are kept and batched by screen layer (BatchingGraphics.h) and go to GL at `flush` (before
// any GL call made outside this backend: shaders, frame copies, reading pixels, texture changes)
// and at the end of the frame. Between `beginFrame` and `endFrame` a frame that equals the last one
// shown, with no texture changed since, can be dropped instead of drawn again. Outside a frame every
// call goes to GL at once.

#include "kit/BatchingGraphics.h"

#include <string>

class GlGraphics : public BatchingGraphics {
public:
    GlGraphics();

    // Whether GLEW found the context's entry points (shaders, frame copies) at construction.
    bool glewReady() const { return m_glewReady; }

    unsigned createTexture() override;
    void deleteTexture(unsigned texture) override;
    bool isTexture(unsigned texture) const override;
    int uploadTexture(unsigned texture, int width, int height, ofPixelFormat format,
                      const unsigned char* pixels, int pixelWidth, int pixelHeight) override;
    void setTextureFilter(unsigned texture, bool linearMin, bool linearMag) override;
    int maxTextureSize() const override;
    std::string extensions() const override;
    bool readPixels(int x, int y, int width, int height, unsigned char* rgba) const override;

protected:
    void sendCommands(const std::vector<Command>& commands, size_t from, size_t to,
                      const std::vector<Vertex>& vertices) override;

private:
    void send(const Command& command) const;

    bool m_glewReady = false;
};
