/*
 * Drives a NotificationWidget by hand: records go into a NotificationMng, events are sent by name,
 * and frames pass only when a test updates the widget tree. A recorder counts the show events, and
 * the widgets' text, visibility, commands and geometry tell which record is up. The order that
 * brings a record up is the can-show signal, idle dialogs, then a frame; the animation's end event
 * makes room for the next one. The last test builds no widgets: it parses the shipped layout files
 * and checks that the pop-up, its signal and its vertical place are there.
 */
#include "promo/NotificationWidget.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "EventRecorder.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/SavePath.h"
#include "promo/NotificationMng.h"
#include "support/HeadlessApplication.h"
#include "support/HostFace.h"
#include "ui/BasicWidgetTestSupport.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"
#include "ui/KButton.h"
#include "ui/KImage.h"
#include "ui/Label.h"

using namespace zs::test;

namespace {

// Gives the widget tree a dialog manager that the test can reach directly, so a test can queue and
// forget dialogs while the widget consults the same object through the host.
class DialogHost : public TestHost {
public:
    DialogManager* getDialogManager() override { return &dialogs; }
    DialogManager dialogs{this};
};

// Builds a small pop-up tree that has already appeared, but with no records and no can-show signal
// yet. Member order matters: root is declared after app, log, dialogHost and shows, so the widgets
// are destroyed before the objects they were connected to.
class NotificationPopUp : public BasicWidgetFixture {
protected:
    NotificationPopUp() {
        setSaveFolder("");
        // The class has to be registered before load() below, which creates the Notification
        // element through the factory.
        registerNotificationWidgetClass(Factory::instance());
        app.notifications = &log;
        zs::test::lendTo(app, dialogHost);
        zs::test::lendTo(app, host);  // this fixture's application, not the base's
        picture("icons/star.png", 8, 8);
        root = load(R"(<Widget><Notification name="pop"><Button name="clicker" width="100" height="40"/>
                       <Widget name="box"><Text name="msg" width="100" height="20"/><Image name="icon"/></Widget>
                       </Notification></Widget>)",
                    "popup.xml");
        root->setHost(&dialogHost);
        pop = dynamic_cast<NotificationWidget*>(root->findChild("pop", true));
        root->willAppear();
    }
    // Pairs with the willAppear() of whichever tree root holds at the end, since a test may have
    // replaced the first one.
    ~NotificationPopUp() override {
        if (root) root->didDisappear();
    }
    void frame(double ms = 16) { root->update(ms); }
    // Looks the label up from root on each call, so it also works after a test has swapped the
    // tree. The lookups of icon and clicker do the same.
    std::string message() { return dynamic_cast<Label*>(root->findChild("msg", true))->getText(); }
    KImage* icon() { return dynamic_cast<KImage*>(root->findChild("icon", true)); }
    KButton* clicker() { return dynamic_cast<KButton*>(root->findChild("clicker", true)); }

    HeadlessApplication app;
    NotificationMng log;
    DialogHost dialogHost;
    EventRecorder shows{"show_achi"};
    std::unique_ptr<Widget> root;
    NotificationWidget* pop = nullptr;
};

