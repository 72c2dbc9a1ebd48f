// Switching between named layouts: the order of calls, the history, acquisitions given back, the
// preload slices and what a purge leaves behind.
#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "HeadlessApplication.h"
#include "LayoutTestSupport.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "ui/LayoutSwitchAnimation.h"

using namespace zs::test;

namespace {

// Registers the switch animations under the names that changeLayout is given; a name the factory
// does not know ends up as a switch without animation.
class Switching : public SwitchFixture {
public:
    Switching() {
        Factory::instance().registerClass("none", factoryCreate<LayoutSwitchAnimationInstant>);
        Factory::instance().registerClass("crossfade", factoryCreate<LayoutSwitchAnimationCrossFade>);
        Factory::instance().registerClass("crossfade2", factoryCreate<LayoutSwitchAnimationCrossFade2>);
    }
    HeadlessApplication app;
};

// Records "event_widget_did_change" with the name it carries.
// Each "event_widget_did_change" joins the probes' log as "event <layout>".
struct DidChangeListener : EventRecorder {
    // Events go into the same log as the widgets' calls, so one vector shows how both interleave.
    // The layout's name is read from param2.
    DidChangeListener()
        : EventRecorder({kEventWidgetDidChange}, [](Event& event) {
              std::string line = std::string("event ") + *eventParamAs<const std::string>(event.param2);
              probeLog().push_back(line);
              return line;
          }) {}
};

}  // namespace

// Will-calls go out as the switch starts and did-calls as it completes; in between both layouts
// are updated, the incoming one first. The 260 ms frame that completes the switch logs no update
// of either layout, and A is released before the change is announced.
TEST_F(Switching, AnimatedSwitchCallsInTheFixedOrder) {
    go("A");
    probeLog().clear();
    DidChangeListener listener;
    controller.changeLayout("B", "crossfade");
    controller.update(16);   // starts the switch; the animation shows its start state at once
    EXPECT_EQ(probe("B")->getAlpha(), 0.0f);
    controller.update(250);  // both layouts run while it animates
    controller.update(260);  // 526 ms: finished, left the group, and the switch completes
    controller.update(16);   // idle again: only the current layout runs
    EXPECT_EQ(probeLog(), (std::vector<std::string>{
                              "A:willDisappear", "B:willAppear", "willChange B", "B:update 0",
                              "B:update 16", "A:update 16", "B:update 250", "A:update 250",
                              "B:didAppear", "A:didDisappear", "release A", "didChange B", "event B",
                              "B:update 16"}));
    EXPECT_EQ(controller.getCurrentName(), "B");
    EXPECT_EQ(manager.useCount("A"), 0);
    EXPECT_EQ(manager.useCount("B"), 1);
}

TEST_F(Switching, WithoutAnimationTheSwitchCompletesInItsFrame) {
    // An empty name, the registered instant animation and an unknown name must all leave the
    // controller idle after one update. The target flips between A and B, since a request for the
    // current layout would be ignored.
    for (const char* animation : {"", "none", "no_such_animation"}) {
        probeLog().clear();
        const std::string target = controller.getCurrentName() == "A" ? "B" : "A";
        controller.changeLayout(target, animation);
        controller.update(16);
        EXPECT_EQ(controller.state(), ChangeWidgetController::kIdle) << animation;
        EXPECT_EQ(controller.getCurrentName(), target) << animation;
        EXPECT_NE(std::find(probeLog().begin(), probeLog().end(), "didChange " + target), probeLog().end()) << animation;
    }
}

