#pragma once
// The OpenGL calls the shaders make, behind one small interface so that headless tests can record
// them (no GLSL compiler runs without a context). The window's implementation goes through GLEW,
// which the kit's GL backend initialises. Main thread only, with the context current.

#include <string>

enum class ShaderStage { Vertex, Fragment };

class ShaderGl {
public:
    virtual ~ShaderGl() = default;

    // A new shader object; 0 when shaders cannot be made here.
    virtual unsigned createShader(ShaderStage stage) = 0;
    // Sets the source and compiles; false with the compiler's log in log.
    virtual bool compileShader(unsigned shader, const std::string& source, std::string& log) = 0;
    // A new program of the two shaders, linked; 0 with the linker's log in log when it fails.
    virtual unsigned linkProgram(unsigned vertexShader, unsigned fragmentShader, std::string& log) = 0;
    virtual void deleteShader(unsigned shader) = 0;
    virtual void deleteProgram(unsigned program) = 0;

    // 0 makes no program current.
    virtual void useProgram(unsigned program) = 0;
    // -1 when the program has no active uniform of that name.
    virtual int uniformLocation(unsigned program, const std::string& name) = 0;
    virtual void uniform1f(int location, float value) = 0;
    virtual void uniform1i(int location, int value) = 0;
};

// The installed implementation (Installed<ShaderGl>), else the GLEW one. Never null.
ShaderGl& shaderGl();
