/*
 * Checks the small displays of the status bar and the control that switches its pages, along with
 * the colour blink that its counters use. Most tests load a layout, change the game, a commodity
 * or a property, send the event the widget listens to and read the labels. The order matters: the
 * state is changed first, because the event only tells the widget to read it again. The blinkers
 * are shared by all counters of a kind, so they carry state from one widget, and one test, to
 * another.
 */
#include "screens/main/StatusBar.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "StatusBarTestSupport.h"
#include "anim/AnimationController.h"
#include "core/EventPayload.h"
#include "core/Localization.h"
#include "screens/main/PaneControllerWidget.h"
#include "ui/Label.h"
#include "screens/main/EpisodeTreeClasses.h"
#include "support/GameTestSupport.h"

using namespace zs::test;

namespace {

// One step of a blink: the time added since the step before, then the colour and the active state
// expected after it.
struct BlinkStep {
    double advanceMs;
    std::uint32_t expected;
    bool active;
};

TEST(ColorBlinker, ThreePulsesRunRedToOwnColourAndBackOverTheirDuration) {
    // Colours are held as alpha, red, green, blue from the highest byte down.
    const std::uint32_t base = 0xFF0000FFu;  // opaque blue
    const std::uint32_t red = 0xFFFF0000u;
    ColorBlinker blink;
    EXPECT_EQ(blink.current(base), base);  // inactive
    blink.start(red, 3, 1500);
    // Three pulses over 1500 ms last 500 ms each and run red to own, own to red, red to own. At
    // 250 ms a pulse is half done: 255 / 2 is 127.5, cut to 127, which is the 7F in both channels.
    // The times add up, so the order of the rows matters.
    const BlinkStep steps[] = {
        {0, red, true},                       // red at once
        {250, 0xFF7F007Fu, true},             // halfway to its own colour
        {250, base, true},                    // pulse 1 begins at its own colour
        {250, 0xFF7F007Fu, true},             // halfway back to red
        {250, red, true},                     // pulse 2 begins at red
        {499, blendColor(red, base, 499.0 / 500), true},
        {1, base, false},                     // over after 1500 ms
        {500, base, false},
    };
    for (const BlinkStep& step : steps) {
        // The test adds the time itself. The call to current then moves the pulse on and ends the
        // blink, so the active flag is read only after it.
        blink.elapsedMs += step.advanceMs;
        EXPECT_EQ(blink.current(base), step.expected) << "after +" << step.advanceMs;
        EXPECT_EQ(blink.active, step.active);
    }
}

TEST(ColorBlinker, ALongFrameAdvancesOnePulseAndNeverSpillsAChannel) {
    ColorBlinker blink;
    blink.start(0xFFFF0000u, 3, 1500);
    blink.elapsedMs = 1200;  // more than two pulses in one frame
    const std::uint32_t colour = blink.current(0xFF000000u);
    // One call takes off a single pulse: 1200 - 500 leaves 700 ms, which is 1.4 times the length
    // of pulse 1. That pulse runs toward the blink colour, so being held at its end gives full
    // red.
    EXPECT_EQ(blink.pulseIndex, 1u);
    EXPECT_EQ(colour, 0xFFFF0000u);  // t = 1.4 held at the blink colour, not wrapped
    EXPECT_EQ(blendColor(0x00000000u, 0xFFFFFFFFu, 2.0), 0xFFFFFFFFu);
}

class StatusBarTest : public StatusBarFixture {
protected:
    // The blinker belongs to the class and not to a widget, so a blink left by an earlier test
    // would colour the first text of the next one.
    StatusBarTest() { BaseStatusBarElements::sharedBlinker() = ColorBlinker(); }
    static std::string marked(std::uint32_t colour, int count) {
        // The longest text just fits: 18 characters for the opening mark, 11 for the longest int,
        // 10 for the closing mark and the final zero make 40.
        char text[40];
        std::snprintf(text, sizeof text, "{{color=%08x}}%d{{/color}}", colour, count);
        return text;
    }
};

TEST_F(StatusBarTest, ElementCounterShowsFoundOfTotalAndBlinksRedAfterTheUpdateEvent) {
    appear(R"(<Widget><StatusBarElements name="els" alias="%s / %s"><Text name="value"/></StatusBarElements></Widget>)");
    auto* label = find<Label>("value");
    ASSERT_NE(label, nullptr);
    // The label's own colour, which is the colour of the count when no blink runs and the one the
    // blink must end on.
    const std::uint32_t own = label->getTextColor();
    const std::string total = " / " + std::to_string(flow->getElementCounts("m1", true).second);
    EXPECT_EQ(label->getText(), marked(own, 3) + total);

    flow->getCurrentGame()->openElement("Steam", 0, false);
    sendNamedEvent("event_update_statusbar", 0, 0);
    EXPECT_EQ(label->getText(), marked(0xFFFF0000u, 4) + total);
    frames(93, 16);  // 1488 ms: still blinking
    EXPECT_TRUE(BaseStatusBarElements::sharedBlinker().active);
    // The 94th frame brings the total to 1504 ms. A pulse ends after 32 frames at 512 ms, and the
    // 12 ms left over must count toward the next one. If they were dropped, the blink would take
    // 96 frames and still be active here.
    frames(1, 16);
    EXPECT_EQ(label->getText(), marked(own, 4) + total);
    EXPECT_FALSE(BaseStatusBarElements::sharedBlinker().active);
}

TEST_F(StatusBarTest, TwoElementCountersShareOneBlinkAndRunItTwiceAsFast) {
    appear(R"(<Widget><StatusBarElements name="a" alias="%s/%s"><Text name="value"/></StatusBarElements>
                <StatusBarElements name="b" alias="%s/%s"><Text name="value"/></StatusBarElements></Widget>)");
    sendNamedEvent("event_update_statusbar", 0, 0);
    frames(1, 250);  // both add 250 ms: one frame ends the first 500 ms pulse
    EXPECT_EQ(BaseStatusBarElements::sharedBlinker().pulseIndex, 1u);
    // 250 + 250 fills the pulse exactly, so nothing is left over. A single counter would still be
    // in pulse 0 at 250 ms.
    EXPECT_DOUBLE_EQ(BaseStatusBarElements::sharedBlinker().elapsedMs, 0.0);
    // The group counter's blink is its own.
    EXPECT_FALSE(BaseStatusBarGroups::sharedBlinker().active);
}

TEST_F(StatusBarTest, AFormatFromTheDataWithTheWrongPlaceholdersCannotMisreadTheNumbers) {
    // The first counter has too many placeholders: its two numbers fill the first two, and the
    // rest stays as plain text. The progress format has none that fits, so "%d" stays and "%%"
    // becomes "%". The last counter has no format and shows an empty text.
    appear(R"(<Widget><StatusBarElements alias="%s %s %s %n"><Text name="value"/></StatusBarElements>
                <StatusBarProgress alias="%d%%"><Text name="value"/></StatusBarProgress>
                <StatusBarElements name="empty"><Text name="value"/></StatusBarElements></Widget>)");
    // These two widgets have no name, so they are taken by their place in the layout. Changing the
    // order there breaks the lookups.
    const Label* counter = dynamic_cast<Label*>(root->getChildren()[0]->findChild("value", true));
    EXPECT_NE(counter->getText().find("%s %n"), std::string::npos);
    const Label* progress = dynamic_cast<Label*>(root->getChildren()[1]->findChild("value", true));
    EXPECT_EQ(progress->getText(), "%d%");
    EXPECT_EQ(find<Widget>("empty")->findChild("value", true) != nullptr, true);
    EXPECT_EQ(dynamic_cast<Label*>(find<Widget>("empty")->findChild("value", true))->getText(), "");
}

TEST_F(StatusBarTest, GroupCounterCountsTheOpenedAndAllGroupsOfTheCurrentGame) {
    appear(R"(<Widget><StatusBarGroups alias="%s|%s"><Text name="value"/></StatusBarGroups></Widget>)");
    const Label* label = find<Label>("value");
    const std::string text = label->getText();
    EXPECT_NE(text.find("{{/color}}|"), std::string::npos);
    // A set, so a group name counts once however often it turns up.
    std::set<std::string> groups;
    for (const char* name : {"m1"})
        for (const auto& group : flow->findGame(name)->getGroups()) groups.insert(group.first);
    // The first bar is the separator from the alias, since the colour marks hold none. What
    // follows it is the total.
    EXPECT_EQ(text.substr(text.find('|')), "|" + std::to_string(groups.size()));
    sendNamedEvent("event_update_statusbar", 0, 0);
    EXPECT_TRUE(BaseStatusBarGroups::sharedBlinker().active);
}

// The groups screen of a shipped main episode and its tile on the play menu count the same: the
// episode's own elements (the second episode also takes over what the first found).
TEST_F(StatusBarTest, ElementCounterAgreesWithTheEpisodeTileOfEveryShippedMainEpisode) {
    registerEpisodeTreeClasses(Factory::instance());
    loadShippedData(device);
    // The old flow is destroyed before the new one is built, so the two never exist together. The
    // host keeps a plain pointer and has to be given the new flow afterwards.
    flow.reset();
    flow = std::make_unique<GameFlow>();
    host.flow = flow.get();
    flow->loadGames();
    Localization texts("data/localization", "EN");
    CharacterSet characters;
    texts.loadLanguage("EN", characters);
    // Declared after the texts, so it is undone before they are destroyed.
    Installed<Localization>::Scope installedTexts(&texts);
    // The numbers of a text, its colour markup left out.
    const auto numbers = [](std::string text) {
        // Removes each mark from its opening braces through its closing ones, so
        // "{{color=ff0000ff}}3{{/color}} / 20" becomes "3 / 20". Without this the digits of the
        // colour would be read as counts.
        for (std::size_t open; (open = text.find("{{")) != std::string::npos;)
            text.erase(open, text.find("}}", open) + 2 - open);
        std::vector<int> out;
        for (std::size_t i = 0; i < text.size();) {
            // The cast matters for bytes above 127 in translated text: isdigit is undefined for
            // negative values other than EOF.
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
                ++i;
                continue;
            }
            // Finds the end of a run of digits, and the search goes on from there, so "12 / 340"
            // gives 12 and 340 and not single digits.
            std::size_t end = i;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            out.push_back(std::stoi(text.substr(i, end - i)));
            i = end;
        }
        return out;
    };
    for (const char* episode : {"main_game_1", "main_game_2"}) {
        SCOPED_TRACE(episode);
        Game* game = flow->findGame(episode);
        ASSERT_NE(game, nullptr);
        game->unlock();
        flow->setCurrentGameName(episode);
        // Unlocked, made current and reset before the layout appears, so both widgets count the
        // same fresh game.
        game->reset(1);
        appear(std::string("<Widget><StatusBarElements alias=\"%s/%s\"><Text name=\"value\"/></StatusBarElements>"
                           "<EpisodeButton name=\"") + episode +
               "\"><Button name=\"play\"><Text name=\"statsElements\"/></Button></EpisodeButton></Widget>");
        const std::vector<int> bar = numbers(find<Label>("value")->getText());
        const std::vector<int> tile = numbers(find<Label>("statsElements")->getText());
        // Makes sure the tile's text held exactly two numbers before the second is read as the
        // total.
        ASSERT_EQ(tile.size(), 2u) << find<Label>("statsElements")->getText();
        EXPECT_EQ(bar, tile);
        EXPECT_EQ(tile[1], static_cast<int>(game->getElements().size()));
        root.reset();
    }
}

