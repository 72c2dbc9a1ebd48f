#include "kit/GlGraphics.h"

#include "kit/ofLog.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

GLenum glFormat(ofPixelFormat format) {
    switch (format) {
    case OF_PIXELS_GRAY: return GL_LUMINANCE;
    case OF_PIXELS_RGB: return GL_RGB;
    case OF_PIXELS_RGBA: return GL_RGBA;
    }
    return GL_RGBA;
}

}  // namespace

GlGraphics::GlGraphics() {
    ofAssertMainThread();
    glewExperimental = GL_TRUE;
    GLenum status = glewInit();
    // GLEW 2.2 answers "no GLX display" for contexts it cannot query through GLX; the core entry
    // points still work then, only the extensions are unknown
    m_glewReady = status == GLEW_OK;
    if (!m_glewReady) {
        ofLogWarning("GlGraphics") << "GLEW: " << reinterpret_cast<const char*>(glewGetErrorString(status));
    }
    // the kit's defaults: vertex arrays on, other client arrays off
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

bool GlGraphics::Command::operator==(const Command& o) const {
    return kind == o.kind && flag == o.flag && texture == o.texture && first == o.first && count == o.count &&
           a == o.a && b == o.b && c == o.c && d == o.d && value[0] == o.value[0] && value[1] == o.value[1] &&
           value[2] == o.value[2] && value[3] == o.value[3];
}

bool GlGraphics::Vertex::operator==(const Vertex& o) const {
    return x == o.x && y == o.y && z == o.z && u == o.u && v == o.v && r == o.r && g == o.g && b == o.b && a == o.a;
}

void GlGraphics::beginFrame() {
    m_inFrame = true;
    m_commands.clear();
    m_vertices.clear();
    m_sentCommands = 0;
    m_drawCalls = 0;
    // every frame states what it needs, so that two frames compare call by call
    m_blend = -1;
    m_scissorKnown = false;
    m_lineWidth = -1;
}

void GlGraphics::flush() { sendKept(); }

bool GlGraphics::endFrame(bool mayDrop) {
    static_assert(sizeof(Vertex) == 24, "vertices are compared as bytes: no padding");
    const bool same = mayDrop && m_sentCommands == 0 && m_shownValid && m_changeCount == m_shownChangeCount &&
                      m_commands == m_shownCommands && m_vertices.size() == m_shownVertices.size() &&
                      (m_vertices.empty() || std::memcmp(m_vertices.data(), m_shownVertices.data(),
                                                         m_vertices.size() * sizeof(Vertex)) == 0);
    if (same) {
        m_inFrame = false;
        m_commands.clear();
        m_vertices.clear();
        m_lastFrameDrawCalls = 0;
        return false;
    }
    sendKept();  // still in the frame: what was sent stays kept for the comparison
    m_inFrame = false;
    m_lastFrameDrawCalls = m_drawCalls;
    m_commands.swap(m_shownCommands);
    m_vertices.swap(m_shownVertices);
    m_commands.clear();
    m_vertices.clear();
    m_sentCommands = 0;
    m_shownValid = true;
    m_shownChangeCount = m_changeCount;
    return true;
}

void GlGraphics::keep(const Command& command) {
    m_commands.push_back(command);
    if (!m_inFrame) sendKept();
}

void GlGraphics::keepDraw(Command::Kind kind, unsigned texture, int first) {
    const int count = static_cast<int>(m_vertices.size()) - first;
    if (count <= 0) return;
    if (m_commands.size() > m_sentCommands) {
        Command& last = m_commands.back();
        if (last.kind == kind && last.texture == texture && last.first + last.count == first) {
            last.count += count;
            return;
        }
    }
    Command c{kind};
    c.texture = texture;
    c.first = first;
    c.count = count;
    keep(c);
}

void GlGraphics::pushVertex(const ofPoint& p, float u, float v, const unsigned char* rgba) {
    const ofPoint q = m_stack.back().transform(p);
    m_vertices.push_back({q.x, q.y, q.z, u, v, rgba[0], rgba[1], rgba[2], rgba[3]});
}

void GlGraphics::send(const Command& c) const {
    switch (c.kind) {
    case Command::Viewport: glViewport(c.a, c.b, c.c, c.d); break;
    case Command::Projection:
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, c.a, c.b, 0, -1000, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        break;
    case Command::Clear:
        glClearColor(c.value[0], c.value[1], c.value[2], c.value[3]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case Command::Blend:
        switch (static_cast<ofBlendMode>(c.flag)) {
        case OF_BLENDMODE_DISABLED: glDisable(GL_BLEND); break;
        case OF_BLENDMODE_ALPHA:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case OF_BLENDMODE_ADD:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        }
        break;
    case Command::Scissor:
        if (c.flag) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(c.a, c.b, c.c, c.d);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        break;
    case Command::LineWidth: glLineWidth(c.value[0]); break;
    case Command::Triangles:
    case Command::Lines:
        if (c.texture != 0) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, c.texture);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        glDrawArrays(c.kind == Command::Triangles ? GL_TRIANGLES : GL_LINES, c.first, c.count);
        break;
    }
}

void GlGraphics::sendKept() {
    if (m_sentCommands < m_commands.size()) {
        ofAssertMainThread();
        const GLsizei stride = sizeof(Vertex);
        const char* base = reinterpret_cast<const char*>(m_vertices.data());
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, stride, base + offsetof(Vertex, x));
        glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(Vertex, u));
        glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(Vertex, r));
        for (size_t i = m_sentCommands; i < m_commands.size(); ++i) {
            const Command& c = m_commands[i];
            send(c);
            if (c.kind == Command::Triangles || c.kind == Command::Lines) ++m_drawCalls;
        }
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisable(GL_TEXTURE_2D);
        glColor4ub(m_color[0], m_color[1], m_color[2], m_color[3]);
        m_sentCommands = m_commands.size();
    }
    if (!m_inFrame) {
        m_commands.clear();
        m_vertices.clear();
        m_sentCommands = 0;
    }
}

