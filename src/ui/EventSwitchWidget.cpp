/*
 * Listens on the event bus for the events named in its XML and answers each with a group of stored
 * events. Cases name their group by id, and the id is looked up only when the event arrives, so
 * the order of the elements does not matter.
 */
#include "ui/EventSwitchWidget.h"

#include <tinyxml.h>

#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"
#include "ui/WidgetHost.h"

EventSwitchWidget::~EventSwitchWidget() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void EventSwitchWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    for (const TiXmlElement* c = element->FirstChildElement("Case"); c; c = c->NextSiblingElement("Case")) {
        const std::string group = xmlAttrString(c, "group", "");
        // A case without a group is left out; for a repeated id the last one counts.
        if (!group.empty()) m_cases[xmlAttrString(c, "id", "")] = group;
    }
    for (const TiXmlElement* g = element->FirstChildElement("Group"); g; g = g->NextSiblingElement("Group")) {
        const std::string id = xmlAttrString(g, "id", "");
        if (id.empty()) continue;
        std::vector<std::unique_ptr<KEvent>> events;
        loadEventsFromXml(g, events, toEventParam(this));
        m_groups[id] = std::move(events);
    }
    m_switchEvent = xmlAttrString(element, "event", "");
    m_enabled = xmlAttrInt(element, "enable", 0) != 0;
}

void EventSwitchWidget::willAppear() {
    Widget::willAppear();
    EventManager& bus = widgetEvents();
    // Cases are registered even while switched off, because onEvent tests the flag itself.
    for (const auto& [name, group] : m_cases) bus.addListener(name, this);
    bus.addListener(m_switchEvent, this);
}

void EventSwitchWidget::willDisappear() {
    widgetEvents().removeListenerFromAll(this);
    Widget::willDisappear();
}

bool EventSwitchWidget::onEvent(Event* event) {
    if (!event) return false;
    // Copied, since the name is needed again after the group has been sent.
    const std::string name = event->name;
    auto found = m_cases.find(name);
    if (m_enabled && found != m_cases.end()) {
        auto group = m_groups.find(found->second);
        if (m_answering.count(name)) {
            ofLogWarning("EventSwitchWidget") << getName() << ": \"" << name
                                              << "\" comes back through its own group; not sent again";
        } else if (group != m_groups.end()) {
            // If A sends B and B sends A, the second A finds its name here and stops.
            m_answering.insert(name);
            for (const std::unique_ptr<KEvent>& sent : group->second) widgetEvents().sendEvent(sent.get());
            m_answering.erase(name);
        }
    }
    // Comes after the cases, so an event that is both is answered under the old state.
    if (name == m_switchEvent) {
        JsonDocument* document = eventDocument(event);
        JsonNode flag = document ? document->child("enable") : JsonNode(nullptr, nullptr);
        // Anything but a boolean true, such as the number 1, switches it off.
        m_enabled = flag.type() == JSON_BOOL && flag.getBool();
    }
    return false;
}