TEST_F(StatusBarTest, ProgressShowsWholePercentTruncated) {
    appear(R"(<Widget><StatusBarProgress alias="%s%%"><Text name="value"/></StatusBarProgress></Widget>)");
    Game* game = flow->getCurrentGame();
    const auto progress = game->getProgress(false, false, false);
    // An empty total counts as 0 percent, which avoids a division by zero. Integer division cuts
    // the fraction, so 2 of 3 is 66.
    const int expected = progress.second == 0 ? 0 : progress.first * 100 / progress.second;
    EXPECT_EQ(find<Label>("value")->getText(), std::to_string(expected) + "%");
    game->openElement("Steam", 0, false);
    sendNamedEvent("event_element_opened", 0, 0);
    const auto after = game->getProgress(false, false, false);
    EXPECT_EQ(find<Label>("value")->getText(), std::to_string(after.first * 100 / after.second) + "%");
}

TEST_F(StatusBarTest, ItemShowsWhetherTheCommodityIsHeldAndFlashesOnlyForItsOwnName) {
    appear(R"(<Widget><StatusBarItem name="item" commodity="disable_repetitions">
                <Widget name="icon_on"/><Widget name="icon_off"/>
                <AnimController name="flash" autoPlay="0"><EfxWait duration="10"/></AnimController>
              </StatusBarItem>
              <StatusBarItem name="ghost" commodity="no_such_good"/></Widget>)");
    EXPECT_FALSE(find<Widget>("icon_on")->isVisible());
    EXPECT_TRUE(find<Widget>("icon_off")->isVisible());
    // A commodity the shop does not know hides the whole item, while a known one that is not held
    // only swaps its icons.
    EXPECT_FALSE(find<Widget>("ghost")->isVisible());
    commodities.goods["disable_repetitions"].count = 1;
    sendNamedEvent("commodity_cgf_changed", 0, 0);
    EXPECT_TRUE(find<Widget>("icon_on")->isVisible());
    EXPECT_FALSE(find<Widget>("icon_off")->isVisible());

    auto* flash = find<AnimationController>("flash");
    // Another commodity's name: the item hears the event but must leave its flash stopped.
    sendTextListEvent("event_statusbar_item_flash", 0, {"mana"});
    EXPECT_EQ(flash->getState(), AnimationController::kStopped);
    // A bare pointer in the second parameter is not read.
    static const std::string name = "disable_repetitions";
    sendNamedEvent("event_statusbar_item_flash", 0, toEventParam(&name));
    EXPECT_EQ(flash->getState(), AnimationController::kStopped);
    sendTextListEvent("event_statusbar_item_flash", 0, {"disable_repetitions"});
    EXPECT_EQ(flash->getState(), AnimationController::kPlaying);
}

