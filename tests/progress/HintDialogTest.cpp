/*
 * Drives the hint dialog without a real screen, from creation by name to the ways it closes. The
 * fixture serves a small layout from memory, PathHost maps the dialog's layout path onto it, and
 * willAppear brings the dialog to life with its delegate and event subscriptions in place. Events
 * then reach it in the order of subscription, and it either stops them, as with the kill event, or
 * lets them pass, as with ad answers. Closing takes time: the tests call update before they expect
 * the dialog to have left its parent.
 */
#include "progress/HintDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "anim/EffectorClasses.h"
#include "core/EventNames.h"
#include "progress/AdHintListener.h"
#include "progress/HintClasses.h"
#include "progress/StaticHintItem.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/WidgetHost.h"

namespace {

// Stands in for whoever opened the dialog. The test compares its address with what the entries
// hold.
class Chooser : public HintDialogDelegate {
public:
    void hintDialogDidClose(int hint) override { chosen.push_back(hint); }
    std::vector<int> chosen;
};

class PathHost : public WidgetHost {
public:
    // The prefix turns "hint/hint.xml" into "aspect/hint/hint.xml", the key under which the
    // fixture stores the layout. The two have to change together.
    std::string getLayoutPath(const std::string& name) override { return "aspect/" + name; }
    ofPoint getMousePosition() override { return ofPoint(); }
    void touchBegan(const ofPoint& /*point*/) override {}
    void touchEnded(const ofPoint& /*point*/) override {}
};

// The dialog covers x 100 to 400 and y 100 to 300, so (150, 150) is inside and (10, 10) outside.
// "3" has a name like the entries but is a plain Widget, which lets a test address something that
// is no StaticHintItem. The animate attribute supplies the appear effect that holds back early
// presses.
const char* kHintLayout = R"(<Dialog name="hint_dialog" x="100" y="100" width="300" height="200" animate="EfxPopup">
  <StaticHintItem name="1" x="0" y="0" width="100" height="200">
    <Button name="use_enable" x="0" y="0" width="100" height="50"/>
    <Button name="use_disable" x="0" y="60" width="100" height="50"><Text name="text"/></Button>
  </StaticHintItem>
  <StaticHintItem name="2" x="100" y="0" width="100" height="200"/>
  <Widget name="3" x="200" y="0" width="100" height="200"/>
</Dialog>)";

class HintDialogFixture : public ::testing::Test {
protected:
    HintDialogFixture() : m_scopedDevice(&device) {
        host.setFace(&app);
        registerBasicWidgetClasses();
        registerHintClasses();
        registerEffectorClasses();
        device.dataFiles["aspect/hint/hint.xml"] = kHintLayout;
        // Parsed layouts are cached across tests, so the cache is emptied before and after; a
        // layout cached earlier under the same path would otherwise hide this one.
        Widget::clearXmlCache();
    }
    ~HintDialogFixture() override {
        Widget::clearXmlCache();
        AdHintListener::destroyInstance();
    }

    zs::test::MemoryDevice device;
    zs::test::HeadlessApplication app;
    PathHost host;

private:
    zs::test::ScopedDevice m_scopedDevice;
};

TEST_F(HintDialogFixture, MadeByNameWithTheDefaultLayoutAndHandsItsDelegateToTheEntries) {
    std::unique_ptr<Dialog> made = Factory::create<Dialog>("HintDialog");
    ASSERT_NE(made, nullptr);
    made->setHost(&host);
    auto* control = dynamic_cast<HintDialogControl*>(made.get());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(made->getName(), "hint_dialog");
    EXPECT_EQ(made->getLayoutFile(), "hint/hint.xml");
    EXPECT_NE(control->adHintReceivers(), nullptr);

    Chooser chooser;
    // The delegate is set before the dialog appears, and both entries have to carry it once
    // willAppear returns. The recorder is also subscribed beforehand, as the opening event is sent
    // during that call.
    control->setHintDialogDelegate(&chooser);
    zs::test::EventRecorder opened({kEventOpenHintDialog});
    made->willAppear();
    auto* first = dynamic_cast<StaticHintItem*>(made->findChild("1", false));
    auto* second = dynamic_cast<StaticHintItem*>(made->findChild("2", false));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getDelegate(), &chooser);
    EXPECT_EQ(second->getDelegate(), &chooser);
    ASSERT_EQ(opened.records.size(), 1u);
    EXPECT_EQ(opened.records[0].param1, toEventParam(made.get()));
}

