/*
 * Checks that an event carries its JSON text as a parsed document, and that this document travels
 * in the second parameter as a pointer cast to an event parameter. Events are built directly, from
 * the children of an XML element, and by a send function that passes through the shared
 * EventManager to a listener.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventNames.h"
#include "core/JsonNode.h"
#include "core/KEvent.h"

namespace {

TEST(KEvent, SecondParameterIsTheOwnDocument) {
    struct Case {
        const char* json;
        bool empty;
    };
    // Empty text and an empty object are both valid payloads: each gives an empty document that
    // has not failed.
    const Case cases[] = {{"", true}, {"{}", true}, {R"({"element": "Fire"})", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        KEvent event("e", 5, c.json);
        EXPECT_EQ(event.param1, 5);
        ASSERT_NE(event.document(), nullptr);
        EXPECT_EQ(eventParamAs<JsonDocument>(event.param2), event.document());
        EXPECT_FALSE(event.document()->failed());
        EXPECT_EQ(event.document()->isEmpty(), c.empty);
    }
}

TEST(KEvent, BrokenJsonGivesADocumentWithoutRoot) {
    KEvent event("e", 0, "{ not json");
    ASSERT_NE(event.document(), nullptr);
    EXPECT_TRUE(event.document()->failed());
    // Lookups on a document without a root still work and end in an empty string, so a listener
    // needs no check of its own.
    EXPECT_EQ(event.document()->child("x").getString(), "");
}

TEST(KEvent, LoadsEventChildrenWithIdInOrder) {
    TiXmlDocument xml;
    xml.Parse(R"(<Button>
        <Event id="a">{"member": 7}</Event>
        <Event>{"lost": 1}</Event>
        <Other id="c"/>
        <Event id="b"/>
    </Button>)");
    ASSERT_FALSE(xml.Error());
    int sender = 0;
    std::vector<std::unique_ptr<KEvent>> events;
    // An event placed beforehand shows that loading appends and leaves earlier entries alone.
    events.push_back(std::make_unique<KEvent>("kept", 0, ""));
    loadEventsFromXml(xml.RootElement(), events, toEventParam(&sender));
    // A null element is accepted and adds nothing.
    loadEventsFromXml(nullptr, events, 0);
    // One kept event plus "a" and "b". The Event without an id and the element named Other are
    // both passed over.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1]->name, "a");
    EXPECT_EQ(events[1]->document()->child("member").getInt(), 7);
    EXPECT_EQ(events[2]->name, "b");
    EXPECT_TRUE(events[2]->document()->isEmpty());
    EXPECT_FALSE(events[2]->document()->failed());
    for (std::size_t i = 1; i < events.size(); ++i) EXPECT_EQ(events[i]->param1, toEventParam(&sender));
}

TEST(KEvent, ReactionFailedEventCarriesThePayload) {
    struct Listener : EventListener {
        Listener() { EventManager::instance().addListener(kEventElementReactionFailed, this); }
        bool onEvent(Event* event) override {
            param1 = event->param1;
            element = eventParamAs<JsonDocument>(event->param2)->child("element").getString();
            return consumes;
        }
        bool consumes = true;
        EventParam param1 = 0;
        std::string element;
    } listener;
    // The send function hands back what the listener returned, so the result flips when consumes
    // does.
    EXPECT_TRUE(sendElementReactionFailedEvent(42, R"({"element": "Fire"})"));
    EXPECT_EQ(listener.param1, 42);
    EXPECT_EQ(listener.element, "Fire");
    listener.consumes = false;
    // With no payload the listener still reads param2 as a document; its "element" is then an
    // empty string.
    EXPECT_FALSE(sendElementReactionFailedEvent(42, ""));
}

}  // namespace
