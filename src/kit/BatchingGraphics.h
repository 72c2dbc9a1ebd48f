#pragma once
// The drawing half of the window's backend, without GL: the model-view matrix and the colour live
// on the CPU, every draw becomes triangles or lines in window-ready coordinates with a colour per
// vertex, and draws are kept as a list of commands that a subclass sends (GlGraphics to GL; tests
// count them). Main thread only.
//
// Draws are batched by screen layer: a triangle draw joins the earliest kept draw of the same
// texture that nothing kept after it covers (no draw in between touches its window area, no state
// change in between), so that a screen of cards, each a shadow, a frame, a picture, a caption and an
// overflow, costs one call a layer instead of five a card. Only draws that do not overlap change
// their order, and blending over disjoint pixels does not depend on order, so the pixels stay those
// of the calls in their own order. Lines and state changes are never moved across.
//
// Between `beginFrame` and `endFrame` a frame that equals the last one shown, with no texture
// changed since, can be dropped instead of drawn again. Outside a frame every call is sent at once.
//
// Over a target that still holds the last frame shown, a frame of the same calls whose vertices
// changed in places is patched instead: the window areas where the two frames' draws differ are
// cleared and drawn again, scissored, with only the draws that reach them, so that every pixel is
// the one a whole redraw would give.

#include "kit/GraphicsBackend.h"

#include <cstdint>
#include <vector>

class BatchingGraphics : public GraphicsBackend {
public:
    // One kept call. Draws name a run of the vertex array once sent; the others carry their values.
    struct Command {
        enum Kind : std::uint8_t { Viewport, Projection, Clear, Blend, Scissor, LineWidth, Triangles, Lines };
        Kind kind;
        std::uint8_t flag = 0;  // Blend: the mode; Scissor: on
        unsigned texture = 0;   // draws
        int first = 0, count = 0;  // draws: vertices of the sent array
        int a = 0, b = 0, c = 0, d = 0;  // Viewport, Projection, Scissor: GL integers
        float value[4] = {0, 0, 0, 0};   // Clear: colour; LineWidth: width
        bool operator==(const Command& o) const;
    };
    struct Vertex {
        float x, y, z, u, v;
        std::uint8_t r, g, b, a;
        bool operator==(const Vertex& o) const;
    };

    // Starts keeping the frame's calls.
    void beginFrame();
    // Sends every kept call. Call it before any drawing call of your own; the frame is then shown
    // whatever it holds.
    void flush();
    // Ends the frame. With mayDrop and nothing sent since beginFrame, a frame whose calls equal
    // those of the last frame shown, no texture having changed since, is dropped: answers false and
    // the buffers must not be swapped. Otherwise sends the rest and answers true.
    bool endFrame(bool mayDrop);
    // As above; with mayPatch, the target still holding the last frame shown, a frame that differs
    // from it only in some draws' vertices redraws only the areas they change (see `lastFramePatched`).
    bool endFrame(bool mayDrop, bool mayPatch);
    // Whether the last frame sent was a patch, and the areas it redrew (GL pixels, rows from the
    // bottom; empty for a frame shown again unchanged).
    struct Area {
        int x, y, width, height;
    };
    bool lastFramePatched() const { return m_lastPatched; }
    const std::vector<Area>& lastPatchAreas() const { return m_patchAreas; }
    // The next frame is drawn whole (the kept target was lost or resized).
    void forgetShownFrame() { m_shownValid = false; }
    // Draw calls (triangles and lines) of the last frame sent (0 for a dropped one).
    int lastFrameDrawCalls() const { return m_lastFrameDrawCalls; }
    // Marks the textures, the window's buffer or the device state changed by calls made outside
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

protected:
    // Sends commands [from, to) of `commands`, whose draws index into `vertices`. Main thread.
    virtual void sendCommands(const std::vector<Command>& commands, size_t from, size_t to,
                              const std::vector<Vertex>& vertices) = 0;
    // Sends what is kept before a texture changes, and keeps this frame from being dropped.
    void textureChanging() {
        sendKept();
        ++m_changeCount;
    }
    void sendKept();
    const unsigned char* currentColor() const { return m_color; }
    bool inFrame() const { return m_inFrame; }
    // Sends the last frame shown again, whole (a check of a patch against the whole frame).
    void resendShownFrame() {
        if (m_shownValid) sendCommands(m_shownCommands, 0, m_shownCommands.size(), m_shownVertices);
    }

private:
    // The vertices of one draw, in the order the draws were made; a command's draws are gathered
    // into one run of the sent array when it is sent.
    struct Piece {
        int command;  // index into m_commands
        int first, count;  // into m_staged
    };

    void keep(const Command& command);
    // Adds a draw of the vertices pushed at the end of m_staged since `first`.
    void keepDraw(Command::Kind kind, unsigned texture, int first);
    void pushVertex(const ofPoint& p, float u, float v, const unsigned char* rgba);
    // Moves the pieces of the commands not sent yet into m_vertices, in command order.
    void gather();
    // A window area a draw covers, and the command it went into.
    struct Bounds {
        float x0, y0, x1, y1;
        int command;
    };
    // The area of the vertices of m_staged [first, first + count), a pixel wider on each side.
    void boundsOf(int first, int count, Bounds& out) const;
    // Tiles for a projection of width x height, every one empty.
    void ensureGrid(int width, int height);
    // Empties the tiles drawn into.
    void forgetGrid();
    // The areas where this frame's draws differ from the last one's, into m_patchAreas; false when
    // the frame must be drawn whole instead (other calls, another shape, too much changed).
    bool findDamage();
    // Sends, for each area of m_patchAreas, the frame's calls scissored to it and its draws that
    // reach it.
    void sendPatch();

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
    std::vector<Vertex> m_vertices;  // the sent array: the runs of commands before m_sentCommands
    std::vector<Vertex> m_staged;    // vertices of the draws not sent yet
    std::vector<Piece> m_pieces;     // of the commands not sent yet
    size_t m_sentCommands = 0;       // m_commands before this index went out already
    // Layer batching: commands before m_barrier are never joined (a state change or a line lies
    // between); each tile of the projection lists the areas drawn over it since the frame began.
    int m_barrier = 0;
    int m_gridWidth = 0, m_gridHeight = 0;
    float m_tileScale = 1;  // tiles a projection unit
    std::vector<std::vector<Bounds>> m_tiles;
    std::vector<int> m_usedTiles;  // tiles with areas, to empty them
    std::vector<int> m_triangleCommands;  // indices of the unsent triangle commands, ascending
    // the last frame shown, for comparison
    std::vector<Command> m_shownCommands;
    std::vector<Vertex> m_shownVertices;
    bool m_shownValid = false;
    unsigned long m_changeCount = 0;  // texture and outside changes so far
    unsigned long m_shownChangeCount = 0;
    int m_drawCalls = 0;
    int m_lastFrameDrawCalls = 0;
    // patching
    bool m_lastPatched = false;
    std::vector<Area> m_patchAreas;
    std::vector<Area> m_drawAreas;  // each command's pixel area in this frame (draws only)
    std::vector<Command> m_patchCommands;
    std::vector<unsigned char> m_patchTiles;  // tiles of the window that changed
    int m_patchesSinceWhole = 0;
};
