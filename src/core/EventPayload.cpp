#include "core/EventPayload.h"

#include "core/KEvent.h"

const std::vector<std::string>* eventTexts(const Event* event) {
    const auto* list = dynamic_cast<const TextListEvent*>(event);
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
    return event->param2 == toEventParam(document) ? document : nullptr;
}

bool sendTextListEvent(const std::string& name, EventParam first, const std::vector<std::string>& texts) {
    TextListEvent event(name, first, &texts);
    return EventManager::instance().sendEvent(&event);
}

bool sendDocumentEvent(const std::string& name, EventParam first, JsonDocument* document) {
    DocumentEvent event(name, first, document);
    return EventManager::instance().sendEvent(&event);
}