void GlGraphics::viewport(int x, int y, int width, int height) {
    m_viewportWidth = width;
    m_viewportHeight = height;
    Command c{Command::Viewport};
    c.a = x;
    c.b = y;
    c.c = width;
    c.d = height;
    keep(c);
}

void GlGraphics::setupScreen(int width, int height) {
    m_stack.assign(1, ofMatrix4{});
    Command c{Command::Projection};
    c.a = width;
    c.b = height;
    keep(c);
}

void GlGraphics::clear(const ofColor& color) {
    Command c{Command::Clear};
    c.value[0] = color.r / 255.0f;
    c.value[1] = color.g / 255.0f;
    c.value[2] = color.b / 255.0f;
    c.value[3] = color.a / 255.0f;
    keep(c);
}

void GlGraphics::pushMatrix() { m_stack.push_back(m_stack.back()); }

void GlGraphics::popMatrix() {
    // GL leaves the last matrix in place on an unmatched pop
    if (m_stack.size() > 1) m_stack.pop_back();
}

void GlGraphics::multMatrix(const ofMatrix4& m) { m_stack.back() = m_stack.back() * m; }
void GlGraphics::loadIdentity() { m_stack.back() = ofMatrix4{}; }

void GlGraphics::setColor(const ofColor& c) {
    m_color[0] = c.r;
    m_color[1] = c.g;
    m_color[2] = c.b;
    m_color[3] = c.a;
}

void GlGraphics::setBlendMode(ofBlendMode mode) {
    if (m_blend == static_cast<int>(mode)) return;
    m_blend = static_cast<int>(mode);
    Command c{Command::Blend};
    c.flag = static_cast<std::uint8_t>(mode);
    keep(c);
}

void GlGraphics::setLineWidth(float width) {
    if (m_lineWidth == width) return;
    m_lineWidth = width;
    Command c{Command::LineWidth};
    c.value[0] = width;
    keep(c);
}

