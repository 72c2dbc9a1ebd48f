/*
 * Tests the cheat table first on its own and then inside an application. packCode turns four
 * selected values into a 32-bit code, registerCheat ties an action to a code, and check runs that
 * action when a second selection confirms it by packing to the trigger code. The ApplicationCheats
 * fixture works backwards from a code to a selection, enters it and looks for the effect in
 * message boxes, settings, counters or the dialog queue.
 */
#include "app/Cheats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "MemoryDevice.h"
#include "app/Application.h"
#include "app/ShopFeature.h"
#include "screens/menus/OptionsHost.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/MainThreadQueue.h"
#include "core/SavePath.h"
#include "core/StringUtils.h"
#include "promo/PromoManager.h"
#include "promo/FullscreenPromoOperator.h"
#include "shop/model/Commodity.h"
#include "ui/MessageBoxDebugCheat.h"

namespace {

using zs::test::ScopedDevice;

// Each value is stored plus one in a byte of its own: the first in the highest byte, then the
// fourth, the third and the second in the lowest. The selection 2, 1, 5, 2 becomes the bytes 03,
// 03, 06, 02, so 0x03030602. A value of 255 plus one is 256, whose low 8 bits are 00. Fewer than
// four values give 0, the code registerCheat refuses.
TEST(CheatCodes, PackingPutsTheSecondValueLowestAndTheFourthSecondHighest) {
    struct Case {
        std::vector<int> selection;
        std::uint32_t code;
    };
    const Case cases[] = {
        {{0, 1, 2, 3}, 0x01040302},
        {{2, 1, 5, 2}, 0x03030602},  // the mana code
        {{3, 3, 3, 3}, Cheats::kTriggerCode},
        {{9, 9, 9, 9}, 0x0A0A0A0A},
        {{0, 0, 0, 0}, 0x01010101},   // values 0 to 9 never pack to 0
        {{0, 1, 2, 3, 7}, 0x01040302},  // a fifth value changes nothing
        {{255, 0, 0, 0}, 0x00010101},   // cut to the low 8 bits
        {{1, 2, 3}, 0},
        {{}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Cheats::packCode(c.selection), c.code) << ::testing::PrintToString(c.selection);
}

TEST(CheatCodes, CheckRunsOnlyACandidateConfirmedByTheTrigger) {
    Cheats table;
    std::vector<std::uint32_t> ran;
    const std::vector<int> candidate = {0, 1, 2, 3};
    const std::uint32_t code = Cheats::packCode(candidate);
    ASSERT_TRUE(table.registerCheat(code, [&] { ran.push_back(1); }));
    // An action is put under the trigger code as well, so that the case of the trigger confirming
    // itself would show up in the list if it ran.
    ASSERT_TRUE(table.registerCheat(Cheats::kTriggerCode, [&] { ran.push_back(2); }));
    EXPECT_FALSE(table.registerCheat(0, [] {})) << "code 0 is no code";
    const std::vector<int> trigger = {3, 3, 3, 3};
    table.check(candidate, {3, 3, 3});       // the confirmation is no code
    table.check(candidate, {0, 1, 2, 3});    // confirmed by itself, not by the trigger
    table.check(trigger, trigger);           // the trigger confirming the trigger
    table.check({1, 2, 3}, trigger);         // too short
    table.check({5, 5, 5, 5}, trigger);      // no action under it
    EXPECT_TRUE(ran.empty());
    // The one call with both a registered candidate and the right confirmation. The list then
    // holds a single 1, the mark of the candidate's action.
    table.check(candidate, trigger);
    EXPECT_EQ(ran, std::vector<std::uint32_t>{1});
}

class ApplicationCheats : public ::testing::Test {
protected:
    void SetUp() override {
        setSaveFolder("");
        app.setDataFolder("");
        app.setupConfig();
    }
    // The selection whose code is the given one.
    static std::vector<int> selectionOf(std::uint32_t code) {
        // Undoes packCode byte by byte, each less one. For 0x07090A06 the shifts 24, 0, 8 and 16
        // give 7, 6, 10 and 9, so the selection is 6, 5, 9, 8.
        auto byte = [&](int shift) { return static_cast<int>((code >> shift) & 0xFF) - 1; };
        return {byte(24), byte(0), byte(8), byte(16)};
    }
    // Four threes pack to the trigger code, so this confirms whichever code is entered.
    void enter(std::uint32_t code) { app.getCheats().check(selectionOf(code), {3, 3, 3, 3}); }

    zs::test::MemoryDevice device;
    ScopedDevice scoped{&device};
    zs::test::FakeClock clock{1'700'000'000'000};
    Application app;
};

// The application registers these codes itself: nothing beyond the fixture's set-up has run and no
// load has taken place. Packing the derived selection must give the code back, which shows that
// each one can be entered as four values.
TEST_F(ApplicationCheats, TheSevenBuiltInCodesAndTheTitlesCode) {
    for (std::uint32_t code : {Cheats::kAddMana, Cheats::kRequestPromos, Cheats::kShowFullscreenPromo,
                               Cheats::kShowGameOver, Cheats::kToggleAdvancedConfiguration, Cheats::kShowAdDebug,
                               Cheats::kShowDebugCheatBox, Cheats::kCloudDebugUpload}) {
        EXPECT_TRUE(app.getCheats().hasCheat(code)) << std::hex << code;
        EXPECT_EQ(Cheats::packCode(selectionOf(code)), code) << std::hex << code;
    }
    enter(Cheats::kCloudDebugUpload);  // before the load made the cloud manager: nothing
    EXPECT_EQ(selectionOf(0x07090A06), (std::vector<int>{6, 5, 9, 8})) << "the title's auto-play code";
}

TEST_F(ApplicationCheats, ManaWithoutACommodityStillShowsItsBox) {
    enter(Cheats::kAddMana);
    auto boxes = app.takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "+10000");
    EXPECT_EQ(boxes[0].caption1, "DISMISS");

    app.feature<ShopFeature>()->commodities().addCommodity(std::make_unique<CommodityInConfig>("mana", "test_mana_earned", "test_mana_bought"));
    // With the commodity in place the same code now has something to raise. The count ends at
    // exactly 10000, so the first entry left nothing behind to be added later. The earlier box was
    // already taken, hence one box at the end and not two.
    enter(Cheats::kAddMana);
    EXPECT_EQ(app.feature<ShopFeature>()->commodities().getCommodity("mana")->getCount(), 10000);
    EXPECT_EQ(app.getConfig()->getUInt("test_mana_bought"), 0u) << "earned, not bought";
    EXPECT_EQ(app.takeMessageBoxes().size(), 1u);
}

TEST_F(ApplicationCheats, TheAdvancedConfigurationToggleAppliedTwiceRestoresTheSetting) {
    Config& config = *app.getConfig();
    const bool before = parseBool(config.getString(cfg::kInternalAdvancedConfiguration));
    enter(Cheats::kToggleAdvancedConfiguration);
    EXPECT_EQ(config.getBool(cfg::kInternalAdvancedConfiguration), !before);
    enter(Cheats::kToggleAdvancedConfiguration);
    EXPECT_EQ(config.getBool(cfg::kInternalAdvancedConfiguration), before);
    // The expected texts depend on the setting the test started with. Starting from off, the boxes
    // read "enabled" and then "disabled".
    auto boxes = app.takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, before ? "disabled" : "enabled");
    EXPECT_EQ(boxes[1].text, before ? "enabled" : "disabled");
}

