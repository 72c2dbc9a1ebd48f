/*
 * Each payload is read by pairing two checks: the event's class must be one that carries that kind
 * of data, and param2 must equal the pointer kept inside the event. The senders build such an
 * event as a local and pass its address to the bus, so payload and event are only good during the
 * send.
 */
#include "core/EventPayload.h"

#include "core/KEvent.h"
#include "kit/ofLog.h"

void logWrongEventPayload(const char* module, const Event& event, const char* expected) {
    ofLogError(module) << "\"" << event.name << "\" carries no " << expected << "; ignored";
}

const std::vector<std::string>* eventTexts(const Event* event) {
    const auto* list = dynamic_cast<const TextListEvent*>(event);
    // When the list itself is null, the comparison can still pass and the result is null all the
    // same.
    if (!list || list->param2 != toEventParam(list->texts())) return nullptr;
    return list->texts();
}

JsonDocument* eventDocument(const Event* event) {
    JsonDocument* document = nullptr;
    if (const auto* plain = dynamic_cast<const DocumentEvent*>(event)) {
        document = plain->document();
    } else if (const auto* owned = dynamic_cast<const KEvent*>(event)) {
        document = owned->document();
    } else {
        return nullptr;
    }
    // The one test serves both classes, since each branch only fetched the pointer that the event
    // keeps for itself.
    return event->param2 == toEventParam(document) ? document : nullptr;
}

const std::int32_t* eventNumber(const Event* event) {
    const auto* holder = dynamic_cast<const NumberEvent*>(event);
    if (!holder || holder->param2 != toEventParam(holder->number())) return nullptr;
    return holder->number();
}

bool sendTextListEvent(const std::string& name, EventParam first, const std::vector<std::string>& texts) {
    return sendTextListEvent(EventManager::instance(), name, first, texts);
}

bool sendTextListEvent(EventManager& bus, const std::string& name, EventParam first,
                       const std::vector<std::string>& texts) {
    // The event points at the caller's list without copying it, so a listener that needs the texts
    // later must copy them.
    TextListEvent event(name, first, &texts);
    return bus.sendEvent(&event);
}

bool sendDocumentEvent(const std::string& name, EventParam first, JsonDocument* document) {
    return sendDocumentEvent(EventManager::instance(), name, first, document);
}

bool sendDocumentEvent(EventManager& bus, const std::string& name, EventParam first, JsonDocument* document) {
    DocumentEvent event(name, first, document);
    return bus.sendEvent(&event);
}

bool sendNumberEvent(const std::string& name, EventParam first, std::int32_t number) {
    return sendNumberEvent(EventManager::instance(), name, first, number);
}

bool sendNumberEvent(EventManager& bus, const std::string& name, EventParam first, std::int32_t number) {
    // Points at this function's own parameter, which lives until the send has returned.
    NumberEvent event(name, first, &number);
    return bus.sendEvent(&event);
}
