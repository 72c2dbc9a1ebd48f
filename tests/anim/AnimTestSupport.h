#pragma once
// Helpers of the animation tests: XML from text, a widget tree to animate, the effector tags
// registered in the process-wide factory.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>

#include "anim/ActionContainers.h"
#include "anim/EffectorClasses.h"
#include "ui/Widget.h"

namespace zs::test {

// Parses the text; the root element stays valid while the document lives.
inline const TiXmlElement* parseElement(TiXmlDocument& document, const std::string& xml) {
    document.Clear();
    document.Parse(xml.c_str());
    EXPECT_NE(document.RootElement(), nullptr) << xml;
    return document.RootElement();
}

// An action made from the element text through the factory, as a layout reads it.
inline std::unique_ptr<EffectorWidget> actionFromXml(const std::string& xml) {
    registerEffectorClasses();
    TiXmlDocument document;
    return createActionFromXml(parseElement(document, xml));
}

template <class T>
std::unique_ptr<T> actionAs(const std::string& xml) {
    auto action = actionFromXml(xml);
    auto* typed = dynamic_cast<T*>(action.get());
    EXPECT_NE(typed, nullptr) << xml;
    if (!typed) return nullptr;
    action.release();
    return std::unique_ptr<T>(typed);
}

// The same, bound to the target through setTarget as code binds an effector.
template <class T>
std::unique_ptr<T> bound(const std::string& xml, Widget* target) {
    auto effector = actionAs<T>(xml);
    if (effector) effector->setTarget(target);
    return effector;
}

// A root with one child "box" at (100, 50), 200 x 100.
struct WidgetStage {
    WidgetStage() {
        box = root.addOwnedChild(std::make_unique<Widget>("box"));
        box->setRect(ofRectangle(100, 50, 200, 100));
    }
    Widget root{"root"};
    Widget* box;
};

}  // namespace zs::test
