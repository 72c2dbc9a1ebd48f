#pragma once
// A backend without GL for tests: every call is kept as a GraphicsCall, with the colour, blend
// mode, model-view matrix and clip in force, so a test asserts on what was drawn. Textures get
// increasing fake ids; a test can "lose" them all as a context loss would.

#include "kit/GraphicsBackend.h"

#include <map>
#include <vector>

struct GraphicsCall {
    enum Kind {
        Viewport,
        SetupScreen,
        Clear,
        Polygon,
        Lines,
        Arrays,
        Texture,
        Upload,
    };
    Kind kind = Clear;
    ofColor color;             // colour in force (Clear: the clear colour)
    ofBlendMode blend = OF_BLENDMODE_DISABLED;
    ofMatrix4 matrix;          // model-view in force
    bool clipped = false;
    ofRectangle clip;          // window pixels, top-left origin
    bool filled = false;       // Polygon
    std::vector<ofPoint> points;  // Polygon, Lines, Arrays (positions), Texture (dst corners, transformed)
    ofRectangle rect;          // Texture: dst as given; Viewport, SetupScreen, Upload: 0, 0, w, h
    float tex[4] = {0, 0, 0, 0};  // Texture: normalised source
    std::vector<float> texCoords; // Arrays
    unsigned texture = 0;
    ofPrimitiveMode mode = OF_PRIMITIVE_TRIANGLES;
};

class RecordingGraphics : public GraphicsBackend {
public:
    explicit RecordingGraphics(int width = 1024, int height = 768, std::string extensions = "");

    const std::vector<GraphicsCall>& calls() const { return m_calls; }
    std::vector<GraphicsCall> callsOf(GraphicsCall::Kind kind) const;
    void clearCalls() { m_calls.clear(); }
    // Every texture stops being valid, as after a lost context.
    void loseTextures() { m_textures.clear(); }
    int liveTextures() const { return static_cast<int>(m_textures.size()); }
    // Size a texture was last allocated with; {0, 0} for none.
    ofPoint textureSize(unsigned texture) const;
    bool textureLinear(unsigned texture) const;
    // The next upload answers this error (2 or 3) once.
    void failNextUpload(int error) { m_failNext = error; }
    void setMaxTextureSize(int size) { m_maxTexture = size; }
    const ofMatrix4& matrix() const { return m_stack.back(); }
    int matrixDepth() const { return static_cast<int>(m_stack.size()); }

    void viewport(int x, int y, int width, int height) override;
    void setupScreen(int width, int height) override;
    void clear(const ofColor& color) override;
    int screenWidth() const override { return m_width; }
    int screenHeight() const override { return m_height; }
    void pushMatrix() override;
    void popMatrix() override;
    void multMatrix(const ofMatrix4& m) override;
    void loadIdentity() override;
    void setColor(const ofColor& color) override { m_color = color; }
    void setBlendMode(ofBlendMode mode) override { m_blend = mode; }
    void setLineWidth(float width) override { m_lineWidth = width; }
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
    int maxTextureSize() const override { return m_maxTexture; }
    std::string extensions() const override { return m_extensions; }
    bool readPixels(int, int, int, int, unsigned char*) const override { return false; }

private:
    GraphicsCall make(GraphicsCall::Kind kind) const;

    struct TextureState {
        int width = 0, height = 0;
        bool linear = true;
    };
    int m_width, m_height;
    std::string m_extensions;
    std::vector<GraphicsCall> m_calls;
    std::vector<ofMatrix4> m_stack{ofMatrix4{}};
    ofColor m_color;
    ofBlendMode m_blend = OF_BLENDMODE_DISABLED;
    float m_lineWidth = 1;
    bool m_clipped = false;
    ofRectangle m_clip;
    std::map<unsigned, TextureState> m_textures;
    unsigned m_nextTexture = 1;
    int m_failNext = 0;
    int m_maxTexture = 4096;
};
