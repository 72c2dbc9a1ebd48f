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

void GlGraphics::sendCommands(const std::vector<Command>& commands, size_t from, size_t to,
                              const std::vector<Vertex>& vertices) {
    const GLsizei stride = sizeof(Vertex);
    const char* base = reinterpret_cast<const char*>(vertices.data());
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, base + offsetof(Vertex, x));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(Vertex, u));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(Vertex, r));
    for (size_t i = from; i < to; ++i) send(commands[i]);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisable(GL_TEXTURE_2D);
    const unsigned char* color = currentColor();
    glColor4ub(color[0], color[1], color[2], color[3]);
}

unsigned GlGraphics::createTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return id;
}

void GlGraphics::deleteTexture(unsigned texture) {
    textureChanging();
    GLuint id = texture;
    glDeleteTextures(1, &id);
}

bool GlGraphics::isTexture(unsigned texture) const { return texture != 0 && glIsTexture(texture) == GL_TRUE; }

int GlGraphics::uploadTexture(unsigned texture, int width, int height, ofPixelFormat format,
                              const unsigned char* pixels, int pixelWidth, int pixelHeight) {
    textureChanging();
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
    textureChanging();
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
    glReadPixels(x, screenHeight() - (y + height), width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL rows run bottom-up
    size_t stride = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        const unsigned char* src = rows.data() + static_cast<size_t>(height - 1 - row) * stride;
        std::copy(src, src + stride, rgba + static_cast<size_t>(row) * stride);
    }
    return true;
}