TEST_F(HintDialogFixture, AnEmptyPathMeansTheDefaultLayout) {
    // The path is settled in the constructor already: neither a host nor willAppear is needed to
    // read it.
    HintDialog dialog("");
    EXPECT_EQ(dialog.getLayoutFile(), "hint/hint.xml");
    HintDialog other("artifacts/artifacts_hint.xml");
    EXPECT_EQ(other.getLayoutFile(), "artifacts/artifacts_hint.xml");
}

TEST_F(HintDialogFixture, KillEventClosesTheDialogAndGoesNoFurther) {
    Widget screen("screen");
    screen.setHost(&host);
    auto* dialog = new HintDialog();
    screen.addChild(dialog, 105, true);
    dialog->setOwned(true);
    dialog->willAppear();
    zs::test::EventRecorder later({kEventKillHintDialog});  // subscribed after the dialog
    // True means that a listener took the event, and the recorder, being behind the dialog in the
    // order, must see nothing. Subscribed earlier, it would have received the event in any case
    // and proved nothing.
    EXPECT_TRUE(sendNamedEvent(kEventKillHintDialog, 0, 0));
    EXPECT_TRUE(later.records.empty());
    screen.update(1000);
    EXPECT_EQ(dialog->getParent(), nullptr) << "a dialog without a queue takes itself off";
    // Deleted by the test itself, and only after update has detached it, so the screen no longer
    // has it among its children.
    delete dialog;
}

TEST_F(HintDialogFixture, PressesOutsideDismissOnlyAfterTheAppearEffectAndPressesInsideKeepItOpen) {
    Widget screen("screen");
    screen.setHost(&host);
    screen.setRect(ofRectangle(0, 0, 1366, 768));
    auto* dialog = new HintDialog();
    dialog->setOwned(true);
    screen.addChild(dialog, 105, true);
    dialog->willAppear();
    ASSERT_FALSE(dialog->isAnimationDone());
    // All three presses return true, whether they dismiss the dialog or not: while it is up,
    // nothing beneath it gets the touch.
    EXPECT_TRUE(dialog->mousePressed(ofPoint(10, 10)));
    EXPECT_FALSE(dialog->isDismissing()) << "swallowed while the appear effect runs";
    screen.update(1000);
    ASSERT_TRUE(dialog->isAnimationDone());
    EXPECT_TRUE(dialog->mousePressed(ofPoint(150, 150)));
    EXPECT_FALSE(dialog->isDismissing()) << "inside, taken by nobody";
    EXPECT_TRUE(dialog->mousePressed(ofPoint(10, 10)));
    EXPECT_TRUE(dialog->isDismissing());
    screen.update(1000);
    EXPECT_EQ(dialog->getParent(), nullptr);
    delete dialog;
}

TEST_F(HintDialogFixture, AdAnswersReachTheNamedEntryAndPassOn) {
    HintDialog dialog;
    dialog.setHost(&host);
    dialog.willAppear();
    zs::test::EventRecorder others({kEventAdPresenceResponse});
    // The event carries just the address of the answer, so the object has to stay alive while it
    // is sent. False from sendNamedEvent means that nobody stopped the event, so other receivers
    // of ad answers still get theirs.
    AdPresenceRequest answer = makeAdPresenceRequest("2", true);
    EXPECT_FALSE(sendNamedEvent(kEventAdPresenceResponse, 0, toEventParam(&answer)));
    EXPECT_EQ(others.records.size(), 1u);
    EXPECT_TRUE(dynamic_cast<StaticHintItem*>(dialog.findChild("2", false))->getAdOffer());
    EXPECT_FALSE(dynamic_cast<StaticHintItem*>(dialog.findChild("1", false))->getAdOffer());
    // A widget with this name does exist in the layout, but it is not a StaticHintItem; finding it
    // by name is not enough, and the answer has to be passed over.
    AdPresenceRequest stray = makeAdPresenceRequest("3", true);  // "3" is no entry here
    sendNamedEvent(kEventAdPresenceResponse, 0, toEventParam(&stray));
    dialog.didDisappear();
    // The flag is turned round on purpose: if the answer still arrived, entry "2" would lose its
    // offer, so an offer that stays shows that didDisappear ended the subscription.
    answer.flag = false;
    sendNamedEvent(kEventAdPresenceResponse, 0, toEventParam(&answer));
    EXPECT_TRUE(dynamic_cast<StaticHintItem*>(dialog.findChild("2", false))->getAdOffer()) << "unsubscribed";
}

}  // namespace
