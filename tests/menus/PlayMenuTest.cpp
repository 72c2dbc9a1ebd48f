// The play menu in both forms: the portrait slides and commands, the landscape sub-pages; and the
// main menu's buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "MenuTestSupport.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "screens/menus/LayoutMainMenu.h"
#include "screens/menus/PlayMenu.h"
#include "screens/menus/PlayMenuLandscape.h"
#include "ui/BasicWidgetTestSupport.h"
#include "ui/LayoutManager.h"

namespace {

using namespace zs::test;
using Strings = std::vector<std::string>;

// --- Portrait: the slides ----------------------------------------------------------------------

constexpr const char* kPlayMenuXml = R"(<Layout>
  <Widget name="content_widget" x="0" y="0" width="1024" height="768">
    <Widget name="widget_a" x="100" y="100" width="200" height="100"><Button name="a" width="200" height="100"/></Widget>
    <Widget name="widget_b" x="100" y="300" width="200" height="100"><Button name="b" width="200" height="100"/></Widget>
    <Widget name="widget_c" x="100" y="500" width="200" height="100"><Button name="c" width="200" height="100"/></Widget>
    <Widget name="widget_d" x="400" y="300" width="200" height="100"><Button name="main_game" width="200" height="100"/></Widget>
  </Widget>
</Layout>)";

// Works on a menu loaded straight from kPlayMenuXml, with no layout manager. The tests read the
// positions of the widget_ parents, while messages and clicks name the button inside. widget_d
// holds main_game and sits level with widget_b, at y 300.
class PlayMenuFixture : public BasicWidgetFixture {
protected:
    PlayMenuFixture() {
        // The design size is set before the layout is loaded. Its height, 768, is the H in the
        // delays and the 768 in the "from below" positions expected further down.
        ScreenScaler::instance().setDesignSize(1024, 768);
        addLayout("play.xml", kPlayMenuXml);
        menu.setHost(&host);
        menu.loadFromFile("play.xml");
    }
    Widget* w(const char* name) { return menu.findChild(name, true); }
    ofPoint at(const char* name) { return w(name)->getPosition(); }
    // Advances in whole 10 ms steps, so a fraction is rounded up: 263.1 ms becomes 27 steps, 270
    // ms. Expected moments need a margin of at least one step.
    void run(double ms) {
        for (double t = 0; t < ms; t += 10) menu.update(10);
    }

    PlayMenu menu;
};

// With nothing in the queue the start height is the same for the three widgets, and only the
// delay, taken from each one's resting y, sets the order of arrival.
TEST_F(PlayMenuFixture, WithoutAMessageEveryEpisodeSlidesInFromAbove) {
    menu.willAppear();
    for (const char* name : {"widget_a", "widget_b", "widget_c"}) EXPECT_FLOAT_EQ(at(name).y, -300) << name;
    // Only y is moved for the plain slide; x already has its resting value.
    EXPECT_FLOAT_EQ(at("widget_a").x, 100);
    // Delay (1 - |y + 100| / H) x 0.7 s, then 0.1 s of movement.
    run((1 - 600.0 / 768) * 700 + 110);
    // widget_c rests at 500, so it waits (1 - 600 / 768) x 700 = 153.1 ms and arrives 100 ms
    // later, at 253.1 ms. The run above has covered 270 ms.
    EXPECT_FLOAT_EQ(at("widget_c").y, 500);
    // widget_a rests at 100 and waits (1 - 200 / 768) x 700 = 517.7 ms, so at 270 ms it has not
    // begun to move.
    EXPECT_LT(at("widget_a").y, 100) << "the top one waits longest";
    run(1000);
    EXPECT_FLOAT_EQ(at("widget_a").y, 100);
}

