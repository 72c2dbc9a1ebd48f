/*
 * Drives a whole Application through commands, pointer events and frames, then reads back its
 * paths, layouts, dialogs and settings. Layout switches are requests: a command or switchLayout
 * records one and a later update carries it out, so the tests step a frame before they look at the
 * current layout. Message boxes are observed in two ways. Some tests take the waiting requests
 * with takeMessageBoxes, while the ApplicationBoxes fixture supplies the box's layout and lets
 * frames show a real KMessageBox. Both fixtures put their device in place before the application
 * is built.
 */
#include "app/Application.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DialogRecorder.h"
#include "EventRecorder.h"
#include "FakeClock.h"
#include "MemoryDevice.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/SavePath.h"
#include "game/EpisodeLibrary.h"
#include "Spine/SkeletonWidget/SkeletonWidget.h"
#include "anim/EffectorClasses.h"
#include "core/MainThreadQueue.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/Dialog.h"
#include "ui/KMessageBox.h"
#include "ui/Layout.h"
#include "support/GameFlowTestSupport.h"

namespace {

using zs::test::FakeClock;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

// The rows fix how a folder and a name are joined. Exactly one separator stands between them
// whichever side brings it, a leading backslash counts as that separator and is kept as written,
// and an empty folder gives the bare name without a slash in front.
TEST(Application, DataAndSavePaths) {
    Application app;
    struct Case {
        const char* folder;
        const char* name;
        const char* expect;
    };
    const Case data[] = {{"/opt/zs", "data/zibble_sky.xml", "/opt/zs/data/zibble_sky.xml"},
                         {"/opt/zs", "/data/x", "/opt/zs/data/x"},
                         {"/opt/zs", "\\data\\x", "/opt/zs\\data\\x"},
                         {"", "data/zibble_sky.xml", "data/zibble_sky.xml"}};
    for (const auto& c : data) {
        app.setDataFolder(c.folder);
        EXPECT_EQ(app.getDataPath(c.name), c.expect) << c.folder << " " << c.name;
    }
    const Case saves[] = {{"saves/default//", "a.xml", "saves/default/a.xml"},
                          {"saves/default", "/a.xml", "saves/default/a.xml"},
                          {"", "a.xml", "a.xml"}};
    for (const auto& c : saves) {
        app.setSavePath(c.folder);
        EXPECT_EQ(app.getSavePath(c.name), c.expect) << c.folder << " " << c.name;
    }
    // The trailing slash is gone from the stored folder. setSavePath also reaches the free
    // function getSaveFolder, which is not tied to this object, so setting the empty path
    // afterwards keeps "saves/bob" from carrying over into later tests.
    app.setSavePath("saves/bob/");
    EXPECT_EQ(app.getConfigFilePath(), "saves/bob/config.txt");
    EXPECT_EQ(getSaveFolder(), "saves/bob");
    app.setSavePath("");
    // Nothing in this test installs the application: constructing it is enough for instance() to
    // return it.
    EXPECT_EQ(IApplication::instance(), &app);
}

// The layouts the application switches between in these tests, without files.
void addTestLayouts(Application& app) {
    // The manager is filled before it is handed over, because the move leaves this function
    // without it. A test that needs it later asks the application with getLayoutManager.
    auto layouts = std::make_unique<LayoutManager>();
    for (const char* name : {"MainMenu", "Options", "Teaser", "MainGameMenu", "Groups"})
        layouts->addDescriptor(name, "Layout", "");
    app.setLayoutManager(std::move(layouts));
}

// After MainMenu and Options the first back returns to MainMenu and the second stays there, so
// going back does not itself become a step to go back from. A back with nowhere to go still counts
// as handled, while a layout command without a name and an unknown command return false and leave
// the layout alone.
TEST(Application, LayoutSwitchesKeepAHistoryForBack) {
    Application app;
    addTestLayouts(app);
    struct Step {
        const char* command;
        std::vector<std::string> params;
        bool expectHandled;
        const char* expectLayout;
    };
    const Step steps[] = {
        {"back", {}, true, ""},  // nothing to go back to
        {"layout", {"MainMenu"}, true, "MainMenu"},
        {"layout", {"Options"}, true, "Options"},
        {"layout", {}, false, "Options"},
        {"back", {}, true, "MainMenu"},
        {"back", {}, true, "MainMenu"},
        {"unknown", {}, false, "MainMenu"},
    };
    // The steps share one application, so each row starts from the layout and history left by the
    // rows above it. Moving a row changes what the later ones must expect.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.command);
        EXPECT_EQ(app.handleCommand(s.command, s.params), s.expectHandled);
        app.update(0);  // the switch runs in the next frame
        EXPECT_EQ(app.getCurrentLayoutName(), s.expectLayout);
    }
}

