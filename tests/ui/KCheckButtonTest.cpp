/*
 * Builds check and radio buttons from layout text, clicks them through the top widget and compares
 * their state, the child they show and the event they announce. A click on a switch with a
 * delegate leaves it pending at half alpha until the stored completion is called; without a
 * delegate the state changes within the click. The fixture owns the widget tree and a new layout
 * replaces the last one, so button pointers taken earlier are dead after it. Delegates live on the
 * test's stack and are set before the click they should catch.
 */
#include "ui/KCheckButton.h"

#include <gtest/gtest.h>

#include "BasicWidgetTestSupport.h"
#include "EventRecorder.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"

using namespace zs::test;

namespace {

// Keeps the completions it is handed, to answer them when the test says.
struct HoldingDelegate : KCheckButtonDelegate {
    // Returns without calling the completion, which keeps the button pending for as long as the
    // test likes. Moving it into the list lets it outlive the button that made it.
    void toggleRequested(KCheckButton* button, Completion completion) override {
        asked.push_back(button);
        pending.push_back(std::move(completion));
    }
    // Answers the oldest held request. There must be one, since front() on an empty vector is
    // undefined. The completion is moved out and its slot erased before the call, so a request
    // made from inside it would find the list in order.
    void answer(bool accept) {
        auto completion = std::move(pending.front());
        pending.erase(pending.begin());
        completion(asked.front(), accept);
    }
    std::vector<KCheckButton*> asked;
    std::vector<Completion> pending;
};

class SwitchFixture : public BasicWidgetFixture {
protected:
    void show(const std::string& xml) {
        // The counter gives each layout of a test its own file name, layout1.xml, then
        // layout2.xml. The new tree is built before the assignment destroys the old one.
        top = load("<W width=\"600\" height=\"300\">" + xml + "</W>", "layout" + std::to_string(++m_files) + ".xml");
        top->willAppear();
    }
    template <class T = KCheckButton>
    T* child(std::size_t i) {
        // at() throws on a missing index, while a child of another type comes back as null.
        return dynamic_cast<T*>(top->getChildren().at(i));
    }
    // A click at the point of the top widget's space.
    void click(float x, float y) {
        top->mousePressed(ofPoint(x, y, 0));
        top->mouseReleased(ofPoint(x, y, 0));
    }
    // "on" or "off" child shown, with its alpha: "off@1", "on@0.5".
    static std::string look(KCheckButton* b) {
        // "on" is looked up first, so it wins if both children are visible.
        for (const char* name : {"on", "off"}) {
            Widget* w = b->findChild(name, false);
            if (w && w->isVisible()) {
                const float a = w->getAlpha();
                // Bands absorb rounding: 1.0 reads as @1, a value above 0.4 and up to 0.9 as @0.5,
                // and 0.3 as @?.
                return std::string(name) + (a > 0.9f ? "@1" : a > 0.4f ? "@0.5" : "@?");
            }
        }
        return "none";
    }

