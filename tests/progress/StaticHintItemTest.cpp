/*
 * Runs the hint dialog with the layouts of two aspect folders and checks what its three numbered
 * entries show and do. A test sets up the fixture's goods, calls willAppear or update on the
 * dialog, then reads widgets by name below an entry. Clicks go straight to an entry's
 * buttonClicked, and their results are read from the chooser, the message board, the list of
 * opened layouts or recorded events. Goods must be changed before the call that refreshes the
 * entries, or the checks read the old display.
 */
#include "progress/StaticHintItem.h"

#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "HintTestSupport.h"
#include "core/EventNames.h"
#include "core/MessageBoard.h"
#include "progress/HintDialog.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/ScrollView.h"

namespace {

using namespace zs::test;

// The shipped hint dialog of each aspect folder, shown with the chooser as its delegate.
class ShippedHintDialog : public HintFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // The aspect is set before the dialog gets its host, so whatever the dialog asks the host
        // for already fits the parameter.
        host.aspect = GetParam();
        dialog = std::make_unique<HintDialog>();
        dialog->setHost(&host);
        dialog->setHintDialogDelegate(&chooser);
    }
    // Null when the child is missing or of another class. part() uses the result unchecked, so an
    // entry has to exist before its parts are read.
    StaticHintItem* entry(int n) { return dynamic_cast<StaticHintItem*>(dialog->findChild(std::to_string(n), false)); }
    Widget* part(int n, const std::string& name) { return entry(n)->findChild(name, true); }
    // A missing widget counts as not shown, so a false result does not prove that the widget
    // exists.
    bool shown(int n, const std::string& name) {
        Widget* widget = part(n, name);
        return widget && widget->isVisible();
    }
    // The placeholder tells a missing label from one whose text is empty.
    std::string text(int n, const std::string& name) {
        auto* label = dynamic_cast<Label*>(part(n, name));
        return label ? label->getText() : "<none>";
    }
    double barValue(int n) { return dynamic_cast<ProgressBarWidget*>(part(n, "bar"))->getValue(); }

    // Declared before the dialog, so it is destroyed after it and the entries' delegate stays
    // valid for the dialog's whole life.
    Chooser chooser;
    std::unique_ptr<HintDialog> dialog;
};

TEST_P(ShippedHintDialog, EntriesShowWhatIsLeftWhatRechargesAndWhatIsEmpty) {
    goods.hints[0].count = 2;                 // hints left
    goods.hints[1].recharging = true;         // empty, recharging: 30 of 60 s left
    goods.hints[1].end = now() + 30;
    goods.hints[2].recharging = false;        // empty, not recharging
    dialog->willAppear();
    for (int n = 1; n <= 3; ++n) {
        ASSERT_NE(entry(n), nullptr) << n;
        EXPECT_EQ(entry(n)->getDelegate(), &chooser);
    }

    EXPECT_TRUE(shown(1, "use_enable"));
    EXPECT_FALSE(shown(1, "use_disable"));
    EXPECT_EQ(text(1, "remain"), "2");
    EXPECT_TRUE(shown(1, "icon_on"));
    EXPECT_FALSE(shown(1, "icon_off"));
    EXPECT_FALSE(shown(1, "time"));

    EXPECT_FALSE(shown(2, "use_enable"));
    EXPECT_TRUE(shown(2, "use_disable"));
    // While recharging, the disabled button stays but its inner text is hidden. Entry 3 is just as
    // empty but not recharging, and there the text shows.
    EXPECT_FALSE(part(2, "use_disable")->findChild("text", false)->isVisible());
    // Both icons show at once during a recharge, while a hint in stock has only "icon_on" and an
    // empty one only "icon_off".
    EXPECT_TRUE(shown(2, "icon_on"));
    EXPECT_TRUE(shown(2, "icon_off"));
    EXPECT_TRUE(shown(2, "time"));
    EXPECT_EQ(text(2, "time"), "30s");
    // The bar is the elapsed share of the interval: 1 - 30/60 = 0.5.
    EXPECT_DOUBLE_EQ(barValue(2), 0.5);

    EXPECT_TRUE(shown(3, "use_disable"));
    EXPECT_TRUE(part(3, "use_disable")->findChild("text", false)->isVisible());
    EXPECT_FALSE(shown(3, "icon_on"));
    EXPECT_TRUE(shown(3, "icon_off"));
    EXPECT_FALSE(shown(3, "time"));
    EXPECT_EQ(text(3, "remain"), "0");

    // Every frame brings them up to date: 95 s left of a 120 s recharge.
    goods.hints[1].end = now() + 95;
    goods.hints[1].interval = 120;
    dialog->update(16);
    // 95 s is one minute and 35 seconds. Only the start and the seconds are compared, so what
    // stands between them is left open.
    EXPECT_EQ(text(2, "time").find("1m"), 0u) << text(2, "time");
    EXPECT_NE(text(2, "time").find("35s"), std::string::npos) << text(2, "time");
    // 25 of 120 s have passed, about 0.208, which has no exact double, hence the tolerance.
    EXPECT_NEAR(barValue(2), 1.0 - 95.0 / 120.0, 1e-9);
    goods.hints[1].interval = 0;  // no interval: a full bar, nothing divided
    dialog->update(16);
    EXPECT_DOUBLE_EQ(barValue(2), 1.0);
    // The recharging flag is still set here, so one hint in stock is enough to bring back the use
    // button and hide the time.
    goods.hints[1].count = 1;
    dialog->update(16);
    EXPECT_TRUE(shown(2, "use_enable"));
    EXPECT_FALSE(shown(2, "time"));
}

