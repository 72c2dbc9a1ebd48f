#pragma once
// Full-screen effects over the finished frame: while tasks are queued, the frame drawn between
// beginFrame and endFrame is copied and drawn back over the window once through each task's
// shader, in queue order, then once plainly. Main thread only, inside drawing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"

class Shader;

// One named shader constant; kind 0 (one float) is the only kind made.
struct PPConst {
    int kind = 0;
    std::vector<float> values;
    std::uint8_t sizeInBytes = 4;
};

class PostProcessTask {
public:
    explicit PostProcessTask(Shader* shader = nullptr) : m_shader(shader) {}

    // Null: the task's pass draws the frame unchanged.
    Shader* getShader() const { return m_shader; }
    void setShader(Shader* shader) { m_shader = shader; }

    // Sets the float constant, or makes it; a constant of another kind is left as it is.
    void setConst(const std::string& name, float value);
    // The first value of the float constant; fallback when there is none.
    float getConst(const std::string& name, float fallback = 0.0f) const;
    // Every float constant, in name order, as a uniform of the bound shader; nothing without one.
    void applyConsts() const;

private:
    Shader* m_shader;                                    // not owned: the shader manager's
    std::map<std::string, std::unique_ptr<PPConst>> m_consts;  // by name
};

class PostProcess : public EventListener {
public:
    PostProcess() = default;
    ~PostProcess() override;

    bool onEvent(Event* event) override;
    virtual void init() {}
    virtual void onResize() {}
    virtual void beginCapture() {}
    // Copies the window into the frame texture and draws it back over the whole window.
    virtual void renderPass() {}
    virtual void present() {}
    virtual void prepare() {}

    // Around the frame's drawing.
    void beginFrame();
    void endFrame();

    // Appends the task unless it is queued already. Not owned.
    void addTask(PostProcessTask* task);
    // Removes the task, keeping the others' order; nothing when it is not queued.
    void removeTask(PostProcessTask* task);
    const std::vector<PostProcessTask*>& getTasks() const { return m_tasks; }

    void setDisabled(bool disabled) { m_disabled = disabled; }
    bool isDisabled() const { return m_disabled; }
    bool isInitialised() const { return m_initialised; }
    // Enabled with at least one task queued.
    bool isActive() const { return !m_disabled && !m_tasks.empty(); }

protected:
    bool m_disabled = true;
    bool m_initialised = false;

private:
    std::vector<PostProcessTask*> m_tasks;  // not owned: their actions'
};

// Copies through a texture of the window's size and draws with fixed-function quads.
class PostProcessOGL : public PostProcess {
public:
    // Installs a new shader manager of GLSL shaders and registers its classes.
    PostProcessOGL();
    ~PostProcessOGL() override;

    void init() override;
    void beginCapture() override;
    void renderPass() override;
    void present() override;

    unsigned getFrameTexture() const { return m_frameTexture; }

private:
    unsigned m_frameTexture = 0;
};

// The one process-wide post-processor; null until the device installs one.
PostProcess* getPostProcess();
// Deletes the post-processor installed before and installs this one (null: none).
void setPostProcess(std::unique_ptr<PostProcess> postProcess);