TEST_F(ApplicationCheats, PromotionsEventsLayoutsAndTheDeveloperBox) {
    zs::test::EventRecorder adDebug{kEventAdShowDebug};
    // The promotion manager is reached through instance() and may already have counted requests
    // from other tests, so the check compares with the count before. The same goes for the
    // fullscreen operator below.
    const int requests = PromoManager::instance().requestCount();
    enter(Cheats::kRequestPromos);
    EXPECT_EQ(PromoManager::instance().requestCount(), requests + 1);

    const int shown = FullscreenPromoOperator::instance().showRequests();
    enter(Cheats::kShowFullscreenPromo);
    EXPECT_EQ(FullscreenPromoOperator::instance().showRequests(), shown + 1);

    enter(Cheats::kShowAdDebug);
    EXPECT_EQ(adDebug.count(), 1);

    auto layouts = std::make_unique<LayoutManager>();
    // The cheat switches to a layout by name, so a GameOver descriptor is added first. No frame is
    // run, and the switch is therefore still a pending request when it is checked.
    layouts->addDescriptor("GameOver", "Layout", "");
    app.setLayoutManager(std::move(layouts));
    enter(Cheats::kShowGameOver);
    EXPECT_TRUE(app.getLayoutSwitcher().hasPendingRequest());

    enter(Cheats::kShowDebugCheatBox);
    EXPECT_EQ(app.getDialogQueue().waitingCount(), 1u) << "queued";
    for (int i = 0; i < 5; ++i) app.update(16);
    EXPECT_EQ(app.getDialogQueue().waitingCount(), 0u) << "taken by the queue";
    app.closeAllDialogs();
    // Carries out whatever closing the box has put off to the main thread, so that nothing of it
    // is left when the fixture is taken down.
    app.mainThreadQueue().runPending();
}

