#pragma once
// Events whose second parameter points at a list of texts, a JSON document, a number or one record
// of a named type (RecordEvent<T>: a text, a good ...). Data can
// name an event for a widget to send, and so route any event to any listener; a listener that
// expects a payload therefore asks eventTexts / eventDocument / eventNumber, which answer only when
// the event itself says it carries one (its class) and param2 still points there, and null
// otherwise. It never reads param2 as a pointer on trust.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Event.h"

class JsonDocument;

// param2 points at the texts (not owned: the sender keeps them alive until the send returns).
class TextListEvent : public Event {
public:
    TextListEvent(std::string eventName, EventParam first, const std::vector<std::string>* texts)
        : Event(std::move(eventName), first, toEventParam(texts)), m_texts(texts) {}
    const std::vector<std::string>* texts() const { return m_texts; }

private:
    const std::vector<std::string>* m_texts;  // not owned; may be null
};

// param2 points at the document (not owned, as above). A KEvent carries its own.
class DocumentEvent : public Event {
public:
    DocumentEvent(std::string eventName, EventParam first, JsonDocument* document)
        : Event(std::move(eventName), first, toEventParam(document)), m_document(document) {}
    JsonDocument* document() const { return m_document; }

private:
    JsonDocument* m_document;  // not owned; may be null
};

// param2 points at one whole number (not owned, as above).
class NumberEvent : public Event {
public:
    NumberEvent(std::string eventName, EventParam first, const std::int32_t* number)
        : Event(std::move(eventName), first, toEventParam(number)), m_number(number) {}
    const std::int32_t* number() const { return m_number; }

private:
    const std::int32_t* m_number;  // not owned; may be null
};

// param2 points at one record of type T (not owned, as above). Sender and reader name the same T
// (sendRecordEvent<ICommodity>(...)), so a record of another type never reads as this one.
template <class T>
class RecordEvent : public Event {
public:
    RecordEvent(std::string eventName, EventParam first, const T* record)
        : Event(std::move(eventName), first, toEventParam(record)), m_record(record) {}
    const T* record() const { return m_record; }

private:
    const T* m_record;  // not owned; may be null
};

// The T the event carries; null for any other event, for a null record, or when param2 was changed.
template <class T>
const T* eventRecord(const Event* event) {
    const auto* holder = dynamic_cast<const RecordEvent<T>*>(event);
    if (!holder || holder->param2 != toEventParam(holder->record())) return nullptr;
    return holder->record();
}

// As eventRecord, for a listener that reads one: an event whose param2 is set but holds no T
// (another sender, or data naming the event) logs one error line under the module, naming the
// event and what was expected, and reads null, so that the listener ignores it. *wrongType tells
// that case from a plain null record.
void logWrongEventPayload(const char* module, const Event& event, const char* expected);
template <class T>
const T* expectEventRecord(const Event* event, const char* module, const char* expected, bool* wrongType = nullptr) {
    const T* record = eventRecord<T>(event);
    const bool wrong = !record && event && event->param2 != 0;
    if (wrong) logWrongEventPayload(module, *event, expected);
    if (wrongType) *wrongType = wrong;
    return record;
}

// The texts the event carries; null for any other event, or when param2 was changed.
const std::vector<std::string>* eventTexts(const Event* event);
// The document of a DocumentEvent or a KEvent; null otherwise, or when param2 was changed.
JsonDocument* eventDocument(const Event* event);
// The number a NumberEvent carries; null for any other event, or when param2 was changed.
const std::int32_t* eventNumber(const Event* event);

// Builds the event on the stack, sends it on the bus (the process's unless given) and returns what
// the manager's send returned.
bool sendTextListEvent(const std::string& name, EventParam first, const std::vector<std::string>& texts);
bool sendTextListEvent(EventManager& bus, const std::string& name, EventParam first,
                       const std::vector<std::string>& texts);
bool sendDocumentEvent(const std::string& name, EventParam first, JsonDocument* document);
bool sendDocumentEvent(EventManager& bus, const std::string& name, EventParam first, JsonDocument* document);
bool sendNumberEvent(const std::string& name, EventParam first, std::int32_t number);
bool sendNumberEvent(EventManager& bus, const std::string& name, EventParam first, std::int32_t number);
template <class T>
bool sendRecordEvent(EventManager& bus, const std::string& name, EventParam first, const T* record) {
    RecordEvent<T> event(name, first, record);
    return bus.sendEvent(&event);
}
template <class T>
bool sendRecordEvent(const std::string& name, EventParam first, const T* record) {
    return sendRecordEvent(EventManager::instance(), name, first, record);
}