// The message carries the name of the button, "b", but it is the button's parent widget_b that is
// placed at the origin. The others are sorted by comparing their resting y with that of widget_b.
TEST_F(PlayMenuFixture, TheNamedEpisodeGrowsFromTheOriginAndTheOthersComeFromItsSides) {
    app.board.addMessage(PlayMenu::kMessageQueue, "b");
    menu.willAppear();
    // An empty string is what the board gives for a queue with nothing left, so this proves that
    // willAppear consumed the message.
    EXPECT_EQ(app.board.popMessage(PlayMenu::kMessageQueue), "") << "the message is taken";
    EXPECT_FLOAT_EQ(at("widget_b").x, 0);
    EXPECT_FLOAT_EQ(at("widget_b").y, 0);
    EXPECT_FLOAT_EQ(at("widget_a").y, -300) << "above it: from above";
    EXPECT_FLOAT_EQ(at("widget_c").y, 768 + 100) << "below it: from below";
    EXPECT_FLOAT_EQ(at("widget_d").y, 768 + 100) << "level with it: from below";
    run(200);
    EXPECT_FLOAT_EQ(at("widget_b").x, 100) << "there after 0.2 s";
    EXPECT_FLOAT_EQ(at("widget_b").y, 300);
    // widget_d has a height difference of 0, so it waits the bare 0.1 s, moves for 0.1 s and is in
    // place at 200 ms together with widget_b.
    EXPECT_FLOAT_EQ(at("widget_d").y, 300) << "level: no extra delay";
    EXPECT_FLOAT_EQ(at("widget_a").y, -300) << "200 above it: 0.7 x 200 / H + 0.1 s later";
    // widget_a waits 0.7 x 200 / 768 + 0.1 = 0.282 s and moves for 0.1 s, which ends at 0.382 s.
    // The total of 400 ms just covers it.
    run(200);
    EXPECT_FLOAT_EQ(at("widget_a").y, 100);
}

// A message that cannot be matched to one episode must still be consumed, or it would be found
// again by the next appearance.
TEST_F(PlayMenuFixture, AMessageOfTwoRowsOrOfNoEpisodeGivesThePlainSlideAndIsTakenAllTheSame) {
    for (const char* message : {"a\nb", "nope"}) {
        SCOPED_TRACE(message);
        app.board.addMessage(PlayMenu::kMessageQueue, message);
        menu.willAppear();
        EXPECT_FLOAT_EQ(at("widget_b").y, -300);
        EXPECT_EQ(app.board.popMessage(PlayMenu::kMessageQueue), "");
        // Ends this appearance so that the second message is tried on a fresh one, not on top of
        // running slides.
        menu.didDisappear();
    }
}

TEST_F(PlayMenuFixture, AClickedEpisodeMovesToTheOriginAndTheOthersLeaveAroundIt) {
    menu.willAppear();
    // The longest wait is 517.7 ms plus 100 ms of movement, so after 2 s all widgets rest and the
    // click starts from their layout positions.
    run(2000);
    menu.buttonClicked(static_cast<KButton*>(w("b")));
    // Leaving has no staggered delay: 110 ms is enough for widgets at different heights to reach
    // their targets.
    run(110);
    EXPECT_FLOAT_EQ(at("widget_b").x, 0);
    EXPECT_FLOAT_EQ(at("widget_b").y, 0);
    // The target above is -100 on the way out, whereas the way in starts from -300.
    EXPECT_FLOAT_EQ(at("widget_a").y, -100);
    EXPECT_FLOAT_EQ(at("widget_c").y, 768 + 100);
    // Being level with the clicked episode counts as below it here too, as in the slide in.
    EXPECT_FLOAT_EQ(at("widget_d").y, 768 + 100);
}

// Three things are checked in turn: main_game starts no animation, a null button is accepted, and
// didDisappear drops slides that are still under way.
TEST_F(PlayMenuFixture, TheMainGameButtonMovesNothingAndLeavingStopsTheSlides) {
    menu.willAppear();
    run(2000);
    menu.buttonClicked(static_cast<KButton*>(w("main_game")));
    EXPECT_TRUE(menu.animations().empty());
    menu.buttonClicked(nullptr);
    menu.didDisappear();
    menu.willAppear();
    // 100 ms is well inside widget_a's wait of 517.7 ms, so its slide is certainly still pending
    // when the menu is left.
    run(100);
    const float y = at("widget_a").y;
    menu.didDisappear();
    EXPECT_TRUE(menu.animations().empty());
    // A surviving slide would have brought widget_a to its place by now, at 617.7 ms, so an
    // unchanged y shows that it was really dropped.
    run(1000);
    EXPECT_FLOAT_EQ(at("widget_a").y, y) << "left where the last update put it";
}

// --- Portrait: the commands --------------------------------------------------------------------

