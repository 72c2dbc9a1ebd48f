/*
 * Drives a pane of probe pages through show, switch, draw and teardown, and reads the results from
 * the pane, its switcher and the probe log. Each test builds its tree from XML, calls willAppear
 * on the root, and usually lets the first switch settle before asking for another page. Requests
 * then arrive as direct showPage calls, as commands sent to the pane's handler name, or as events.
 * The probe log and the command registry outlive a single step, so tests clear the log just before
 * the action they measure.
 */
#include "screens/main/PaneControllerWidget.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "core/EventPayload.h"
#include "core/KEvent.h"
#include "screens/main/ReactionScreenClasses.h"
#include "ui/BasicWidgetTestSupport.h"
#include "ui/ClassTables.h"

using namespace zs::test;

namespace {

class PaneControllerTest : public BasicWidgetFixture {
protected:
    PaneControllerTest() {
        // Registration comes before any test body, because makePane builds its widgets from XML by
        // class name.
        registerReactionScreenClasses(Factory::instance());
        registerLayoutSwitchAnimations(Factory::instance());
    }

    // A pane of three probe pages; the "log_panel" page toggles.
    PaneControllerWidget* makePane(const std::string& attributes = R"(events="e_pane" handler="left_pane")") {
        root = load(R"(<Widget><PaneController name="pane" width="200" height="100" )" + attributes + R"(>
              <Probe name="groups" width="200" height="100"/>
              <Probe name="log_panel" width="200" height="100"><Properties><Property key="toggle">1</Property></Properties></Probe>
              <Probe name="hint1" width="200" height="100"/>
              <Probe name="hints" width="200" height="100"/>
            </PaneController></Widget>)");
        auto* pane = dynamic_cast<PaneControllerWidget*>(root->findChild("pane", true));
        EXPECT_NE(pane, nullptr);
        return pane;
    }
    // Frames until the pane's switch is over.
    void settle(PaneControllerWidget* pane) {
        // The cap of 200 frames keeps a switch that never ends from hanging the run; the checks
        // after settle then fail instead.
        for (int i = 0; i < 200 && pane->isSwitching(); ++i) root->update(16);
        root->update(16);
    }
    // Lists just the pages now in the tree; pages waiting outside it are not named, so a settled
    // pane gives one name.
    std::string pageChildren(PaneControllerWidget* pane) { return childNames(*pane); }

    // Owns the whole tree. The raw pointer from makePane is valid only until root is reset or
    // loaded again.
    std::unique_ptr<Widget> root;
};

TEST_F(PaneControllerTest, FirstChildIsShownAtOnceWhenThePaneFirstAppearsAndTheOthersWaitOutside) {
    PaneControllerWidget* pane = makePane();
    root->willAppear();
    EXPECT_EQ(pane->getCurrentPage(), "groups");
    EXPECT_FALSE(pane->isSwitching());
    EXPECT_EQ(pageChildren(pane), "groups");
    // Disappearing brings every page back into the tree, and the next show keeps the current page.
    root->willDisappear();
    root->didDisappear();
    // All four pages are children again here, although a single one was in the tree while the pane
    // was shown.
    EXPECT_EQ(pane->getChildren().size(), 4u);
    root->willAppear();
    EXPECT_EQ(pageChildren(pane), "groups");
}

TEST_F(PaneControllerTest, TheShownPageChosenAgainStaysUnlessItToggles) {
    PaneControllerWidget* pane = makePane();
    root->willAppear();
    settle(pane);
    pane->showPage("groups", "");
    // Checked without any update in between, so the request itself must have started nothing.
    EXPECT_FALSE(pane->isSwitching());
    pane->showPage("log_panel", "");
    settle(pane);
    EXPECT_EQ(pane->getCurrentPage(), "log_panel");
    // Toggling goes back in the history.
    pane->showPage("log_panel", "");
    settle(pane);
    EXPECT_EQ(pane->getCurrentPage(), "groups");
    EXPECT_EQ(pageChildren(pane), "groups");
}

TEST_F(PaneControllerTest, HintPageChosenWhileShownIsShownAgainAtOnce) {
    PaneControllerWidget* pane = makePane();
    root->willAppear();
    settle(pane);
    pane->showPage("hint1", "crossfade2");
    settle(pane);
    ASSERT_EQ(pane->getCurrentPage(), "hint1");
    // Emptied so that a willAppear found below can come only from the second request, not from the
    // first showing.
    probeLog().clear();
    pane->showPage("hint1", "crossfade2");
    EXPECT_FALSE(pane->isSwitching());
    const std::vector<std::string> log = probeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "hint1:willAppear"), log.end());
}