TEST_F(NotificationPopUp, WaitsForItsSignalAndForEveryDialogThenShowsOneRecordAtATime) {
    ASSERT_NE(pop, nullptr);
    log.addClickNotification("FIRST", "icons/star.png", "layout", "Achievements");
    // Empty icon and command on the second record, so that what the first one set must be cleared
    // and not merely left alone.
    log.addClickNotification("SECOND", "", "", "");
    frame();
    EXPECT_EQ(shows.count(), 0) << "not before e_notification_can_show";
    sendNamedEvent(NotificationWidget::kCanShowEvent, 0, 0);

    // The signal has been given by now, so from here on only the dialogs can hold the pop-up back:
    // first one waiting in the queue, then one announced as shown.
    Dialog queued("queued");
    dialogHost.dialogs.enqueue(&queued, nullptr, nullptr, 0);
    frame();
    EXPECT_EQ(shows.count(), 0) << "a box waits in the queue";
    dialogHost.dialogs.forgetDialog(&queued);
    sendNamedEvent(kEDialogShow, 0, 0);
    frame();
    EXPECT_EQ(shows.count(), 0) << "a dialog is on screen";
    sendNamedEvent(kEDialogHide, 0, 0);

    frame();
    ASSERT_EQ(shows.count(), 1) << "the first frame the dialogs are idle";
    EXPECT_EQ(shows.records[0].param1, toEventParam(static_cast<Widget*>(pop)));
    EXPECT_EQ(message(), "FIRST");
    ASSERT_NE(icon(), nullptr);
    EXPECT_TRUE(icon()->isVisible());
    EXPECT_NE(icon()->getImage(), nullptr);
    ASSERT_EQ(clicker()->getCommands().size(), 1u);
    EXPECT_EQ(clicker()->getCommands()[0].name, "layout");
    EXPECT_EQ(app.sounds, std::vector<std::string>{"notification_appear"});

    // The two frames straddle the half second: 300 ms is below it even with the 16 ms of the
    // showing frame added, and 300 + 250 = 550 ms is past it without them.
    frame(300);
    EXPECT_FALSE(log.notifications()[0]->isShown()) << "0.3 s: not yet";
    frame(250);
    EXPECT_TRUE(log.notifications()[0]->isShown()) << "counted as shown after half a second";
    // Time alone must not bring up the second record, however long the frame.
    frame(5000);
    EXPECT_EQ(shows.count(), 1) << "the next waits for the animation's end";

    // Switched off between the two records, so the single sound counted at the end is the first
    // record's.
    app.config().setString(cfg::kOptionsSound, "0");
    sendNamedEvent(kEventAchievementAnimationEnd, 0, 0);
    // Checked before the next frame: the end event itself hides the icon.
    EXPECT_FALSE(icon()->isVisible());
    frame();
    ASSERT_EQ(shows.count(), 2);
    EXPECT_EQ(message(), "SECOND");
    EXPECT_FALSE(icon()->isVisible()) << "no icon: hidden";
    EXPECT_TRUE(clicker()->getCommands().empty()) << "no command: the clicker sends nothing";
    EXPECT_EQ(app.sounds.size(), 1u) << "sound off: silent";
}

// The shipped pop-up's panel: an icon at the left padding, the message beside it. A notice without
// an icon leaves no gap: its message starts at the padding and ends where it always does.
TEST_F(NotificationPopUp, WithoutAnIconTheMessageStartsAtTheLeftPaddingAndWithOneBesideTheIcon) {
    // The old tree is told that it disappears before the assignment destroys it; the new one then
    // needs its own willAppear() and signal.
    root->didDisappear();
    root = load(R"(<Widget><Notification name="pop"><Widget name="panel" width="500" height="64">
                     <Image name="icon" x="10" y="6" width="52" height="52" visible="0"/>
                     <Text name="msg" x="72" y="0" width="416" height="64" align="W"/>
                     <Button name="clicker" width="500" height="64"/></Widget></Notification></Widget>)",
                "panel.xml");
    root->willAppear();
    log.addClickNotification("WITHOUT", "", "", "");
    log.addClickNotification("WITH", "icons/star.png", "", "");
    log.addClickNotification("WITHOUT AGAIN", "", "", "");
    sendNamedEvent(NotificationWidget::kCanShowEvent, 0, 0);
    auto* msg = dynamic_cast<Label*>(root->findChild("msg", true));
    ASSERT_NE(msg, nullptr);
    struct Case {
        const char* text;
        bool icon;
        float x, width;
    };
    // The message's right edge stays at 72 + 416 = 488. Without an icon it starts at the icon's x
    // of 10, so its width is 488 - 10 = 478. The third case follows one with an icon, to show that
    // the shift is worked out anew for each record.
    const Case cases[] = {{"WITHOUT", false, 10, 478}, {"WITH", true, 72, 416}, {"WITHOUT AGAIN", false, 10, 478}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        frame();
        // Fatal on a mismatch, because the geometry below means nothing for the wrong record.
        ASSERT_EQ(message(), c.text);
        EXPECT_EQ(icon()->isVisible(), c.icon);
        EXPECT_FLOAT_EQ(msg->getRect().x, c.x);
        EXPECT_FLOAT_EQ(msg->getRect().width, c.width);
        EXPECT_FLOAT_EQ(msg->getRect().y, 0);
        EXPECT_FLOAT_EQ(msg->getRect().height, 64);
        // Carries the record past the half second after which it counts as shown, before the end
        // event lets the next one in.
        frame(600);
        sendNamedEvent(kEventAchievementAnimationEnd, 0, 0);
    }
}

