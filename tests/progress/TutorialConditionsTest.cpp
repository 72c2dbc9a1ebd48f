// The tutorial conditions: the shared life of a tutorial (out of date after an event, one step,
// completion, the "state" in the save), their registration, and the hint and search tutorials
// driven by the events they hear.

#include "progress/TutorialCondition.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <map>

#include "GameTestSupport.h"
#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "TutorialTestSupport.h"
#include "core/EventNames.h"
#include "core/KEvent.h"
#include "core/ICommodity.h"
#include "kit/GraphicsBackend.h"
#include "kit/RecordingGraphics.h"
#include "progress/TutorialArrow.h"
#include "progress/TutorialClasses.h"
#include "progress/TutorialHints.h"
#include "ui/BasicWidgetClasses.h"

using namespace zs::test;

namespace {

// A tutorial whose step counts its runs and shows one arrow, up to date afterwards.
class CountingTutorial : public TutorialCondition {
public:
    // Only "heard" puts this tutorial out of date, so any other event name serves as one it
    // ignores.
    CountingTutorial() { listenTo({"heard"}); }
    void step() override {
        ++steps;
        m_popup.showAtRect("arrow", "K", kTutorialUp, ofRectangle(0, 0, 10, 10), ofPoint(0, 0, 0), nullptr);
        // The step itself marks the tutorial as up to date. Left false, each further isMet would
        // run the step again and the counts below would grow.
        m_upToDate = true;
    }
    int steps = 0;
};

class TutorialFixture : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the layout goes first, while the application and
    // graphics still exist, and each scoped object goes before the device or graphics it points
    // to.
    MemoryDevice device;
    ScopedDevice scopedDevice{&device};
    TutorialApplication app;
    TutorialHost& host = app;
    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics{&graphics};
    std::unique_ptr<Widget> layout = std::make_unique<Widget>("Groups");

    void SetUp() override {
        loadShippedData(device);
        registerBasicWidgetClasses(Factory::instance());
        // The tutorials find their buttons in the host's current layout and put their arrows
        // there.
        host.current = layout.get();
    }
    static void send(const char* name) { sendNamedEvent(name, 0, 0); }
    static void sendFailure() {
        // The failure event carries a text payload, so it is built by hand and not through send().
        // It lives on the stack and is gone once this helper returns.
        KEvent event(kEventElementReactionFailed, 0, "{}");
        EventManager::instance().sendEvent(&event);
    }
    // The parent owns the new button. The returned pointer is only for looking at it and is valid
    // as long as the parent keeps the child.
    Widget* addButton(Widget& parent, const std::string& name) {
        auto button = std::make_unique<Widget>(name);
        button->setRect(ofRectangle(400, 10, 160, 48));
        return parent.addOwnedChild(std::move(button), 10, true);
    }
    // The arrows of the name found anywhere under the layout.
    static int visibleArrows(Widget& root, const std::string& name) {
        int n = 0;
        for (Widget* child : root.getChildren()) {
            // A removed arrow stays in the tree, marked for deletion, until the next layout
            // update, so marked ones are not counted.
            if (auto* arrow = dynamic_cast<TutorialArrow*>(child))
                n += arrow->getName() == name && arrow->isVisible() && !arrow->isMarkedForDelete();
            // Goes down into every child, because an arrow may hang on a button deep in the tree
            // and not on the layout itself.
            n += visibleArrows(*child, name);
        }
        return n;
    }
};

// Starts with one hint in stock and no recharge. Tests change the two public fields directly; the
// end time and the interval are fixed.
class RechargingHint : public ICommodity, public IRechargingCommodity {
public:
    std::int64_t getCount() const override { return count; }
    void add(std::int64_t amount, bool) override { count += amount; }
    void spend(std::int64_t amount) override { count -= amount; }
    bool isRecharging() const override { return recharging; }
    std::int64_t getRechargeEndTime() const override { return 0; }
    std::int64_t getRechargeInterval() const override { return 60; }
    std::int64_t count = 1;
    bool recharging = false;
};