struct MainGameCase {
    const char* label;
    bool unlocked;
    // Parameters as the command receives them: the layout name, then the transition. Both may be
    // absent.
    Strings params;
    Strings layouts;  // switches asked of the application
    Strings app;      // application commands
};

TEST_F(MenuFixture, MainGameOpensItsLayoutOnlyWhileTheStartGameIsUnlocked) {
    // The locked cases turn the command into play_episode for m1: the layout name is dropped, the
    // transition is kept and "1" is appended. Without a transition its field stays but is empty,
    // hence the two bars in a row. The unlocked case without parameters still asks for a switch,
    // with an empty name.
    const MainGameCase cases[] = {
        {"unlocked", true, {"MainGameMenu", "crossfade"}, {"MainGameMenu|crossfade"}, {}},
        {"unlocked without parameters", true, {}, {""}, {}},
        {"locked", false, {"MainGameMenu", "crossfade"}, {}, {"play_episode m1|crossfade|1"}},
        {"locked without parameters", false, {}, {}, {"play_episode m1||1"}},
    };
    for (const MainGameCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new flow for each case, so the lock put on m1 in one case cannot reach the next.
        GameFlow flow;
        load(flow);
        if (!c.unlocked) {
            flow.getLibrary().findEpisode("m1")->setUnlocked(false);
        }
        // The application outlives the loop, so switches recorded earlier must be cleared before
        // the comparison.
        app.layouts.clear();
        PlayMenu menu;
        menu.setHost(&flowHost);
        EXPECT_TRUE(menu.handleCommand("main_game", c.params));
        EXPECT_EQ(app.layouts, c.layouts);
        EXPECT_EQ(appCommands(), c.app);
    }
}

// The command does two things: it records the first parameter as the planet of the first show, and
// passes the whole command on with its parameters joined by bars.
TEST_F(MenuFixture, PlayEpisodeTakesTheFirstShowFlagAndGoesOnToTheApplication) {
    PlayMenu menu;
    EXPECT_TRUE(menu.handleCommand("play_episode", {"snow", "crossfade"}));
    EXPECT_EQ(app.firstShowPlanet, Strings{"snow"});
    EXPECT_EQ(appCommands(), Strings{"play_episode snow|crossfade"});
    EXPECT_TRUE(menu.handleCommand("play_episode", {}));
    // Without an episode the command still counts as handled but sends nothing on. This relies on
    // appCommands() giving up its lines when read, as the earlier play_episode line is no longer
    // there.
    EXPECT_TRUE(appCommands().empty());
    // on_right belongs to the landscape form; the portrait menu reports it as not handled.
    EXPECT_FALSE(menu.handleCommand("on_right", {"x"}));
}

// --- Landscape ---------------------------------------------------------------------------------

class LayoutsHost : public TestHost {
public:
    // Keeps a plain pointer and does not own the manager, which must outlive any use of it through
    // the host.
    explicit LayoutsHost(LayoutManager* manager) : m_manager(manager) {}
    LayoutManager* getLayoutManager() override { return m_manager; }

private:
    LayoutManager* m_manager;
};

constexpr const char* kLandscapeXml = R"(<Layout>
  <Widget name="button_pages" x="0" y="0" width="300" height="768">
    <Button name="item_MainGameMenu" y="0" width="300" height="80"/>
    <Button name="item_QuestsMenu" y="100" width="300" height="80"/>
    <Button name="item_PuzzlesMenu" y="200" width="300" height="80"/>
    <Widget name="item_plain" y="300" width="300" height="80"/>
  </Widget>
  <Button name="item_outside" y="400" width="300" height="80"/>
  <Widget name="panel" x="300" width="1066" height="768"><Widget name="right" width="1066" height="768"/></Widget>
</Layout>)";

