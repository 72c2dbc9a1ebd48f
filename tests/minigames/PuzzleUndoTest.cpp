// The undo button in both editions (free and unlimited when paid; undo1 goods and their purchase
// for mana in the free-to-play one) and the undo played backwards.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PuzzleScreenFixture.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "minigames/puzzle/PuzzleUndoWidget.h"
#include "minigames/puzzle/UndoLayout.h"
#include "support/EventRecorder.h"
#include "support/FakeBoxes.h"
#include "ui/Label.h"

namespace zs::test {
namespace {

using Strings = std::vector<std::string>;

// The price attribute names a config key, which the fixture sets to 10, so one purchase of qty 3
// costs 30 mana. The %d in msg_buy takes the quantity, giving "BUY 3". Each of the two states has
// its own label called "count".
constexpr const char* kButton =
    "<PuzzleUndoWidget name=\"undo_widget\" price=\"price_shop_undo\" qty=\"3\" msg_buy=\"BUY %d\" msg_no_mana=\"NO_MANA\">"
    "<Widget name=\"undo\"><Text name=\"count\"/></Widget>"
    "<Widget name=\"undo_d\"><Text name=\"count\"/></Widget></PuzzleUndoWidget>";

class PuzzleUndo : public PuzzleScreenFixture {
protected:
    PuzzleUndo() { app.config().setUInt("price_shop_undo", 10); }
    // The button is a raw pointer into the tree that root owns. This body runs before the members
    // are destroyed, so the widget is still alive when it is told to disappear. A test that never
    // made a button leaves the pointer null.
    ~PuzzleUndo() override {
        if (button) button->didDisappear();
    }

    // Called before makeButton() in each test that needs it, so the button appears already in this
    // edition.
    void freeToPlay() { device.gameType = 16; }
    // The outer Widget gives the recursive search a parent to start from, and root keeps the whole
    // tree alive for the test. The host is set before willAppear(), in which the button may
    // already need the game.
    PuzzleUndoWidget& makeButton(const std::string& xml = kButton) {
        root = load("<Widget>" + xml + "</Widget>");
        button = dynamic_cast<PuzzleUndoWidget*>(root->findChild("undo_widget", true));
        EXPECT_NE(button, nullptr);
        button->setHost(&host);
        button->willAppear();
        return *button;
    }
    // The search starts inside the given state because both states hold a label of the same name;
    // from the top it could return the wrong one. A state without a label yields "?", which
    // matches no expected count.
    std::string countText(const char* state) {
        auto* label = dynamic_cast<Label*>(button->findChild(state, false)->findChild("count", true));
        return label ? label->getText() : "?";
    }
    bool shown(const char* state) { return button->findChild(state, false)->isVisible(); }
    // Returns a reference, so the same call sets up a stock and reads it back later.
    std::int64_t& goods(const char* name) { return commodities.goods[name].count; }

