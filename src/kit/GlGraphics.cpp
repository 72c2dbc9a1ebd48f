/*
 * Turns the kept commands into OpenGL calls and manages the offscreen target that lets a window
 * frame be patched. Control runs from beginWindowFrame through the caller's draws to
 * endWindowFrame, where the base class chooses to drop, patch or redraw and comes back through
 * sendCommands; the result is then copied to the window. The target's pixels and the base class's
 * remembered frame must describe the same picture, so the remembered frame is forgotten before
 * drawing into a target that is new or no longer current. Texture changes and pixel reads first
 * send what is kept, so that earlier draws take effect before them.
 */
#include "kit/GlGraphics.h"

#include "kit/ofLog.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// The result serves as both the internal format and the pixel format in uploadTexture. Luminance
// samples as equal red, green and blue with full alpha. The return after the switch covers a value
// outside the enum.
GLenum glFormat(ofPixelFormat format) {
    switch (format) {
    case OF_PIXELS_GRAY: return GL_LUMINANCE;
    case OF_PIXELS_RGB: return GL_RGB;
    case OF_PIXELS_RGBA: return GL_RGBA;
    }
    return GL_RGBA;
}

constexpr int kJudgedFrames = 60;  // frames shown over the target before it is judged
constexpr int kRestFrames = 600;   // frames drawn straight into the window when it patched too few

}  // namespace

GlGraphics::GlGraphics() {
    ofAssertMainThread();
    // Must be set before glewInit: it makes GLEW load entry points even where the driver's
    // extension string does not list them.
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
    // Rows of pixels are tightly packed in both directions. An RGB row of 5 pixels is 15 bytes;
    // with GL's default alignment of 4 it would be read as 16 and each later row would shift.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

// Replays one command. A draw's first and count index the client arrays, so sendCommands must have
// set the pointers before this runs.
void GlGraphics::send(const Command& c) {
    switch (c.kind) {
    case Command::Viewport: glViewport(c.a, c.b, c.c, c.d); break;
    case Command::Projection:
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Bottom and top are swapped so that y grows downwards from the top left corner, in units
        // of the given width and height. The model-view matrix is reset because the vertices were
        // already transformed on the CPU.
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
        // The scissor is remembered because it also clips glClear and framebuffer blits:
        // endWindowFrame and checkPatch turn it off for their own work and then set it again from
        // here.
        m_scissorSent = c.flag != 0;
        m_scissorBox[0] = c.a;
        m_scissorBox[1] = c.b;
        m_scissorBox[2] = c.c;
        m_scissorBox[3] = c.d;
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

// The pointers are plain client memory, which holds only while no array buffer is bound.
// glDrawArrays has read its vertices by the time it returns, so the vector need not outlive this
// call.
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
    // Puts back the state the constructor set up, for GL calls made outside this class. The
    // current colour is sent again because drawing with a colour array leaves it undefined.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisable(GL_TEXTURE_2D);
    const unsigned char* color = currentColor();
    glColor4ub(color[0], color[1], color[2], color[3]);
}

// A target of the right size is reused with its pixels intact, which is what makes patching
// possible. Otherwise the old one goes first, and with it the remembered frame. A failure is
// remembered in m_targetFailed, so later frames do not try again.
bool GlGraphics::makeTarget(int width, int height) {
    if (m_target != 0 && m_targetWidth == width && m_targetHeight == height) return true;
    dropTarget();
    // GLEW entry points are function pointers that stay null when the driver lacks them, so each
    // one is tested before its first call.
    if (m_targetFailed || !m_glewReady || !glGenFramebuffers || !glBindFramebuffer || !glBlitFramebuffer ||
        !glGenRenderbuffers || !glBindRenderbuffer || !glRenderbufferStorage || !glFramebufferRenderbuffer ||
        !glCheckFramebufferStatus || width <= 0 || height <= 0) {
        m_targetFailed = true;
        return false;
    }
    // the window's own format, so that what is copied and read back is what it would have held
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    GLuint ids[2] = {0, 0};
    glGenRenderbuffers(2, ids);
    m_targetColor = ids[0];
    m_targetDepth = ids[1];
    glBindRenderbuffer(GL_RENDERBUFFER, m_targetColor);
    // In a window without alpha bits a read gives alpha 255. An RGBA8 target would instead give
    // back whatever alpha blending had left there, hence RGB8 in that case.
    glRenderbufferStorage(GL_RENDERBUFFER, alphaBits > 0 ? GL_RGBA8 : GL_RGB8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_targetDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    m_target = fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, m_target);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_targetColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_targetDepth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ofLogWarning("GlGraphics") << "no offscreen frame (status " << status << "): every frame is drawn whole";
        // The ids are stored before the completeness test, so dropTarget can free a half-made
        // target here.
        dropTarget();
        m_targetFailed = true;
        return false;
    }
    m_targetWidth = width;
    m_targetHeight = height;
    return true;
}

void GlGraphics::dropTarget() {
    if (m_target != 0) {
        GLuint fbo = m_target;
        glDeleteFramebuffers(1, &fbo);
    }
    if (m_targetColor != 0 || m_targetDepth != 0) {
        GLuint ids[2] = {m_targetColor, m_targetDepth};
        glDeleteRenderbuffers(2, ids);
    }
    // The check framebuffer borrows the target's depth buffer and has its size, so it cannot
    // outlive the target; checkPatch makes a new one when next needed.
    if (m_checkTarget != 0) {
        GLuint fbo = m_checkTarget, color = m_checkColor;
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &color);
        m_checkTarget = m_checkColor = 0;
    }
    m_target = m_targetColor = m_targetDepth = 0;
    m_targetWidth = m_targetHeight = 0;
    m_targetHolds = false;
    // With the target's pixels gone, the next frame must not be compared with the old one and
    // patched onto an empty buffer.
    forgetShownFrame();
}

