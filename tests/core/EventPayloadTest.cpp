#include "core/EventPayload.h"

#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "core/JsonDocument.h"
#include "core/KEvent.h"

namespace {

// Reads the payload the way a data-routed listener must, through the checks: the first text of a
// list ("<empty>", "<none>" without a list), then " document" when a document came.
std::string readPayload(Event& event) {
    const auto* texts = eventTexts(&event);
    std::string line = texts ? (texts->empty() ? "<empty>" : texts->front()) : "<none>";
    return line + (eventDocument(&event) ? " document" : "");
}

TEST(EventPayload, ListenersGetAPayloadOnlyFromEventsThatSayTheyCarryIt) {
    zs::test::EventRecorder reader({"e_payload_test"}, readPayload);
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

    EXPECT_EQ(reader.lines, (std::vector<std::string>{"fire", "<none> document", "<none> document", "<none>", "<none>",
                                                      "<none>", "<none>"}));
    EXPECT_EQ(eventDocument(&owned), owned.document());
    EXPECT_FALSE(eventDocument(nullptr));
    EXPECT_FALSE(eventTexts(nullptr));
}

}  // namespace
