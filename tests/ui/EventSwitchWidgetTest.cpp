// Event switch widgets: cases answered while switched on, groups sent in order, never consumed,
// and a group that sends its own case does not loop.
#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "WidgetTestSupport.h"
#include "core/Event.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/KEvent.h"
#include "ui/EventSwitchWidget.h"

using namespace zs::test;

namespace {

// "<event> <n>": the name and the document's "n".
std::string nameAndN(Event& event) {
    JsonDocument* doc = eventDocument(&event);
    // A document without "n" still adds the space, so such an event reads "e_out " with a trailing
    // blank, while an event without a document gives the bare name.
    return event.name + (doc ? " " + doc->child("n").asString("") : "");
}

struct Recorder : EventRecorder {
    explicit Recorder(std::initializer_list<const char*> names) : EventRecorder(names, nameAndN) {}
};

class Switch : public WidgetFixture {
protected:
    Switch() { Factory::instance().registerClass("EventSwitchWidget", factoryCreate<EventSwitchWidget>); }
    // Hides the base class's load(), hence the qualified call. The widget has already appeared on
    // return and is listening; the tree stays owned by top.
    EventSwitchWidget* load(const std::string& xml) {
        top = WidgetFixture::load("<Top>" + xml + "</Top>");
        auto* w = dynamic_cast<EventSwitchWidget*>(top->getChildren().at(0));
        top->willAppear();
        return w;
    }
    static void send(const std::string& name, const std::string& json) {
        KEvent event(name, 0, json);
        EventManager::instance().sendEvent(&event);
    }
    std::unique_ptr<Widget> top;
};

// The id e_twice is there twice to show which entry wins. e_empty and e_nogroup name no group that
// exists, so they must send nothing and leave the switch as it was.
const char* kSwitch = R"(<EventSwitchWidget name="sw" event="e_switch">
    <Case id="e_go" group="g1"/>
    <Case id="e_twice" group="g1"/>
    <Case id="e_twice" group="g2"/>
    <Case id="e_empty" group=""/>
    <Case id="e_nogroup" group="missing"/>
    <Group id="g1"><Event id="e_out">{"n":"1"}</Event><Event id="e_out2">{"n":"2"}</Event></Group>
    <Group id="g2"><Event id="e_out">{"n":"g2"}</Event></Group>
</EventSwitchWidget>)";

}  // namespace

TEST_F(Switch, CasesAnswerOnlyWhileSwitchedOn) {
    EventSwitchWidget* w = load(kSwitch);
    ASSERT_NE(w, nullptr);
    Recorder out({"e_out", "e_out2"});
    struct Step {
        const char* event;
        const char* json;
        std::vector<std::string> sent;
        bool enabledAfter;
    };
    // Only a JSON true switches on. The number 1, the string "true" and a missing value all switch
    // off, and each is tried from the switched-on state so that the change can be seen.
    const Step steps[] = {
        {"e_go", "{}", {}, false},
        {"e_switch", R"({"enable":true})", {}, true},
        {"e_go", "{}", {"e_out 1", "e_out2 2"}, true},
        {"e_twice", "{}", {"e_out g2"}, true},  // the later case of an id
        {"e_nogroup", "{}", {}, true},
        {"e_empty", "{}", {}, true},
        {"e_switch", R"({"enable":1})", {}, false},
        {"e_switch", R"({"enable":true})", {}, true},
        {"e_switch", R"({"enable":"true"})", {}, false},
        {"e_switch", R"({"enable":true})", {}, true},
        {"e_switch", "{}", {}, false},
    };
    for (const Step& step : steps) {
        // Drops the lines of the step before, so each comparison covers one event.
        out.take();
        send(step.event, step.json);
        EXPECT_EQ(out.lines, step.sent) << step.event << step.json;
        EXPECT_EQ(w->isEnabled(), step.enabledAfter) << step.event << step.json;
    }
    // The last step left the widget switched off.
    send("e_switch", R"({"enable":true})");
    out.take();
    send("e_go", "{}");
    EXPECT_EQ(out.senders(), (std::vector<EventParam>{toEventParam(w), toEventParam(w)}));
}

TEST_F(Switch, ListensOnlyWhileShownAndNeverConsumes) {
    // The attribute enable="1" starts the widget switched on, although a 1 in the switch event's
    // document would turn it off.
    EventSwitchWidget* w = load(R"(<EventSwitchWidget event="e_switch" enable="1">
        <Case id="e_go" group="g"/><Group id="g"><Event id="e_out"/></Group></EventSwitchWidget>)");
    EXPECT_TRUE(w->isEnabled());
    Recorder later({"e_go", "e_out"});  // subscribed after the widget
    send("e_go", "{}");
    // The widget subscribed first and sends its group while e_go is still being delivered, so
    // e_out is logged before e_go. That e_go arrives at all shows it was not consumed.
    EXPECT_EQ(later.lines, (std::vector<std::string>{"e_out ", "e_go "}));
    top->willDisappear();
    later.take();
    send("e_go", "{}");
    EXPECT_EQ(later.lines, (std::vector<std::string>{"e_go "}));
}

TEST_F(Switch, GroupSendingItsOwnCaseEnds) {
    load(R"(<EventSwitchWidget event="e_switch" enable="1">
        <Case id="e_a" group="ga"/><Case id="e_b" group="gb"/>
        <Group id="ga"><Event id="e_b"/><Event id="e_a"/></Group>
        <Group id="gb"><Event id="e_a"/><Event id="e_done"/></Group></EventSwitchWidget>)");
    Recorder out({"e_done"});
    // Group ga sends e_b, gb answers with e_a and e_done, then ga sends its own e_a. As ga is
    // still being sent, neither e_a is answered; otherwise the sends would nest without end or
    // e_done would come twice.
    send("e_a", "{}");
    EXPECT_EQ(out.lines.size(), 1u);  // e_a -> e_b -> (e_a again: not answered), e_done
}
