// The first tutorial on the portrait groups screen over the shipped first episode, headless: the
// situations it tells apart and where each arrow points, its states up to the finish that saves
// the game, sets "tutorial_complete" and announces itself, and a player who has Lava already.

#include "progress/TutorialCreateLava.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "GameFlow/GameFlow.h"
#include "EventRecorder.h"
#include "TutorialTestSupport.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "kit/GraphicsBackend.h"
#include "kit/RecordingGraphics.h"
#include "progress/TutorialArrow.h"
#include "progress/TutorialClasses.h"
#include "render/ElementImagesManager2.h"
#include "render/ScreenScaler.h"
#include "screens/main/GroupImagesManager.h"
#include "screens/main/LayoutGroups.h"
#include "support/GameFlowTestSupport.h"
#include "support/PortraitGroupsFixture.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/ClassTables.h"

using namespace zs::test;

namespace {

// The smallest layout these tests put the groups screen on. The field leaves 12 free on both sides
// of the 1024 wide game (12 + 1000 + 12) and ends at y 660 of 768.
constexpr const char* kLayout = R"(<Layout name="Groups">
  <Widget name="game" x="0" y="0" width="1024" height="768"/>
  <Widget name="field" x="12" y="100" width="1000" height="560"/>
</Layout>)";

// Every "event_tutorial_complete"; its sender is the tutorial.
struct Announcements : zs::test::EventRecorder {
    Announcements() : EventRecorder({kEventTutorialComplete}) {}
};

// The device records what is written, which lets a test see that the game was saved, and the host
// tells a tutorial which layout is current.
class PortraitTutorial : public PortraitGroupsFixture<TutorialHost, SaveRecordingDevice> {
protected:
    Announcements announcements;

    void SetUp() override {
        // Registered first, because an episode's condition can only become a TutorialCreateLava
        // once the factory knows the class.
        registerTutorialClasses(Factory::instance());
        makeScreen(kLayout);
        host.current = screen.get();
    }

    // Plays a reaction only if the game currently offers it, with the two names in either order.
    void reactPair(const std::string& a, const std::string& b) {
        for (const auto& entry : game->getAvailableReactions()) {
            const auto names = entry.first.names();
            if (names.size() == 2 && ((names[0] == a && names[1] == b) || (names[0] == b && names[1] == a))) {
                game->react(entry.first);
                // Leaving at once also ends the loop before the reaction can change the list it
                // walks.
                return;
            }
        }
        // FAIL returns from this helper only. The calling test goes on, so its later checks may
        // fail as well.
        FAIL() << "no reaction " << a << " + " << b;
    }
    void show() {
        screen->willAppear();
        settle();
    }
    // Ten updates of a whole transition each, so that movements that start one after another have
    // also ended before a test reads rectangles.
    void settle() {
        for (int i = 0; i < 10; ++i) screen->update(LayoutGroups::kTransitionMs);
    }
    // Evaluates the tutorial as the flow does, then lets the screen drop removed arrows.
    void evaluate(TutorialCreateLava& tutorial) {
        // Set at every evaluation, so the episode's own tutorial and those built by tutorialFor
        // ask the same host.
        tutorial.setHost(&host);
        tutorial.isMet();
        // Zero milliseconds let the screen clean up without moving a transition on.
        screen->update(0);
    }
    // Looks at the screen's direct children only, so an arrow hanging on a deeper widget would not
    // be found. The screen owns the arrows, so the pointers should not be kept past the next
    // evaluation.
    std::vector<TutorialArrow*> shown() {
        std::vector<TutorialArrow*> arrows;
        for (Widget* child : screen->getChildren())
            if (auto* arrow = dynamic_cast<TutorialArrow*>(child))
                if (arrow->isVisible() && !arrow->isMarkedForDelete()) arrows.push_back(arrow);
        return arrows;
    }
    std::unique_ptr<TutorialCreateLava> tutorialFor(const std::string& firstGroup, const std::string& secondGroup,
                                                    const std::string& secondElement = "Earth",
                                                    const std::string& finalElement = "Lava") {
        // The first element is not set here, so it keeps its default, "Fire", which the table test
        // looks up in the panel.
        TiXmlElement element("Condition");
        element.SetAttribute("final_element", finalElement.c_str());
        element.SetAttribute("first_group", firstGroup.c_str());
        element.SetAttribute("second_group", secondGroup.c_str());
        element.SetAttribute("second_element", secondElement.c_str());
        auto tutorial = std::make_unique<TutorialCreateLava>();
        tutorial->loadFromXml(&element);
        tutorial->setOwner(flow.get());  // as the flow does with the tutorials it reads
        return tutorial;
    }
    // The first episode's own tutorial.
    TutorialCreateLava* shipped() {
        auto& actions = game->getEpisode()->getActions();
        auto it = actions.find("tutorial");
        // Null both when the episode has no such action and when it is of another class, so
        // callers assert on it before use.
        return it == actions.end() ? nullptr : dynamic_cast<TutorialCreateLava*>(it->second.get());
    }
    // The point lies just inside the right edge at half height. For a width of 110 it is x + 55 +
    // 50 = x + 105, which is 5 short of the edge.
    static ofPoint rightEdge(const ofRectangle& r) { return {r.x + r.width / 2 + r.width / 2.2f, r.y + r.height / 2, 0}; }
};

}  // namespace

