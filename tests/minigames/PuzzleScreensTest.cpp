// The puzzle screens in both forms: the refusal boxes, the win box once per win with its picture,
// the left pane on the log once won, the goal page's toggle, the target handed to the next screen.

#include <memory>
#include <string>
#include <vector>

#include "PuzzleScreenFixture.h"
#include "core/MessageBoard.h"
#include "minigames/puzzle/PuzzleLayout.h"
#include "screens/main/ElementWidget.h"
#include "screens/main/PaneControllerWidget.h"
#include "ui/Dialog.h"
#include "ui/KImage.h"
#include "ui/KMessageBox.h"

namespace zs::test {
namespace {

using Strings = std::vector<std::string>;

// A pane of the pages the puzzle screen uses.
std::string paneXml(const std::string& name, int x) {
    // The pages are empty because the tests ask the pane only which page is current. The names
    // have to match those the layouts and the commands switch to.
    std::string pages;
    for (const char* page : {"game", "log_panel", "hints", "search_panel", "hint1"})
        pages += "<Widget name=\"" + std::string(page) + "\" width=\"400\" height=\"400\"/>";
    return "<PaneController name=\"" + name + "\" x=\"" + std::to_string(x) +
           "\" width=\"400\" height=\"400\">" + pages + "</PaneController>";
}

// Builds either form over the fixture's one puzzle and drives it by hand through show and hide.
// The puzzle belongs to the flow and not to a screen, so its state carries over when a layout is
// hidden or another one is made.
class PuzzleScreens : public PuzzleScreenFixture {
protected:
    // The landscape file has the left and right panes the page tests need. The portrait one has
    // only a plain field, so tests of that form keep to boxes and the target queue.
    PuzzleScreens() {
        addLayout("puzzle.xml", "<Layout>" + std::string("<GroupLandscapeGameWidget name=\"game\" width=\"1000\" height=\"500\">") +
                                    paneXml("left", 0) + paneXml("right", 500) +
                                    "</GroupLandscapeGameWidget></Layout>");
        addLayout("portrait.xml", "<Layout><Widget name=\"field\" width=\"800\" height=\"600\"/></Layout>");
    }

