#pragma once
// The base of every effector that works on a target widget, and of every scripted action. The
// target is found by a name path from a root at the moment the owner resolves it; without a path,
// or when the path leads nowhere, the owner's fallback widget is the target.

#include <string>

#include "anim/base/Effector.h"
#include "ui/TargetedEffect.h"

class Widget;

class EffectorWidget : public Effector, public TargetedEffect {
public:
    EffectorWidget() = default;
    explicit EffectorWidget(double durationMs) : Effector(durationMs) {}

    // widget: not owned, may be null (the kind then changes no widget but still runs its time).
    // Kinds that take values from their target at this moment override it.
    void setTarget(Widget* widget) override { m_target = widget; }
    // Swaps the kind's start and end values; nothing by default.
    void reverse() override {}
    // Walks the path from root ("root", "..", "*" and child names; see findWidgetByPath) and sets
    // the target found through setTarget; when the target is still null it becomes the fallback
    // (stored directly). Returns the target. Either widget may be null.
    virtual Widget* resolveTarget(Widget* root, Widget* fallback);

    Widget* getTarget() const { return m_target; }
    const std::string& getPath() const { return m_path; }
    void setPath(const std::string& path) { m_path = path; }

    // The effector attributes, then "path".
    bool load(const TiXmlElement* element) override;

protected:
    Widget* m_target = nullptr;  // not owned
    std::string m_path;
};