TEST_F(Switching, CrossFadesSetTheAlphasAndRestoreThemAtTheEnd) {
    struct Case {
        const char* animation;
        float oldMid, newMid;
    };
    // Half-way, at 250 of 500 ms, crossfade keeps the old layout opaque while the new one reaches
    // 0.5; crossfade2 also fades the old one to 0.5.
    for (const Case& c : {Case{"crossfade", 1.0f, 0.5f}, Case{"crossfade2", 0.5f, 0.5f}}) {
        go("A");
        controller.changeLayout("B", c.animation);
        // Starts the switch without using up any of its time, so the next 250 ms land exactly in
        // the middle.
        controller.update(0);
        controller.update(250);
        EXPECT_NEAR(probe("A") ? probe("A")->getAlpha() : manager.findLayout("A")->getAlpha(), c.oldMid, 0.01f) << c.animation;
        EXPECT_NEAR(probe("B")->getAlpha(), c.newMid, 0.01f) << c.animation;
        // Taken before the last step, which gives A back. Its alpha has to be 1 again, for A is
        // shown anew in the next round.
        Widget* a = manager.findLayout("A");
        controller.update(250);
        EXPECT_EQ(controller.getCurrentName(), "B");
        EXPECT_EQ(a->getAlpha(), 1.0f) << c.animation;
        EXPECT_EQ(probe("B")->getAlpha(), 1.0f) << c.animation;
    }
}

TEST_F(Switching, DrawsTheOutgoingLayoutUnderTheIncomingOne) {
    go("A");
    controller.changeLayout("B", "crossfade");
    controller.update(16);
    probeLog().clear();
    controller.draw();
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"A:draw", "B:draw"}));
}

// Each step goes on from the state the last one left, so the rows cannot be reordered or removed
// alone. Going to a layout adds it to the history, and back drops the last entry and shows the one
// before. With A,B,C,D, backTo "A,B" ends at B, the later of the two entries, and cuts off what
// follows.
TEST_F(Switching, HistoryAndBack) {
    struct Step {
        const char* action;  // "go X", "back", "backTo X,Y", "popTo X", "intermediate X"
        const char* current;
        const char* history;
    };
    // popTo without a match empties the history but leaves C on screen, so the next go records D
    // alone. An intermediate layout is not in the history, so back from C shows B, the last entry,
    // instead of the A before it.
    const Step steps[] = {
        {"go A", "A", "A"},
        {"go B", "B", "A,B"},
        {"go C", "C", "A,B,C"},
        {"back", "B", "A,B"},
        {"go C", "C", "A,B,C"},
        {"go D", "D", "A,B,C,D"},
        {"backTo A,B", "B", "A,B"},
        {"go C", "C", "A,B,C"},
        {"backTo X", "A", "A"},  // nothing matches: the oldest entry
        {"go B", "B", "A,B"},
        {"go C", "C", "A,B,C"},
        {"popTo X", "C", ""},
        {"go D", "D", "D"},
        {"back", "D", ""},  // nothing before: the current layout is shown again
        {"go A", "A", "A"},
        {"go B", "B", "A,B"},
        {"intermediate C", "C", "A,B"},  // never recorded
        {"back", "B", "A,B"},
    };
    for (const Step& step : steps) {
        const std::string action = step.action;
        // For "back", which has no space, find gives npos and npos + 1 wraps to 0, so arg becomes
        // the whole word; that branch does not read it.
        const std::string arg = action.substr(action.find(' ') + 1);
        std::vector<std::string> names;
        // Splits at commas; min makes the end of the text the last separator, so "A,B" gives A at
        // 0 and B at 2, and the loop ends at 4.
        for (std::size_t at = 0; at <= arg.size();) {
            const std::size_t comma = std::min(arg.find(',', at), arg.size());
            names.push_back(arg.substr(at, comma - at));
            at = comma + 1;
        }
        if (action.rfind("go ", 0) == 0) {
            go(arg);
        } else if (action == "back") {
            go(ChangeWidgetController::kBack);
        } else if (action.rfind("backTo ", 0) == 0) {
            controller.backToLayout(names, "");
            go("");
        } else if (action.rfind("popTo ", 0) == 0) {
            controller.popHistoryTo(names);
        } else if (action.rfind("intermediate ", 0) == 0) {
            // The message has to be on the board before the switch; it marks the layout as one the
            // history leaves out.
            app.board.addMessage("intermediate_" + arg, "1");
            go(arg);
        }
        EXPECT_EQ(controller.getCurrentName(), step.current) << action;
        EXPECT_EQ(historyText(), step.history) << action;
    }
}