    // Each event is kept as its name, followed by its first text if it has one: a pane change
    // reads "e_sb_change_pane mana", while an undo is just "event_puzzle_undo_use".
    EventRecorder events{{kEventPuzzleUndoUse, kEventHintUse, "e_sb_change_pane"}, [](Event& e) {
                             const std::vector<std::string>* texts = eventTexts(&e);
                             return e.name + (texts && !texts->empty() ? " " + texts->front() : "");
                         }};
    std::unique_ptr<Widget> root;
    PuzzleUndoWidget* button = nullptr;
    FakeBoxes boxes;
};

// The label reads "1" although the undo1 stock is 0 from start to end, so the count shown here
// does not come from the goods.
TEST_F(PuzzleUndo, PaidEditionUndoesForFreeAndAlwaysCountsOne) {
    PuzzleUndoWidget& undo = makeButton();
    EXPECT_EQ(undo.getGame(), puzzle());
    EXPECT_FALSE(shown("undo"));
    EXPECT_TRUE(shown("undo_d"));
    EXPECT_EQ(countText("undo_d"), "1");

    react("A", "B");
    // The visible state follows the puzzle's history only once refreshed: a reaction to take back
    // swaps "undo_d" for "undo".
    undo.refresh();
    EXPECT_TRUE(shown("undo"));
    EXPECT_FALSE(shown("undo_d"));
    // Goes through the registry instead of calling handleCommand(), so this also checks that the
    // button can be reached by command.
    EXPECT_TRUE(CommandRegistry::instance().dispatch(Command("undo", {}, "undo")));
    EXPECT_EQ(app.layouts, Strings{"UndoLayout"});
    // A spent undo1 would add "event_hint_use" in front, as the free-to-play test below expects.
    EXPECT_EQ(events.take(), Strings{"event_puzzle_undo_use"}) << "nothing paid";
    EXPECT_EQ(app.sounds, Strings{"hint"});
    EXPECT_FALSE(puzzle()->isCompleted());
    EXPECT_EQ(countText("undo_d"), "1");
    // The undo leaves its message on the board, where UndoLayout picks it up to play the undo
    // backwards.
    EXPECT_TRUE(app.board.hasMessages(PuzzleGame::kUndoQueue));

    // Nothing left: no undo, no purchase, no box.
    EXPECT_TRUE(undo.handleCommand("undo", {}));
    EXPECT_EQ(app.layouts.size(), 1u);
    EXPECT_TRUE(app.boxes.empty());
    EXPECT_FALSE(undo.handleCommand("noting_undo", {}));
    EXPECT_EQ(boxTexts(), Strings{"0 PUZ_NOTING_UNDO CONTINUE"});
    EXPECT_EQ(app.sounds.back(), "no");
    EXPECT_EQ(goods("undo1"), 0);
}

// Two reactions and a stock of two: each undo takes one reaction and one undo1, so both run out
// together, 2 to 1 to 0.
TEST_F(PuzzleUndo, FreeToPlaySpendsAnUndoEachTime) {
    freeToPlay();
    goods("undo1") = 2;
    PuzzleUndoWidget& undo = makeButton();
    EXPECT_EQ(countText("undo_d"), "2");
    react("A", "A");
    react("A", "B");
    undo.refresh();
    ASSERT_TRUE(undo.handleCommand("undo", {}));
    EXPECT_EQ(goods("undo1"), 1);
    EXPECT_EQ(countText("undo"), "1");
    // Spending the goods is reported before the undo itself.
    EXPECT_EQ(events.take(), (Strings{"event_hint_use", "event_puzzle_undo_use"}));
    ASSERT_TRUE(undo.handleCommand("undo", {}));
    EXPECT_EQ(goods("undo1"), 0);
    EXPECT_EQ(app.layouts.size(), 2u);
    EXPECT_TRUE(puzzle()->getLastReactions().empty());
}

TEST_F(PuzzleUndo, NoUndosLeftAndTooLittleManaOffersTheBank) {
    freeToPlay();
    goods("mana") = 25;  // 10 x 3 = 30 needed
    PuzzleUndoWidget& undo = makeButton();
    // There is a reaction to take back, so the refusal comes from the missing undo1 and mana and
    // not from an empty history.
    react("A", "B");
    undo.refresh();
    EXPECT_TRUE(undo.handleCommand("undo", {}));
    EXPECT_TRUE(app.layouts.empty()) << "nothing undone";
    EXPECT_EQ(boxTexts(), Strings{"2 NO_MANA MESSAGEBOX_YES/MESSAGEBOX_NO"});
    // The cast gives the widget's DialogDelegate base, the pointer type the box holds, so that the
    // two addresses can be compared.
    EXPECT_EQ(app.boxes.back().delegate.get(), static_cast<DialogDelegate*>(&undo));
    // The pane turns to mana while the question is open and returns to main once it is answered.
    EXPECT_EQ(events.take(), Strings{"e_sb_change_pane mana"});
    // The test answers in the box's place: the left button is Yes, and the second argument tells
    // the widget which of its questions was closed.
    undo.dialogDidClose(boxes.box(kMessageBoxLeft), PuzzleUndoWidget::kNoManaBox);
    EXPECT_EQ(appCommands.lines, Strings{"show_bank crossfade"});
    EXPECT_EQ(events.take(), Strings{"e_sb_change_pane main"});
    EXPECT_EQ(goods("mana"), 25);
}

// 40 mana covers one purchase of 30 and leaves 10. Answering Yes a second time then meets 10 < 30,
// which shows that the amount is checked when the box closes and not only when it opens.
TEST_F(PuzzleUndo, BuyingUndosTakesTheManaAsTheBoxClosesAndChecksItAgain) {
    freeToPlay();
    goods("mana") = 40;
    PuzzleUndoWidget& undo = makeButton();
    EXPECT_EQ(undo.getPrice(), 10u);
    EXPECT_EQ(undo.getQty(), 3);
    undo.handleCommand("undo", {});  // nothing to undo, none left: the offer all the same
    EXPECT_EQ(boxTexts(), Strings{"1 BUY 3 MESSAGEBOX_YES/MESSAGEBOX_NO"});

    undo.dialogDidClose(boxes.box(kMessageBoxRight), PuzzleUndoWidget::kBuyBox);
    EXPECT_EQ(goods("mana"), 40) << "No changes nothing";
    undo.dialogDidClose(boxes.box(kMessageBoxLeft), PuzzleUndoWidget::kBuyBox);
    EXPECT_EQ(goods("mana"), 10);
    EXPECT_EQ(goods("undo1"), 3);
    EXPECT_EQ(countText("undo_d"), "3");

    // Mana spent elsewhere while the question was open: nothing is bought, the bank is offered.
    goods("undo1") = 0;
    // Without this the first offer would still stand in the list that boxTexts() reports.
    app.boxes.clear();
    undo.dialogDidClose(boxes.box(kMessageBoxLeft), PuzzleUndoWidget::kBuyBox);
    EXPECT_EQ(goods("mana"), 10);
    EXPECT_EQ(goods("undo1"), 0);
    EXPECT_EQ(boxTexts(), Strings{"2 NO_MANA MESSAGEBOX_YES/MESSAGEBOX_NO"});
}

// With neither price nor qty given, the button falls back to 1 mana and 10 undos; the 100 mana
// cover that, so the purchase question opens. Its text comes from the layout, so a placeholder
// other than the expected %d has to survive as plain characters and must not be interpreted.
TEST_F(PuzzleUndo, ThePurchaseTextIsFilledCheckedAndThePriceDefaultsToOne) {
    freeToPlay();
    goods("mana") = 100;
    PuzzleUndoWidget& undo = makeButton(
        "<PuzzleUndoWidget name=\"undo_widget\" msg_buy=\"%d now, %n never\"><Widget name=\"undo\"/>"
        "<Widget name=\"undo_d\"/></PuzzleUndoWidget>");
    EXPECT_EQ(undo.getPrice(), 1u);
    EXPECT_EQ(undo.getQty(), 10);
    undo.offerUndoPurchase();
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].textKey, "10 now, %n never") << "the count fills its placeholder, a refused one stays";
}