void GlGraphics::beginWindowFrame(int width, int height, bool keep) {
    ofAssertMainThread();
    const bool had = m_target != 0;
    // a screen whose frames seldom patch draws straight into the window for a while: the copy
    // from the target would only add to every whole frame
    const bool resting = keep && m_restFrames > 0;
    if (resting) {
        --m_restFrames;
        // Frames drawn while resting bypass the target, so its picture falls behind. Clearing this
        // makes the first frame after the rest a whole one.
        m_targetHolds = false;
    }
    m_targetBound = keep && !resting && makeTarget(width, height);
    if (!keep && had) dropTarget();
    if (m_targetBound) {
        // The framebuffer is bound before beginFrame because a flush in mid-frame sends draws at
        // once, and they must land in the same place as the rest.
        glBindFramebuffer(GL_FRAMEBUFFER, m_target);
    } else if (m_target == 0 && glBindFramebuffer && m_glewReady) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // a target new or lost holds no frame to patch
    if (m_targetBound && !m_targetHolds) forgetShownFrame();
    beginFrame();
}

bool GlGraphics::endWindowFrame(bool mayDrop, bool mayShowPart) {
    ofAssertMainThread();
    // Patching is allowed only over a target that held the previous frame before this one began,
    // so m_targetHolds is read here before it is set below.
    const bool show = endFrame(mayDrop, m_targetBound && m_targetHolds);
    m_shownInPart = false;
    if (!m_targetBound) return show;
    // True for a dropped frame too: the target was not drawn into and still shows an equal
    // picture.
    m_targetHolds = true;
    if (show && m_checkPatches && lastFramePatched()) checkPatch();
    // Dropped frames do not count towards the judgement, as they cost no copy.
    if (show) {
        ++m_keptShown;
        if (lastFramePatched()) ++m_keptPatched;
        if (m_keptShown >= kJudgedFrames) {
            // a check of the patches wants every frame that can be patched
            if (m_keptPatched * 2 < m_keptShown && !m_checkPatches) m_restFrames = kRestFrames;
            m_keptShown = m_keptPatched = 0;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (show) {
        // The window's framebuffer stays bound for drawing and the target becomes the source. The
        // scissor must be off, or the blit would be clipped to the last box sent.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_target);
        if (m_scissorSent) glDisable(GL_SCISSOR_TEST);
        // a patch needs only its areas copied, when the window can show just those
        m_shownInPart = mayShowPart && lastFramePatched();
        if (m_shownInPart) {
            // The areas already count rows from the bottom, as the blit does, so they need no
            // flip. With an empty list nothing is copied and shownInPart still answers true.
            for (const Area& a : lastPatchAreas()) {
                glBlitFramebuffer(a.x, a.y, a.x + a.width, a.y + a.height, a.x, a.y, a.x + a.width, a.y + a.height,
                                  GL_COLOR_BUFFER_BIT, GL_NEAREST);
            }
        } else {
            glBlitFramebuffer(0, 0, m_targetWidth, m_targetHeight, 0, 0, m_targetWidth, m_targetHeight,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        if (m_scissorSent) glEnable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    m_targetBound = false;
    return show;
}

// Draws the frame just patched a second time, whole, into a framebuffer of its own and counts the
// pixels that differ from the target. Both images are read back in full, so this is slow.
void GlGraphics::checkPatch() {
    const int w = m_targetWidth, h = m_targetHeight;
    if (m_checkTarget == 0) {
        GLuint fbo = 0, color = 0;
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        // The check buffer takes the target's actual internal format, so that a difference in
        // rounding or alpha storage is not counted as a patching difference.
        GLint format = GL_RGBA8;
        glBindRenderbuffer(GL_RENDERBUFFER, m_targetColor);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, static_cast<GLenum>(format), w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_targetDepth);
        m_checkTarget = fbo;
        m_checkColor = color;
    }
    // the frame whole, from the state the patch started in, then both read back
    glBindFramebuffer(GL_FRAMEBUFFER, m_checkTarget);
    glDisable(GL_SCISSOR_TEST);
    // The start colour is a loud magenta, so a pixel that the whole frame leaves uncovered shows
    // up as a difference instead of matching by chance a black background.
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    resendShownFrame();
    std::vector<unsigned char> whole(static_cast<size_t>(w) * h * 4), patched(whole.size());
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, whole.data());
    glBindFramebuffer(GL_FRAMEBUFFER, m_target);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, patched.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    long differing = 0;
    for (size_t i = 0; i < whole.size(); i += 4) {
        // Compares red, green and blue and leaves alpha out; a pixel counts once however many
        // channels differ.
        if (std::memcmp(&whole[i], &patched[i], 3) != 0) ++differing;
    }
    if (differing > 0) ofLogWarning("GlGraphics") << "a patched frame differs from the whole one in " << differing << " pixels";
    m_patchMismatches += differing;
    // The replay went through send, so these fields now hold the last scissor it sent, if it sent
    // one. GL is set to match them, since later code trusts them.
    if (m_scissorSent) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(m_scissorBox[0], m_scissorBox[1], m_scissorBox[2], m_scissorBox[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

unsigned GlGraphics::createTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return id;
}

void GlGraphics::deleteTexture(unsigned texture) {
    // Kept draws may still name this texture, so they are sent before it is deleted. The raised
    // change count also stops the frame from being dropped as equal, which matters because GL may
    // hand the same id out again.
    textureChanging();
    GLuint id = texture;
    glDeleteTextures(1, &id);
}

// GL makes a name a texture at its first bind, so an id fresh from createTexture answers false
// until it is uploaded to or given a filter.
bool GlGraphics::isTexture(unsigned texture) const { return texture != 0 && glIsTexture(texture) == GL_TRUE; }

// Answers 0 on success, 2 when GL is out of memory and 3 for another GL error, such as pixels
// larger than the texture.
int GlGraphics::uploadTexture(unsigned texture, int width, int height, ofPixelFormat format,
                              const unsigned char* pixels, int pixelWidth, int pixelHeight) {
    textureChanging();
    // Empties GL's queue of older errors, so that the one read after the upload belongs to the
    // upload.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    GLenum f = glFormat(format);
    // Pixels that match the texture's size go up in one call. A 100x60 picture in a 128x64 texture
    // instead gets storage first and is then written at the texture's origin; the texels beyond it
    // stay undefined.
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
    // uploadTexture fills only level 0, while GL's default minification filter expects mipmaps. A
    // texture left at that default is incomplete and is not sampled.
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
    // GL may answer null, from which a std::string must not be built.
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Takes x and y from the top left and writes width * height * 4 bytes to rgba, top row first. An
// empty size or a GL error answers false, and rgba is then left untouched.
bool GlGraphics::readPixels(int x, int y, int width, int height, unsigned char* rgba) const {
    if (width <= 0 || height <= 0) return false;
    // what is kept must be in the buffer first; it is the same object, only its calls are sent
    const_cast<GlGraphics*>(this)->sendKept();
    std::vector<unsigned char> rows(static_cast<size_t>(width) * height * 4);
    // between frames the kept target holds the frame shown last
    const bool kept = !inFrame() && m_targetHolds && m_target != 0;
    // After a swap the back buffer's content is undefined, and after a partial copy the rest of it
    // is stale, so between frames the target is the reliable source.
    if (kept) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_target);
    } else {
        // the buffer drawn into: the back one, or the front one without automatic clearing
        GLint drawBuffer = GL_BACK;
        glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
        glReadBuffer(static_cast<GLenum>(drawBuffer));
    }
    // GL wants the bottom edge counted from below: on a screen 600 high, y 10 with height 20
    // starts at row 570.
    glReadPixels(x, screenHeight() - (y + height), width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (kept) glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (glGetError() != GL_NO_ERROR) return false;
    // GL rows run bottom-up
    size_t stride = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        // With height 3, output row 0 takes GL row 2, row 1 takes row 1 and row 2 takes row 0.
        const unsigned char* src = rows.data() + static_cast<size_t>(height - 1 - row) * stride;
        std::copy(src, src + stride, rgba + static_cast<size_t>(row) * stride);
    }
    return true;
}