TEST_F(StatusBarTest, ArtifactHeaderHearsItsRecordFromConstructionAndHidesWithoutAName) {
    // Only loaded here, not shown, so the event below arrives between construction and appearance.
    // A widget that began to listen on appearing would miss it.
    root = load(R"(<Widget><StatusBarArtDescHeader><Properties><Property key="alias">About %s</Property></Properties>
                     <Text name="text"/></StatusBarArtDescHeader></Widget>)");
    BaseInfo info;
    info.Name = "Comet";
    BaseInfoEvent early("set_art_desc_header", 0, &info);
    EventManager::instance().sendEvent(&early);  // before it appears
    root->willAppear();
    EXPECT_EQ(find<Label>("text")->getText(), "About Comet");
    EXPECT_TRUE(find<Label>("text")->isVisible());
    sendNamedEvent("set_art_desc_header", 0, toEventParam(&info));  // not a record event: ignored
    info.Name.clear();
    BaseInfoEvent cleared("set_art_desc_header", 0, &info);
    EventManager::instance().sendEvent(&cleared);
    EXPECT_FALSE(find<Label>("text")->isVisible());
}

TEST_F(StatusBarTest, QuestEndMessageShowsProgressUntilTheStatusIsSet) {
    appear(R"(<Widget><StatusBarQuestEndMsg><Text name="text"/><Widget name="progress"/></StatusBarQuestEndMsg></Widget>)");
    EXPECT_TRUE(find<Widget>("progress")->isVisible());
    EXPECT_FALSE(find<Label>("text")->isVisible());
    // The status is written before the event, which carries no value itself, so the widget has to
    // read it from the game.
    flow->getCurrentGame()->getProperty("game_status") = "QUEST_WON";
    sendNamedEvent("game_status_change", 0, 0);
    EXPECT_FALSE(find<Widget>("progress")->isVisible());
    EXPECT_TRUE(find<Label>("text")->isVisible());
    EXPECT_EQ(find<Label>("text")->getText(), "QUEST_WON");
    EXPECT_TRUE(find<Label>("text")->isTranslated());
}