TEST_F(PaneControllerTest, ChangeCommandSwitchesWithTheAnimationAndPressesWaitForTheSwitch) {
    PaneControllerWidget* pane = makePane();
    root->willAppear();
    settle(pane);
    EXPECT_TRUE(CommandRegistry::instance().dispatch(Command("change", {"log_panel", "crossfade2"}, "left_pane")));
    // A change without a page name and an unknown command are both refused, though the handler
    // name matches.
    EXPECT_FALSE(CommandRegistry::instance().dispatch(Command("change", {}, "left_pane")));
    EXPECT_FALSE(CommandRegistry::instance().dispatch(Command("other", {"groups"}, "left_pane")));
    // The switch needs one frame before its state is read as animating.
    root->update(16);
    ASSERT_TRUE(pane->isSwitching());
    EXPECT_EQ(pane->switcher().state(), ChangeWidgetController::kAnimating);  // crossfade2 runs
    auto* page = dynamic_cast<ProbeWidget*>(pane->findPage("log_panel"));
    // The page would accept the press, so the refusal below comes from the running switch. The
    // same point is accepted once the switch has settled.
    page->takesPress = true;
    EXPECT_FALSE(pane->mousePressed(ofPoint(50, 50)));
    // A request made during the switch is dropped.
    pane->showPage("hint1", "");
    settle(pane);
    // Still the first page asked for: the request for hint1 was not queued for later either.
    EXPECT_EQ(pane->getCurrentPage(), "log_panel");
    EXPECT_TRUE(pane->mousePressed(ofPoint(50, 50)));
    // Leaving unregisters the handler.
    root->willDisappear();
    root->didDisappear();
    // Command, page and handler name are all valid here, which leaves the missing registration as
    // the reason for the refusal.
    EXPECT_FALSE(CommandRegistry::instance().dispatch(Command("change", {"groups"}, "left_pane")));
}

TEST_F(PaneControllerTest, EventsChangeThePageByTheirCheckedPayloadOnly) {
    PaneControllerWidget* pane = makePane();
    root->willAppear();
    settle(pane);
    // A plain event whose second parameter is no text list is not read.
    int notAList = 42;
    EXPECT_FALSE(sendNamedEvent("e_pane", 0, toEventParam(&notAList)));
    EXPECT_FALSE(pane->isSwitching());
    KEvent json("e_pane", 0, R"({"page":"log_panel"})");
    // The pane acts on this event and sendEvent still returns false, so the return value does not
    // tell whether the page changed.
    EXPECT_FALSE(EventManager::instance().sendEvent(&json));
    settle(pane);
    EXPECT_EQ(pane->getCurrentPage(), "log_panel");
    // The first text names the page, the second the animation.
    const std::vector<std::string> texts{"hint1", "crossfade2"};
    EXPECT_FALSE(sendTextListEvent("e_pane", 0, texts));
    root->update(16);
    EXPECT_EQ(pane->switcher().state(), ChangeWidgetController::kAnimating);
    settle(pane);
    EXPECT_EQ(pane->getCurrentPage(), "hint1");
    // Another event name is ignored.
    EXPECT_FALSE(sendTextListEvent("e_other", 0, {"groups"}));
    EXPECT_FALSE(pane->isSwitching());
}

TEST_F(PaneControllerTest, HintsPageOpensTheHintDialogAndBackGoesBack) {
    PaneControllerWidget* pane = makePane();
    EventRecorder opened{"event_open_hint_dialog"};
    root->willAppear();
    settle(pane);
    pane->showPage("hints", "");
    // Counted before any update: the event leaves within showPage itself, and exactly once.
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.records[0].param1, toEventParam(pane));
    settle(pane);
    // No page is called "back"; the name takes the pane from hints to the page before it.
    pane->showPage("back", "");
    settle(pane);
    EXPECT_EQ(pane->getCurrentPage(), "groups");
}

TEST_F(PaneControllerTest, DrawsOnlyTheCurrentPageThroughItsSwitcher) {
    PaneControllerWidget* pane = makePane();
    root->willAppear();
    settle(pane);
    probeLog().clear();
    root->draw();
    // The whole log is compared, so a draw by any other page would fail as well.
    EXPECT_EQ(probeLog(), std::vector<std::string>{"groups:draw"});
    pane->setVisible(false);
    probeLog().clear();
    root->draw();
    EXPECT_TRUE(probeLog().empty());
}

TEST_F(PaneControllerTest, PagesOutsideTheTreeGoWithThePane) {
    PaneControllerWidget* pane = makePane();
    root->willAppear();
    settle(pane);
    probeLog().clear();
    root.reset();
    int deleted = 0;
    // Each matching line adds 1, since the comparison yields a bool. The total of 4 covers the
    // page in the tree and the three outside it, with none deleted twice.
    for (const std::string& line : probeLog()) deleted += line.find(":deleted") != std::string::npos;
    EXPECT_EQ(deleted, 4);
    (void)pane;
}

}  // namespace