class Hints : public ICommodityManager {
public:
    ICommodity* getCommodity(const std::string& name) override {
        // find() and not operator[], so an unknown name gives null and adds no entry. The returned
        // pointer stays valid because a std::map does not move its elements.
        auto it = goods.find(name);
        return it == goods.end() ? nullptr : &it->second;
    }
    std::map<std::string, RechargingHint> goods{{"hint1", {}}, {"hint2", {}}, {"hint3", {}}};
};

}  // namespace

TEST(TutorialRegistration, EachNameIsRegisteredOncePerRegistry) {
    Factory registry;
    registerTutorialClasses(registry);
    // Registering a second time into the same registry must do no harm: each name still has to
    // create an object afterwards.
    registerTutorialClasses(registry);
    for (const char* name : {"tutorial_show_search", "tutorial_create_lava", "tutorial_hint_dialog", "tutorial_show_hint",
                             "TutorialArrow", "GlowTutorialOne", "GlowTutorialTwoAHalf", "GlowTutorialThree"}) {
        EXPECT_NE(Factory::create<im::FactoryObject>(name, registry), nullptr) << name;
    }
    // The created condition is a temporary that lives until the end of this statement, long enough
    // for the cast and the comparison.
    EXPECT_NE(dynamic_cast<TutorialShowHint*>(createLogicCondition("tutorial_show_hint", registry).get()), nullptr);
}

TEST_F(TutorialFixture, AStepRunsOnceUntilAnEventItHearsAndThenStartsFromNoArrows) {
    CountingTutorial tutorial;
    tutorial.setHost(&host);
    EXPECT_FALSE(tutorial.isMet());
    // Nothing was sent since the first evaluation, so this one must not run the step again.
    EXPECT_FALSE(tutorial.isMet());
    EXPECT_EQ(tutorial.steps, 1);
    EXPECT_EQ(visibleArrows(*layout, "arrow"), 1);
    send("not heard");
    tutorial.isMet();
    EXPECT_EQ(tutorial.steps, 1);
    send("heard");
    tutorial.isMet();
    EXPECT_EQ(tutorial.steps, 2);
    // The update drops what is marked for deletion. A single child is then left, although the step
    // has shown an arrow twice.
    layout->update(16);
    EXPECT_EQ(layout->getChildren().size(), 1u) << "the old arrow went before the new one was shown";
}

TEST_F(TutorialFixture, CompletionAndTheSavedStateKeepTheStepFromRunning) {
    CountingTutorial completed;
    completed.setHost(&host);
    // Completed before its first evaluation, so the step has never had a chance to run and the
    // count stays 0.
    completed.completeCommands();
    EXPECT_TRUE(completed.isMet());
    EXPECT_TRUE(completed.isDone());
    EXPECT_EQ(completed.steps, 0);

    // The text must be a number as a whole: "7x" loads as 0, not as 7.
    const std::pair<const char*, int> saves[] = {{"999", 999}, {"12", 12}, {"7x", 0}, {"", 0}};
    for (const auto& [text, state] : saves) {
        CountingTutorial loaded;
        loaded.setHost(&host);
        TiXmlElement element("Condition");
        element.SetAttribute("state", text);
        // Set to true first, so that the check after loading proves that loadState clears it.
        loaded.setUpToDate(true);
        loaded.loadState(&element);
        EXPECT_EQ(loaded.state(), state) << text;
        EXPECT_FALSE(loaded.isUpToDate());
        TiXmlElement saved("Condition");
        loaded.saveState(&saved);
        // What is saved is the state as it was understood, so "7x" goes back into the save as "0".
        EXPECT_STREQ(saved.Attribute("state"), std::to_string(state).c_str());
    }
    CountingTutorial reset;
    reset.setHost(&host);
    // Moved away from 0 first, so that the reset has something to undo.
    reset.setState(999);
    reset.resetCommands();
    EXPECT_EQ(reset.state(), 0);
    EXPECT_FALSE(reset.isDone());
}