TEST_P(ShippedHintDialog, UseCallsTheDelegateAndTheOthersOpenTheShopAtThatHint) {
    goods.hints[0].count = 1;
    dialog->willAppear();
    auto* use = dynamic_cast<KButton*>(part(1, "use_enable"));
    entry(1)->buttonClicked(use);
    EXPECT_EQ(chooser.chosen, (std::vector<int>{1}));

    for (const char* name : {"use_disable", "buy"}) {
        SCOPED_TRACE(name);
        // The button is a local that the entry outlives, so it is detached again before this pass
        // of the loop ends.
        KButton button(name);
        part(3, "panel")->getParent()->addChild(&button, 0, false);  // directly inside the entry
        entry(3)->buttonClicked(&button);
        button.detachFromParent();
        // The JSON writer's one-line form, which the shop's scroll view reads back.
        EXPECT_EQ(app.board.popMessage(ScrollView::kScrollRequestQueue),
                  R"({ "scrollID" : "scroll_field", "itemID" : "hint3" })");
        // back() on an empty list is undefined, so the test stops here if no layout was opened.
        ASSERT_FALSE(app.layouts.empty());
        EXPECT_EQ(app.layouts.back(), "Shop");
        // Cleared so that the second button cannot pass on the layout opened by the first.
        app.layouts.clear();
    }
    // Still the one choice from the use button: the way to the shop does not go through the
    // delegate.
    EXPECT_EQ(chooser.chosen.size(), 1u);
}

TEST_P(ShippedHintDialog, AButtonInASubPanelCountsItsGrandparentsNumber) {
    dialog->willAppear();
    // "sub_panel" is not a number, so the 2 has to come from the next level up, the entry itself.
    Widget sub("sub_panel");
    KButton use("use_enable");
    sub.addChild(&use, 0, false);
    entry(2)->addChild(&sub, 0, false);
    entry(2)->buttonClicked(&use);
    EXPECT_EQ(chooser.chosen, (std::vector<int>{2}));

    // Here neither level is a number. The click is dropped even though entry 2 receives it, so the
    // receiving entry's own number is no fallback.
    Widget outer("outer");
    Widget inner("inner");
    KButton lost("use_enable");
    outer.addChild(&inner, 0, false);
    inner.addChild(&lost, 0, false);
    entry(2)->buttonClicked(&lost);
    EXPECT_EQ(chooser.chosen.size(), 1u) << "neither parent nor grandparent names a hint";
    // These widgets are locals, so the tree is taken apart before they go out of scope. Entry 2
    // itself is still used below.
    sub.removeAllChildren();
    entry(2)->removeChild(&sub);
    inner.removeAllChildren();
    outer.removeAllChildren();

    entry(2)->setDelegate(nullptr);
    entry(2)->buttonClicked(dynamic_cast<KButton*>(part(2, "use_enable")));
    EXPECT_EQ(chooser.chosen.size(), 1u) << "no delegate, no hint";
}

TEST_P(ShippedHintDialog, AdOffersAskOnlyForEmptyHintsAndShowTheAdPanel) {
    EventRecorder requests({kEventAdPresenceRequest}, [](Event& e) {
        return eventParamAs<AdPresenceRequest>(e.param2)->name;
    });
    // A provider that answers "1" at once while the request is delivered.
    struct Provider : EventListener {
        bool onEvent(Event* event) override {
            auto* request = eventParamAs<AdPresenceRequest>(event->param2);
            // The answer is a local passed by pointer, so a listener has to copy what it wants to
            // keep before the send returns.
            AdPresenceRequest answer = makeAdPresenceRequest(request->name, request->name == "1");
            sendNamedEvent(kEventAdPresenceResponse, 0, toEventParam(&answer));
            return false;
        }
        // The event manager is a singleton that outlives the test, so the local listener has to
        // take itself out.
        ~Provider() override { EventManager::instance().removeListenerFromAll(this); }
    } provider;
    EventManager::instance().addListener(kEventAdPresenceRequest, &provider);

    goods.hints[0].count = 3;
    dialog->willAppear();
    EXPECT_TRUE(requests.take().empty()) << "hints left: no ad asked for";
    EXPECT_TRUE(shown(1, "use_enable"));
    EXPECT_FALSE(shown(1, "hint_for_ad_1"));
    // The dialog is closed and shown again because the request goes out as it appears.
    dialog->didDisappear();

    goods.hints[0].count = 0;
    dialog->willAppear();
    // The default table offers ad hints for "hint1" only.
    EXPECT_EQ(requests.take(), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(entry(1)->getAdOffer());
    EXPECT_TRUE(shown(1, "hint_for_ad_1"));
    EXPECT_FALSE(shown(1, "use_enable"));
    // The ad panel takes the place of both use buttons, not just the enabled one.
    EXPECT_FALSE(shown(1, "use_disable"));
    EXPECT_FALSE(shown(2, "hint_for_ad_2"));

    EventRecorder clicks({kEventAdHintClicked}, [](Event& e) { return *eventParamAs<std::string>(e.param2); });
    entry(1)->buttonClicked(dynamic_cast<KButton*>(part(1, "ad_button")));
    // The click carries the full name "hint1", while the presence request above uses the bare
    // number "1".
    EXPECT_EQ(clicks.take(), (std::vector<std::string>{"hint1"}));
}

// Hint 1 is empty as in the test above, but nobody answers the request, so its entry falls back to
// the disabled button.
TEST_P(ShippedHintDialog, WithoutAProviderTheAdPanelsStayHidden) {
    dialog->willAppear();
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(shown(n, "hint_for_ad_" + std::to_string(n))) << n;
    EXPECT_TRUE(shown(1, "use_disable"));
}

// Each test runs once per folder name, which SetUp hands to the host as its aspect.
INSTANTIATE_TEST_SUITE_P(BothAspects, ShippedHintDialog, ::testing::Values("1366x768", "1024x768"));

}  // namespace
