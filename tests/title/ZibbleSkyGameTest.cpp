/*
 * Checks how the title's classes get into the factory and what the title's game object does
 * between start and stop. Starting it makes an artifact manager, to which afterReaction is then
 * forwarded, and registers the auto play cheat in the table passed to the constructor or, without
 * one, in the application's. The cheat table keeps the first action of a code, which is what lets
 * start run twice.
 */
#include "ZibbleSky/ZibbleSkyGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FakeClock.h"
#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "ZibbleSky/TitleClasses.h"
#include "ZibbleSky/ZSSaveConverter.h"
#include "app/Application.h"
#include "app/Cheats.h"
#include "core/SavePath.h"
#include "core/Factory.h"
#include "core/IReload.h"
#include "GameFlow/SaveConverterCommon.h"
#include "progress/ArtifactMng.h"

namespace {

TEST(TitleClasses, EveryRegisteredRowMakesItsClassAndTheRestAreReportedToCome) {
    Factory registry;
    registerTitleClasses(registry);
    const ClassTable& table = titleClassTable();
    const std::vector<std::string_view> toCome = classesToCome(table, registry);
    // Creation must succeed exactly for the names not reported, so a row can neither fail silently
    // nor be reported although it works.
    for (std::string_view name : table.classes) {
        const bool reported = std::find(toCome.begin(), toCome.end(), name) != toCome.end();
        EXPECT_EQ(Factory::create<im::FactoryObject>(name, registry) != nullptr, !reported) << name;
    }
    const char* const built[] = {"current_game", "ZibbleSkySaveConverter", "achievements_checker", "TutorialHand",
                                 "ArtifactsEpisodeMessageBox", "ArtifactSubmit", "ArtifactsMenu",
                                 "ArtifactsLandscapeLayout", "ArtifactsPortraitLayout", "ArtifactsDesc",
                                 "ArtifactsBadge", "ArtefactPromoWidget", "LayoutSantaProgress", "LayoutPrincessProgress",
                                 "LayoutSkyVsFiendProgress", "LayoutQADProgress", "LayoutSurvivorProgress",
                                 "Layout20thProgress", "Zozeride", "VuvurIzed", "CloudSyncProgressLabel"};
    for (const char* name : built) EXPECT_EQ(std::count(toCome.begin(), toCome.end(), name), 0) << name;
    // Together with the loop above, this makes built the full list: registering one more class
    // shortens toCome by one and fails here until its name is added.
    EXPECT_EQ(toCome.size(), table.classes.size() - std::size(built));
    EXPECT_NE(Factory::create<IZibbleGame>("current_game", registry), nullptr);
    EXPECT_NE(Factory::create<ZSSaveConverter>("ZibbleSkySaveConverter", registry), nullptr);
    EXPECT_EQ(Factory::create<ZibbleSkyGame>("ZibbleSkySaveConverter", registry), nullptr) << "no cross-made objects";
}

// The object the application makes by name adds its code to the application's own table, the
// one the options and PIN screens check.
TEST(ZibbleSkyGame, TheFactoryMadeObjectRegistersWithTheApplicationsTable) {
    setSaveFolder("");
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped{&device};
    zs::test::FakeClock clock{1'700'000'000'000};
    Application app;
    app.setDataFolder("");
    app.setupConfig();
    // The code must be absent before start, or finding it afterwards would prove nothing.
    ASSERT_FALSE(app.getCheats().hasCheat(ZibbleSkyGame::kAutoPlayCheat));
    ZibbleSkyGame game;
    game.start();
    EXPECT_TRUE(app.getCheats().hasCheat(ZibbleSkyGame::kAutoPlayCheat)) << "others register with the application's table";
    game.stop();
}

TEST(ZibbleSkyGame, StartMakesAFreshArtifactManagerAndKeepsTheFirstCheat) {
    zs::test::HeadlessApplication app;
    Cheats cheats;
    ZibbleSkyGame game{&cheats};
    game.afterReaction();  // before start: nothing to forward to
    EXPECT_EQ(game.getArtifactMng(), nullptr);

    // The object is in the reload list from construction on, before any start.
    const auto reloadersBefore = IReload::registered();
    EXPECT_NE(std::find(reloadersBefore.begin(), reloadersBefore.end(), static_cast<IReload*>(&game)),
              reloadersBefore.end());

    game.start();
    ASSERT_NE(game.getArtifactMng(), nullptr);
    EXPECT_TRUE(cheats.hasCheat(ZibbleSkyGame::kAutoPlayCheat));
    // Each number takes one byte, the first one highest: 7, 9, 10, 6 give 0x07090A06.
    EXPECT_EQ(ZibbleSkyGame::kAutoPlayCheat, Cheats::packCode(7, 9, 10, 6));
    game.afterReaction();
    game.afterReaction();
    EXPECT_EQ(game.getArtifactMng()->checkCount(), 2);

    game.start();
    ASSERT_NE(game.getArtifactMng(), nullptr);
    EXPECT_EQ(game.getArtifactMng()->checkCount(), 0) << "a second start replaces the manager";
    // The table still holds the action of the first start; the second start met the same refusal
    // and went on.
    EXPECT_FALSE(cheats.registerCheat(ZibbleSkyGame::kAutoPlayCheat, [] {}))
        << "the first action keeps the code";

    // A pending timer must not outlast stop, or the scheduler could call an object that is gone.
    app.scheduler().schedule(&game, 1.0f, 0);
    game.stop();
    EXPECT_FALSE(app.scheduler().isScheduled(&game));
}

TEST(Cheats, FirstActionOfACodeWinsAndEmptyActionsAreRefused) {
    Cheats table;
    int ran = 0;
    const std::uint32_t code = Cheats::packCode(1, 2, 3, 4);
    EXPECT_EQ(code, 0x01020304u);
    EXPECT_FALSE(table.registerCheat(code, {}));
    EXPECT_FALSE(table.run(code));
    // The refused empty action left the code free, so this registration succeeds. Had the later
    // action replaced it or run as well, ran would be 10 or 11 instead of 1.
    EXPECT_TRUE(table.registerCheat(code, [&] { ran += 1; }));
    EXPECT_FALSE(table.registerCheat(code, [&] { ran += 10; }));
    EXPECT_TRUE(table.run(code));
    EXPECT_EQ(ran, 1);
}

}  // namespace