TEST_F(TutorialFixture, HintArrowAfterEachRunOfFailuresOfTheThresholds) {
    Widget* toolbar = addButton(*layout, "toolbar");
    addButton(*toolbar, "hints");
    // One tutorial goes through all the runs, so each row depends on the rows before it and their
    // order matters.
    TutorialShowHint tutorial;
    tutorial.setHost(&host);
    tutorial.isMet();
    struct Run {
        std::string events;  // f failure, s success
        bool arrow;          // shown after the run
        int target;          // failures for the next arrow
        unsigned index;
    };
    // Each run starts with the arrow gone (the first event after it hides it and saves).
    const Run runs[] = {
        {"ff", false, 3, 0},    {"sff", false, 3, 0}, {"f", true, 5, 1},
        {"fffff", true, 10, 2}, {"ffffffffff", true, 20, 3}, {std::string(20, 'f'), true, 20, 3},
    };
    // "ff" leaves two failures. In "sff" the success sets the count back, so two failures again
    // are not enough. The next "f" is the third: the arrow shows, the index goes to 1 and the
    // target to 5. From index 3 on, the target stays 20, so the last threshold repeats.
    for (const Run& run : runs) {
        const std::string& events = run.events;
        SCOPED_TRACE(events);
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i] == 'f') sendFailure();
            if (events[i] == 's') send(kEventElementReaction);
            tutorial.isMet();
            // State 1 means that the arrow is up, which may happen only at the last event of a
            // run. With the target at 10, nine failures must still leave the state at 0.
            if (tutorial.state() == 1 && i + 1 != events.size()) FAIL() << "arrow too early";
        }
        EXPECT_EQ(visibleArrows(*layout, "tutorial_arrow_hint") == 1, run.arrow);
        EXPECT_EQ(tutorial.target(), run.target);
        EXPECT_EQ(tutorial.index(), run.index);
        if (run.arrow) {
            // This event is neither a failure nor a success. The next run still needs its full
            // number, for example all five of "fffff".
            send(kEventWidgetDidChange);  // the next heard event hides it
            tutorial.isMet();
            EXPECT_EQ(tutorial.state(), 0);
            layout->update(16);
            EXPECT_EQ(visibleArrows(*layout, "tutorial_arrow_hint"), 0);
        }
    }
}

TEST_F(TutorialFixture, OpeningTheHintDialogTakesTheHintArrowAwayAtTheNextEvaluation) {
    Widget* toolbar = addButton(*layout, "toolbar");
    Widget* button = addButton(*toolbar, "hints");
    TutorialShowHint tutorial;
    tutorial.setHost(&host);
    // Three failures in a row reach the first threshold, so the arrow is up after the loop.
    for (int i = 0; i < 3; ++i) {
        sendFailure();
        tutorial.isMet();
    }
    ASSERT_EQ(visibleArrows(*button, "tutorial_arrow_hint"), 1) << "attached to the button itself";
    send(kEventOpenHintDialog);
    tutorial.isMet();
    layout->update(16);
    EXPECT_EQ(visibleArrows(*layout, "tutorial_arrow_hint"), 0);
}

TEST_F(TutorialFixture, IndexAmountIsSavedAndAnUnusableOneStartsAtTheFirstThreshold) {
    // The index picks the threshold: 0, 1, 2 and 3 give 3, 5, 10 and 20. Too large, negative, not
    // a number or absent all give index 0. The index is unsigned, so "-1" must not turn into a
    // huge value.
    const std::pair<const char*, std::pair<unsigned, int>> table[] = {
        {"2", {2, 10}}, {"3", {3, 20}}, {"7", {0, 3}}, {"-1", {0, 3}}, {"two", {0, 3}}, {nullptr, {0, 3}},
    };
    for (const auto& [text, expected] : table) {
        SCOPED_TRACE(text ? text : "(absent)");
        TutorialShowHint tutorial;
        tutorial.setHost(&host);
        TiXmlElement element("Condition");
        element.SetAttribute("state", "0");
        // The null row leaves the attribute out altogether, as in a save that has no index yet.
        if (text) element.SetAttribute("index_amount", text);
        tutorial.loadState(&element);
        EXPECT_EQ(tutorial.index(), expected.first);
        EXPECT_EQ(tutorial.target(), expected.second);
        TiXmlElement saved("Condition");
        tutorial.saveState(&saved);
        // The corrected index is written, so a loaded "7" is saved as "0".
        EXPECT_STREQ(saved.Attribute("index_amount"), std::to_string(expected.first).c_str());
    }
    TutorialShowHint converted;
    converted.setHost(&host);
    converted.skipToEnd();
    // Skipping to the end leaves the index at the last threshold, the one for 20 failures.
    EXPECT_EQ(converted.index(), 3u);
}

