#pragma once
// The backend of the window: OpenGL 1.x fixed function with client arrays, in the compatibility
// context the GLUT window makes. Construct it once the context is current (it initialises GLEW).
//
// Draws are kept, not sent one by one: the model-view matrix and the colour live on the CPU, every
// draw becomes triangles or lines in window-ready coordinates, and a draw that follows one of the
// same texture, kind and state is joined to it, so that a screen of cards and text costs a few GL
// calls. What is kept goes to GL at `flush` (before any GL call made outside this backend: shaders,
// frame copies, reading pixels, texture changes) and at the end of the frame. Between `beginFrame`
// and `endFrame` a frame that equals the last one shown, with no texture changed since, can be
// dropped instead of drawn again. Outside a frame every call goes to GL at once.

#include "kit/GraphicsBackend.h"

#include <cstdint>
#include <vector>

class GlGraphics : public GraphicsBackend {
public:
    GlGraphics();

    // Whether GLEW found the context's entry points (shaders, frame copies) at construction.
    bool glewReady() const { return m_glewReady; }

    // Starts keeping the frame's calls.
    void beginFrame();
    // Sends every kept call to GL. Call it before any GL call of your own; the frame is then shown
    // whatever it holds.
    void flush();
    // Ends the frame. With mayDrop and nothing sent since beginFrame, a frame whose calls equal
    // those of the last frame shown, no texture having changed since, is dropped: answers false and
    // the buffers must not be swapped. Otherwise sends the rest and answers true.
    bool endFrame(bool mayDrop);
    // GL draw calls of the last frame sent (0 for a dropped one).
    int lastFrameDrawCalls() const { return m_lastFrameDrawCalls; }
    // Marks the textures, the window's buffer or the GL state changed by GL calls made outside
    // this backend: the frame is not dropped, and the next state call is sent even if it repeats.
    void noteOutsideChange() {
        ++m_changeCount;
        m_blend = -1;
        m_scissorKnown = false;
        m_lineWidth = -1;
    }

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
    // One kept call. Draws index into the vertex arrays; the others carry their values.
    struct Command {
        enum Kind : std::uint8_t { Viewport, Projection, Clear, Blend, Scissor, LineWidth, Triangles, Lines };
        Kind kind;
        std::uint8_t flag = 0;  // Blend: the mode; Scissor: on
        unsigned texture = 0;   // draws
        int first = 0, count = 0;  // draws: vertices
        int a = 0, b = 0, c = 0, d = 0;  // Viewport, Projection, Scissor: GL integers
        float value[4] = {0, 0, 0, 0};   // Clear: colour; LineWidth: width
        bool operator==(const Command& o) const;
    };
    struct Vertex {
        float x, y, z, u, v;
        std::uint8_t r, g, b, a;
        bool operator==(const Vertex& o) const;
    };

    void keep(const Command& command);
    // Adds a draw of `count` vertices pushed at the end of m_vertices since `first`.
    void keepDraw(Command::Kind kind, unsigned texture, int first);
    void pushVertex(const ofPoint& p, float u, float v, const unsigned char* rgba);
    void send(const Command& command) const;
    void sendKept();
    void keepFrame();

    bool m_glewReady = false;
    int m_viewportWidth = 0, m_viewportHeight = 0;
    std::vector<ofMatrix4> m_stack{ofMatrix4{}};
    unsigned char m_color[4] = {255, 255, 255, 255};
    // state of what is kept, so repeats add nothing
    int m_blend = -1;
    bool m_scissorOn = false;
    int m_scissor[4] = {0, 0, 0, 0};
    bool m_scissorKnown = false;
    float m_lineWidth = 1;

    bool m_inFrame = false;
    std::vector<Command> m_commands;
    std::vector<Vertex> m_vertices;
    size_t m_sentCommands = 0;  // m_commands before this index went to GL already
    // the last frame shown, for comparison
    std::vector<Command> m_shownCommands;
    std::vector<Vertex> m_shownVertices;
    bool m_shownValid = false;
    unsigned long m_changeCount = 0;  // texture and outside changes so far
    unsigned long m_shownChangeCount = 0;
    int m_drawCalls = 0;
    int m_lastFrameDrawCalls = 0;
};
