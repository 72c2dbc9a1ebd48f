#pragma once
// The backend of the window: OpenGL 1.x fixed function with client arrays, in the compatibility
// context the GLUT window makes. Construct it once the context is current (it initialises GLEW).

#include "kit/GraphicsBackend.h"

class GlGraphics : public GraphicsBackend {
public:
    GlGraphics();

    // Whether GLEW found the context's entry points (shaders, frame copies) at construction.
    bool glewReady() const { return m_glewReady; }

    void viewport(int x, int y, int width, int height) override;
    void setupScreen(int width, int height) override;
    void clear(const ofColor& color) override;
    int screenWidth() const override { return m_viewportWidth; }
    int screenHeight() const override { return m_viewportHeight; }
    void pushMatrix() override;
    void popMatrix() override;
    void multMatrix(const ofMatrix4& m) override;
    void loadIdentity() override;
    void setColor(const ofColor& color) override;
    void setBlendMode(ofBlendMode mode) override;
    void setLineWidth(float width) override;
    void setScissor(bool on, const ofRectangle& rect) override;
    void drawPolygon(const ofPoint* points, int count, bool filled) override;
    void drawLines(const ofPoint* points, int count) override;
    void drawArrays(ofPrimitiveMode mode, const ofVertexArrays& arrays, unsigned texture) override;
    void drawTexture(unsigned texture, const ofRectangle& dst, float z, const float tex[4]) override;
    unsigned createTexture() override;
    void deleteTexture(unsigned texture) override;
    bool isTexture(unsigned texture) const override;
    int uploadTexture(unsigned texture, int width, int height, ofPixelFormat format,
                      const unsigned char* pixels, int pixelWidth, int pixelHeight) override;
    void setTextureFilter(unsigned texture, bool linearMin, bool linearMag) override;
    int maxTextureSize() const override;
    std::string extensions() const override;
    bool readPixels(int x, int y, int width, int height, unsigned char* rgba) const override;

private:
    bool m_glewReady = false;
    int m_viewportWidth = 0, m_viewportHeight = 0;
};