TEST_F(PortraitTutorial, TheShippedEpisodeNamesItsGroupsAndTheDefaultsAreTheFirstReaction) {
    TutorialCreateLava defaults;
    EXPECT_EQ(defaults.finalElement(), "Lava");
    EXPECT_EQ(defaults.firstElement(), "Fire");
    EXPECT_EQ(defaults.secondElement(), "Earth");
    EXPECT_EQ(defaults.firstGroup(), "Fire");
    ASSERT_NE(shipped(), nullptr) << "the first episode's tutorial condition";
    // The episode's own attribute replaces the default group, which is "Fire".
    EXPECT_EQ(shipped()->firstGroup(), "Elements");
    EXPECT_EQ(shipped()->secondGroup(), "Elements");
    // The groups named by the tutorial have to be those the elements really belong to, or its
    // arrows would lead to the wrong group.
    EXPECT_EQ(game->findElement("Fire")->group, "Elements");
    EXPECT_EQ(game->findElement("Earth")->group, "Elements");
}

TEST_F(PortraitTutorial, ANewPlayerIsLedToTheFirstReactionAndTheEndIsSaved) {
    show();
    TutorialCreateLava* tutorial = shipped();
    ASSERT_NE(tutorial, nullptr);
    // Without a current layout the tutorial cannot tell what is open, so it must not count this
    // look as done.
    host.current = nullptr;
    sendNamedEvent(kEventWidgetDidChange, 0, 0);
    evaluate(*tutorial);
    EXPECT_FALSE(tutorial->isUpToDate()) << "no groups screen: looked at again next frame";
    host.current = screen.get();

    // No event is sent before this evaluation. The step runs because the last one left the
    // tutorial out of date.
    evaluate(*tutorial);
    EXPECT_EQ(tutorial->guideCase(), 0);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0]->getName(), "arrow_group_expand");
    EXPECT_EQ(shown()[0]->getLayoutFile(), "tutorial/tutorial_arrow_left.xml");
    const ofRectangle entry = screen->findNamedEntry("Elements", true)->getRect();
    EXPECT_NEAR(shown()[0]->anchor().x, rightEdge(entry).x, 1e-3);

    screen->openGroup("Elements", true);  // sends "event_group_layout_changed"
    settle();
    evaluate(*tutorial);
    EXPECT_EQ(tutorial->guideCase(), 1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0]->getLayoutFile(), "tutorial/tutorial_arrow_right.xml") << "open it on the right too";

    // Both elements are in the same group, so it has to be open in both panels before the arrow
    // can move on to an element.
    screen->openGroup("Elements", false);
    settle();
    evaluate(*tutorial);
    EXPECT_EQ(tutorial->guideCase(), 2);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0]->getName(), "arrow_element");
    // Read after settle(), when the cards have reached their final places, so it can be compared
    // with the anchor.
    const ofRectangle fire = screen->leftPanel().findElementWidget("Fire")->getRect();
    EXPECT_EQ(shown()[0]->getLayoutFile(), "tutorial/tutorial_arrow_left.xml");
    EXPECT_NEAR(shown()[0]->anchor().x, rightEdge(fire).x, 1e-3) << "beside Fire, not over the card below it";
    EXPECT_NEAR(shown()[0]->anchor().y, fire.y + fire.height / 2, 1e-3);

    screen->select(&screen->leftPanel(), screen->leftPanel().indexOf("Fire"));  // sends "event_element_selected"
    evaluate(*tutorial);
    ASSERT_EQ(shown().size(), 1u);
    const ofRectangle earth = screen->leftPanel().findElementWidget("Earth")->getRect();
    EXPECT_NEAR(shown()[0]->anchor().y, earth.y + earth.height / 2, 1e-3) << "then at Earth";
    EXPECT_NEAR(shown()[0]->anchor().x, rightEdge(earth).x, 1e-3);

    reactPair("Fire", "Earth");  // "event_element_reaction"
    // The reaction event alone sets state 1, before any evaluation. The evaluation then moves on
    // to 2.
    EXPECT_EQ(tutorial->state(), 1);
    evaluate(*tutorial);
    EXPECT_EQ(tutorial->state(), 2) << "a group is open: the note is not needed";
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(announcements.senders().empty());

    // Earlier writes are dropped, so that a write found below comes from the finish.
    device.written.clear();
    // The step for state 2 runs only after another event the tutorial hears. The finish therefore
    // comes one evaluation after the arrows are gone.
    sendNamedEvent(kEventWidgetDidChange, 0, 0);
    evaluate(*tutorial);
    EXPECT_TRUE(tutorial->isDone());
    EXPECT_TRUE(application.config().getBool(cfg::kTutorialComplete));
    // Exactly one announcement, with the tutorial itself as the sender.
    EXPECT_EQ(announcements.senders(), std::vector<EventParam>{toEventParam(tutorial)});
    EXPECT_FALSE(device.written.empty()) << "the game was saved";
}

