// One reaction end to end on the shipped game in the application itself, without a window: the
// groups screen's request, the reaction screen clocked through its flight, the result screen
// with its elements, sounds and rewards, and back to the groups screen with the save written.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "GameFlowTestSupport.h"
#include "MemoryDevice.h"
#include "RecordingSoundFactory.h"
#include "app/Application.h"
#include "app/ShopFeature.h"
#include "core/ICommodity.h"
#include "shop/model/Commodity.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/MessageBoard.h"
#include "core/SavePath.h"
#include "kit/RecordingGraphics.h"
#include "platform/win/sound/SoundFactory.h"
#include "render/ScreenScaler.h"
#include "screens/main/BaseElementImage.h"
#include "screens/main/BaseGroupLandscapeGameWidget.h"
#include "screens/main/GroupLandscapeWidgetElements.h"
#include "screens/main/BaseLayoutReaction.h"
#include "screens/main/LayoutReaction.h"
#include "screens/main/LayoutGroupsLandscape.h"
#include "ui/WidgetTransform.h"
#include "screens/main/LayoutReactionResultForms.h"
#include "screens/main/ReactionRequest.h"

using namespace zs::test;

namespace {

// The groups screen's entry, with the icons' rectangles it measured, under the application as the
// screen's tree is.
class GroupsScreenRequest : public ReactionRequest {
public:
    void react(const std::string& a, const std::string& b) {
        requestReaction({a, nullptr, {100, 300, 96, 96}}, {b, nullptr, {600, 300, 96, 96}});
    }

protected:
    void wobbleFailedPair(const ReactionOperand&, const ReactionOperand&) override { ++wobbles; }
    EventParam reactionEventSender() override { return 0; }
    DialogDelegate* commentBoxDelegate() override { return nullptr; }
    WidgetHost* requestHost() override { return host; }

public:
    int wobbles = 0;
    WidgetHost* host = nullptr;  // not owned
};

class ReactionRoad : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        setSaveFolder("");
        device.addDataTree(sourceDir() + "/data", "data");
        const bool portrait = std::string(GetParam()) == "1024x768";
        ScreenScaler::instance().reportWindowSize(portrait ? 1024 : 1366, 768);
        app.setDataFolder("");
        app.setup();
        app.runLoadHere();
        app.getSoundBank().load("data/sounds/sounds.xml");
        frames(3);
        // The groups screen of the index; a plain stand-in where the index names none.
        if (!app.getLayoutManager()->findDescriptor("Groups")) app.getLayoutManager()->addDescriptor("Groups", "Layout", "");
        app.getGameFlow().leaveCurrentGame("main_game_1");
        request.host = &app;
    }
    void TearDown() override { ScreenScaler::resetInstance(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advanceMillis(16);
            app.update(16);
            app.draw();
        }
    }
    // Frames until the named layout is the current one and no switch runs (at most 10 s).
    bool runUntil(const std::string& layout) {
        for (int i = 0; i < 625; ++i) {
            if (app.getCurrentLayoutName() == layout && !app.getLayoutSwitcher().isSwitching()) return true;
            frames(1);
        }
        return false;
    }
    int played(const std::string& file) {
        app.getSoundBank().reapLoaders(true);
        // Preloaded sounds play on a channel, those read on first use as they arrive.
        return sounds().journal.count("playChannel " + file) + sounds().journal.count("play " + file);
    }
    RecordingSoundFactory& sounds() { return static_cast<RecordingSoundFactory&>(soundFactory()); }

    SaveRecordingDevice device;
    ScopedDevice scopedDevice{&device};
    FakeClock clock;
    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics{&graphics};
    ScopedSoundFactory scopedSounds{std::make_unique<RecordingSoundFactory>()};
    Application app;
    GroupsScreenRequest request;
};