// Builds the menu through a LayoutManager, since the landscape form shows other layouts inside its
// "right" widget and acquires and releases them by name.
class LandscapeFixture : public BasicWidgetFixture {
protected:
    LandscapeFixture() {
        // The descriptors below name their classes as strings, so both classes must be known to
        // the factory before acquireLayout builds anything.
        Factory::instance().registerClass("Layout", factoryCreate<Layout>);
        Factory::instance().registerClass("PlayMenuLandscape", factoryCreate<PlayMenuLandscape>);
        // The btn_selected property deliberately names another page's button, so that a test can
        // tell it apart from the default choice, item_QuestsMenu.
        addLayout("quests_page.xml",
                  R"(<Layout><Properties><Property key="btn_selected">item_PuzzlesMenu</Property></Properties></Layout>)");
        addLayout("landscape.xml", kLandscapeXml);
        layouts.addDescriptor("PlayMenu", "PlayMenuLandscape", "landscape.xml");
        layouts.addDescriptor("MainGameMenu", "Layout", "");
        layouts.addDescriptor("QuestsMenu", "Layout", "quests_page.xml");
        layouts.addDescriptor("PuzzlesMenu", "Layout", "");
        menu = static_cast<PlayMenuLandscape*>(layouts.acquireLayout("PlayMenu"));
    }
    ~LandscapeFixture() override {
        // A test may end with the menu still shown. The destructor body runs before the members
        // are destroyed, so the menu is hidden while the manager and its host still exist.
        if (menu->isLayoutLoaded()) hide();
    }

    void show() {
        menu->willAppear();
        menu->didAppear();
        // A requested page is put in place during update, so one frame is needed before "right"
        // can be examined.
        menu->update(16);
    }
    void hide() {
        menu->willDisappear();
        menu->didDisappear();
    }
    std::string state(const char* button) {
        return static_cast<KButton*>(menu->findChild(button, true))->getState();
    }
    Widget* right() { return menu->findChild("right", true); }
    // Takes the last child of "right", or an empty string when no page is there. A page that
    // failed to leave is therefore caught by counting the children, not by this name.
    std::string shown() { return right()->getChildren().empty() ? "" : right()->getChildren().back()->getName(); }

    // Members are built in order of declaration, so the manager gets the address of a host that is
    // not constructed yet and must do no more than store it while being constructed.
    LayoutManager layouts{&layoutsHost};  // hands its layouts the host declared next
    LayoutsHost layoutsHost{&layouts};
    PlayMenuLandscape* menu = nullptr;
};

TEST_F(LandscapeFixture, TheFirstAppearanceShowsTheEpisodeTreeAndSelectsItsButton) {
    show();
    EXPECT_EQ(menu->getCurrentPage(), "MainGameMenu");
    EXPECT_EQ(shown(), "MainGameMenu");
    // The shown page itself is registered as the handler for sub-layout commands, so commands sent
    // under that name reach the page and not the menu around it.
    EXPECT_EQ(CommandRegistry::instance().find(PlayMenuLandscape::kSubLayoutHandler),
              static_cast<CommandHandler*>(layouts.findLayout("MainGameMenu")));
    EXPECT_EQ(state("item_MainGameMenu"), "selected");
    EXPECT_EQ(state("item_QuestsMenu"), "");
    EXPECT_FALSE(menu->findChild("button_pages", false)->isVisible()) << "containers stay hidden";
    // Of the five item_ widgets, item_plain fails because it is not a button and item_outside
    // because it lies outside button_pages. That leaves three.
    EXPECT_EQ(menu->getItemButtons().size(), 3u) << "only buttons named item_ inside button_ containers";
}

TEST_F(LandscapeFixture, OnRightSwitchesThePageAndItsPropertyMayNameTheSelectedButton) {
    show();
    EXPECT_TRUE(menu->handleCommand("on_right", {"QuestsMenu"}));
    // handleCommand only files the request; the old page leaves and the new one enters in this
    // update.
    menu->update(16);
    EXPECT_EQ(shown(), "QuestsMenu");
    EXPECT_EQ(right()->getChildren().size(), 1u) << "the tree page left \"right\"";
    EXPECT_EQ(layouts.useCount("MainGameMenu"), 0) << "and was released";
    EXPECT_EQ(state("item_PuzzlesMenu"), "selected");
    EXPECT_EQ(state("item_QuestsMenu"), "") << "the default button is not selected";
    EXPECT_EQ(state("item_MainGameMenu"), "");

    // Asking for the current page succeeds without a new request, so the page is not released and
    // built again.
    EXPECT_TRUE(menu->handleCommand("on_right", {"QuestsMenu"})) << "the page already shown";
    EXPECT_FALSE(menu->getSwitcher().hasPendingRequest());
    EXPECT_FALSE(menu->handleCommand("on_right", {}));
    EXPECT_FALSE(menu->handleCommand("main_game", {}));

    // The return value tells only that the command was understood. An unknown name is accepted
    // here and comes to nothing in the update, without emptying "right".
    EXPECT_TRUE(menu->handleCommand("on_right", {"NoSuchPage"}));
    menu->update(16);
    EXPECT_EQ(shown(), "QuestsMenu") << "an unknown page leaves the shown one";
}

