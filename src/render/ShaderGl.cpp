#include "render/ShaderGl.h"

#include "core/Installed.h"
#include "kit/ofLog.h"

#include <GL/glew.h>

#include <vector>

namespace {

// GLEW leaves the entry points null without a context or without GL 2.0; every call checks.
bool shadersAvailable() {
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
        glShaderSource(shader, 1, &text, &length);
        glCompileShader(shader);
        GLint status = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
        if (status == GL_TRUE) return true;
        log = shaderLog(shader);
        return false;
    }
    unsigned linkProgram(unsigned vertexShader, unsigned fragmentShader, std::string& log) override {
        if (!shadersAvailable()) return 0;
        GLuint program = glCreateProgram();
        glAttachShader(program, vertexShader);
        glAttachShader(program, fragmentShader);
        glLinkProgram(program);
        GLint status = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &status);
        if (status == GL_TRUE) return program;
        log = programLog(program);
        glDeleteProgram(program);
        return 0;
    }
    void deleteShader(unsigned shader) override {
        if (glDeleteShader && shader != 0) glDeleteShader(shader);
    }
    void deleteProgram(unsigned program) override {
        if (glDeleteProgram && program != 0) glDeleteProgram(program);
    }
    void useProgram(unsigned program) override {
        if (glUseProgram) glUseProgram(program);
    }
    int uniformLocation(unsigned program, const std::string& name) override {
        if (!glGetUniformLocation || program == 0) return -1;
        return glGetUniformLocation(program, name.c_str());
    }
    void uniform1f(int location, float value) override {
        if (glUniform1f && location >= 0) glUniform1f(location, value);
    }
    void uniform1i(int location, int value) override {
        if (glUniform1i && location >= 0) glUniform1i(location, value);
    }
};

}  // namespace

ShaderGl& shaderGl() {
    if (ShaderGl* installed = Installed<ShaderGl>::get()) return *installed;
    static GlewShaderGl glew;
    return glew;
}
