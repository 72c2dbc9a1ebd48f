#pragma once
// An event whose payload is a JSON document: buttons and switch widgets read lists of them from
// their XML and send them when clicked; the groups screens send one when a reaction fails.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Event.h"
#include "core/JsonDocument.h"

class TiXmlElement;

class KEvent : public Event {
public:
    // Parses the JSON text ("{}" when empty) at once; param2 holds the document's address.
    KEvent(std::string eventName, EventParam first, std::string_view json);
    ~KEvent() override;
    // param2 points at the own document: neither copied nor moved.
    KEvent(const KEvent&) = delete;
    KEvent& operator=(const KEvent&) = delete;

    // Never null; a text that does not parse gives a document without root (see JsonDocument).
    JsonDocument* document() const { return m_document.get(); }

private:
    std::unique_ptr<JsonDocument> m_document;
};

// Appends one KEvent per child "Event" of the element, in document order: its attribute "id" is
// the name (a child without id is skipped), its text the JSON payload, the sender its param1.
// A null element appends nothing.
void loadEventsFromXml(const TiXmlElement* element, std::vector<std::unique_ptr<KEvent>>& events,
                       EventParam sender);

// Sends "event_element_reaction_failed" as a KEvent with the JSON payload; the manager's result.
bool sendElementReactionFailedEvent(EventParam first, std::string_view json);
