#include "render/Shader.h"

#include "core/Device.h"
#include "game/IApplication.h"
#include "kit/ofLog.h"
#include "render/ShaderGl.h"

namespace {

std::string dataPath(const std::string& name) {
    IApplication* app = IApplication::instance();
    return app ? app->getDataPath(name) : name;
}

}  // namespace

bool Shader::loadSource(const std::string& path) {
    m_sourcePath = path;
    m_source.clear();
    Device* device = getDevice();
    if (!device || !device->readDataFile(path, m_source)) {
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
    gl.uniform1f(gl.uniformLocation(m_program, name), value);
}