// --- The undo played backwards -----------------------------------------------------------------

class UndoPlay : public PuzzleScreenFixture {
protected:
    UndoPlay() {
        addLayout("undo.xml",
                  "<Layout><Properties><Property key=\"particleSystemName\">particles/trail.ps</Property></Properties>"
                  "<Widget name=\"field\" x=\"0\" y=\"100\" width=\"800\" height=\"600\"/>"
                  "<Widget name=\"reaction\"><Widget name=\"swirl\" width=\"100\" height=\"100\"/></Widget></Layout>");
        layout = std::make_unique<UndoLayout>();
        layout->setHost(&host);
        layout->loadFromFile("undo.xml");
        // The registry is given a plain pointer, so the destructor has to unregister the layout
        // before the unique_ptr frees it.
        CommandRegistry::instance().registerHandler("cur_layout", layout.get());
    }
    ~UndoPlay() override {
        CommandRegistry::instance().unregisterHandler("cur_layout", layout.get());
        layout->didDisappear();
    }
    // Advances in steps of 50 ms, as frames would, so stage changes happen inside update(). A time
    // that is no multiple of 50 is rounded up: play(120) runs 150 ms.
    void play(double ms) {
        for (double t = 0; t < ms; t += 50) layout->update(50);
    }
    // Keeps the order of creation, so an index into the result is the position in the row.
    // rfind(prefix, 0) can match only at the start of the name.
    std::vector<Widget*> created(const std::string& prefix) {
        std::vector<Widget*> out;
        for (Widget* w : layout->getCreatedWidgets())
            if (w->getName().rfind(prefix, 0) == 0) out.push_back(w);
        return out;
    }
    std::unique_ptr<UndoLayout> layout;
};

// With 3 flights and an angle of 45 the starts lie at 45, 165 and 285 degrees. atan2 reports 285
// as -75, and the remainder of -360 by 360 is 0, so equal directions compare equal across the
// wrap.
TEST(UndoSpiral, FlightsStartEvenlyAroundTheTargetAndEndOnIt) {
    const ofPoint target(100, 50, 0);
    struct Case {
        int count;
        float angle;
    };
    for (const Case& c : {Case{3, 0}, Case{3, 45}, Case{1, 200}}) {
        for (int i = 0; i < c.count; ++i) {
            const auto points = UndoLayout::spiralPoints(target, i, c.count, c.angle);
            // Points 0 to 31 are the spiral, from distance 248 down to 0; point 32 is the target
            // itself, compared exactly below.
            ASSERT_EQ(points.size(), 33u);
            const float expected = c.angle + 360.0f / static_cast<float>(c.count) * static_cast<float>(i);
            const float start = std::atan2(points[0].y - target.y, points[0].x - target.x) * 180.0f / 3.14159265f;
            EXPECT_NEAR(std::remainder(start - expected, 360.0f), 0.0f, 0.01f) << c.count << " " << i;
            EXPECT_NEAR(std::hypot(points[0].x - target.x, points[0].y - target.y), 248.0f, 0.01f);
            EXPECT_NEAR(points[31].x, target.x + 0.0f, 0.01f) << "the last spiral point is at distance 0";
            EXPECT_EQ(points[32].x, target.x);
            EXPECT_EQ(points[32].y, target.y);
        }
    }
}