// The developer box belongs to the cheat table: one at a time, a closed one replaced, and one
// closed before it appeared or still waiting when the application goes is freed (the leak
// sanitizer of the test run sees the box's key list otherwise).
TEST_F(ApplicationCheats, TheDeveloperBoxClosedBeforeItAppearsOrWaitingAtExitIsFreed) {
    enter(Cheats::kShowDebugCheatBox);
    MessageBoxDebugCheat* first = app.getCheats().debugBox();
    ASSERT_NE(first, nullptr);
    enter(Cheats::kShowDebugCheatBox);
    EXPECT_EQ(app.getDialogQueue().waitingCount(), 1u) << "a second code while one is queued adds none";
    EXPECT_EQ(app.getCheats().debugBox(), first);

    app.closeAllDialogs();  // before it ever appeared
    // The table keeps the closed box until the next code replaces it, so the pointer can still be
    // read here. It must not be used after the code is entered again below.
    EXPECT_TRUE(first->hasClosed());
    EXPECT_EQ(app.mainThreadQueue().runPending(), 0u) << "nothing posted: the table frees it";
    enter(Cheats::kShowDebugCheatBox);
    EXPECT_EQ(app.getDialogQueue().waitingCount(), 1u) << "a fresh box";
    ASSERT_NE(app.getCheats().debugBox(), nullptr);
    EXPECT_FALSE(app.getCheats().debugBox()->hasClosed());
    // Left waiting: the application's going frees it.
}

}  // namespace

namespace {

TEST_F(ApplicationCheats, TheOptionsScreensConfirmWithTheTriggerAndReachTheApplicationsTable) {
    // The options screens pass this selection as their confirmation. If it packed to another code,
    // check would refuse every cheat entered from them.
    EXPECT_EQ(Cheats::packCode(OptionsHost::cheatTriggerSelection()), Cheats::kTriggerCode);
    ASSERT_NE(optionsHost(&app), nullptr) << "the screens' host hands them the application's";
    int runs = 0;
    app.getCheats().registerCheat(0x01020304, [&] { ++runs; });
    // The action was registered with the application's table but is run through the screens' host,
    // so one run shows that both use the same table. The code 0x01020304 corresponds to the
    // selection 0, 3, 2, 1.
    optionsHost(&app)->checkCheat(selectionOf(0x01020304), OptionsHost::cheatTriggerSelection());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(optionsHost(&app)->getProfiles(), app.getProfileManager());
}

}  // namespace
