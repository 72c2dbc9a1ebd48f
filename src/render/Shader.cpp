/*
 * Turns a fragment source file into a linked GL program and switches it on and off around a draw.
 * The order is loadSource, compile, bind, setUniform, draw, unbind; GL is reached through
 * shaderGl(), which does nothing harmful with name 0. Names made by a compile that fails stay in
 * the members until the destructor deletes them. The motion-blur shader adds a ring of earlier
 * frames, and its instances share one capture time.
 */
#include "render/Shader.h"

#include "core/Device.h"
#include "core/IApplication.h"
#include "kit/ofLog.h"
#include "platform/host/Clock.h"
#include "render/ScreenScaler.h"
#include "render/ShaderGl.h"

#include <cstdint>
#include <optional>

namespace {

// Before an application exists the name is used as it stands.
std::string dataPath(const std::string& name) {
    IApplication* app = IApplication::instance();
    return app ? app->getDataPath(name) : name;
}

// The steady time of the last motion-blur capture, one for the whole process; unset until the
// first bind. Steady milliseconds, not CPU time: a frame waiting for the display uses no CPU.
std::optional<std::uint64_t>& lastCapture() {
    static std::optional<std::uint64_t> time;
    return time;
}

}  // namespace

bool Shader::loadSource(const std::string& path) {
    // Kept even when the read fails, because later messages name the shader by it.
    m_sourcePath = path;
    m_source.clear();
    Device* device = getDevice();
    if (!device || !device->readDataFile(path, m_source)) {
        // A failed read may have left part of the text behind.
        m_source.clear();
        ofLogError("Shader") << "cannot read shader file " << path;
        return false;
    }
    return true;
}

ShaderOGL::~ShaderOGL() {
    ShaderGl& gl = shaderGl();
    gl.deleteProgram(m_program);
    gl.deleteShader(m_vertexShader);
    gl.deleteShader(m_fragmentShader);
}

bool ShaderOGL::compile() {
    // read anew for each shader, so an edited vertex file takes effect without a restart
    const std::string vertexPath = dataPath(kPostProcessVertexShader);
    std::string vertexSource;
    Device* device = getDevice();
    if (!device || !device->readDataFile(vertexPath, vertexSource)) {
        ofLogError("Shader") << "cannot read vertex shader " << vertexPath << "; " << m_sourcePath
                             << " is skipped";
        return false;
    }
    ShaderGl& gl = shaderGl();
    m_vertexShader = gl.createShader(ShaderStage::Vertex);
    m_fragmentShader = gl.createShader(ShaderStage::Fragment);
    // Name 0 means that GL could not make the shader, so there is nothing to compile.
    if (m_vertexShader == 0 || m_fragmentShader == 0) return false;
    std::string log;
    if (!gl.compileShader(m_vertexShader, vertexSource, log)) {
        ofLogError("Shader") << vertexPath << " does not compile; " << m_sourcePath << " is skipped: " << log;
        return false;
    }
    if (!gl.compileShader(m_fragmentShader, m_source, log)) {
        ofLogError("Shader") << m_sourcePath << " does not compile and is skipped: " << log;
        return false;
    }
    // Stays 0 when linking fails, and bind would then select no program.
    m_program = gl.linkProgram(m_vertexShader, m_fragmentShader, log);
    if (m_program == 0) {
        ofLogError("Shader") << m_sourcePath << " does not link and is skipped: " << log;
        return false;
    }
    return true;
}

void ShaderOGL::bind() {
    shaderGl().useProgram(m_program);
}

void ShaderOGL::unbind() {
    shaderGl().useProgram(0);
}

void ShaderOGL::setUniform(const std::string& name, float value) {
    ShaderGl& gl = shaderGl();
    // The location is looked up by name at each call; a name the program does not use gives -1,
    // which uniform1f ignores.
    gl.uniform1f(gl.uniformLocation(m_program, name), value);
}

ShaderMotionBlur::~ShaderMotionBlur() {
    ShaderGl& gl = shaderGl();
    for (unsigned texture : m_history) gl.deleteTexture(texture);
}

bool ShaderMotionBlur::compile() {
    if (!ShaderOGL::compile()) return false;
    ShaderGl& gl = shaderGl();
    const ScreenScaler& scaler = ScreenScaler::instance();
    while (m_history.size() < kHistorySize) {
        const unsigned texture = gl.createFrameTexture(static_cast<int>(scaler.screenWidth),
                                                       static_cast<int>(scaler.screenHeight));
        // Stops at the first failure; the textures already made stay in the list, so the
        // destructor frees them.
        if (texture == 0) break;
        m_history.push_back(texture);
    }
    if (m_history.size() < kHistorySize) {
        ofLogError("Shader") << "no textures for the frames of " << m_sourcePath << "; it is skipped";
        return false;
    }
    m_samplers.clear();
    // Runs to kHistorySize inclusive: Texture0 is the current frame, and Texture1 to Texture6 are
    // the history.
    for (int i = 0; i <= static_cast<int>(kHistorySize); ++i)
        m_samplers.push_back(gl.uniformLocation(m_program, "Texture" + std::to_string(i)));
    return true;
}

void ShaderMotionBlur::bind() {
    ShaderGl& gl = shaderGl();
    // Must come first, since uniform1i below sets values in the program in use.
    gl.useProgram(m_program);
    const std::uint64_t now = host::clock().monotonicMillis();
    std::optional<std::uint64_t>& last = lastCapture();
    // The first bind only starts the clock: now is not later than itself, so nothing is captured.
    if (!last) last = now;
    // If the last capture was at 1000 ms, a bind at 1016 captures and stores 1016; another
    // motion-blur shader bound within that same millisecond captures nothing and samples its
    // history as it is.
    if (now > *last && !m_history.empty()) {
        // the oldest texture takes the window's frame and becomes the newest
        const unsigned texture = m_history.back();
        m_history.pop_back();
        const ScreenScaler& scaler = ScreenScaler::instance();
        // Takes the window's present size, not the size at compile. The copy also leaves unit 0
        // without a texture, so the frame to draw has to be bound there after this bind.
        gl.copyFrame(texture, static_cast<int>(scaler.screenWidth), static_cast<int>(scaler.screenHeight));
        m_history.insert(m_history.begin(), texture);
        last = now;
    }
    for (size_t i = 0; i < m_samplers.size(); ++i) gl.uniform1i(m_samplers[i], static_cast<int>(i));
    // History entry k goes to unit k + 1, matching the sampler values set above; unit 0 is left
    // for the frame.
    for (size_t k = 0; k < m_history.size(); ++k) gl.bindTexture(static_cast<int>(1 + k), m_history[k]);
}

void ShaderMotionBlur::unbind() {
    ShaderGl& gl = shaderGl();
    gl.useProgram(0);
    // Releases units 1 to 6, so the history does not stay bound for later drawing.
    for (size_t k = 0; k < m_history.size(); ++k) gl.bindTexture(static_cast<int>(1 + k), 0);
}

void ShaderMotionBlur::resetCaptureClock() {
    lastCapture().reset();
}
