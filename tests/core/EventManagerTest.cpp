#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "core/EventNames.h"
#include "core/Installed.h"

namespace {

// Writes its name to a shared call log; optionally runs an action and consumes the event.
class Recorder : public EventListener {
public:
    Recorder(std::string name, std::vector<std::string>& log, bool consumes = false)
        : m_name(std::move(name)), m_log(log), m_consumes(consumes) {}
    bool onEvent(Event* event) override {
        m_log.push_back(m_name);
        ++calls;
        lastName = event->name;
        lastParams = {event->param1, event->param2};
        const bool consumes = m_consumes;  // the action may destroy this listener
        if (action) action();
        return consumes;
    }
    std::function<void()> action;
    // What the last delivered event carried (the event itself lives on the sender's stack).
    int calls = 0;
    std::string lastName;
    std::pair<EventParam, EventParam> lastParams{0, 0};

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    bool m_consumes;
};

EventManager& bus() { return EventManager::instance(); }

std::vector<std::string> sendAndLog(const std::string& name, std::vector<std::string>& log) {
    log.clear();
    sendNamedEvent(name, 0, 0);
    return log;
}

TEST(EventManager, DeliversInSubscriptionOrderUntilConsumed) {
    struct Case {
        const char* what;
        std::vector<bool> consumes;  // one listener per entry, named A, B, C ...
        std::vector<std::string> called;
        bool result;
    };
    const Case cases[] = {
        {"nobody consumes", {false, false, false}, {"A", "B", "C"}, false},
        {"the middle one consumes", {false, true, false}, {"A", "B"}, true},
        {"the first one consumes", {true, false, false}, {"A"}, true},
        {"the last one consumes", {false, false, true}, {"A", "B", "C"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        std::vector<std::unique_ptr<Recorder>> listeners;
        const std::string name = std::string("test_order_") + c.what;
        for (std::size_t i = 0; i < c.consumes.size(); ++i) {
            listeners.push_back(std::make_unique<Recorder>(std::string(1, char('A' + i)), log, c.consumes[i]));
            bus().addListener(name, listeners.back().get());
        }
        EXPECT_EQ(sendNamedEvent(name, 0, 0), c.result);
        EXPECT_EQ(log, c.called);
    }
}

TEST(EventManager, SubscribingTwiceToOneNameCallsOnce) {
    std::vector<std::string> log;
    Recorder a("A", log);
    bus().addListener("test_twice", &a);
    bus().addListener("test_twice", &a);
    EXPECT_EQ(bus().listeners("test_twice").size(), 1u);
    EXPECT_EQ(sendAndLog("test_twice", log), (std::vector<std::string>{"A"}));
}

TEST(EventManager, NullListenerOrEmptyNameChangesNothing) {
    std::vector<std::string> log;
    Recorder a("A", log);
    bus().addListener("", &a);
    bus().addListener("test_null", nullptr);
    EXPECT_FALSE(bus().hasEntry(""));
    EXPECT_FALSE(bus().hasEntry("test_null"));
    bus().removeListener("test_null", nullptr);
    bus().removeListener("", &a);
    EXPECT_FALSE(bus().sendEvent(nullptr));
}

TEST(EventManager, UnknownNameIsNotConsumedAndCreatesNoEntry) {
    EXPECT_FALSE(sendNamedEvent("test_nobody_listens", 1, 2));
    EXPECT_FALSE(bus().hasEntry("test_nobody_listens"));
}

TEST(EventManager, LastListenerRemovedLeavesEmptyEntry) {
    std::vector<std::string> log;
    Recorder a("A", log, true);
    bus().addListener("test_last", &a);
    bus().removeListener("test_last", &a);
    EXPECT_TRUE(bus().hasEntry("test_last"));
    EXPECT_FALSE(sendNamedEvent("test_last", 0, 0));
    EXPECT_TRUE(log.empty());
}

TEST(EventManager, RemoveKeepsOrderOfOthersAndRemoveFromAllLeavesEveryName) {
    std::vector<std::string> log;
    Recorder a("A", log), b("B", log), c("C", log);
    for (auto* l : {&a, &b, &c}) bus().addListener("test_rm_1", l);
    bus().addListener("test_rm_2", &b);
    bus().addListener("test_rm_2", &c);
    bus().removeListener("test_rm_1", &a);
    EXPECT_EQ(sendAndLog("test_rm_1", log), (std::vector<std::string>{"B", "C"}));
    bus().removeListenerFromAll(&b);
    EXPECT_EQ(sendAndLog("test_rm_1", log), (std::vector<std::string>{"C"}));
    EXPECT_EQ(sendAndLog("test_rm_2", log), (std::vector<std::string>{"C"}));
}

TEST(EventManager, ListenerOnSeveralNamesIsCalledOncePerEvent) {
    std::vector<std::string> log;
    Recorder a("A", log);
    bus().addListener("test_multi_1", &a);
    bus().addListener("test_multi_2", &a);
    EXPECT_EQ(sendAndLog("test_multi_1", log), (std::vector<std::string>{"A"}));
    EXPECT_EQ(sendAndLog("test_multi_2", log), (std::vector<std::string>{"A"}));
}

TEST(EventManager, DestroyedListenerLeavesEveryName) {
    std::vector<std::string> log;
    {
        Recorder a("A", log);
        bus().addListener("test_dtor_1", &a);
        bus().addListener("test_dtor_2", &a);
    }
    EXPECT_TRUE(bus().listeners("test_dtor_1").empty());
    EXPECT_TRUE(bus().listeners("test_dtor_2").empty());
    EXPECT_FALSE(sendNamedEvent("test_dtor_1", 0, 0));
}

// Changes made by a listener (A, B or C, subscribed in that order) while an event is delivered.
TEST(EventManager, ChangesDuringDelivery) {
    struct Case {
        const char* what;
        // runs inside B's onEvent; the listeners are owned by the slots so that a case may destroy one
        std::function<void(std::vector<std::unique_ptr<Recorder>>& slots, const std::string& name)> duringB;
        std::vector<std::string> firstSend;
        std::vector<std::string> secondSend;
    };
    const Case cases[] = {
        {"subscribing D is not called by this send, but by the next",
         [](auto& slots, const std::string& name) { bus().addListener(name, slots[3].get()); },
         {"A", "B", "C"},
         {"A", "B", "C", "D"}},
        {"unsubscribing C alive is still called by this send, not by the next",
         [](auto& slots, const std::string& name) { bus().removeListener(name, slots[2].get()); },
         {"A", "B", "C"},
         {"A", "B"}},
        {"removing C from all names alive is still called by this send",
         [](auto& slots, const std::string&) { bus().removeListenerFromAll(slots[2].get()); },
         {"A", "B", "C"},
         {"A", "B"}},
        {"destroying C is not called any more",
         [](auto& slots, const std::string&) { slots[2].reset(); },
         {"A", "B"},
         {"A", "B"}},
        {"destroying A, already called, changes nothing for the rest",
         [](auto& slots, const std::string&) { slots[0].reset(); },
         {"A", "B", "C"},
         {"B", "C"}},
        {"B destroying itself lets C be called",
         [](auto& slots, const std::string&) { slots[1].reset(); },
         {"A", "B", "C"},
         {"A", "C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = std::string("test_during_") + c.what;
        std::vector<std::string> log;
        std::vector<std::unique_ptr<Recorder>> slots;
        for (const char* n : {"A", "B", "C", "D"}) slots.push_back(std::make_unique<Recorder>(n, log));
        for (int i = 0; i < 3; ++i) bus().addListener(name, slots[i].get());
        bool once = true;
        Recorder* b = slots[1].get();
        b->action = [&] {
            if (!once) return;
            once = false;
            auto duringB = c.duringB;  // B may be destroyed by the action: keep the function alive
            duringB(slots, name);
        };
        EXPECT_EQ(sendAndLog(name, log), c.firstSend);
        EXPECT_EQ(sendAndLog(name, log), c.secondSend);
    }
}

TEST(EventManager, ListenerDestroyedDuringNestedDeliveryIsNotCalledByOuterOne) {
    std::vector<std::string> log;
    auto a = std::make_unique<Recorder>("A", log);
    auto b = std::make_unique<Recorder>("B", log);
    auto c = std::make_unique<Recorder>("C", log);
    auto inner = std::make_unique<Recorder>("inner", log);
    bus().addListener("test_outer", a.get());
    bus().addListener("test_outer", b.get());
    bus().addListener("test_outer", c.get());
    bus().addListener("test_inner", inner.get());
    a->action = [] { sendNamedEvent("test_inner", 0, 0); };
    inner->action = [&] { c.reset(); };
    EXPECT_FALSE(sendNamedEvent("test_outer", 0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"A", "inner", "B"}));
}

TEST(EventManager, InnerSendRunsToCompletionBeforeOuterGoesOn) {
    std::vector<std::string> log;
    Recorder a("A", log), b("B", log), x("X", log), y("Y", log, true);
    bus().addListener("test_nest_outer", &a);
    bus().addListener("test_nest_outer", &b);
    bus().addListener("test_nest_inner", &x);
    bus().addListener("test_nest_inner", &y);
    bool innerResult = false;
    a.action = [&] { innerResult = sendNamedEvent("test_nest_inner", 0, 0); };
    EXPECT_FALSE(sendNamedEvent("test_nest_outer", 0, 0));
    EXPECT_TRUE(innerResult);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "X", "Y", "B"}));
}

TEST(EventManager, ParametersCarryPointersWhole) {
    std::vector<std::string> log;
    Recorder a("A", log);
    bus().addListener("test_params", &a);
    int payload = 7;
    const char* text = "STAT_ERROR";
    sendNamedEvent("test_params", toEventParam(text), toEventParam(&payload));
    ASSERT_EQ(a.calls, 1);
    EXPECT_EQ(eventParamAs<const char>(a.lastParams.first), text);
    EXPECT_EQ(eventParamAs<int>(a.lastParams.second), &payload);
    static_assert(sizeof(EventParam) == sizeof(void*));
}

TEST(EventManager, SendNamedEventGivesTheManagersResult) {
    std::vector<std::string> log;
    Recorder keeps("A", log, false), consumes("B", log, true);
    bus().addListener("test_named_false", &keeps);
    bus().addListener("test_named_true", &consumes);
    EXPECT_FALSE(sendNamedEvent("test_named_false", 0, 0));
    EXPECT_TRUE(sendNamedEvent("test_named_true", 0, 0));
}

TEST(EventManager, SharedNamesAreTheTextsListenersCompare) {
    std::vector<std::string> log;
    Recorder a("A", log);
    bus().addListener(kEventElementOpened, &a);
    sendNamedEvent("event_element_opened", 0, 0);
    ASSERT_EQ(a.calls, 1);
    EXPECT_EQ(a.lastName, kEventElementOpened);
    bus().removeListener(kEventElementOpened, &a);
}

// Two buses side by side: each delivers only to its own subscribers, a listener on both leaves both
// when it goes, the installed one is what instance() answers while installed, and one destroyed
// with subscribers left behind takes them with it.
TEST(EventManager, TwoBusesSideBySide) {
    std::vector<std::string> log;
    EventManager first;
    auto second = std::make_unique<EventManager>();
    Recorder a("A", log), b("B", log);
    first.addListener("test_side_by_side", &a);
    second->addListener("test_side_by_side", &b);
    {
        Recorder both("both", log);
        first.addListener("test_side_by_side", &both);
        second->addListener("test_side_by_side", &both);
        sendNamedEvent(first, "test_side_by_side", 0, 0);
        EXPECT_EQ(log, (std::vector<std::string>{"A", "both"}));
        log.clear();
        sendNamedEvent(*second, "test_side_by_side", 0, 0);
        EXPECT_EQ(log, (std::vector<std::string>{"B", "both"}));
    }
    EXPECT_EQ(first.listeners("test_side_by_side"), (std::vector<EventListener*>{&a}));
    EXPECT_EQ(second->listeners("test_side_by_side"), (std::vector<EventListener*>{&b}));

    // Nothing reaches the process's bus, and what is installed is the one instance() answers.
    EXPECT_FALSE(bus().hasEntry("test_side_by_side"));
    {
        Installed<EventManager>::Scope installed(second.get());
        EXPECT_EQ(&EventManager::instance(), second.get());
        log.clear();
        sendNamedEvent("test_side_by_side", 0, 0);
        EXPECT_EQ(log, (std::vector<std::string>{"B"}));
    }
    EXPECT_NE(&EventManager::instance(), second.get());

    // A bus going first leaves its listeners to the other bus alone, and their end touches no freed bus.
    second.reset();
    log.clear();
    sendNamedEvent(first, "test_side_by_side", 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

TEST(EventManagerDeathTest, DestroyingListenerBeforeFirstUseDoesNotCreateBus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, where nothing used the bus yet
    EXPECT_EXIT(
        {
            std::vector<std::string> log;
            { Recorder a("A", log); }
            std::exit(EventManager::exists() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
    EventManager::instance();
    EXPECT_TRUE(EventManager::exists());
}

}  // namespace