// While a switch runs, its target counts as the layout already asked for, so B is ignored but A,
// though still on screen, is a real request. It can start only in an update after the one that
// completes B.
TEST_F(Switching, RequestsForTheCurrentOrTheIncomingLayoutAreIgnored) {
    go("A");
    probeLog().clear();
    controller.changeLayout("A", "");
    EXPECT_FALSE(controller.hasPendingRequest());
    controller.changeLayout("B", "crossfade");
    controller.update(16);  // B is incoming now
    controller.changeLayout("B", "");
    EXPECT_FALSE(controller.hasPendingRequest());
    controller.changeLayout("A", "");  // the one being left is queued
    EXPECT_TRUE(controller.hasPendingRequest());
    controller.update(600);  // B completes; A waits for the next update
    EXPECT_EQ(controller.getCurrentName(), "B");
    controller.update(16);
    EXPECT_EQ(controller.getCurrentName(), "A");
}

// A request acquires its layout at once, before any update, so an unknown name must leave nothing
// behind in acquiredNames.
TEST_F(Switching, UnknownLayoutIsDroppedWithoutAnAcquisition) {
    go("A");
    controller.changeLayout("Nowhere", "");
    EXPECT_FALSE(controller.hasPendingRequest());
    EXPECT_EQ(controller.acquiredNames(), (std::set<std::string>{"A"}));
}

TEST_F(Switching, PreloadListIsQueuedExceptTheLayoutJustLeft) {
    go("A");
    addLayout("b.xml", R"(<Layout preload="A,C"/>)");
    manager.addDescriptor("B2", "ProbeLayout", "b.xml");
    go("B2");
    EXPECT_EQ(manager.useCount("A"), 0);  // left and given back, not taken again by the preload list
    EXPECT_EQ(manager.useCount("C"), 1);  // acquired for loading ahead
}

// --- Use counts ---------------------------------------------------------------------------------

TEST_F(Switching, AcquisitionsAreGivenBackAfterDropsResetsAndInterruptions) {
    struct Case {
        const char* what;
        void (*run)(Switching&);
    };
    const Case cases[] = {
        {"request dropped by setLayoutNow",
         [](Switching& t) {
             t.go("A");
             t.controller.changeLayout("B", "");  // acquired, waiting
             t.controller.setLayoutNow("C");      // drops it
         }},
        {"request dropped by backToLayout",
         [](Switching& t) {
             t.go("A");
             t.go("C");
             t.controller.changeLayout("B", "");
             t.controller.backToLayout({"A"}, "");
             t.go("");
             t.controller.setLayoutNow("C");
         }},
        {"switch interrupted by setLayoutNow",
         [](Switching& t) {
             t.go("A");
             t.controller.changeLayout("B", "crossfade");
             t.controller.update(16);        // A is outgoing now
             t.controller.setLayoutNow("C");
         }},
        {"reset during a switch",
         [](Switching& t) {
             // At the reset A is outgoing, B incoming, D acquired by the preload and E by a
             // waiting request; all four must be given back.
             t.go("A");
             t.controller.preloadLayout("D");
             t.controller.changeLayout("B", "crossfade");
             t.controller.update(16);
             t.controller.changeLayout("E", "");
             t.controller.reset();
             t.controller.setLayoutNow("C");
         }},
    };
    for (const Case& c : cases) {
        // Gives back what the last case held, as the counts checked below would otherwise carry
        // over.
        controller.reset();
        manager.purgeIdleLayouts();
        probeLog().clear();
        c.run(*this);
        // only the layout on screen is held, once
        for (const char* name : {"A", "B", "D", "E"}) EXPECT_LE(manager.useCount(name), 0) << c.what << " " << name;
        EXPECT_EQ(manager.useCount("C"), 1) << c.what;
        EXPECT_EQ(controller.acquiredNames(), (std::set<std::string>{"C"})) << c.what;
        // A layout given back stays alive until the idle ones are purged, so a forgotten
        // acquisition would show here as a second live layout.
        manager.purgeIdleLayouts();
        EXPECT_EQ(manager.liveCount(), 1u) << c.what;
    }
}

TEST_F(Switching, InterruptedOutgoingLayoutIsToldItDisappeared) {
    go("A");
    controller.changeLayout("B", "crossfade");
    controller.update(16);
    probeLog().clear();
    controller.setLayoutNow("C");
    // A was told willDisappear when the switch started, before the log was cleared, so only
    // didDisappear is left for it. B is taken through both, though it never completed its
    // appearance.
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"B:willDisappear", "B:didDisappear", "A:didDisappear",
                                                    "release A", "release B", "C:willAppear", "C:didAppear"}));
    EXPECT_EQ(controller.state(), ChangeWidgetController::kIdle);
}

