#include "render/PostProcess.h"

#include "core/EventNames.h"
#include "render/ScreenScaler.h"
#include "render/Shader.h"
#include "render/ShaderManager.h"

#include <GL/glew.h>

#include <algorithm>

namespace {

std::unique_ptr<PostProcess>& installedPostProcess() {
    static std::unique_ptr<PostProcess> postProcess;
    return postProcess;
}

}  // namespace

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

void PostProcessTask::applyConsts() const {
    if (!m_shader) return;
    for (const auto& [name, c] : m_consts)
        if (c->kind == 0 && !c->values.empty()) m_shader->setUniform(name, c->values[0]);
}

PostProcess::~PostProcess() = default;  // EventListener leaves the bus

bool PostProcess::onEvent(Event* event) {
    if (event && event->name == kEventScreenResized) {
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
    if (task && std::find(m_tasks.begin(), m_tasks.end(), task) == m_tasks.end()) m_tasks.push_back(task);
}

void PostProcess::removeTask(PostProcessTask* task) {
    m_tasks.erase(std::remove(m_tasks.begin(), m_tasks.end(), task), m_tasks.end());
}

PostProcessOGL::PostProcessOGL() {
    setShaderManager(std::make_unique<ShaderManagerOGL>());
    getShaderManager()->registerClasses();
}

PostProcessOGL::~PostProcessOGL() {
    if (m_frameTexture != 0) glDeleteTextures(1, &m_frameTexture);
}

void PostProcessOGL::init() {
    if (m_frameTexture == 0) glGenTextures(1, &m_frameTexture);
    const ScreenScaler& scaler = ScreenScaler::instance();
    glBindTexture(GL_TEXTURE_2D, m_frameTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, static_cast<GLsizei>(scaler.screenWidth),
                 static_cast<GLsizei>(scaler.screenHeight), 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_MIRRORED_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_MIRRORED_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    m_initialised = true;
}

void PostProcessOGL::beginCapture() {
    if (!m_initialised) init();
    // the scene goes into the window's own buffer, whatever a pass left bound
    if (glBindFramebuffer) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void PostProcessOGL::renderPass() {
    const ScreenScaler& scaler = ScreenScaler::instance();
    if (glActiveTexture) glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_frameTexture);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, static_cast<GLsizei>(scaler.screenWidth),
                     static_cast<GLsizei>(scaler.screenHeight), 0);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);  // the scene's last tint must not colour the copy
    glBegin(GL_QUADS);
    glTexCoord2f(1, 0);
    glVertex3f(1, -1, 0);
    glTexCoord2f(1, 1);
    glVertex3f(1, 1, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-1, 1, 0);
    glTexCoord2f(0, 0);
    glVertex3f(-1, -1, 0);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void PostProcessOGL::present() {
    renderPass();
}

PostProcess* getPostProcess() {
    return installedPostProcess().get();
}

void setPostProcess(std::unique_ptr<PostProcess> postProcess) {
    installedPostProcess() = std::move(postProcess);
}