TEST(Application, SwitchRegistersTheCurrentLayoutAndItsDialogsSitOnTheRoot) {
    Application app;
    addTestLayouts(app);
    zs::test::EventRecorder will{kEventLayoutWillChange}, did{kEventLayoutDidChange};
    app.switchLayout("MainMenu", "crossfade");
    app.update(16);
    Widget* menu = app.getLayoutManager()->findLayout("MainMenu");
    ASSERT_NE(menu, nullptr);
    // The incoming layout is already registered as "cur_layout" while its fade is still running,
    // so a command sent to that name during the crossfade reaches the new menu.
    EXPECT_EQ(CommandRegistry::instance().find("cur_layout"), dynamic_cast<CommandHandler*>(menu));
    EXPECT_EQ(will.count(), 1);
    EXPECT_EQ(did.count(), 0);  // still fading in
    // The will-change event came with the first 16 ms frame. The did-change event waits for the
    // end of the fade, which these further 600 ms bring about.
    app.update(600);
    EXPECT_EQ(did.count(), 1);
    EXPECT_EQ(app.getCurrentLayout(), menu);

    MemoryDevice device;
    ScopedDevice scoped(&device);
    device.dataFiles[app.getLayoutPath("box.xml")] = "<Dialog/>";
    // The dialog is a local declared after the application, so it is destroyed first. Closing it
    // below detaches it from the root widget before that happens.
    Dialog box("box");
    box.setHost(&app);
    box.loadFromFile("box.xml");
    app.getDialogQueue().enqueue(&box, &app, nullptr, 7);
    // Enqueuing does not attach the dialog by itself; frames take it from the queue and put it
    // under the root widget.
    for (int i = 0; i < 3; ++i) app.update(16);
    EXPECT_EQ(box.getParent(), &app.getRootWidget());
    EXPECT_TRUE(app.closeAllDialogs());
    EXPECT_EQ(box.getParent(), nullptr);
    // The return value tells whether there was something to close: true with the box on screen,
    // false straight after.
    EXPECT_FALSE(app.closeAllDialogs());

    app.switchLayout("Options", "");
    // This frame has to come before the purge. Until the switch to Options has run, MainMenu is
    // still the current layout and not an idle one.
    app.update(16);
    app.purgeIdleLayouts();  // the menu is left and given back
    EXPECT_EQ(app.getLayoutManager()->useCount("MainMenu"), -1);
}

// No frame runs here, so both requests are still waiting when they are taken. takeMessageBoxes
// hands them over in the order of the calls and empties the list, which is why a second call
// returns nothing. A plain box has an empty layoutPath; the other carries the path it was given.
TEST(Application, MessageBoxesWaitInOrder) {
    Application app;
    app.showMessageBox(nullptr, 0, "A", "OK", "");
    app.showLayoutMessageBox("/message_box/x.xml", &DialogDelegate::doNothing(), 3, "B", "L", "R");
    auto boxes = app.takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "A");
    EXPECT_EQ(boxes[0].layoutPath, "");
    EXPECT_EQ(boxes[1].layoutPath, "/message_box/x.xml");
    EXPECT_EQ(boxes[1].dialogId, 3);
    EXPECT_TRUE(app.takeMessageBoxes().empty());
}

// Provides an application whose library holds one unlocked quest, q1, with an action that shows
// the teaser "t1". The device, its installation and the clock are declared before the application,
// so they exist while it is built and outlast it when the fixture is taken down.
class ApplicationGameLayout : public ::testing::Test {
protected:
    zs::test::SaveRecordingDevice device;
    ScopedDevice scoped{&device};
    FakeClock clock{1'700'000'000'000};
    Application app;