TEST_F(Switching, PurgeDuringASwitchEndsItAndEmptiesThePreloadQueue) {
    go("A");
    controller.preloadLayout("D");
    controller.changeLayout("B", "crossfade");
    controller.update(16);
    Layout* b = manager.findLayout("B");
    ASSERT_NE(b, nullptr);
    // The start of the switch worked off the queue, D included, so E gives the purge something to
    // empty.
    controller.preloadLayout("E");
    ASSERT_GT(controller.preloadQueueSize(), 0u);
    manager.purgeAllExcept(b);  // a language change: A, D and E go whatever their counts
    EXPECT_EQ(controller.preloadQueueSize(), 0u);
    EXPECT_EQ(controller.state(), ChangeWidgetController::kIdle);
    EXPECT_EQ(controller.getOutgoingName(), "");
    EXPECT_EQ(manager.liveCount(), 1u);
    // nothing refers to the deleted layouts: frames and draws run on the survivor
    controller.update(16);
    controller.draw();
    EXPECT_EQ(controller.getCurrentName(), "B");
    // names held before the purge are acquired afresh
    go("D");
    // D was acquired by the preload before the purge. If the controller still counted it as held,
    // it would not acquire it again and the count would not be 1.
    EXPECT_EQ(manager.useCount("D"), 1);
}

// The slice is measured after each load: at 2 and 4 ms it goes on, at 6 it stops, so three of the
// five widgets fit. The next update needs only 4 ms for the other two and empties the queue.
TEST_F(Switching, PreloadSlicesStopAfterFiveMillisecondsOfTheClock) {
    FakeClock clock;
    // each resource load takes 2 ms of the clock
    struct Slow : Widget {
        FakeClock* clock = nullptr;
        void loadResources(bool async) override {
            probeLog().push_back(getName() + (async ? ":async" : ":sync"));
            clock->advanceMillis(2);
        }
    };
    Layout* b = manager.acquireLayout("B");
    for (const char* name : {"w1", "w2", "w3", "w4", "w5"}) {
        auto slow = std::make_unique<Slow>();
        slow->setName(name);
        slow->clock = &clock;
        b->addOwnedChild(std::move(slow));
    }
    controller.preloadLayout("B");
    probeLog().clear();
    controller.update(16);  // the layout, then its children first to last, until 5 ms have passed
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"w1:async", "w2:async", "w3:async"}));
    probeLog().clear();
    controller.update(16);
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"w4:async", "w5:async"}));
    EXPECT_EQ(controller.preloadQueueSize(), 0u);
    manager.releaseLayout("B");
}

TEST_F(Switching, SwitchStartFinishesThePreloadQueueInTheForeground) {
    FakeClock clock;
    go("A");
    struct Slow : Widget {
        FakeClock* clock = nullptr;
        void loadResources(bool async) override {
            probeLog().push_back(getName() + (async ? ":async" : ":sync"));
            // Longer than a whole 5 ms slice, so a run kept to the slice would stop after w1.
            clock->advanceMillis(10);
        }
    };
    Layout* c = manager.acquireLayout("C");
    for (const char* name : {"w1", "w2", "w3"}) {
        auto slow = std::make_unique<Slow>();
        slow->setName(name);
        slow->clock = &clock;
        c->addOwnedChild(std::move(slow));
    }
    // C has no part in the switch from A to B, yet its loads are finished first, without async and
    // without a time limit: 30 ms in one update.
    controller.preloadLayout("C");
    probeLog().clear();
    controller.changeLayout("B", "");
    controller.update(16);
    // the whole queue before B's will-appear; then the slice has nothing left
    EXPECT_EQ(std::vector<std::string>(probeLog().begin(), probeLog().begin() + 5),
              (std::vector<std::string>{"A:willDisappear", "w1:sync", "w2:sync", "w3:sync", "B:willAppear"}));
    manager.releaseLayout("C");
}
