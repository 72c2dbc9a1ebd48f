/*
 * Runs the drawn frame through a chain of shader passes and keeps the one installed
 * post-processor. beginFrame sets things up on first use and starts the capture; endFrame then
 * binds each task's shader, sends its constants and renders a pass, and present closes the frame.
 * In the OpenGL variant every pass copies the window into one shared texture and draws it back
 * over the window, so each task works on the result of the one before.
 */
#include "render/PostProcess.h"

#include "core/EventNames.h"
#include "render/ScreenScaler.h"
#include "render/Shader.h"
#include "render/ShaderGl.h"
#include "render/ShaderManager.h"

#include <algorithm>

namespace {

std::unique_ptr<PostProcess>& installedPostProcess() {
    static std::unique_ptr<PostProcess> postProcess;
    return postProcess;
}

}  // namespace

// Creates the constant on first use. Later calls overwrite only a single four-byte value of kind
// 0; a constant of another shape is left unchanged.
void PostProcessTask::setConst(const std::string& name, float value) {
    auto found = m_consts.find(name);
    if (found == m_consts.end()) {
        auto c = std::make_unique<PPConst>();
        c->values.push_back(value);
        m_consts.emplace(name, std::move(c));
        return;
    }
    PPConst& c = *found->second;
    if (c.kind == 0 && c.sizeInBytes == 4 && !c.values.empty()) c.values[0] = value;
}

float PostProcessTask::getConst(const std::string& name, float fallback) const {
    auto found = m_consts.find(name);
    if (found == m_consts.end() || found->second->kind != 0 || found->second->values.empty()) return fallback;
    return found->second->values[0];
}

// endFrame calls this between bind and unbind, so the values go to the shader that draws the pass.
void PostProcessTask::applyConsts() const {
    if (!m_shader) return;
    for (const auto& [name, c] : m_consts)
        if (c->kind == 0 && !c->values.empty()) m_shader->setUniform(name, c->values[0]);
}

PostProcess::~PostProcess() = default;  // EventListener leaves the bus

bool PostProcess::onEvent(Event* event) {
    if (event && event->name == kEventScreenResized) {
        // The post-processor handles the new size before the shaders do.
        onResize();
        if (ShaderManager* shaders = getShaderManager()) shaders->forEachShader([](Shader& s) { s.onResize(); });
    }
    return false;
}

void PostProcess::beginFrame() {
    if (!m_initialised) {
        init();
        EventManager::instance().addListener(kEventScreenResized, this);
        m_initialised = true;
    }
    if (isActive()) beginCapture();
}

void PostProcess::endFrame() {
    if (!isActive()) return;
    prepare();
    // a copy: a shader's uniform call never changes the queue, but a task may leave mid-frame
    const std::vector<PostProcessTask*> tasks = m_tasks;
    for (PostProcessTask* task : tasks) {
        Shader* shader = task->getShader();
        if (shader) shader->bind();
        task->applyConsts();
        renderPass();
        if (shader) shader->unbind();
    }
    present();
}

void PostProcess::addTask(PostProcessTask* task) {
    // Null and repeated tasks are ignored, so a task runs once per frame, in the order of adding.
    // The list holds plain pointers, so a task must be removed before it is destroyed.
    if (task && std::find(m_tasks.begin(), m_tasks.end(), task) == m_tasks.end()) m_tasks.push_back(task);
}

void PostProcess::removeTask(PostProcessTask* task) {
    m_tasks.erase(std::remove(m_tasks.begin(), m_tasks.end(), task), m_tasks.end());
}

PostProcessOGL::PostProcessOGL() {
    // The manager has to be installed first, because the next line fetches it through
    // getShaderManager.
    setShaderManager(std::make_unique<ShaderManagerOGL>());
    getShaderManager()->registerClasses();
}

PostProcessOGL::~PostProcessOGL() {
    shaderGl().deleteTexture(m_frameTexture);
}

void PostProcessOGL::init() {
    const ScreenScaler& scaler = ScreenScaler::instance();
    // made once; every copy gives it the current drawable size
    if (m_frameTexture == 0)
        m_frameTexture = shaderGl().createFrameTexture(static_cast<int>(scaler.screenWidth),
                                                       static_cast<int>(scaler.screenHeight));
    m_initialised = true;
}

void PostProcessOGL::beginCapture() {
    if (!m_initialised) init();
    shaderGl().bindWindowFramebuffer();
}

void PostProcessOGL::renderPass() {
    const ScreenScaler& scaler = ScreenScaler::instance();
    ShaderGl& gl = shaderGl();
    if (m_frameTexture == 0) init();  // a first frame drawn before a context existed made none
    if (m_frameTexture == 0) return;  // no context: the frame stays as drawn
    // The copy must come before the draw, since the quad covers the very pixels being read.
    gl.copyFrame(m_frameTexture, static_cast<int>(scaler.screenWidth), static_cast<int>(scaler.screenHeight));
    gl.drawFullScreenQuad(m_frameTexture);
}

void PostProcessOGL::present() {
    // endFrame has unbound the last task's shader by now, so this is one more pass without a
    // task's shader.
    renderPass();
}

PostProcess* getPostProcess() {
    return installedPostProcess().get();
}

// Replacing the post-processor destroys the previous one, so pointers from getPostProcess must not
// be kept across this call. Passing null uninstalls it.
void setPostProcess(std::unique_ptr<PostProcess> postProcess) {
    installedPostProcess() = std::move(postProcess);
}
