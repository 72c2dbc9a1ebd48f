// The special episodes' progress screens over a small episode of their own: decades found, the
// arrow's angle and swing, the crosses switched, the angel and demon raised, the receivers'
// presents and the survivor's marker and ending; the number and index formulas as tables.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FlowHost.h"
#include "GameFlowTestSupport.h"
#include "LogCapture.h"
#include "ZibbleSky/EpisodeProgressScreens.h"
#include "ui/KButton.h"
#include "ui/KImage.h"
#include "ui/Label.h"

namespace {

using namespace zs::test;

// The slash and the two characters after it are cut out and what remains is read as a number. So
// 3/10 leaves 3, while 12/100 leaves 12 and the last 0, read as 120. Text without digits gives 0,
// leading blanks are skipped, and a value too large stops at the greatest 32-bit int.
TEST(EpisodeProgressNumbers, ATextIsReadUpToItsSlashWithTheTwoCharactersAfterItLost) {
    struct Case {
        const char* text;
        int number;
    } cases[] = {
        {"3/10", 3}, {"12/100", 120}, {"7", 7}, {"-4/9", -4}, {"/10", 0}, {"abc", 0}, {"", 0}, {"  5/50", 5},
        {"99999999999/1", 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(numberBeforeSlash(c.text), c.number) << c.text;
}

// The index is (n - 1) * done / total, rounded down: five places at 9 of 10 give 4 * 9 / 10 = 3.6,
// so 3, and the last place is reached only at 10 of 10. A zero n or total gives 0. The last row
// has a product beyond 32 bits, so the calculation must be wider than its arguments.
TEST(EpisodeProgressNumbers, TheIndexIsTheShareOfTheLastPlaceRoundedDownAndNothingForAZeroCount) {
    struct Case {
        unsigned n, done, total, index;
    } cases[] = {
        {5, 0, 10, 0}, {5, 5, 10, 2}, {5, 9, 10, 3}, {5, 10, 10, 4}, {1, 3, 4, 0}, {5, 1, 0, 0}, {0, 1, 2, 0},
        {4000000000u, 3000000000u, 4000000000u, 2999999999u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progressIndex(c.n, c.done, c.total), c.index) << c.n << " " << c.done << "/" << c.total;
}

// The range is 45 degrees, from 22.5 left of upright to 22.5 right of it: 337.5 + 45 * done /
// total, taken round the circle. Half way, 5 of 10, is 337.5 + 22.5 = 360, which is upright. A
// zero total counts as no progress.
TEST(EpisodeProgressNumbers, TheArrowSpansAQuarterOfPiAroundUpright) {
    struct Case {
        unsigned done, total;
        float degrees;
    } cases[] = {{0, 10, 337.5f}, {5, 10, 0.0f}, {10, 10, 22.5f}, {1, 1, 22.5f}, {0, 0, 337.5f}};
    for (const Case& c : cases) {
        const float a = skyVsFiendAngle(c.done, c.total);
        // Upright may come back as 360 or as 0; both are the same direction, so 360 is folded to 0
        // before the comparison.
        EXPECT_NEAR(a == 360.0f ? 0.0f : a, c.degrees, 0.01f) << c.done << "/" << c.total;
    }
}

class ProgressScreens : public GameFlowFixture {
protected:
    // The base set-up comes first, then the episode and its entry in the game list, and only then
    // loadGames, which has to find both. A fatal failure in here keeps the test body from running.
    void SetUp() override {
        GameFlowFixture::SetUp();
        std::string elements =
            "<Element group=\"Base\">Air</Element>\n"
            "<Element group=\"1900s\">Car</Element>\n"
            "<Element group=\"1900s\">Radio</Element>\n"
            "<Element group=\"1910s\">Tank</Element>\n"
            "<Element group=\"Gifts\">Brains present</Element>\n"
            "<Element group=\"Gifts\">Rum present</Element>\n"
            "<Element group=\"Gifts\">Beer present</Element>\n"
            "<Element group=\"Gifts\" adult=\"1\">Vodka present</Element>\n"
            "<Element group=\"End\" remember=\"1\">Death</Element>\n"
            "<Element group=\"End\" remember=\"1\">Torture</Element>\n";
        writeData();
        writeEpisode(device, "special", elements, "", "<GameType>quest</GameType>" + startElements({"Air"}));
        std::string& list = device.dataFiles["data/zibble_sky.xml"];
        // The entry goes in front of the closing tag, so writeData must already have written the
        // list. Without that tag find returns npos and insert throws.
        list.insert(list.find("</Game>"), "<Package name=\"special\" file=\"ep/special/episode.xml\" unlocked=\"1\"/>\n");
        flow.loadGames();
        host.flow = &flow;
        flow.leaveCurrentGame("special");
        game = flow.findGame("special");
        ASSERT_NE(game, nullptr);
        game->setSaveVersion(2);  // a save the converters have raised: its progress counts
    }
    template <class T>
    T* add(Widget& parent, const std::string& name) {
        // The parent owns the new widget, and the returned pointer is valid only as long as the
        // parent lives. The cast relies on addOwnedChild handing back the very child it was given.
        return static_cast<T*>(parent.addOwnedChild(std::make_unique<T>(name)));
    }
    void open(std::initializer_list<const char*> names) {
        for (const char* n : names) game->openElement(n, 0, false);
    }

    GameFlow flow;
    FlowHost host;  // the screens' host, answering the flow
    Game* game = nullptr;
};

TEST_F(ProgressScreens, ADecadeIsCompleteWhenEveryElementOfItIsFoundAndAlsoWithNone) {
    Layout20thProgress screen;
    screen.setHost(&host);
    Widget* progress = add<Widget>(screen, "progress");
    std::vector<KButton*> buttons;
    // Button i stands for the decade 1900 + 10 * i, so pos_05 is the 1950s. The fixed zero in the
    // name suits single digits only.
    for (int i = 0; i < 10; ++i) buttons.push_back(add<KButton>(*progress, "pos_0" + std::to_string(i)));
    Widget* objectives = add<Widget>(screen, "objectives");
    Widget* complete = add<Widget>(screen, "complete");
    // One of the two elements of the 1900s is open, which separates a decade that was begun from
    // one that is complete.
    open({"Car"});
    screen.willAppear();
    EXPECT_EQ(buttons[0]->getState(), "") << "1900s: one of two";
    EXPECT_EQ(buttons[1]->getState(), "") << "1910s: none of one";
    EXPECT_EQ(buttons[5]->getState(), "complete") << "1950s: no element at all";
    EXPECT_TRUE(objectives->isVisible());
    EXPECT_FALSE(complete->isVisible());

    open({"Radio", "Tank"});
    game->setCompleted(true);
    // The same screen appears a second time, so button states and visibility have to be worked out
    // anew on each appearance and not just on the first.
    screen.willAppear();
    EXPECT_EQ(buttons[0]->getState(), "complete");
    EXPECT_EQ(buttons[1]->getState(), "complete");
    EXPECT_FALSE(objectives->isVisible());
    EXPECT_TRUE(complete->isVisible());
}

TEST_F(ProgressScreens, WithoutItsProgressWidgetTheDecadeScreenOnlyLogs) {
    Layout20thProgress screen;
    screen.setHost(&host);
    Widget* objectives = add<Widget>(screen, "objectives");
    // Hidden beforehand on purpose: an appearance that went on past the missing widget would show
    // the objectives of an unfinished game, and the last check would catch it.
    objectives->setVisible(false);
    LogCapture log;
    screen.willAppear();
    EXPECT_TRUE(log.contains("progressWidget"));
    EXPECT_FALSE(objectives->isVisible()) << "nothing more changes";
}

TEST_F(ProgressScreens, TheArrowTurnsWithTheProgressAndSwingsOnlyWhileUnderWay) {
    LayoutSkyVsFiendProgress screen;
    screen.setHost(&host);
    KImage* arrow = add<KImage>(screen, "arrow");
    // Air is open from the start, yet the arrow stands at the angle for zero found, so a start
    // element does not count as progress.
    screen.willAppear();
    EXPECT_NEAR(arrow->getTransform().rotation(), 337.5f, 0.01f) << "nothing found yet";
    EXPECT_TRUE(screen.swings().empty());

    open({"Car", "Radio"});
    screen.willAppear();
    EXPECT_EQ(screen.swings().size(), 1u);
    // Read after the appearance and before the update, so that the difference checked below comes
    // from the swing alone and not from the change in progress.
    const float at = arrow->getTransform().rotation();
    screen.update(100);
    EXPECT_NE(arrow->getTransform().rotation(), at) << "the swing moves it";

    // Completion overrides the element count: with two elements opened the arrow still goes to the
    // far end. The swing left from the previous appearance must be gone as well.
    game->setCompleted(true);
    screen.willAppear();
    EXPECT_NEAR(arrow->getTransform().rotation(), 22.5f, 0.01f) << "a completed game counts 1/1";
    EXPECT_TRUE(screen.swings().empty());
}

TEST_F(ProgressScreens, TheFirstCrossPairsAreSwitchedInProportionAndTheFirstAlready) {
    LayoutPrincessProgress screen;
    screen.setHost(&host);
    std::vector<std::pair<Widget*, Widget*>> pairs;
    for (int i = 0; i < 4; ++i)
        pairs.emplace_back(add<Widget>(screen, "cross_0" + std::to_string(i) + "_1"),
                           add<Widget>(screen, "cross_0" + std::to_string(i) + "_2"));
    add<Widget>(screen, "cross_05_1");  // after a gap: not a pair of the list
    // A pair counts as switched only when its first widget is hidden and its second shown; a
    // half-changed pair is not counted.
    auto switched = [&] {
        int n = 0;
        for (auto& [first, second] : pairs) n += (!first->isVisible() && second->isVisible()) ? 1 : 0;
        return n;
    };
    screen.willAppear();
    EXPECT_EQ(screen.pairCount(), 4u);
    // The pairs up to and including the progress index are switched. With four pairs, no progress
    // gives index 0 and so one pair, and 1/1 gives index 3 and so all four.
    EXPECT_EQ(switched(), 1) << "done 0 still switches the first";
    game->setCompleted(true);
    screen.willAppear();
    EXPECT_EQ(switched(), 4) << "all at 1/1";
}

TEST_F(ProgressScreens, AngelAndDemonRiseByTheirNumbersTimesTheStep) {
    LayoutQADProgress screen;
    screen.setHost(&host);
    KImage* angel = add<KImage>(screen, "angel");
    KImage* demon = add<KImage>(screen, "demon");
    angel->setPosition(100, 0);
    demon->setPosition(300, 0);
    // Only the height of this point matters to the markers: its x is 0, while the angel is
    // expected to keep its own x of 100.
    add<Widget>(screen, "start_point")->setPosition(0, 500);
    auto* count = add<Label>(screen, "count_text");
    auto* number1 = add<Label>(screen, "number_1");
    auto* number2 = add<Label>(screen, "number_2");
    count->setText(false, "10");
    number1->setText(false, "3/10");
    number2->setText(false, "12/100");
    Widget* objectives = add<Widget>(screen, "objectives");
    screen.willAppear();
    EXPECT_EQ(angel->getPosition().x, 100);
    // The height is start minus number times step, with y growing downwards: 500 - 3 * 10 = 470.
    // The demon's text 12/100 reads as 120, hence 500 - 120 * 10 = -700.
    EXPECT_EQ(angel->getPosition().y, 470);
    EXPECT_EQ(demon->getPosition().y, 500 - 1200);
    EXPECT_EQ(screen.swings().size(), 2u);
    EXPECT_TRUE(objectives->isVisible());
}

// The three rows end alike: a text that is not a number reads as 0, and a step of 0 is treated
// like a missing start point.
TEST_F(ProgressScreens, AStepOfZeroOrAMissingReferenceLeavesTheMarkersWithoutSwing) {
    struct Case {
        const char* what;
        const char* count;
        bool withStart;
    } cases[] = {{"step 0", "0", true}, {"step not a number", "many", true}, {"no start point", "10", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutQADProgress screen;
        screen.setHost(&host);
        KImage* angel = add<KImage>(screen, "angel");
        add<KImage>(screen, "demon");
        // The height of 40 differs both from the start height of 500 and from the 470 that a step
        // of 10 would give, so any move of the marker shows up.
        angel->setPosition(100, 40);
        if (c.withStart) add<Widget>(screen, "start_point")->setPosition(0, 500);
        add<Label>(screen, "count_text")->setText(false, c.count);
        add<Label>(screen, "number_1")->setText(false, "3/10");
        add<Label>(screen, "number_2")->setText(false, "3/10");
        screen.willAppear();
        EXPECT_EQ(angel->getPosition().y, 40);
        EXPECT_TRUE(screen.swings().empty());
    }
}

TEST_F(ProgressScreens, AReceiversObjectiveIsDoneWhenAllItsPresentsAreOpenAndTheRobotHidesForKids) {
    LayoutSantaProgress screen;
    screen.setHost(&host);
    Widget* zombie1 = add<Widget>(screen, "zombie_01");
    Widget* zombie2 = add<Widget>(screen, "zombie_02");
    Widget* robot = add<Widget>(screen, "robot");
    Widget* robot1 = add<Widget>(*robot, "robot_01");
    Widget* robot2 = add<Widget>(*robot, "robot_02");
    // The widget ending in 01 is the objective still to do and the one ending in 02 the objective
    // done; exactly one of the zombie's two shows at a time.
    screen.willAppear();
    EXPECT_TRUE(zombie1->isVisible());
    EXPECT_FALSE(zombie2->isVisible());
    open({"Brains present", "Rum present", "Beer present"});
    screen.willAppear();
    EXPECT_FALSE(zombie1->isVisible());
    EXPECT_TRUE(zombie2->isVisible());
    EXPECT_TRUE(robot1->isVisible()) << "Absinthe, Tequila and Vodka are still missing";
    EXPECT_TRUE(robot->isVisible());
    // Nothing more is opened before this appearance, so the robot disappears through the mode
    // alone. Its parent widget is hidden, not just the two children.
    game->setHideAdult(true);
    screen.willAppear();
    EXPECT_FALSE(robot->isVisible()) << "kids-safe mode hides the robot whatever is found";
    EXPECT_FALSE(robot2->isVisible());
}

TEST_F(ProgressScreens, TheSurvivorShowsOneMarkerUnderWayAndTheEndingOfItsLastElement) {
    // Builds the same widgets for the running screen and for each finished one. The markers are
    // children of progress, while the three endings hang directly on the screen.
    auto build = [&](LayoutSurvivorProgress& screen, std::vector<Widget*>& markers) {
        Widget* progress = add<Widget>(screen, "progress");
        for (int i = 0; i < 5; ++i) markers.push_back(add<Widget>(*progress, "pos_0" + std::to_string(i)));
        add<Widget>(screen, "complete_success");
        add<Widget>(screen, "complete_killed");
        add<Widget>(screen, "complete_torture");
    };
    LayoutSurvivorProgress screen;
    screen.setHost(&host);
    std::vector<Widget*> markers;
    build(screen, markers);
    screen.willAppear();
    EXPECT_EQ(screen.markerCount(), 5u);
    EXPECT_TRUE(markers[0]->isVisible()) << "done 0 shows the first marker";
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(markers[i]->isVisible());
    EXPECT_FALSE(screen.findChild("complete_success", false)->isVisible());

    struct Ending {
        const char* last;
        const char* shown;
    } endings[] = {{nullptr, "complete_success"}, {"Death", "complete_killed"}, {"Torture", "complete_torture"}};
    // All rows share one game, so Death is still open when Torture is opened in the last row. That
    // row therefore checks that the ending follows the element opened last, not just any ending
    // element that is open. The screen is new for each row.
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.shown);
        LayoutSurvivorProgress finished;
        finished.setHost(&host);
        std::vector<Widget*> unused;
        build(finished, unused);
        game->setCompleted(false);
        if (e.last) open({e.last});
        game->setCompleted(true);
        finished.willAppear();
        EXPECT_FALSE(finished.findChild("progress", false)->isVisible());
        for (const char* name : {"complete_success", "complete_killed", "complete_torture"})
            EXPECT_EQ(finished.findChild(name, false)->isVisible(), std::string(name) == e.shown) << name;
    }
}

TEST_F(ProgressScreens, ASurvivorLayoutWithoutAnEndingOnlyLogsItsName) {
    LayoutSurvivorProgress screen;
    screen.setHost(&host);
    // The killed ending is the one left out. The log has to name it as completeDead, which is not
    // the name the widget has in the layout.
    add<Widget>(screen, "progress");
    add<Widget>(screen, "complete_success");
    add<Widget>(screen, "complete_torture");
    LogCapture log;
    screen.willAppear();
    EXPECT_TRUE(log.contains("completeDead"));
}

}  // namespace
