/*
 * Builds events that own a parsed JSON payload, in bulk from XML or singly for immediate sending.
 */
#include "core/KEvent.h"

#include <tinyxml.h>

#include "core/EventNames.h"
#include "core/XmlUtils.h"

KEvent::KEvent(std::string eventName, EventParam first, std::string_view json)
    : Event(std::move(eventName), first, 0), m_document(std::make_unique<JsonDocument>(json.empty() ? "{}" : json)) {
    // Set in the body because the document's address is known only after the members are
    // initialised.
    param2 = toEventParam(m_document.get());
}

KEvent::~KEvent() = default;

void loadEventsFromXml(const TiXmlElement* element, std::vector<std::unique_ptr<KEvent>>& events,
                       EventParam sender) {
    if (!element) return;
    for (const TiXmlElement* child = element->FirstChildElement("Event"); child;
         child = child->NextSiblingElement("Event")) {
        std::string id = xmlAttrString(child, "id", "");
        if (id.empty()) continue;
        events.push_back(std::make_unique<KEvent>(std::move(id), sender, xmlText(child, "")));
    }
}

bool sendElementReactionFailedEvent(EventParam first, std::string_view json) {
    KEvent event(kEventElementReactionFailed, first, json);
    // The event is a local, so its document, and with it param2, is valid only until this function
    // returns.
    return EventManager::instance().sendEvent(&event);
}