TEST_P(ReactionRoad, APairReactsPlaysItsFlightShowsItsResultAndReturnsToTheGroups) {
    ASSERT_NE(app.getLayoutManager()->findDescriptor("Reaction"), nullptr);
    device.takeWritten();
    // The first discovery already earns the repetition guard.
    app.getConfig()->setUInt("steam_disable_repetition_enable_after", 1);
    // The shipped goods hold the guard; a test game without it registers it as the shop's goods are.
    if (!app.feature<ShopFeature>()->commodities().getCommodity("disable_repetitions"))
        app.feature<ShopFeature>()->commodities().addCommodity(std::make_unique<CommodityInConfig>(
            "disable_repetitions", "disable_repetitions_earned", "disable_repetitions_bought"));
    ICommodity* guard = app.feature<ShopFeature>()->commodities().getCommodity("disable_repetitions");
    ASSERT_EQ(guard->getCount(), 0);
    request.react("Water", "Fire");
    EXPECT_EQ(request.wobbles, 0);
    ASSERT_TRUE(app.getGameFlow().reactionResults().hasReaction());
    // The game applied the reaction and wrote its save.
    const std::vector<std::string> written = device.takeWritten();
    const auto isSave = [](const std::string& path) {
        const std::string name = "main_game_1_save.xml";
        return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
    };
    EXPECT_NE(std::find_if(written.begin(), written.end(), isSave), written.end()) << ::testing::PrintToString(written);

    ASSERT_TRUE(runUntil("Reaction"));
    auto* reaction = dynamic_cast<BaseLayoutReaction*>(app.findCurrentLayout());
    ASSERT_NE(reaction, nullptr);
    EXPECT_FALSE(app.getGameFlow().reactionResults().hasReaction());
    EXPECT_EQ(reaction->getResults().size(), 1u);
    // The flight of a full pentagram: 1 s, then the hand-over.
    EXPECT_FALSE(reaction->isFinished());
    ASSERT_TRUE(runUntil("ReactionResult"));
    EXPECT_TRUE(reaction->isFinished());
    EXPECT_FALSE(app.getGameFlow().reactionResults().hasResult());
    // The reaction and its result stay out of the history: the way back from the groups passes
    // them by.
    const std::vector<std::string> history = app.layoutHistory();
    EXPECT_EQ(std::count(history.begin(), history.end(), "ReactionResult"), 0) << ::testing::PrintToString(history);
    EXPECT_EQ(std::count(history.begin(), history.end(), "Reaction"), 0) << ::testing::PrintToString(history);

    auto* result = dynamic_cast<LayoutReactionResult*>(app.findCurrentLayout());
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->getResults().size(), 1u);
    EXPECT_EQ(result->getResults()[0].element->name, "Steam");
    EXPECT_TRUE(result->getResults()[0].isNew);
    EXPECT_EQ(result->getNewElementCount(), 1);
    EXPECT_TRUE(result->findChild("new_element", true)->isVisible());
    frames(60);
    EXPECT_EQ(played("data/sounds/sfx/flight.ogg"), 1);
    EXPECT_EQ(played("data/sounds/sfx/flash.ogg"), 1);
    EXPECT_EQ(played("data/sounds/sfx/new_element.ogg"), 1) << ::testing::PrintToString(sounds().journal.lines());
    // The voice (one of its variants) is not preloaded: its loader plays it once the file is read.
    const auto voiced = [this] {
        return played("data/sounds/voice/new_element_1.ogg") + played("data/sounds/voice/new_element_2.ogg");
    };
    for (int i = 0; i < 200 && voiced() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(voiced(), 1);
    EXPECT_EQ(guard->getCount(), 1) << "the reward makes the right owned";
    EXPECT_TRUE(app.closeAllDialogs()) << "the box that announces the guard";
    frames(5);

    // Back: the groups screen again.
    device.takeWritten();
    EXPECT_TRUE(result->handleCommand("back", {}));
    ASSERT_TRUE(runUntil("Groups"));
    EXPECT_TRUE(app.getGameFlow().findGame("main_game_1")->isElementOpen("Steam"));
    EXPECT_EQ(app.getCurrentLayoutName(), "Groups");
    const std::vector<std::string> after = app.layoutHistory();
    EXPECT_EQ(std::count(after.begin(), after.end(), "ReactionResult"), 0) << ::testing::PrintToString(after);
}

INSTANTIATE_TEST_SUITE_P(BothAspects, ReactionRoad, ::testing::Values("1024x768", "1366x768"));


// The landscape screen's own pair, dropped on its shipped layout: the hand-over carries where the
// icons are on the screen, and the reaction's icons start their flight there.
class LandscapeHandOver : public ReactionRoad {};

TEST_P(LandscapeHandOver, TheFlightStartsWhereTheDroppedIconsAre) {
    app.switchLayout("Groups", "");
    ASSERT_TRUE(runUntil("Groups"));
    auto* screen = dynamic_cast<LayoutGroupsLandscape*>(app.findCurrentLayout());
    ASSERT_NE(screen, nullptr);
    BaseGroupLandscapeGameWidget* game = screen->getGameWidget();
    ASSERT_NE(game, nullptr);
    app.closeAllDialogs();
    for (int pane = 0; pane < 2; ++pane)
        for (int i = 0; i < 20 && !game->stepToGroup(pane, "Elements", false); ++i) frames(30);
    frames(30);
    BaseElementImage* icons[] = {game->getPaneWidgets()[0].second->findElementIcon("Water"),
                                 game->getPaneWidgets()[1].second->findElementIcon("Fire")};
    ASSERT_TRUE(icons[0] && icons[1]);
    // Where each icon's corner is drawn: its whole transform down from the top level.
    ofPoint shown[2];
    for (int i = 0; i < 2; ++i) shown[i] = affineTransformPoint(ofPoint(0, 0, 0), icons[i]->getGlobalTransform());
    EXPECT_GT(shown[1].x, shown[0].x + 300) << "the panes lie side by side";

    game->reactByNames("Water", "Fire");
    std::optional<ReactionPlay> play = app.getGameFlow().reactionResults().takeReaction();
    ASSERT_TRUE(play.has_value());
    app.getGameFlow().reactionResults().playReaction(*play);  // for the reaction screen
    std::vector<ofRectangle> rects;
    for (const PlacedElement& placed : play->elements) rects.push_back(placed.rect);
    ASSERT_EQ(rects.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(rects[i].x, shown[i].x, 1.0f) << i;
        EXPECT_NEAR(rects[i].y, shown[i].y, 1.0f) << i;
    }

    ASSERT_TRUE(runUntil("Reaction"));
    Widget* elements = app.findCurrentLayout()->findChild("elements", true);
    ASSERT_NE(elements, nullptr);
    for (int i = 0; i < 2; ++i) {
        Widget* flying = elements->findChild(std::to_string(i), false);
        ASSERT_NE(flying, nullptr) << i;
        // Seen on the screen, not in the layout's own numbers: the start of the flight.
        const ofPoint at = affineTransformPoint(ofPoint(0, 0, 0), flying->getGlobalTransform());
        EXPECT_NEAR(at.x, shown[i].x, 40.0f) << i;
        EXPECT_NEAR(at.y, shown[i].y, 40.0f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Wide, LandscapeHandOver, ::testing::Values("1366x768"));

}  // namespace
