#include "kit/GlGraphics.h"

#include "kit/ofLog.h"

#include <GL/glew.h>

#include <vector>

namespace {

GLenum glMode(ofPrimitiveMode mode) {
    switch (mode) {
    case OF_PRIMITIVE_TRIANGLES: return GL_TRIANGLES;
    case OF_PRIMITIVE_TRIANGLE_STRIP: return GL_TRIANGLE_STRIP;
    case OF_PRIMITIVE_TRIANGLE_FAN: return GL_TRIANGLE_FAN;
    case OF_PRIMITIVE_LINES: return GL_LINES;
    case OF_PRIMITIVE_LINE_STRIP: return GL_LINE_STRIP;
    case OF_PRIMITIVE_LINE_LOOP: return GL_LINE_LOOP;
    case OF_PRIMITIVE_QUADS: return GL_QUADS;
    }
    return GL_TRIANGLES;
}

GLenum glFormat(ofPixelFormat format) {
    switch (format) {
    case OF_PIXELS_GRAY: return GL_LUMINANCE;
    case OF_PIXELS_RGB: return GL_RGB;
    case OF_PIXELS_RGBA: return GL_RGBA;
    }
    return GL_RGBA;
}

void drawPoints(GLenum mode, const ofPoint* points, int count) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(ofPoint), &points[0].x);
    glDrawArrays(mode, 0, count);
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

void GlGraphics::viewport(int x, int y, int width, int height) {
    m_viewportWidth = width;
    m_viewportHeight = height;
    glViewport(x, y, width, height);
}

void GlGraphics::setupScreen(int width, int height) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GlGraphics::clear(const ofColor& c) {
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlGraphics::pushMatrix() { glPushMatrix(); }
void GlGraphics::popMatrix() { glPopMatrix(); }
void GlGraphics::multMatrix(const ofMatrix4& m) { glMultMatrixf(m.m); }
void GlGraphics::loadIdentity() { glLoadIdentity(); }

void GlGraphics::setColor(const ofColor& c) { glColor4f(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); }

void GlGraphics::setBlendMode(ofBlendMode mode) {
    switch (mode) {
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
}

void GlGraphics::setLineWidth(float width) { glLineWidth(width); }

void GlGraphics::setScissor(bool on, const ofRectangle& r) {
    if (!on) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom
    glScissor(static_cast<GLint>(r.x), static_cast<GLint>(m_viewportHeight - (r.y + r.height)),
              static_cast<GLsizei>(r.width), static_cast<GLsizei>(r.height));
}

void GlGraphics::drawPolygon(const ofPoint* points, int count, bool filled) {
    drawPoints(filled ? GL_TRIANGLE_FAN : GL_LINE_LOOP, points, count);
}

void GlGraphics::drawLines(const ofPoint* points, int count) { drawPoints(GL_LINES, points, count); }

void GlGraphics::drawArrays(ofPrimitiveMode mode, const ofVertexArrays& a, unsigned texture) {
    if (!a.positions || a.count <= 0) return;
    if (texture != 0) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(a.dimensions, GL_FLOAT, 0, a.positions);
    if (a.texCoords) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, a.texCoords);
    }
    if (a.colors) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, a.colors);
    }
    glDrawArrays(glMode(mode), 0, a.count);
    if (a.texCoords) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (a.colors) glDisableClientState(GL_COLOR_ARRAY);
    if (texture != 0) glDisable(GL_TEXTURE_2D);
}

void GlGraphics::drawTexture(unsigned texture, const ofRectangle& d, float z, const float tex[4]) {
    const float positions[12] = {d.x, d.y, z, d.x + d.width, d.y, z, d.x + d.width, d.y + d.height, z,
                                 d.x, d.y + d.height, z};
    const float coords[8] = {tex[0], tex[1], tex[2], tex[1], tex[2], tex[3], tex[0], tex[3]};
    ofVertexArrays arrays;
    arrays.positions = positions;
    arrays.dimensions = 3;
    arrays.texCoords = coords;
    arrays.count = 4;
    drawArrays(OF_PRIMITIVE_TRIANGLE_FAN, arrays, texture);
}

unsigned GlGraphics::createTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return id;
}

void GlGraphics::deleteTexture(unsigned texture) {
    GLuint id = texture;
    glDeleteTextures(1, &id);
}

bool GlGraphics::isTexture(unsigned texture) const { return texture != 0 && glIsTexture(texture) == GL_TRUE; }

int GlGraphics::uploadTexture(unsigned texture, int width, int height, ofPixelFormat format,
                              const unsigned char* pixels, int pixelWidth, int pixelHeight) {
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
