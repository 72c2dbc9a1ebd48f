#pragma once
// The OpenGL calls the shaders and the post-processor make, behind one small interface so that
// headless tests can record them (no GLSL compiler runs without a context). The window's
// implementation goes through GLEW, which the kit's GL backend initialises; while that backend is
// not the current one (headless runs, no context yet) every call does nothing and answers 0/false.
// Main thread only.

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

    // A texture of the window's frame: RGB, no texels yet, nearest filtering, mirrored repeat;
    // 0 when none can be made here.
    virtual unsigned createFrameTexture(int width, int height) = 0;
    virtual void deleteTexture(unsigned texture) = 0;
    // Binds the texture (0: none) as the 2D texture of that unit, then selects unit 0 again.
    virtual void bindTexture(int unit, unsigned texture) = 0;
    // The window's colour buffer from (0, 0) into the texture (resized to width x height) on unit 0.
    virtual void copyFrame(unsigned texture, int width, int height) = 0;
    // Draws into the window's own buffer, whatever a pass left bound.
    virtual void bindWindowFramebuffer() = 0;
    // The texture on unit 0 over the whole clip space, opaque white, with identity matrices (the
    // caller's matrices are restored after).
    virtual void drawFullScreenQuad(unsigned texture) = 0;
};

// The installed implementation (Installed<ShaderGl>), else the GLEW one. Never null.
ShaderGl& shaderGl();