TEST_F(PortraitTutorial, AfterTheReactionTheNoteShowsWhereTheNewElementWentUntilAGroupOpens) {
    show();
    TutorialCreateLava* tutorial = shipped();
    ASSERT_NE(tutorial, nullptr);
    // The reaction is played with no group open, unlike in the test above, so the player cannot
    // see where the new element went.
    reactPair("Fire", "Earth");
    // Set by hand, so the test starts right after the reaction whatever the tutorial has heard so
    // far.
    tutorial->setState(1);
    // The waiting message must be gone after the evaluation, which shows that the tutorial takes
    // it from the board.
    application.board.addMessage("END_REACTION", "1");
    evaluate(*tutorial);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0]->getName(), "arrow_group_expand");
    EXPECT_FALSE(application.board.hasMessages("END_REACTION"));
    EXPECT_EQ(tutorial->state(), 1);
    screen->openGroup("Elements", true);
    settle();
    evaluate(*tutorial);
    EXPECT_EQ(tutorial->state(), 2);
    EXPECT_TRUE(shown().empty());
}

TEST_F(PortraitTutorial, APlayerWhoHasLavaFinishesAtTheFirstLookWithoutAnArrow) {
    reactPair("Fire", "Earth");
    TutorialCreateLava* tutorial = shipped();
    ASSERT_NE(tutorial, nullptr);
    TiXmlElement saved("Condition");  // a save from before the tutorial existed
    saved.SetAttribute("state", "0");
    // The loaded state says that nothing was done, so the finish can only come from the game
    // already having the element.
    tutorial->loadState(&saved);
    show();
    evaluate(*tutorial);
    EXPECT_TRUE(tutorial->isDone());
    EXPECT_TRUE(shown().empty());
    // Finishing without a single arrow still announces itself, and just once.
    EXPECT_EQ(announcements.senders().size(), 1u);
}

