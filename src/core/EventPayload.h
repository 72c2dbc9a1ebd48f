#pragma once
// Events whose second parameter points at a list of texts, a JSON document or a number. Data can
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

// The texts the event carries; null for any other event, or when param2 was changed.
const std::vector<std::string>* eventTexts(const Event* event);
// The document of a DocumentEvent or a KEvent; null otherwise, or when param2 was changed.
JsonDocument* eventDocument(const Event* event);
// The number a NumberEvent carries; null for any other event, or when param2 was changed.
const std::int32_t* eventNumber(const Event* event);

// Builds the event on the stack, sends it and returns what the manager's send returned.
bool sendTextListEvent(const std::string& name, EventParam first, const std::vector<std::string>& texts);
bool sendDocumentEvent(const std::string& name, EventParam first, JsonDocument* document);
bool sendNumberEvent(const std::string& name, EventParam first, std::int32_t number);