TEST_F(TutorialFixture, TheSearchArrowComesOnceAfterTenGroupChangesWithoutASelection) {
    Widget* search = addButton(*layout, "search_button_left");
    struct Case {
        int changesBefore;  // then one selection, then the rest
        int changesAfter;
        bool arrow;
    };
    // A selection sets the count back: nine changes, a selection and nine more show nothing, while
    // ten after it show the arrow. In the last row the arrow comes at the tenth change, before any
    // selection.
    const Case cases[] = {{0, 9, false}, {0, 10, true}, {9, 9, false}, {9, 10, true}, {12, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.changesBefore) + " then " + std::to_string(c.changesAfter));
        TutorialShowSearch tutorial;
        tutorial.setHost(&host);
        bool shown = false;
        auto change = [&] {
            send(kEventGroupLayoutChanged);
            tutorial.isMet();
            // Remembers that the arrow was seen at any evaluation, so the check below does not
            // depend on the last change.
            shown = shown || visibleArrows(*layout, "tutorial_arrow_search") == 1;
        };
        // The loop ends once the state leaves 0, so the row with 12 changes does not send them
        // all.
        for (int i = 0; i < c.changesBefore && tutorial.state() == 0; ++i) change();
        // With the arrow already up, a selection here would complete the tutorial before the
        // checks, so it is sent only while still counting.
        if (tutorial.state() == 0) {
            send(kEventElementSelected);
            tutorial.isMet();
        }
        for (int i = 0; i < c.changesAfter && tutorial.state() == 0; ++i) change();
        EXPECT_EQ(shown, c.arrow);
        EXPECT_EQ(tutorial.groupChanges() >= 10, c.arrow);
        if (c.arrow) {
            send(kEventElementSelected);
            EXPECT_TRUE(tutorial.isMet()) << "completed at the evaluation after the arrow";
            send(kEventGroupLayoutChanged);
            EXPECT_TRUE(tutorial.isUpToDate()) << "a completed search tutorial listens to nothing";
        }
        // The layout is shared by all cases, so the arrow is removed and the layout updated.
        // Otherwise the next case would find one too many.
        tutorial.popup().removeAllArrows();
        layout->update(16);
    }
    EXPECT_EQ(search->getChildren().size(), 0u);
}

TEST_F(TutorialFixture, TheHintDialogBoxComesOnceWhenAHintIsEmptyAndRecharging) {
    Hints hints;
    app.commodities = &hints;
    TutorialHintDialog tutorial;
    tutorial.setHost(&host);
    send(kEventOpenHintDialog);
    tutorial.isMet();
    EXPECT_TRUE(app.boxes.empty()) << "no hint is empty";

    // The hint is made empty and recharging together, the pair of conditions that the box waits
    // for.
    hints.goods["hint2"].count = 0;
    hints.goods["hint2"].recharging = true;
    send(kEventOpenHintDialog);
    tutorial.isMet();
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].textKey, "MESSAGEBOX_TUTORIAL_HINT_DIALOG_PAID");
    EXPECT_EQ(app.boxes[0].caption1, "MESSAGEBOX_CONTINUE");
    send(kEventOpenHintDialog);  // again while the box is still open
    tutorial.isMet();
    EXPECT_EQ(app.boxes.size(), 1u) << "shown once";
    // The close callback is called directly, without a real dialog. The tutorial is done only once
    // the box has closed, not when it opens.
    tutorial.dialogDidClose(nullptr, 0);
    EXPECT_TRUE(tutorial.isDone());

    device.gameType = 16;
    // A new tutorial, since the first one is done and would show nothing more. Its box is the
    // second in the list, and only the text key differs with the changed game type.
    TutorialHintDialog freeToPlay;
    freeToPlay.setHost(&host);
    send(kEventOpenHintDialog);
    freeToPlay.isMet();
    ASSERT_EQ(app.boxes.size(), 2u);
    EXPECT_EQ(app.boxes[1].textKey, "MESSAGEBOX_TUTORIAL_HINT_DIALOG_F2P");
}