class StatusBarControlTest : public StatusBarFixture {
protected:
    StatusBarControlTest() {
        // Registered before the layout is loaded and the pane switches pages.
        registerLayoutSwitchAnimations(Factory::instance());
        appear(R"(<Widget><StatusBarControl name="ctl" events="e_bar" handler="bar">
                    <PaneController name="controller" width="200" height="100">
                      <Widget name="home" width="200" height="100"/>
                      <Widget name="log" width="200" height="100"/>
                      <Widget name="shop" width="200" height="100"><Properties><Property key="toggle">1</Property></Properties></Widget>
                    </PaneController></StatusBarControl></Widget>)");
        control = find<StatusBarControl>("ctl");
        pane = control->getController();
    }
    // Runs frames until the page switch is over. The limit of 200 frames, 3.2 seconds at 16 ms,
    // lets a switch that never ends fail a later check instead of hanging the test.
    void settle() {
        for (int i = 0; i < 200 && pane->isSwitching(); ++i) root->update(16);
    }
    StatusBarControl* control = nullptr;
    PaneControllerWidget* pane = nullptr;
};

// One command in a sequence: the page asked for, then the page and depth expected once the switch
// has settled.
struct DepthStep {
    const char* page;
    const char* shown;
    int depth;
};

TEST_F(StatusBarControlTest, TheShownPageAgainGoesDeeperAndBackComesUpALevelBeforeSwitching) {
    ASSERT_NE(pane, nullptr);
    // The rows build on each other. Asking for "log" three times goes to depth 3, and "back" then
    // takes off one level at a time. Only at depth 1 does it leave the page for "home" and depth
    // 0.
    const DepthStep steps[] = {
        {"log", "log", 1}, {"log", "log", 2}, {"log", "log", 3}, {"back", "log", 2},
        {"back", "log", 1}, {"back", "home", 0}, {"", "home", 0}, {"shop", "shop", 1},
        {"shop", "home", 0},  // a page that toggles is its own "back"
    };
    for (const DepthStep& step : steps) {
        // An empty page may be refused, so the result of its dispatch is not checked. The page and
        // depth after it still are.
        EXPECT_TRUE(CommandRegistry::instance().dispatch(Command("change", {step.page, ""}, "bar")) || !*step.page);
        settle();
        EXPECT_EQ(pane->getCurrentPage(), step.shown) << "after " << step.page;
        EXPECT_EQ(control->getDepth(), step.depth) << "after " << step.page;
    }
}