    void SetUp() override {
        // The save folder is shared state that an earlier test may have changed. It is cleared
        // before setupConfig so that the configuration file is plain "config.txt".
        setSaveFolder("");
        // The episode text below names the condition class test_always, so the test conditions are
        // registered before the load meets it.
        zs::test::registerTestConditions();
        app.setDataFolder("");
        app.setupConfig();
        const std::string extra =
            "<GameType>quest</GameType><Start><Element>Water</Element><Element>Fire</Element></Start>"
            "<Actions><Condition class=\"test_always\" id=\"a\"><Action cmd=\"show_teaser\" param=\"t1\"/>"
            "</Condition></Actions>";
        zs::test::writeEpisode(device, "q1", zs::test::kFlowElements, zs::test::kFlowReactions, extra);
        device.dataFiles["data/zibble_sky.xml"] =
            "<Game><Package name=\"q1\" file=\"ep/q1/episode.xml\" unlocked=\"1\"/></Game>";
        // The load reads the game list and the episode from the memory device, so both must have
        // been written by now.
        app.runLoadHere();
        addTestLayouts(app);
    }
};

// The command and the change on screen are separate steps. When handleCommand returns, Teaser is
// acquired, its parameter "t1" is stored and a request is pending, but the layout changes in the
// frame that follows. The teaser comes from the episode's own action, not from the command's
// parameters.
TEST_F(ApplicationGameLayout, PlayEpisodeShowsTheRequestedLayoutAndFinishesTheCommand) {
    zs::test::EventRecorder seen{kEventQuestOpen};
    EXPECT_TRUE(app.handleCommand("play_episode", {"q1", "select", "fade"}));
    EXPECT_EQ(app.getLayoutSwitcher().acquiredNames().count("Teaser"), 1u);  // requested
    EXPECT_TRUE(app.getLayoutSwitcher().hasPendingRequest());
    EXPECT_EQ(app.getLayoutParam("Teaser"), "t1");
    // The flow has already finished play_episode although the layout it led to is still waiting
    // for a frame.
    EXPECT_EQ(app.getGameFlow().getPendingCommand(), nullptr);
    EXPECT_EQ(seen.count(), 1);  // a quest opened with parameters
    app.update(16);
    EXPECT_EQ(app.getCurrentLayoutName(), "Teaser");
    EXPECT_EQ(app.getGameFlow().getRequestedLayoutName(), "Groups");  // "show_teaser" is done
}

// The library is loaded but no episode has been played, so game_layout has no game to show. It
// must return false without leaving a request behind, otherwise the next frame would take the
// player away from MainMenu.
TEST_F(ApplicationGameLayout, GameLayoutWithoutAGameDoesNothing) {
    app.handleCommand("layout", {"MainMenu"});
    app.update(0);
    EXPECT_FALSE(app.handleCommand("game_layout", {}));
    EXPECT_FALSE(app.getLayoutSwitcher().hasPendingRequest());
    app.update(0);
    EXPECT_EQ(app.getCurrentLayoutName(), "MainMenu");
}

// Setting a value marks the configuration as dirty and update does the saving: one frame writes
// the document and clears the mark.
TEST_F(ApplicationGameLayout, FrameWritesChangedSettings) {
    app.getConfig()->setUInt(cfg::kInitgameParamsMana, 7);
    app.update(16);
    EXPECT_TRUE(device.documents.count("config.txt"));
    EXPECT_FALSE(app.getConfig()->isDirty());
}

}  // namespace

// A waiting box does not keep its delegate alive. When the delegate is destroyed its box is
// dropped, so three requests become two and the rest keep their order. A box that was given a null
// delegate is a different case from one whose delegate has gone, and it stays.
TEST(ApplicationMessageBoxes, ABoxWhoseDelegateIsDestroyedLeavesTheQueue) {
    Application app;
    auto leaving = std::make_unique<DialogDelegate>();
    DialogDelegate staying;
    app.showMessageBox(leaving.get(), 1, "GONE", "MESSAGEBOX_YES", "");
    app.showMessageBox(&staying, 2, "STAYS", "MESSAGEBOX_YES", "");
    app.showLayoutMessageBox("/message_box/x.xml", nullptr, 3, "NOBODY", "MESSAGEBOX_YES", "");
    leaving.reset();
    const auto boxes = app.takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "STAYS");
    EXPECT_EQ(boxes[0].delegate.get(), &staying);
    EXPECT_EQ(boxes[1].text, "NOBODY");  // a box without a delegate stays a box
    EXPECT_EQ(boxes[1].delegate.get(), nullptr);
}