    std::unique_ptr<PuzzleLayout> landscape() {
        auto layout = std::make_unique<PuzzleLayout>();
        layout->setHost(&host);
        layout->loadFromFile("puzzle.xml");
        return layout;
    }
    std::unique_ptr<PuzzlePortraitLayout> portrait() {
        auto layout = std::make_unique<PuzzlePortraitLayout>();
        layout->setHost(&host);
        layout->loadFromFile("portrait.xml");
        return layout;
    }
    // One visit to the screen: the appear calls in their order, then 20 updates of 50, so that
    // what the screen starts on appearing is done before the test looks.
    void show(Layout& layout) {
        layout.setHost(&host);
        layout.willAppear();
        layout.didAppear();
        for (int i = 0; i < 20; ++i) layout.update(50);
    }
    // Ends a visit. The command handler is given up and the target is handed on as the screen
    // leaves, so tests of either must call this first.
    static void hide(Layout& layout) {
        layout.willDisappear();
        layout.didDisappear();
    }
    // Gives null when the layout has no pane controller named "left", as in the portrait file.
    static PaneControllerWidget* leftPane(Layout& layout) {
        return dynamic_cast<PaneControllerWidget*>(layout.findChild("left", true));
    }
    // Spends one A and the only B. A failed ASSERT leaves this helper alone, so the calling test
    // would still run on.
    void win() {
        react("A", "B");
        ASSERT_TRUE(puzzle()->isCompleted());
    }
};

TEST_F(PuzzleScreens, RefusalsShowTheirBoxAndOtherMessageBoxesNothing) {
    auto wide = landscape();
    auto tall = portrait();
    struct Case {
        std::string param;
        Strings boxes;
    };
    // The expected text is the one boxTexts builds: dialog id, text key, caption. no_enough_light
    // counts as handled although it opens no box, whereas a call without a parameter returns
    // false.
    const Case cases[] = {
        {"no_free_slot", {"0 PUZ_NO_FREE_SLOT_MSG CONTINUE"}},
        {"no_enough_ele", {"0 PUZ_NO_ENOUGH_ELE_MSG CONTINUE"}},
        {"no_enough_light", {}},
    };
    // The casts give both pointers one type, which the loop's braced list needs.
    for (Layout* layout : {static_cast<Layout*>(wide.get()), static_cast<Layout*>(tall.get())}) {
        for (const Case& c : cases) {
            app.boxes.clear();
            EXPECT_TRUE(layout->handleCommand("msg_box", {c.param})) << c.param;
            EXPECT_EQ(boxTexts(), c.boxes) << c.param;
        }
        app.boxes.clear();
        EXPECT_FALSE(layout->handleCommand("msg_box", {})) << "without a parameter: the groups screen's";
        EXPECT_TRUE(app.boxes.empty());
    }
}

// What is remembered sits in the game's showWinDlg property: "1" once the box was shown, "0" again
// when undo withdraws the win. app.boxes is not cleared here, so its size counts the boxes of the
// whole test.
TEST_F(PuzzleScreens, TheWinBoxShowsOncePerWinAndAgainAfterAnUndoneWin) {
    auto layout = landscape();
    show(*layout);
    EXPECT_TRUE(app.boxes.empty()) << "not won yet";
    EXPECT_EQ(leftPane(*layout)->getCurrentPage(), "game");
    hide(*layout);

    win();
    show(*layout);
    EXPECT_EQ(boxTexts(), Strings{"1 P1_WIN CONTINUE @message_box/msg_box_puzzle_win.xml"});
    EXPECT_EQ(puzzle()->getProperty("showWinDlg"), "1");
    EXPECT_EQ(leftPane(*layout)->getCurrentPage(), "log_panel") << "a won puzzle opens on its log";
    hide(*layout);
    show(*layout);
    EXPECT_EQ(app.boxes.size(), 1u) << "shown once for this win";
    hide(*layout);

    // Undo gives back the A and the only B, so the same reaction can win a second time.
    puzzle()->undo(&app.board);
    ASSERT_FALSE(puzzle()->isCompleted());
    EXPECT_EQ(puzzle()->getProperty("showWinDlg"), "0");
    win();
    show(*layout);
    EXPECT_EQ(app.boxes.size(), 2u) << "the next win shows it again";
    // The layout is the win box's own delegate, which is how it hears of the showing, to add the
    // picture, and of the closing, to ask for the promotion.
    EXPECT_EQ(app.boxes.back().delegate.get(), static_cast<DialogDelegate*>(layout.get()));
    hide(*layout);
}

// A box answered by one of its buttons.
class AnsweredBox : public KMessageBox {
public:
    // The result is filled in directly, in place of a press on a button.
    explicit AnsweredBox(int result) : KMessageBox("") { m_result = result; }
};

// A reaction that leaves the target out of reach is told once per dead end, in both forms; the
// box's left button is the undo button's undo, its right one only closes it.
TEST_F(PuzzleScreens, ADeadEndIsToldOnceAndItsBoxOffersTheUndo) {
    auto wide = landscape();
    auto tall = portrait();
    // Records the command the box sends; the undo itself is made further down by a direct call on
    // the puzzle.
    CommandRecorder undo(" ", "undo");
    for (Layout* layout : {static_cast<Layout*>(wide.get()), static_cast<Layout*>(tall.get())}) {
        // Both forms share one puzzle, and the first round leaves it in a dead end, so each round
        // starts again from A 3, B 1 with empty records.
        flow->resetGame("p1");
        app.boxes.clear();
        undo.lines.clear();
        show(*layout);
        hide(*layout);
        // A 3, B 1 becomes A 1, B 1, C 1, and A,B still makes T. The later B,C spends the only B;
        // what is then left, A 1 and D 1, has no reaction.
        react("A", "A");
        show(*layout);
        hide(*layout);
        EXPECT_TRUE(app.boxes.empty()) << "the target can still be made";
        react("B", "C");
        ASSERT_GT(PuzzleSolver::recordedDeadEnd(*puzzle()), 0);
        show(*layout);
        EXPECT_EQ(boxTexts(), Strings{"2 PUZ_DEAD_END_MSG PUZ_UNDO/CONTINUE"});
        DialogDelegate* delegate = app.boxes.back().delegate.get();
        ASSERT_NE(delegate, nullptr);
        EXPECT_NE(delegate, dynamic_cast<DialogDelegate*>(layout)) << "the screen's own box ids are left alone";
        hide(*layout);
        show(*layout);
        EXPECT_EQ(app.boxes.size(), 1u) << "once for this dead end";
        // The right button is answered first and must leave the recorder empty; only then does the
        // left one fill it. In the other order a command sent by the wrong button could go
        // unnoticed.
        AnsweredBox closed(kMessageBoxRight), undone(kMessageBoxLeft);
        delegate->dialogDidClose(&closed, PuzzleCommon::kDeadEndBox);
        EXPECT_EQ(undo.lines, Strings{});
        delegate->dialogDidClose(&undone, PuzzleCommon::kDeadEndBox);
        EXPECT_EQ(undo.lines, Strings{"undo"});
        EXPECT_EQ(app.promos, 0) << "no promotion after this box";
        hide(*layout);

        // Out of the dead end and into it again: told again.
        puzzle()->undo(&app.board);
        // A visit with the target in reach adds no box, so the count is still 1. Undo gave B and C
        // back, which makes the second B,C possible.
        show(*layout);
        hide(*layout);
        EXPECT_EQ(app.boxes.size(), 1u);
        react("B", "C");
        show(*layout);
        EXPECT_EQ(app.boxes.size(), 2u) << "a new dead end";
        hide(*layout);
    }
}

TEST_F(PuzzleScreens, ThePortraitFormShowsTheWinBoxToo) {
    win();
    auto layout = portrait();
    show(*layout);
    EXPECT_EQ(boxTexts(), Strings{"1 P1_WIN CONTINUE @message_box/msg_box_puzzle_win.xml"});
    Dialog box("box");
    // The closing is reported by hand; the id, not the content of the box, tells the layout that
    // it was the win box.
    layout->dialogDidClose(&box, PuzzleCommon::kWinBox);
    EXPECT_EQ(app.promos, 1) << "the next fullscreen promotion follows the win box";
    hide(*layout);
}

TEST_F(PuzzleScreens, TheWinPictureGoesIntoTheBoxIconOnce) {
    // The path is the one in the episode's winIcon property, from which the layout takes the
    // picture.
    picture("icons/t.png", 16, 16);
    win();
    auto layout = landscape();
    Dialog box("box");
    // The picture goes under a child named "icon", so the test supplies just that child and reads
    // the picture back from it.
    auto icon = std::make_unique<Widget>("icon");
    icon->setRect(ofRectangle(0, 0, 160, 160));
    Widget* iconRaw = box.addOwnedChild(std::move(icon));
    layout->dialogDidShow(&box, PuzzleCommon::kWinBox);
    layout->dialogDidShow(&box, PuzzleCommon::kWinBox);
    ASSERT_EQ(iconRaw->getChildren().size(), 1u) << "the second showing replaces the picture";
    auto* image = dynamic_cast<KImage*>(iconRaw->getChildren()[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getName(), "img");
    EXPECT_EQ(image->getImagePath(), "icons/t.png");
    // 0 is the id the refusal boxes carry: the box has an "icon" here too, yet the id alone
    // decides that nothing is done.
    layout->dialogDidShow(&box, 0);
    EXPECT_EQ(iconRaw->getChildren().size(), 1u) << "other boxes are left alone";

    Dialog plain("plain");
    layout->dialogDidShow(&plain, PuzzleCommon::kWinBox);  // no "icon": nothing
    EXPECT_TRUE(plain.getChildren().empty());
    layout->dialogDidClose(&box, PuzzleCommon::kWinBox);
    EXPECT_EQ(app.promos, 1);
}

// Without a parameter the command means the goal page, "hints". Asking for the page already shown
// leads back to the one before it, "game" here. A second parameter, as with "crossfade2", is
// accepted as well.
TEST_F(PuzzleScreens, ChangePaneShowsTheGoalPageAndASecondPressClosesIt) {
    auto layout = landscape();
    show(*layout);
    // This call goes through the registry under "puzzle", which finds a handler only while the
    // screen is shown; the later ones go straight to the layout.
    EXPECT_TRUE(CommandRegistry::instance().dispatch(Command("change_pane", {}, "puzzle")));
    for (int i = 0; i < 20; ++i) layout->update(50);
    EXPECT_EQ(leftPane(*layout)->getCurrentPage(), "hints");
    EXPECT_TRUE(layout->handleCommand("change_pane", {"hints"}));
    for (int i = 0; i < 20; ++i) layout->update(50);
    EXPECT_EQ(leftPane(*layout)->getCurrentPage(), "game") << "\"back\" to the page before";
    EXPECT_TRUE(layout->handleCommand("change_pane", {"log_panel", "crossfade2"}));
    for (int i = 0; i < 20; ++i) layout->update(50);
    EXPECT_EQ(leftPane(*layout)->getCurrentPage(), "log_panel");
    hide(*layout);
    EXPECT_FALSE(CommandRegistry::instance().dispatch(Command("change_pane", {}, "puzzle")))
        << "the handler leaves with the screen";
}

// The goal page's target icon takes the name from the queue as the screen appears: it shows this
// puzzle's target from the first visit on, not nothing, and not a name left by another puzzle.
TEST_F(PuzzleScreens, TheGoalPageShowsTheTargetFromTheFirstVisit) {
    // The icon sits on "hints", which is not the page the screen opens on, so it must still get
    // its name when that page is opened later. queue_key names the queue it takes the name from.
    addLayout("goal.xml", "<Layout><GroupLandscapeGameWidget name=\"game\" width=\"1000\" height=\"500\">"
                          "<PaneController name=\"left\" width=\"400\" height=\"400\">"
                          "<Widget name=\"game\" width=\"400\" height=\"400\"/>"
                          "<Widget name=\"hints\" width=\"400\" height=\"400\">"
                          "<ElementWidget name=\"target\" x=\"100\" y=\"50\" queue_key=\"k_puz_help_target_ele\"/>"
                          "</Widget></PaneController></GroupLandscapeGameWidget></Layout>");
    for (const char* waiting : {"", "Old"}) {
        SCOPED_TRACE(std::string("waiting in the queue: \"") + waiting + "\"");
        // Each round begins with a known queue: empty, or holding the one name "Old".
        app.board.clearMessages(PuzzleCommon::kTargetQueue);
        if (*waiting) app.board.addMessage(PuzzleCommon::kTargetQueue, waiting);
        auto layout = std::make_unique<PuzzleLayout>();
        layout->setHost(&host);
        layout->loadFromFile("goal.xml");
        show(*layout);
        EXPECT_TRUE(layout->handleCommand("change_pane", {"hints"}));
        for (int i = 0; i < 20; ++i) layout->update(50);
        auto* target = dynamic_cast<ElementWidget*>(layout->findChild("target", true));
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->getElementName(), "T");
        // closed and opened again: the name stays
        for (const char* page : {"hints", "hints"}) {
            // The page asked for is the same both times: the first request closes "hints" and goes
            // back to "game", the second opens it again, so the loop ends on the goal page.
            EXPECT_TRUE(layout->handleCommand("change_pane", {page}));
            for (int i = 0; i < 20; ++i) layout->update(50);
        }
        // Looked up anew, so the check does not rest on a pointer taken before the pages changed.
        target = dynamic_cast<ElementWidget*>(layout->findChild("target", true));
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->getElementName(), "T") << "on the goal page again";
        hide(*layout);
        EXPECT_EQ(app.board.popMessage(PuzzleCommon::kTargetQueue), "T") << "and handed on";
    }
}

TEST_F(PuzzleScreens, TheTargetWaitsForTheNextScreenNewestOnly) {
    auto layout = portrait();
    // With "Old" already waiting, a screen that merely added its target would leave two names. The
    // pop after hide must give T and empty the queue, so the waiting name has to be replaced.
    app.board.addMessage(PuzzleCommon::kTargetQueue, "Old");
    show(*layout);
    EXPECT_EQ(layout->getTargetElement(), "T");
    hide(*layout);
    EXPECT_EQ(app.board.popMessage(PuzzleCommon::kTargetQueue), "T");
    EXPECT_FALSE(app.board.hasMessages(PuzzleCommon::kTargetQueue));
}

}  // namespace
}  // namespace zs::test
