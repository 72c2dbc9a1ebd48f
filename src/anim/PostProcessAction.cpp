/*
 * Lends a shader task to the post-processor while the action runs. load builds the task and its
 * constants, apply queues it and moves its "time" on, and leaveQueue takes it out again. The
 * action owns the task throughout, so one that has left the queue can be queued again by a later
 * run.
 */
#include "anim/PostProcessAction.h"

#include <utility>
#include <vector>

#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/XmlUtils.h"
#include "core/IApplication.h"
#include "kit/ofLog.h"
#include "render/PostProcess.h"
#include "render/Shader.h"
#include "render/ShaderManager.h"

PostProcessAction::PostProcessAction() = default;

// The post-processor was handed a bare pointer, so the task must leave the queue before m_task
// frees it.
PostProcessAction::~PostProcessAction() {
    leaveQueue();
}

void PostProcessAction::leaveQueue() {
    if (!m_task) return;
    if (PostProcess* post = getPostProcess()) post->removeTask(m_task.get());
}

bool PostProcessAction::load(const TiXmlElement* element) {
    if (!Action::load(element)) return false;
    ShaderManager* shaders = getShaderManager();
    if (!shaders) {
        ofLogWarning("EfxPostProcess") << "no shader manager; the effect is not loaded";
        return false;
    }
    m_shaderPath = xmlAttrString(element, "shader", "");
    const std::string className = xmlAttrString(element, "class", "");
    // No shader path still counts as loaded, just without a task; a task from an earlier load is
    // kept.
    if (m_shaderPath.empty() || m_task) return true;

    IApplication* app = IApplication::instance();
    const std::string path = app ? app->getDataPath(m_shaderPath) : m_shaderPath;
    m_task = std::make_unique<PostProcessTask>(className.empty() ? shaders->getShader(path)
                                                                 : shaders->getShader(className, path));
    m_task->setConst("time", 0.0f);

    const std::string consts = xmlAttrString(element, "consts", "");
    if (consts.empty()) return true;
    JsonDocument document(consts);
    if (!document.root() || document.root()->type != JSON_OBJECT) {
        ofLogError("EfxPostProcess") << "\"consts\" of " << m_shaderPath << " is not a JSON object: " << consts;
        // Unusable constants are logged but do not fail the load; the effect runs without them.
        return true;
    }
    std::vector<std::pair<std::string, float>> list;
    for (JsonNode member : document.rootNode().children()) {
        const float value = member.asFloat(0.0f);
        m_task->setConst(member.name(), value);
        list.emplace_back(member.name(), value);
    }
    list.emplace_back(std::string(), 0.0f);
    if (Shader* shader = m_task->getShader()) shader->setConstList(list);
    return true;
}

void PostProcessAction::apply(float progress) {
    // m_time includes the delay: with a delay of 500 ms and a duration of 2000, run is 0 at 500
    // and the action finishes at 2500.
    const double run = m_time - m_delay;
    if (run >= 0 && m_task) {
        if (PostProcess* post = getPostProcess()) post->addTask(m_task.get());
        m_task->setConst("time", static_cast<float>(m_duration / 1000.0 * progress));
    }
    if (m_duration > 0 && run >= m_duration) markFinished();
}

void PostProcessAction::onFinished() {
    leaveQueue();
}

void PostProcessAction::reset() {
    Action::reset();
    leaveQueue();
}