// A copy must not share the original's lifetime. If it did, destroying the original would also
// remove the box that was queued for the copy, and the list below would be empty.
TEST(ApplicationMessageBoxes, ACopiedDelegateIsADelegateOfItsOwn) {
    Application app;
    auto original = std::make_unique<DialogDelegate>();
    DialogDelegate copy(*original);
    app.showMessageBox(&copy, 1, "COPY", "MESSAGEBOX_YES", "");
    original.reset();
    ASSERT_EQ(app.takeMessageBoxes().size(), 1u);
}

namespace {

// A box of 400 x 300 at (100, 100): the message and three captioned buttons on the bottom row.
constexpr const char* kBoxLayout = R"(<Dialog x="100" y="100" width="400" height="300">
  <Widget name="message_field" x="20" y="20" width="360" height="160"><Text name="message" width="340"/></Widget>
  <Button name="left" x="20" y="230" width="100" height="50"><Text name="left_text" width="100" height="20"/></Button>
  <Button name="middle" x="150" y="230" width="100" height="50"><Text name="middle_text" width="100" height="20"/></Button>
  <Button name="right" x="280" y="230" width="100" height="50"><Text name="right_text" width="100" height="20"/></Button>
</Dialog>)";

using ClosingRecorder = zs::test::DialogRecorder;

// Lets real boxes appear and be pressed. The constructor registers widget classes for the layout
// text above, stores that text under the path of the default box layout, gives the root widget a
// 1024 x 768 area that contains the whole box, and runs one frame so that each test starts on
// MainMenu.
class ApplicationBoxes : public ::testing::Test {
protected:
    ApplicationBoxes() {
        registerBasicWidgetClasses();
        registerEffectorClasses();
        registerAnimationWidgetClasses();
        registerSkeletonWidgetClass();
        device.dataFiles[app.getLayoutPath(KMessageBox::kDefaultLayout)] = kBoxLayout;
        // Both button effects get the same short wait, with autoPlay off so that it does not start
        // on loading.
        for (const char* effect : {"interface/button_down_effect.xml", "interface/button_up_effect.xml"})
            device.dataFiles[app.getLayoutPath(effect)] = R"(<AnimController autoPlay="0"><EfxWait duration="0.1"/></AnimController>)";
        app.getRootWidget().setRect({0, 0, 1024, 768});
        addTestLayouts(app);
        app.switchLayout("MainMenu", "");
        frames(1);
    }
    // One frame is 16 ms, so frames(30) covers 480 ms of animation time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.update(16);
    }
    // The queue's current dialog may not be on the root widget yet, or may be of another class;
    // both cases give null. Step some frames before asking.
    KMessageBox* shownBox() {
        auto* box = dynamic_cast<KMessageBox*>(app.getDialogQueue().currentDialog());
        return box && box->getParent() == &app.getRootWidget() ? box : nullptr;
    }
    MemoryDevice device;
    ScopedDevice scoped{&device};
    Application app;
};

TEST_F(ApplicationBoxes, APressedLeftButtonReachesTheDelegateAndTheBoxGoesBackToThePool) {
    ClosingRecorder delegate;
    app.showMessageBox(&delegate, 5, "RESET_CONFIRM", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
    // The box is taken from the pool during the request itself, before a frame has run. The empty
    // key is the default layout, matching the empty layoutPath of a plain box.
    EXPECT_EQ(app.getMessageBoxPool().usedCount(""), 1u);
    frames(30);  // taken, attached, appeared
    KMessageBox* box = shownBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTexts().at(KMessageBox::kTextMessage), "RESET_CONFIRM");
    // Two captions give a left and a right button. A single caption, as in the tests with
    // "DISMISS", gives the middle one.
    EXPECT_EQ(box->getButtonMode(), KMessageBox::kButtonsLeftRight);
    // The centre of the left button, through the application's pointer input.
    const ofPoint left(100 + 20 + 50, 100 + 230 + 25, 0);
    app.touchBegan(left);
    app.touchEnded(left);
    frames(30);
    EXPECT_EQ(delegate.closed, std::vector<int>{5});
    EXPECT_EQ(delegate.results, std::vector<int>{kMessageBoxLeft});
    // The pointer can still be read after closing because the pool keeps a returned box for reuse
    // instead of destroying it.
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(app.getMessageBoxPool().usedCount(""), 0u);
    EXPECT_EQ(app.getMessageBoxPool().freeCount(""), 1u);
    // The next box is the same one, clean; losing the focus frees only boxes not in use.
    app.showMessageBox(nullptr, 0, "SECOND", "DISMISS", "");
    frames(3);
    EXPECT_EQ(shownBox(), box);
    // The first focusLost finds the box in use and leaves it. Once it is closed the second one
    // finds it free and drops it, so the box pointer must not be used after that.
    app.focusLost();
    EXPECT_EQ(app.getMessageBoxPool().usedCount(""), 1u);
    EXPECT_TRUE(app.closeAllDialogs());
    app.focusLost();
    EXPECT_EQ(app.getMessageBoxPool().freeCount(""), 0u);
}