TEST_F(UndoPlay, ResultsSpiralInThenTheGivenBackElementsStandInARowThenTheResultFollows) {
    react("A", "B");
    // The undo queues its message on the board, and willAppear() takes it from there, so this
    // order matters.
    puzzle()->undo(&app.board);
    layout->setHost(&host);
    layout->willAppear();
    const ofPoint centre = layout->getCentre();
    EXPECT_EQ(centre.x, 400);
    EXPECT_EQ(centre.y, 300);
    ASSERT_EQ(created("ele_").size(), 1u) << "the one result, T, flies back";
    ASSERT_EQ(created("par_").size(), 1u);
    EXPECT_EQ(created("ele_")[0]->getZ(), UndoLayout::kIconZ);
    EXPECT_EQ(created("par_")[0]->getZ(), UndoLayout::kTrailZ);
    EXPECT_FALSE(created("ele_")[0]->isVisible()) << "hidden until its flight shows it";
    play(100);
    EXPECT_TRUE(created("ele_")[0]->isVisible());

    // Brings the total to 2450 ms, one step short of the change at 2500; the next play(100)
    // crosses it.
    play(2350);
    EXPECT_EQ(created("ele_").size(), 1u) << "still the first stage before 2.5 s";
    play(100);
    const auto row = created("ele_");
    ASSERT_EQ(row.size(), 2u) << "A and B given back";
    EXPECT_TRUE(created("par_").empty());
    play(1100);
    const float w = row[0]->getRect().width;
    // Two icons with a gap of 4 are centred as one block of 2w + 4. For w = 100 that is 204, so
    // the first starts 102 left of the centre and the second 2 right of it.
    EXPECT_NEAR(row[0]->getRect().x, centre.x - (2 * w + 4) / 2, 0.5f);
    EXPECT_NEAR(row[1]->getRect().x, centre.x - (2 * w + 4) / 2 + w + 4, 0.5f);
    EXPECT_EQ(app.layouts, Strings{"ReactionResult"});
    // ReactionResult gets its data through this hand-over, where the undo's results are the
    // elements given back.
    auto result = flow->reactionResults().takeResult();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->isUndo);
    EXPECT_EQ(result->game, "p1");
    ASSERT_EQ(result->results.size(), 2u);
    EXPECT_EQ(result->results[0].name, "A");
    EXPECT_FALSE(result->results[0].isNew);
}

// Icon names carry the slot number in the sources, so skipping "Nothing" leaves ele_0 and ele_2. A
// single icon has no gap to count and starts half its width left of the centre.
TEST_F(UndoPlay, OneElementGivenBackStandsOnTheCentreAndUnknownSourcesGetNoIcon) {
    app.board.addMessage(PuzzleGame::kUndoQueue,
                         "{\"game\":\"p1\",\"sources\":[\"T\",\"Nothing\",\"C\"],"
                         "\"results\":[{\"name\":\"A\",\"new\":false}],\"isUndo\":true}");
    layout->willAppear();
    const auto icons = created("ele_");
    ASSERT_EQ(icons.size(), 2u) << "the unknown source keeps its slot but gets no icon";
    EXPECT_EQ(icons[0]->getName(), "ele_0");
    EXPECT_EQ(icons[1]->getName(), "ele_2");
    play(2500);
    const auto row = created("ele_");
    ASSERT_EQ(row.size(), 1u);
    play(1000);
    EXPECT_NEAR(row[0]->getRect().x, layout->getCentre().x - row[0]->getRect().width / 2, 0.5f);
}

TEST_F(UndoPlay, AnEmptyQueueStillRunsBothStagesAndANewShowClearsTheLastOne) {
    layout->setHost(&host);
    layout->willAppear();
    EXPECT_TRUE(layout->getCreatedWidgets().empty());
    play(2500);
    EXPECT_TRUE(app.layouts.empty());
    play(1100);
    EXPECT_EQ(app.layouts, Strings{"ReactionResult"});

    react("A", "B");
    puzzle()->undo(&app.board);
    layout->willAppear();
    EXPECT_EQ(created("ele_").size(), 1u);
    // The previous willAppear() consumed the only message, so this one finds an empty queue.
    layout->willAppear();  // nothing queued now: the last run's icons go
    EXPECT_TRUE(layout->getCreatedWidgets().empty());
}

}  // namespace
}  // namespace zs::test
