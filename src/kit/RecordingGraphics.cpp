/*
 * Implements the drawing device as a log. Drawing, viewport, screen set-up, clear and successful
 * upload calls append an entry, while the matrix, colour, blend and scissor setters only change
 * members. make() copies those members into each new entry, so an entry keeps the state of its own
 * moment whatever is set later. Textures are map entries holding a size and a filter flag, without
 * pixels.
 */
#include "kit/RecordingGraphics.h"

#include <utility>

RecordingGraphics::RecordingGraphics(int width, int height, std::string extensions)
    : m_width(width), m_height(height), m_extensions(std::move(extensions)) {}

// Returns copies in call order, so the result stays valid after clearCalls.
std::vector<GraphicsCall> RecordingGraphics::callsOf(GraphicsCall::Kind kind) const {
    std::vector<GraphicsCall> out;
    for (const GraphicsCall& c : m_calls) {
        if (c.kind == kind) out.push_back(c);
    }
    return out;
}

// A texture that was created but not yet uploaded also answers {0, 0}.
ofPoint RecordingGraphics::textureSize(unsigned texture) const {
    auto it = m_textures.find(texture);
    if (it == m_textures.end()) return {};
    return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
}

bool RecordingGraphics::textureLinear(unsigned texture) const {
    auto it = m_textures.find(texture);
    return it != m_textures.end() && it->second.linear;
}

GraphicsCall RecordingGraphics::make(GraphicsCall::Kind kind) const {
    GraphicsCall c;
    c.kind = kind;
    c.color = m_color;
    c.blend = m_blend;
    // back() always exists: the stack starts with one identity and popMatrix keeps the last entry.
    c.matrix = m_stack.back();
    c.clipped = m_clipped;
    c.clip = m_clip;
    return c;
}

void RecordingGraphics::viewport(int x, int y, int width, int height) {
    GraphicsCall c = make(GraphicsCall::Viewport);
    c.rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
    m_calls.push_back(c);
}

void RecordingGraphics::setupScreen(int width, int height) {
    // Reset before make(), so the entry itself records the identity. Only the top matrix changes;
    // those saved by pushMatrix stay.
    m_stack.back() = ofMatrix4{};
    GraphicsCall c = make(GraphicsCall::SetupScreen);
    c.rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    m_calls.push_back(c);
}

void RecordingGraphics::clear(const ofColor& color) {
    GraphicsCall c = make(GraphicsCall::Clear);
    // Replaces the drawing colour make() filled in; m_color is left alone for later calls.
    c.color = color;
    m_calls.push_back(c);
}

void RecordingGraphics::pushMatrix() { m_stack.push_back(m_stack.back()); }

void RecordingGraphics::popMatrix() {
    // GL leaves the last matrix in place on an unmatched pop; so does this
    if (m_stack.size() > 1) m_stack.pop_back();
}

// The new matrix goes on the right, so it acts on points before the earlier ones: translating by
// 10, then scaling by 2, maps x = 3 to 16.
void RecordingGraphics::multMatrix(const ofMatrix4& m) { m_stack.back() = m_stack.back() * m; }

void RecordingGraphics::loadIdentity() { m_stack.back() = ofMatrix4{}; }

void RecordingGraphics::setScissor(bool on, const ofRectangle& rect) {
    m_clipped = on;
    // Switching off drops the given rectangle, so later entries don't carry a stale clip.
    m_clip = on ? rect : ofRectangle{};
}

void RecordingGraphics::drawPolygon(const ofPoint* points, int count, bool filled) {
    GraphicsCall c = make(GraphicsCall::Polygon);
    c.filled = filled;
    // Copies the points, as the caller's array may be gone when a test looks. They stay
    // untransformed; the entry's matrix is kept beside them.
    c.points.assign(points, points + count);
    m_calls.push_back(c);
}

void RecordingGraphics::drawLines(const ofPoint* points, int count) {
    GraphicsCall c = make(GraphicsCall::Lines);
    c.points.assign(points, points + count);
    m_calls.push_back(c);
}

void RecordingGraphics::drawArrays(ofPrimitiveMode mode, const ofVertexArrays& arrays, unsigned texture) {
    GraphicsCall c = make(GraphicsCall::Arrays);
    c.mode = mode;
    c.texture = texture;
    for (int i = 0; i < arrays.count; ++i) {
        // Vertices are tightly packed: with 3 dimensions, vertex 2 starts at float 6. With 2
        // dimensions z is recorded as 0.
        const float* p = arrays.positions + i * arrays.dimensions;
        c.points.emplace_back(p[0], p[1], arrays.dimensions > 2 ? p[2] : 0.0f);
        if (arrays.texCoords) {
            c.texCoords.push_back(arrays.texCoords[i * 2]);
            c.texCoords.push_back(arrays.texCoords[i * 2 + 1]);
        }
    }
    m_calls.push_back(c);
}

void RecordingGraphics::drawTexture(unsigned texture, const ofRectangle& dst, float z, const float tex[4]) {
    GraphicsCall c = make(GraphicsCall::Texture);
    c.texture = texture;
    c.rect = dst;
    for (int i = 0; i < 4; ++i) c.tex[i] = tex[i];
    const ofMatrix4& m = m_stack.back();
    // Goes round from the top-left corner of dst. Under a translation of (5, 0), dst {10, 20, 30,
    // 40} gives (15, 20) first and (45, 60) third, while rect keeps the values as given.
    c.points = {m.transform({dst.x, dst.y, z}), m.transform({dst.x + dst.width, dst.y, z}),
                m.transform({dst.x + dst.width, dst.y + dst.height, z}), m.transform({dst.x, dst.y + dst.height, z})};
    m_calls.push_back(c);
}

unsigned RecordingGraphics::createTexture() {
    // The counter starts at 1, keeping 0 free for "no texture", and isn't wound back by
    // deleteTexture or loseTextures, so an old id doesn't come to name a new texture.
    unsigned id = m_nextTexture++;
    m_textures[id] = {};
    return id;
}

void RecordingGraphics::deleteTexture(unsigned texture) { m_textures.erase(texture); }

bool RecordingGraphics::isTexture(unsigned texture) const { return m_textures.count(texture) != 0; }

int RecordingGraphics::uploadTexture(unsigned texture, int width, int height, ofPixelFormat, const unsigned char*,
                                     int, int) {
    // Reads and clears the planned error in one step, before the arguments are checked, so even an
    // otherwise invalid upload uses it up.
    if (int error = std::exchange(m_failNext, 0)) return error;
    auto it = m_textures.find(texture);
    // A refused upload keeps the old size and records nothing. The limit itself is allowed: at
    // 4096, a width of 4096 passes and 4097 answers 3.
    if (it == m_textures.end() || width <= 0 || height <= 0 || width > m_maxTexture || height > m_maxTexture) return 3;
    it->second.width = width;
    it->second.height = height;
    GraphicsCall c = make(GraphicsCall::Upload);
    c.texture = texture;
    c.rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    m_calls.push_back(c);
    return 0;
}

void RecordingGraphics::setTextureFilter(unsigned texture, bool linearMin, bool linearMag) {
    auto it = m_textures.find(texture);
    // Counts as linear only when both filters are; an unknown id is ignored.
    if (it != m_textures.end()) it->second.linear = linearMin && linearMag;
}
