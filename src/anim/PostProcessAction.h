#pragma once
// "EfxPostProcess": a full-screen shader effect for the action's course. From the end of its delay
// its task is queued on the post-processor, with "time" the effect's running time in seconds
// (duration in seconds times the eased progress); the task leaves the queue when the action
// finishes, is reset or is destroyed. A duration of 0 keeps the effect until reset or destroyed.
// Main thread only.

#include <memory>
#include <string>

#include "anim/Action.h"

class PostProcessTask;

class PostProcessAction : public Action {
public:
    PostProcessAction();
    ~PostProcessAction() override;

    void apply(float progress) override;
    void reset() override;
    void onFinished() override;
    // The effector attributes, then "shader" (a data path without ".glsl"), "class" (the shader's
    // class; empty for the default) and "consts" (a JSON object of float uniforms). False when
    // no shader manager is installed.
    bool load(const TiXmlElement* element) override;

    const std::string& getShaderPath() const { return m_shaderPath; }
    // Null without a "shader" attribute; the action then only runs its time.
    PostProcessTask* getTask() const { return m_task.get(); }

private:
    void leaveQueue();

    std::string m_shaderPath;
    std::unique_ptr<PostProcessTask> m_task;  // owned; queued on the post-processor while running
};
