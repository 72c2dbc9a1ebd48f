#pragma once
// The bases of the actions that layout files script: Action, and ActionTarget, which keeps the
// target also as a pointer of the type the kind works on (null when the widget is not one).

#include "anim/EffectorWidget.h"
#include "ui/Widget.h"

class Action : public EffectorWidget {
public:
    Action() = default;
    explicit Action(double durationMs) : EffectorWidget(durationMs) {}
};

template <class T>
T* actionTargetAs(Widget* widget) {
    if constexpr (std::is_base_of_v<T, Widget>)
        return widget;  // Widget itself, or an interface every widget has (IColor)
    else
        return dynamic_cast<T*>(widget);
}

template <class T>
class ActionTarget : public Action {
public:
    void setTarget(Widget* widget) override {
        Action::setTarget(widget);
        m_typedTarget = actionTargetAs<T>(m_target);
    }
    Widget* resolveTarget(Widget* root, Widget* fallback) override {
        Widget* resolved = Action::resolveTarget(root, fallback);
        m_typedTarget = actionTargetAs<T>(m_target);
        return resolved;
    }
    T* getTypedTarget() const { return m_typedTarget; }

protected:
    T* m_typedTarget = nullptr;  // not owned; the widget target seen as a T
};
