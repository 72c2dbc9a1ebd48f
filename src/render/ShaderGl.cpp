/*
 * Carries out the shader and frame-texture calls on OpenGL through GLEW, or hands them to an
 * installed replacement. Methods that touch GL first check that the current backend is the GL one,
 * which also sends its kept draws ahead; without it they do nothing and answer 0, -1 or false.
 * Callers can therefore run the same path with no context and see only failed compiles. Texture
 * work ends with unit 0 active, because the other code here binds to whichever unit is active.
 */
#include "render/ShaderGl.h"

#include "core/Installed.h"
#include "kit/GlGraphics.h"
#include "kit/ofLog.h"

#include <GL/glew.h>

#include <vector>

namespace {

// A context exists while the window's backend is the current one; without it GL is never called.
// The backend's kept draws go to GL first, so that shader calls fall between them in order, and the
// frame counts as changed.
bool contextReady() {
    // The cast gives null for any other backend, and that is the whole test for a context.
    auto* gl = dynamic_cast<GlGraphics*>(&GraphicsBackend::current());
    if (!gl) return false;
    // Without the flush, draws issued before a program switch would reach GL after it and be drawn
    // with the wrong program.
    gl->flush();
    gl->noteOutsideChange();
    return true;
}

// GLEW leaves the entry points null without a context or without GL 2.0; every call checks.
bool shadersAvailable() {
    if (!contextReady()) return false;
    // The message is logged once for the process, while the entry points are tested again at each
    // call.
    static bool warned = false;
    const bool available = glCreateShader && glShaderSource && glCompileShader && glCreateProgram &&
                           glAttachShader && glLinkProgram && glUseProgram && glGetUniformLocation;
    if (!available && !warned) {
        warned = true;
        ofLogError("Shader") << "OpenGL shaders are not available; post-processing effects are skipped";
    }
    return available;
}

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports includes the closing zero. At least one zeroed byte is kept, so an
    // empty log still reads as an empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// Holds no state of its own: names belong to the callers, who must delete them. Entry points from
// later GL versions are tested for null before use; those of GL 1.1 are called directly.
class GlewShaderGl : public ShaderGl {
public:
    unsigned createShader(ShaderStage stage) override {
        if (!shadersAvailable()) return 0;
        return glCreateShader(stage == ShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    }
    bool compileShader(unsigned shader, const std::string& source, std::string& log) override {
        if (!shadersAvailable() || shader == 0) return false;
        const GLchar* text = source.c_str();
        const GLint length = static_cast<GLint>(source.size());
        // With the length passed, GL does not look for a closing zero.
        glShaderSource(shader, 1, &text, &length);
        glCompileShader(shader);
        GLint status = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
        if (status == GL_TRUE) return true;
        // The log is written only on failure; after a success the caller's text is unchanged.
        log = shaderLog(shader);
        return false;
    }
    unsigned linkProgram(unsigned vertexShader, unsigned fragmentShader, std::string& log) override {
        if (!shadersAvailable()) return 0;
        GLuint program = glCreateProgram();
        // Both shaders remain the caller's, whether or not the link succeeds.
        glAttachShader(program, vertexShader);
        glAttachShader(program, fragmentShader);
        glLinkProgram(program);
        GLint status = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &status);
        if (status == GL_TRUE) return program;
        log = programLog(program);
        // The caller gets only 0 back, so the failed program has to be deleted here. Its log is
        // read first, while the name still exists.
        glDeleteProgram(program);
        return 0;
    }
    void deleteShader(unsigned shader) override {
        // GL keeps a deleted shader until no program has it attached; ShaderOGL deletes its
        // program first, so the shader goes at once.
        if (contextReady() && glDeleteShader && shader != 0) glDeleteShader(shader);
    }
    void deleteProgram(unsigned program) override {
        if (contextReady() && glDeleteProgram && program != 0) glDeleteProgram(program);
    }
    void useProgram(unsigned program) override {
        if (contextReady() && glUseProgram) glUseProgram(program);
    }
    int uniformLocation(unsigned program, const std::string& name) override {
        // The same -1 that GL gives for a name the program does not use, so callers need one check
        // only.
        if (!contextReady() || !glGetUniformLocation || program == 0) return -1;
        return glGetUniformLocation(program, name.c_str());
    }
    void uniform1f(int location, float value) override {
        if (contextReady() && glUniform1f && location >= 0) glUniform1f(location, value);
    }
    void uniform1i(int location, int value) override {
        if (contextReady() && glUniform1i && location >= 0) glUniform1i(location, value);
    }

