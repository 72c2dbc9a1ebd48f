#include "core/EventPayload.h"

#include <gtest/gtest.h>

#include "core/JsonDocument.h"
#include "core/KEvent.h"

namespace {

// Reads the payload the way a data-routed listener must: through the checks.
struct PayloadReader : EventListener {
    explicit PayloadReader(const std::string& name) { EventManager::instance().addListener(name, this); }
    bool onEvent(Event* event) override {
        const auto* texts = eventTexts(event);
        firstTexts.push_back(texts ? (texts->empty() ? "<empty>" : texts->front()) : "<none>");
        documents.push_back(eventDocument(event) != nullptr);
        return false;
    }
    std::vector<std::string> firstTexts;
    std::vector<bool> documents;
};

TEST(EventPayload, ListenersGetAPayloadOnlyFromEventsThatSayTheyCarryIt) {
    PayloadReader reader("e_payload_test");
    const std::vector<std::string> names{"fire", "water"};
    JsonDocument doc(R"({"val":0.5})");
    int notAList = 7;

    sendTextListEvent("e_payload_test", 0, names);
    sendDocumentEvent("e_payload_test", 0, &doc);
    KEvent owned("e_payload_test", 0, R"({"a":1})");
    EventManager::instance().sendEvent(&owned);
    // A plain event whose second parameter points at something else, as data can route one.
    sendNamedEvent("e_payload_test", 0, toEventParam(&notAList));
    sendNamedEvent("e_payload_test", 0, 12345);
    // A payload event whose parameter was pointed elsewhere after it was made.
    TextListEvent changed("e_payload_test", 0, &names);
    changed.param2 = toEventParam(&notAList);
    EventManager::instance().sendEvent(&changed);
    sendDocumentEvent("e_payload_test", 0, nullptr);

    EXPECT_EQ(reader.firstTexts, (std::vector<std::string>{"fire", "<none>", "<none>", "<none>", "<none>", "<none>", "<none>"}));
    EXPECT_EQ(reader.documents, (std::vector<bool>{false, true, true, false, false, false, false}));
    EXPECT_EQ(eventDocument(&owned), owned.document());
    EXPECT_FALSE(eventDocument(nullptr));
    EXPECT_FALSE(eventTexts(nullptr));
}

}  // namespace