TEST_F(LandscapeFixture, TheShownPageIsRememberedAndABoardMessageWins) {
    show();
    menu->handleCommand("on_right", {"PuzzlesMenu"});
    menu->update(16);
    // The page is remembered by the menu across hide and show, so the next show() starts from
    // PuzzlesMenu instead of MainGameMenu.
    hide();
    EXPECT_EQ(menu->getRememberedPage(), "PuzzlesMenu");
    show();
    EXPECT_EQ(shown(), "PuzzlesMenu");
    hide();

    // At this point PuzzlesMenu is remembered, so seeing QuestsMenu proves that the queue has
    // priority over the memory.
    app.board.addMessage(PlayMenuLandscape::kRightQueue, "QuestsMenu");
    show();
    menu->update(16);
    EXPECT_EQ(shown(), "QuestsMenu");
    EXPECT_EQ(app.board.popMessage(PlayMenuLandscape::kRightQueue), "");
    hide();
    // Sent after hide(): a listener still registered would leave a request pending in the
    // switcher.
    sendNamedEvent(kEventPlayMenuLeftPageLoaded, 0, 0);
    EXPECT_FALSE(menu->getSwitcher().hasPendingRequest()) << "a menu not shown does not listen";
}

// --- The main menu -----------------------------------------------------------------------------

TEST_F(BasicWidgetFixture, MainMenuButtonsBecomeEventsAndTheUpdateButtonOpensItsAddress) {
    addLayout("main.xml", R"(<Layout><Widget name="box">
        <Button name="play"/><Button name="update"/><Button name="facebook"/><Button name="twitter"/>
        <Button name="googleplus"/><Button name="exit"/><Button name="other"/></Widget></Layout>)");
    LayoutMainMenu menu;
    menu.setHost(&host);
    menu.loadFromFile("main.xml");
    menu.willAppear();
    auto button = [&](const char* name) { return static_cast<KButton*>(menu.findChild(name, true)); };
    // The buttons sit inside "box", not directly under the layout, so the delegate has to be set
    // through the whole tree.
    EXPECT_EQ(button("twitter")->getDelegate(), &menu) << "every button of the tree";
    EXPECT_FALSE(menu.handleCommand("play", {}));

    // Each event is written as its name followed by its first text, if it has one. Pressing "play"
    // thus reads "collapse play", and the others are just their names.
    EventRecorder events({"collapse", kEventFacebookClick, kEventTwitterClick, kEventGoogleplusClick,
                          kEventApplicationExit},
                         [](Event& e) {
                             const auto* texts = eventTexts(&e);
                             return e.name + (texts && !texts->empty() ? " " + texts->front() : "");
                         });
    for (const char* name : {"play", "facebook", "twitter", "googleplus", "exit", "other"}) menu.buttonClicked(button(name));
    menu.buttonClicked(nullptr);
    // Six named buttons and a null were pressed, yet five events are expected: "other" and the
    // null must send none.
    EXPECT_EQ(events.take(), (Strings{"collapse play", kEventFacebookClick, kEventTwitterClick, kEventGoogleplusClick,
                                      kEventApplicationExit}));
    EXPECT_EQ(events.count(), 0);

    app.config().setString("social_net_update_url", "");
    menu.buttonClicked(button("update"));
    EXPECT_TRUE(device.openedUrls.empty()) << "an empty address opens nothing";
    // The same menu object is used after the change, so the address must be read at the click and
    // not kept from loading.
    app.config().setString("social_net_update_url", "https://example.org/update");
    menu.buttonClicked(button("update"));
    EXPECT_EQ(device.openedUrls, Strings{"https://example.org/update"});
    menu.willDisappear();
    menu.didDisappear();
}

}  // namespace