    unsigned createFrameTexture(int width, int height) override {
        if (!contextReady()) return 0;
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The null pointer reserves storage without filling it, so the contents are undefined
        // until the first copyFrame.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        // GL's default minifying filter expects mipmaps, and with none made the texture would be
        // incomplete and not sample properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // Coordinates outside 0 to 1 reflect back into the picture, so a shader that samples past
        // an edge does not get the opposite side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_MIRRORED_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_MIRRORED_REPEAT);
        glBindTexture(GL_TEXTURE_2D, 0);
        return texture;
    }
    void deleteTexture(unsigned texture) override {
        const GLuint name = texture;
        if (contextReady() && texture != 0) glDeleteTextures(1, &name);
    }
    void bindTexture(int unit, unsigned texture) override {
        if (!contextReady()) return;
        if (glActiveTexture) glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        else if (unit != 0) return;
        glBindTexture(GL_TEXTURE_2D, texture);
        // Later calls bind to the active unit, so it must be unit 0 again.
        if (glActiveTexture) glActiveTexture(GL_TEXTURE0);
    }
    void copyFrame(unsigned texture, int width, int height) override {
        if (!contextReady() || texture == 0) return;
        if (glActiveTexture) glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Defines the texture's image anew at the given size, so a texture made for another window
        // size needs no separate resize. Reading starts at the lower left corner of the
        // framebuffer bound for reading.
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, width, height, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    void bindWindowFramebuffer() override {
        // the frame's own target: the window's, or the one that keeps the frame
        if (contextReady() && glBindFramebuffer)
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GlGraphics&>(GraphicsBackend::current()).frameTarget());
    }
    void drawFullScreenQuad(unsigned texture) override {
        if (!contextReady()) return;
        // With both matrices at identity, the corners from -1 to 1 span the whole viewport
        // whatever transform the scene had set. The old matrices are put back at the end.
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();

        glEnable(GL_TEXTURE_2D);
        if (glActiveTexture) glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glColor4f(1, 1, 1, 1);  // the scene's last tint must not colour the copy
        glBegin(GL_QUADS);
        // Texture row 0 goes to the bottom edge, which is where copyFrame starts reading, so the
        // frame comes back upright.
        glTexCoord2f(1, 0);
        glVertex3f(1, -1, 0);
        glTexCoord2f(1, 1);
        glVertex3f(1, 1, 0);
        glTexCoord2f(0, 1);
        glVertex3f(-1, 1, 0);
        glTexCoord2f(0, 0);
        glVertex3f(-1, -1, 0);
        glEnd();
        glBindTexture(GL_TEXTURE_2D, 0);
        // Left off for the drawing that follows; blending and depth settings are not touched and
        // apply as the caller set them.
        glDisable(GL_TEXTURE_2D);

        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
};

}  // namespace

ShaderGl& shaderGl() {
    // Asked at each call, so a replacement takes effect as soon as it is installed, and the GLEW
    // object is made only when first needed.
    if (ShaderGl* installed = Installed<ShaderGl>::get()) return *installed;
    // never destroyed: the process-wide post-processor and shaders call it from their own
    // destruction at exit
    static GlewShaderGl* glew = new GlewShaderGl;
    return *glew;
}