TEST_F(NotificationPopUp, AppearingAgainWaitsForTheSignalAgain) {
    sendNamedEvent(NotificationWidget::kCanShowEvent, 0, 0);
    // No frame runs between the signal and the disappearance, so the signal is still unused when
    // the tree appears again; it must not carry over.
    root->didDisappear();
    root->willAppear();
    EXPECT_FALSE(pop->canShow());
    log.addClickNotification("N", "", "", "");
    frame();
    EXPECT_EQ(shows.count(), 0);
    EXPECT_EQ(pop->current(), nullptr);
}

}  // namespace

namespace {

// Searches depth first through e, its descendants and its following siblings, and returns the
// first match in document order. A null name accepts any element with the tag, and a null e gives
// null, which ends the recursion. The attribute is tested before use because a std::string can't
// be built from a null pointer.
const TiXmlElement* findNamed(const TiXmlElement* e, const char* tag, const char* name) {
    for (; e; e = e->NextSiblingElement()) {
        if (std::string(e->Value()) == tag && (!name || (e->Attribute("name") && std::string(e->Attribute("name")) == name)))
            return e;
        if (const TiXmlElement* inner = findNamed(e->FirstChildElement(), tag, name)) return inner;
    }
    return nullptr;
}

// Walks the tree as findNamed does, looking for an EfxSendEvent at any depth whose event attribute
// equals the given name.
bool sends(const TiXmlElement* e, const std::string& event) {
    for (; e; e = e->NextSiblingElement()) {
        if (std::string(e->Value()) == "EfxSendEvent" && e->Attribute("event") && event == e->Attribute("event")) return true;
        if (sends(e->FirstChildElement(), event)) return true;
    }
    return false;
}

}  // namespace

// An achievement is announced on the screen it is earned on: the groups screen, a puzzle (the
// player earned one there and heard of it only on the next start) and the quests menu each carry
// the pop-up and the signal that lets it show; the pop-up lies wholly inside the window.
TEST(ShippedNotifications, EveryScreenAnAchievementIsEarnedOnShowsThePopUpInsideTheWindow) {
    const char* dir = std::getenv("ZS_SOURCE_DIR");
    const std::string data = std::string(dir ? dir : ".") + "/data/aspect/";
    struct Screen {
        const char* aspect;
        const char* file;
    };
    const Screen screens[] = {{"1366x768", "game/groups_landscape.xml"}, {"1366x768", "game/puzzle_landscape.xml"},
                              {"1366x768", "menus/quests_menu.xml"},     {"1024x768", "game/groups.xml"},
                              {"1024x768", "game/puzzle.xml"},           {"1024x768", "menus/quests_menu.xml"}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::string(s.aspect) + "/" + s.file);
        TiXmlDocument layout;
        // A failed ASSERT ends the whole test, so screens later in the list go unchecked; a failed
        // EXPECT lets the loop go on.
        ASSERT_TRUE(layout.LoadFile((data + s.aspect + "/" + s.file).c_str()));
        const TiXmlElement* pop = findNamed(layout.RootElement(), "Notification", nullptr);
        ASSERT_NE(pop, nullptr) << "no pop-up";
        EXPECT_TRUE(sends(layout.RootElement(), NotificationWidget::kCanShowEvent)) << "nothing lets it show";
        // Starting at the pop-up's first child keeps the search inside the pop-up, so a "show"
        // controller elsewhere in the layout doesn't count.
        const TiXmlElement* show = findNamed(pop->FirstChildElement(), "AnimController", "show");
        ASSERT_NE(show, nullptr);
        EXPECT_STREQ(show->Attribute("events"), NotificationWidget::kShowEvent);
        // TinyXML leaves the variable untouched when the attribute is missing, so a pop-up without
        // a y keeps -1 and fails the top check.
        double y = -1, height = 0;
        pop->QueryDoubleAttribute("y", &y);
        pop->QueryDoubleAttribute("height", &height);
        // a 16:9 window shows 767.6 of the 768 units: the rim keeps a margin
        EXPECT_GE(y, 4);
        // For a pop-up 64 high, the two checks together allow a y from 4 to 700.
        EXPECT_LE(y + height, 764);
    }
}