TEST_F(PortraitTutorial, SituationsOfTwoDifferentGroupsAndWhereEachArrowPoints) {
    // The table needs "Elements" and two other groups, so reactions come first. The assertions
    // below stop the test if there are too few groups.
    react(12);
    show();
    std::vector<std::string> groups;
    for (const auto& entry : screen->groupPictures()) groups.push_back(entry.first);
    ASSERT_GE(groups.size(), 3u);
    const std::string a = "Elements";
    std::vector<std::string> others;
    for (const std::string& g : groups)
        if (g != a) others.push_back(g);
    ASSERT_GE(others.size(), 2u);
    const std::string b = others[0], c = others[1];
    // Group b is opened only to read the name of an element in it, which becomes the tutorial's
    // second element. The command then closes the panels again.
    screen->openGroup(b, true);
    settle();
    const std::string bElement = screen->leftPanel().nameAt(0);
    screen->handleCommand("2groups", {});
    settle();

    struct Case {
        // An empty name means that the panel is closed.
        std::string left, right;
        int guideCase;
        const char* arrow;
        const char* file;  // the direction's file
        bool inLeftPanel;  // the element or collapse arrow's panel
    };
    // Here a is the first element's group, b the second's and c neither. Nothing open is case 0, a
    // alone case 1, and a with b case 2 in either order. Case 4 asks to close a panel: the one
    // with c, or the one with b when b is open alone.
    const Case cases[] = {
        {"", "", 0, "arrow_group_expand", "tutorial/tutorial_arrow_left.xml", true},
        {a, "", 1, "arrow_group_expand", "tutorial/tutorial_arrow_right.xml", true},
        {"", a, 1, "arrow_group_expand", "tutorial/tutorial_arrow_left.xml", true},
        {a, b, 2, "arrow_element", "tutorial/tutorial_arrow_left.xml", true},   // from the sky beside the column
        {b, a, 2, "arrow_element", "tutorial/tutorial_arrow_right.xml", false},
        {b, "", 4, "arrow_group_collapse", "tutorial/tutorial_arrow_left.xml", true},
        {"", b, 4, "arrow_group_collapse", "tutorial/tutorial_arrow_right.xml", false},
        {c, a, 4, "arrow_group_collapse", "tutorial/tutorial_arrow_left.xml", true},
        {a, c, 4, "arrow_group_collapse", "tutorial/tutorial_arrow_right.xml", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.left + " | " + k.right);
        screen->handleCommand("2groups", {});
        settle();
        if (!k.left.empty()) screen->openGroup(k.left, true);
        settle();
        if (!k.right.empty()) screen->openGroup(k.right, false);
        settle();
        // Makes sure the panels really show the wanted groups, so a wrong case below is the
        // tutorial's doing and not the setup's.
        ASSERT_EQ(screen->leftPanel().group(), k.left);
        ASSERT_EQ(screen->rightPanel().group(), k.right);
        // If the final element were already found, the tutorial would finish at the first look and
        // show no arrow, as in the test above.
        auto tutorial = tutorialFor(a, b, bElement, "Fossil");  // a final element not found yet
        evaluate(*tutorial);
        EXPECT_EQ(tutorial->guideCase(), k.guideCase);
        ASSERT_EQ(shown().size(), 1u);
        TutorialArrow& arrow = *shown()[0];
        EXPECT_EQ(arrow.getName(), k.arrow);
        EXPECT_EQ(arrow.getLayoutFile(), k.file);
        GroupPanel& panel = k.inLeftPanel ? screen->leftPanel() : screen->rightPanel();
        if (k.guideCase == 2) {
            const ofRectangle fire = panel.findElementWidget("Fire")->getRect();
            EXPECT_NEAR(arrow.anchor().y, fire.y + fire.height / 2, 1e-3) << "at Fire in the panel of its group";
            // In the right panel the arrow stands at the other side of the card, the mirror of
            // rightEdge: for a width of 110, x + 55 - 50 = x + 5.
            const float side = k.inLeftPanel ? rightEdge(fire).x : fire.x + fire.width / 2 - fire.width / 2.2f;
            EXPECT_NEAR(arrow.anchor().x, side, 1e-3) << "beside it, not over a card";
        }
        if (k.guideCase == 4) {
            const ofRectangle header = panel.header().getRect();
            EXPECT_NEAR(arrow.anchor().y, header.y + header.height / 2, 1e-3) << "at the panel to close";
        }
        // The tutorial is destroyed and the screen updated before the next case, so that shown()
        // starts from no arrows and finds exactly one again.
        tutorial.reset();
        screen->update(0);
    }
}
