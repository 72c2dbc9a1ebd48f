#pragma once
// The greeting ("UserName"): its child label (attribute "widget", "txt" by default) says
// "HELLO_USERNAME" with the active profile's name, or "USER_DEF_NAME" while no named profile is
// active; it follows "e_change_active_user". Main thread only.

#include <string>

#include "core/Event.h"
#include "ui/Widget.h"

class UserName : public Widget, public EventListener {
public:
    ~UserName() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    // Never consumes.
    bool onEvent(Event* event) override;

    void updateText();
    // The greeting for a profile name ("" or "default": nobody named).
    static std::string greeting(const std::string& profileName);

private:
    std::string m_target = "txt";
};