TEST_F(ApplicationBoxes, ACallFromAnotherThreadIsShownByTheNextFrame) {
    ClosingRecorder delegate;
    std::thread worker([&] { app.showMessageBox(&delegate, 9, "FROM_WORKER", "DISMISS", ""); });
    // Joining first makes the checks below certain: the worker's call has returned, and what it
    // left behind is one entry in the main thread's queue.
    worker.join();
    EXPECT_EQ(app.getMessageBoxPool().usedCount(""), 0u);  // nothing touched off the main thread
    EXPECT_EQ(app.mainThreadQueue().pendingCount(), 1u);
    // update runs the queued call on the main thread, and from there the box takes the usual way
    // through the pool and the dialog queue.
    frames(3);
    KMessageBox* box = shownBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTexts().at(KMessageBox::kTextMessage), "FROM_WORKER");
    EXPECT_EQ(box->getButtonMode(), KMessageBox::kButtonsMiddle);
}

TEST(Application, HostsTheWidgetTreesWhileItLives) {
    {
        Application app;
        EXPECT_EQ(app.getRootWidget().host(), static_cast<WidgetHost*>(&app));
        app.setDataFolder("/opt/zs");
        // Without an aspect folder the name follows data/aspect directly; setting one puts a
        // further level in between.
        EXPECT_EQ(app.getLayoutPath("menu.xml"), "/opt/zs/data/aspect/menu.xml");
        app.setAspectFolder("1366x768");
        EXPECT_EQ(app.getLayoutPath("message_box/box.xml"), "/opt/zs/data/aspect/1366x768/message_box/box.xml");

        // Presses and releases are kept as the pointer position and reach the root widget.
        struct Catcher : Widget {
            // Claims the press whatever the base class answers. The base call stands on the left
            // of the || so that it still runs; the other way round it would be skipped.
            bool mousePressed(const ofPoint& p) override { return pressed = Widget::mousePressed(p) || true; }
            bool pressed = false;
        };
        app.getRootWidget().setRect({0, 0, 100, 100});
        // The root widget takes ownership, and the returned raw pointer is good for as long as the
        // root keeps the child.
        auto* catcher = static_cast<Catcher*>(app.getRootWidget().addOwnedChild(std::make_unique<Catcher>()));
        catcher->setRect({0, 0, 100, 100});
        app.touchBegan({30, 40});
        EXPECT_TRUE(catcher->pressed);
        EXPECT_EQ(app.getMousePosition(), ofPoint(30, 40));
        app.touchEnded({35, 45});
        EXPECT_EQ(app.getMousePosition(), ofPoint(35, 45));
        // The release has ended the capture, so a later pointer event does not stay tied to this
        // child.
        EXPECT_EQ(app.getRootWidget().getCapturedChild(), nullptr);

        // The game list's conditions read symbols through the interface's resolver.
        ASSERT_NE(app.getGameFlow().getLibrary().symbolResolver(), nullptr);
        // Symbols resolve to text, so the absence of offers reads as the string "false".
        EXPECT_EQ(app.getGameFlow().getLibrary().symbolResolver()->resolve("$offers.doWeHaveOffers"), "false");
    }
    // The inner scope has ended the application by now, so a new widget finds no host and a new
    // game flow no resolver.
    EXPECT_EQ(Widget().host(), nullptr);
    EXPECT_EQ(GameFlow().getLibrary().symbolResolver(), nullptr);
}

}  // namespace