void GlGraphics::setScissor(bool on, const ofRectangle& r) {
    // GL counts rows from the bottom
    const int box[4] = {static_cast<GLint>(r.x), static_cast<GLint>(m_viewportHeight - (r.y + r.height)),
                        static_cast<GLsizei>(r.width), static_cast<GLsizei>(r.height)};
    if (m_scissorKnown && m_scissorOn == on &&
        (!on || (box[0] == m_scissor[0] && box[1] == m_scissor[1] && box[2] == m_scissor[2] && box[3] == m_scissor[3]))) {
        return;
    }
    m_scissorKnown = true;
    m_scissorOn = on;
    Command c{Command::Scissor};
    c.flag = on ? 1 : 0;
    if (on) {
        std::copy(box, box + 4, m_scissor);
        c.a = box[0];
        c.b = box[1];
        c.c = box[2];
        c.d = box[3];
    }
    keep(c);
}

void GlGraphics::drawPolygon(const ofPoint* points, int count, bool filled) {
    if (!points || count <= 0) return;
    const int first = static_cast<int>(m_vertices.size());
    if (filled) {
        for (int i = 1; i + 1 < count; ++i) {
            pushVertex(points[0], 0, 0, m_color);
            pushVertex(points[i], 0, 0, m_color);
            pushVertex(points[i + 1], 0, 0, m_color);
        }
        keepDraw(Command::Triangles, 0, first);
    } else {
        for (int i = 0; i < count && count > 1; ++i) {
            pushVertex(points[i], 0, 0, m_color);
            pushVertex(points[(i + 1) % count], 0, 0, m_color);
        }
        keepDraw(Command::Lines, 0, first);
    }
}

void GlGraphics::drawLines(const ofPoint* points, int count) {
    if (!points || count <= 0) return;
    const int first = static_cast<int>(m_vertices.size());
    for (int i = 0; i + 1 < count; i += 2) {
        pushVertex(points[i], 0, 0, m_color);
        pushVertex(points[i + 1], 0, 0, m_color);
    }
    keepDraw(Command::Lines, 0, first);
}

void GlGraphics::drawArrays(ofPrimitiveMode mode, const ofVertexArrays& a, unsigned texture) {
    if (!a.positions || a.count <= 0) return;
    const int n = a.count;
    const int dims = a.dimensions == 3 ? 3 : 2;
    // a texture without coordinates shows its first texel, as GL's current coordinate (0, 0) did
    const bool textured = texture != 0;
    auto put = [&](int i) {
        const float* p = a.positions + static_cast<size_t>(i) * dims;
        const ofPoint point{p[0], p[1], dims == 3 ? p[2] : 0.0f};
        const float u = textured && a.texCoords ? a.texCoords[2 * i] : 0.0f;
        const float v = textured && a.texCoords ? a.texCoords[2 * i + 1] : 0.0f;
        pushVertex(point, u, v, a.colors ? a.colors + 4 * static_cast<size_t>(i) : m_color);
    };
    const int first = static_cast<int>(m_vertices.size());
    Command::Kind kind = Command::Triangles;
    switch (mode) {
    case OF_PRIMITIVE_TRIANGLES:
        for (int i = 0; i + 2 < n; i += 3) {
            put(i);
            put(i + 1);
            put(i + 2);
        }
        break;
    case OF_PRIMITIVE_TRIANGLE_STRIP:
        for (int i = 0; i + 2 < n; ++i) {
            // GL keeps the winding of every second triangle
            put(i % 2 == 0 ? i : i + 1);
            put(i % 2 == 0 ? i + 1 : i);
            put(i + 2);
        }
        break;
    case OF_PRIMITIVE_TRIANGLE_FAN:
        for (int i = 1; i + 1 < n; ++i) {
            put(0);
            put(i);
            put(i + 1);
        }
        break;
    case OF_PRIMITIVE_QUADS:
        for (int i = 0; i + 3 < n; i += 4) {
            put(i);
            put(i + 1);
            put(i + 2);
            put(i);
            put(i + 2);
            put(i + 3);
        }
        break;
    case OF_PRIMITIVE_LINES:
        kind = Command::Lines;
        for (int i = 0; i + 1 < n; i += 2) {
            put(i);
            put(i + 1);
        }
        break;
    case OF_PRIMITIVE_LINE_STRIP:
    case OF_PRIMITIVE_LINE_LOOP:
        kind = Command::Lines;
        for (int i = 0; i + 1 < n; ++i) {
            put(i);
            put(i + 1);
        }
        if (mode == OF_PRIMITIVE_LINE_LOOP && n > 2) {
            put(n - 1);
            put(0);
        }
        break;
    }
    keepDraw(kind, textured ? texture : 0, first);
}