TEST_F(StatusBarControlTest, ItsEventTakesATextListAndTheHandlerLeavesWithTheControl) {
    // Neither an event without a list nor one with an empty list names a page, so the depth must
    // stay 0.
    sendNamedEvent("e_bar", 0, 0);  // no list
    sendTextListEvent("e_bar", 0, {});
    EXPECT_EQ(control->getDepth(), 0);
    sendTextListEvent("e_bar", 0, {"log"});
    settle();
    EXPECT_EQ(pane->getCurrentPage(), "log");
    EXPECT_EQ(control->getDepth(), 1);
    // A change without a page and a command of another name are refused, although the handler
    // "bar" is registered at this point.
    EXPECT_FALSE(CommandRegistry::instance().dispatch(Command("change", {}, "bar")));
    EXPECT_FALSE(CommandRegistry::instance().dispatch(Command("other", {"home"}, "bar")));
    // Both steps of disappearing are run by hand before the registry is asked. The handler must be
    // gone by then, or commands could still reach a control that is no longer shown.
    root->willDisappear();
    root->didDisappear();
    EXPECT_EQ(CommandRegistry::instance().find("bar"), nullptr);
    // The depth is kept for the next appearance.
    root->willAppear();
    EXPECT_EQ(control->getDepth(), 1);
}

}  // namespace
