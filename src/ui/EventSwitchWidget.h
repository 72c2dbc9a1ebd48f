#pragma once
// Translates events into other events without code: while switched on, each case event that
// arrives sends the events of the case's group, in document order. A switch event turns it on or
// off through the boolean "enable" of its JSON. Listens only between will-appear and
// will-disappear; never consumes an event. Main thread only.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/KEvent.h"
#include "ui/Widget.h"

class EventSwitchWidget : public Widget, public EventListener {
public:
    EventSwitchWidget() = default;
    ~EventSwitchWidget() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void willDisappear() override;
    // A case being answered that comes round again through its own group (directly or through
    // other cases) is not answered again, so a loop in the data ends.
    bool onEvent(Event* event) override;

    bool isEnabled() const { return m_enabled; }
    const std::string& getSwitchEvent() const { return m_switchEvent; }

private:
    std::map<std::string, std::string> m_cases;                              // event name to group id
    std::map<std::string, std::vector<std::unique_ptr<KEvent>>> m_groups;  // owned events per group
    std::string m_switchEvent;
    bool m_enabled = false;
    std::set<std::string> m_answering;  // cases whose group is being sent
};
