#pragma once
// The actions that hold other actions: ActionRepeat runs one inner action again and again,
// ActionGroup runs its children together, ActionChain one after another. A container's own delay
// does not hold its children back; each child keeps its own time. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "anim/Action.h"

class ActionRepeat : public Action {
public:
    ActionRepeat() = default;
    // action: taken over (may be null). count: iterations; 0 or less repeats endlessly.
    static std::unique_ptr<ActionRepeat> create(std::unique_ptr<EffectorWidget> action, int count);

    void update(double dtMs) override;
    void apply(float progress) override;
    // By count or by a false "repeat_if"; also once a duration above 0 has passed.
    bool isFinished() const override;
    void reset() override;
    // A counted repeat ends here, whatever it has completed; an endless one runs on.
    void finish() override;
    void setTarget(Widget* widget) override;
    Widget* resolveTarget(Widget* root, Widget* fallback) override;
    // "repeat" (default endless), "repeat_if", then the first child element that makes a loadable
    // action becomes the inner action.
    bool load(const TiXmlElement* element) override;

    EffectorWidget* getAction() const { return m_action.get(); }
    int getRepeatCount() const { return m_repeatCount; }
    int getCompletedIterations() const { return m_completed; }
    void setRepeatCondition(const std::string& condition) { m_condition = condition; }

private:
    bool countedOut() const;

    std::unique_ptr<EffectorWidget> m_action;
    int m_repeatCount = 1;
    int m_completed = 0;
    std::string m_condition;
    bool m_conditionFailed = false;
};

class ActionGroup : public Action {
public:
    using Actions = std::vector<std::unique_ptr<EffectorWidget>>;

    ActionGroup() = default;
    // Deletes the current children and takes these, in order.
    virtual void setActions(Actions actions);
    // Every child with the full step, in order.
    virtual void updateChildren(double dtMs);

    // The effector time first, then the children with the same step.
    void update(double dtMs) override;
    // True when every child is finished, and for no child.
    bool isFinished() const override;
    void reset() override;
    void finish() override;
    void setTarget(Widget* widget) override;
    Widget* resolveTarget(Widget* root, Widget* fallback) override;
    // The children: every child element that makes a loadable action, in document order.
    bool load(const TiXmlElement* element) override;

    const Actions& getActions() const { return m_actions; }

protected:
    Actions m_actions;
};

class ActionChain : public ActionGroup {
public:
    ActionChain() = default;
    static std::unique_ptr<ActionChain> create(Actions actions);

    void setActions(Actions actions) override;
    // Only the current step, with the full step; a step that finishes hands over at the next
    // update, where the next step starts from its own time 0.
    void updateChildren(double dtMs) override;
    bool isFinished() const override;
    void reset() override;
    void finish() override;
    bool load(const TiXmlElement* element) override;

    std::size_t getCurrentStep() const { return m_current; }

private:
    std::size_t m_current = 0;
};

// A new action made by the element's tag through the class factory and loaded from it; null when
// the tag makes no widget effector or the load fails.
std::unique_ptr<EffectorWidget> createActionFromXml(const TiXmlElement* element);