    std::unique_ptr<Widget> top;

private:
    int m_files = 0;
};

constexpr const char* kSwitch = R"(<CheckButton width="100" height="40"><Widget name="on"/><Widget name="off"/></CheckButton>)";

TEST_F(SwitchFixture, ASwitchSettlesOnlyByItsDelegatesAnswer) {
    struct Case {
        int start;
        bool accept;
        const char* pendingLook;
        int settled;
        const char* settledLook;
    };
    const Case cases[] = {
        {KCheckButton::kOff, true, "off@0.5", KCheckButton::kOn, "on@1"},
        {KCheckButton::kOff, false, "off@0.5", KCheckButton::kOff, "off@1"},
        {KCheckButton::kOn, true, "on@0.5", KCheckButton::kOff, "off@1"},
        {KCheckButton::kOn, false, "on@0.5", KCheckButton::kOn, "on@1"},
    };
    for (const Case& c : cases) {
        show(kSwitch);
        KCheckButton* button = child(0);
        HoldingDelegate delegate;
        button->setCheckDelegate(&delegate);
        // Setting the state directly does not ask the delegate: the count after the click is still
        // 1.
        button->setCheckState(c.start);
        click(50, 20);
        EXPECT_EQ(look(button), c.pendingLook);
        // Fatal on failure, because answer() needs a held completion.
        ASSERT_EQ(delegate.asked.size(), 1u);
        click(50, 20);  // refused while pending
        EXPECT_EQ(delegate.asked.size(), 1u);
        delegate.answer(c.accept);
        EXPECT_EQ(button->getCheckState(), c.settled);
        EXPECT_EQ(look(button), c.settledLook);
    }
}

TEST_F(SwitchFixture, ANewSwitchIsOffAndOneWithoutDelegateTogglesAtOnce) {
    show(kSwitch);
    KCheckButton* button = child(0);
    EXPECT_EQ(button->getCheckState(), KCheckButton::kOff);
    EXPECT_EQ(look(button), "off@1");
    click(50, 20);
    EXPECT_EQ(button->getCheckState(), KCheckButton::kOn);
    click(50, 20);
    EXPECT_EQ(button->getCheckState(), KCheckButton::kOff);
}

TEST_F(SwitchFixture, ReadOnlySwitchIgnoresThePointer) {
    for (const char* value : {"true", "1"}) {
        show(std::string(R"(<CheckButton width="100" height="40" read_only=")") + value +
             R"("><Probe name="p" width="100" height="40"/></CheckButton>)");
        KCheckButton* button = child(0);
        auto* probe = dynamic_cast<ProbeWidget*>(button->findChild("p", false));
        // The probe would accept a press, so its empty point list shows that a read-only button
        // also keeps the press from its children.
        probe->takesPress = true;
        click(50, 20);
        EXPECT_EQ(button->getCheckState(), KCheckButton::kOff) << value;
        EXPECT_TRUE(probe->points.empty()) << value;
    }
}

TEST_F(SwitchFixture, AnswerAfterTheSwitchIsGoneIsDropped) {
    show(kSwitch);
    HoldingDelegate delegate;
    child(0)->setCheckDelegate(&delegate);
    click(50, 20);
    // The button goes while the delegate still holds its completion, so the completion has to
    // notice the loss by itself.
    top.reset();
    delegate.pending.front()(nullptr, true);  // the sanitized build reports a use after free here
    SUCCEED();
}

TEST_F(SwitchFixture, RadioGroupsSwitchOffTheirOtherMembersOnly) {
    // The buttons lie side by side, 100 wide, so x = 150 hits b. Membership needs both the layout
    // and the group to match: a shares opts and g with b, while the other two differ in one of
    // them.
    show(R"(<RadioButton name="a" width="100" height="40" layout="opts" group="g"/>
            <RadioButton name="b" x="100" width="100" height="40" layout="opts" group="g"/>
            <RadioButton name="other_group" x="200" width="100" height="40" layout="opts" group="h"/>
            <RadioButton name="other_layout" x="300" width="100" height="40" layout="shop" group="g"/>)");
    auto* a = child<KRadioButton>(0);
    auto* b = child<KRadioButton>(1);
    auto* otherGroup = child<KRadioButton>(2);
    auto* otherLayout = child<KRadioButton>(3);
    for (KRadioButton* r : {a, otherGroup, otherLayout}) r->setCheckState(KCheckButton::kOn);

    click(150, 20);  // b: no delegate, accepted at once
    EXPECT_EQ(b->getCheckState(), KCheckButton::kOn);
    EXPECT_EQ(a->getCheckState(), KCheckButton::kOff);
    EXPECT_EQ(otherGroup->getCheckState(), KCheckButton::kOn);
    EXPECT_EQ(otherLayout->getCheckState(), KCheckButton::kOn);

    click(150, 20);  // a radio button that is on ignores the pointer
    EXPECT_EQ(b->getCheckState(), KCheckButton::kOn);
}

TEST_F(SwitchFixture, RadioButtonWithoutLayoutTakesTheCurrentLayoutsName) {
    Widget current("options_screen");
    host.current = &current;
    // A missing layout attribute and the word "current" both resolve to the name of the host's
    // current layout.
    show(R"(<RadioButton width="100" height="40" group="g"/><RadioButton width="100" height="40" layout="current"/>)");
    EXPECT_EQ(child<KRadioButton>(0)->getLayoutName(), "options_screen");
    EXPECT_EQ(child<KRadioButton>(1)->getLayoutName(), "options_screen");
    // The widget is local and dies before the fixture's host, so the pointer is taken back first.
    host.current = nullptr;
}

TEST_F(SwitchFixture, RadioChangeAnnouncesLayoutGroupStateAndName) {
    EventRecorder recorder({kEventRadioButtonChange}, [](Event& event) {
        JsonDocument* d = eventDocument(&event);
        return d ? d->toString() : std::string();
    });
    show(R"(<RadioButton name="r" width="100" height="40" layout="opts" group="g"/>)");
    click(50, 20);
    // With no event the text stays empty and the first check fails, where back() on an empty list
    // would be undefined.
    const std::string text = recorder.lines.empty() ? std::string() : recorder.lines.back();
    EXPECT_NE(text.find("\"layout\""), std::string::npos);
    EXPECT_LT(text.find("layout"), text.find("group"));
    EXPECT_LT(text.find("group"), text.find("state"));
    EXPECT_LT(text.find("state"), text.find("name"));
    EXPECT_NE(text.find("opts"), std::string::npos);
}

}  // namespace