void GlGraphics::drawTexture(unsigned texture, const ofRectangle& d, float z, const float tex[4]) {
    const ofPoint corners[4] = {{d.x, d.y, z}, {d.x + d.width, d.y, z}, {d.x + d.width, d.y + d.height, z},
                                {d.x, d.y + d.height, z}};
    const float uv[4][2] = {{tex[0], tex[1]}, {tex[2], tex[1]}, {tex[2], tex[3]}, {tex[0], tex[3]}};
    const int first = static_cast<int>(m_vertices.size());
    for (int i : {0, 1, 2, 0, 2, 3}) pushVertex(corners[i], uv[i][0], uv[i][1], m_color);
    keepDraw(Command::Triangles, texture, first);
}

unsigned GlGraphics::createTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return id;
}

void GlGraphics::deleteTexture(unsigned texture) {
    sendKept();
    ++m_changeCount;
    GLuint id = texture;
    glDeleteTextures(1, &id);
}

bool GlGraphics::isTexture(unsigned texture) const { return texture != 0 && glIsTexture(texture) == GL_TRUE; }

int GlGraphics::uploadTexture(unsigned texture, int width, int height, ofPixelFormat format,
                              const unsigned char* pixels, int pixelWidth, int pixelHeight) {
    sendKept();
    ++m_changeCount;
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    GLenum f = glFormat(format);
    bool whole = pixels && width == pixelWidth && height == pixelHeight;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f), width, height, 0, f, GL_UNSIGNED_BYTE,
                 whole ? pixels : nullptr);
    if (pixels && !whole) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pixelWidth, pixelHeight, f, GL_UNSIGNED_BYTE, pixels);
    }
    GLenum error = glGetError();
    glBindTexture(GL_TEXTURE_2D, 0);
    if (error == GL_OUT_OF_MEMORY) return 2;
    if (error != GL_NO_ERROR) return 3;
    return 0;
}

void GlGraphics::setTextureFilter(unsigned texture, bool linearMin, bool linearMag) {
    sendKept();
    ++m_changeCount;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linearMin ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linearMag ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

int GlGraphics::maxTextureSize() const {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

std::string GlGraphics::extensions() const {
    const GLubyte* text = glGetString(GL_EXTENSIONS);
    return text ? reinterpret_cast<const char*>(text) : "";
}

bool GlGraphics::readPixels(int x, int y, int width, int height, unsigned char* rgba) const {
    if (width <= 0 || height <= 0) return false;
    // what is kept must be in the buffer first; it is the same object, only its calls are sent
    const_cast<GlGraphics*>(this)->sendKept();
    std::vector<unsigned char> rows(static_cast<size_t>(width) * height * 4);
    // the buffer drawn into: the back one, or the front one without automatic clearing
    GLint drawBuffer = GL_BACK;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glReadBuffer(static_cast<GLenum>(drawBuffer));
    glReadPixels(x, m_viewportHeight - (y + height), width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL rows run bottom-up
    size_t stride = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        const unsigned char* src = rows.data() + static_cast<size_t>(height - 1 - row) * stride;
        std::copy(src, src + stride, rgba + static_cast<size_t>(row) * stride);
    }
    return true;
}
