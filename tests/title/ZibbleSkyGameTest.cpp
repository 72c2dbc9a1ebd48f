#include "ZibbleSky/ZibbleSkyGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessApplication.h"
#include "ZibbleSky/TitleClasses.h"
#include "ZibbleSky/ZSSaveConverter.h"
#include "app/Cheats.h"
#include "core/Factory.h"
#include "core/IReload.h"
#include "game/SaveConverterCommon.h"
#include "progress/ArtifactMng.h"

namespace {

// The title's factory names. built: whether the class exists and is registered now; an issue
// that builds one of the others registers it in registerTitleClasses and sets its flag here.
struct TitleClass {
    const char* name;
    bool built;
};
const TitleClass kTitleClasses[] = {
    {"current_game", true},
    {"achievements_checker", false},
    {"CloudSyncProgressLabel", false},
    {"ZibbleSkySaveConverter", true},
    {"GroupLandscapeGameWidget", false},
    {"StatusBarArtDescHeader", false},
    {"ArtifactSubmit", false},
    {"ArtifactsMenu", false},
    {"ArtifactsLandscapeLayout", false},
    {"ArtifactsPortraitLayout", false},
    {"ArtifactsDesc", false},
    {"ha_fifty_fifty", false},
    {"ha_show_group", false},
    {"ha_show_ele", false},
    {"ArtefactPromoWidget", false},
    {"ArtifactsBadge", false},
    {"LayoutSantaProgress", false},
    {"LayoutPrincessProgress", false},
    {"LayoutSkyVsFiendProgress", false},
    {"LayoutQADProgress", false},
    {"LayoutSurvivorProgress", false},
    {"Layout20thProgress", false},
    {"Zozeride", false},
    {"VuvurIzed", false},
    {"TutorialHand", false},
};

TEST(TitleClasses, TableNamesEveryTitleClassAndRegistersTheBuiltOnes) {
    const auto names = titleClassNames();
    ASSERT_EQ(names.size(), std::size(kTitleClasses));
    Factory registry;
    registerTitleClasses(registry);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], kTitleClasses[i].name) << "registration order, entry " << i;
        EXPECT_EQ(registry.find(kTitleClasses[i].name) != nullptr, kTitleClasses[i].built) << kTitleClasses[i].name;
    }
    EXPECT_NE(Factory::create<IZibbleGame>("current_game", registry), nullptr);
    EXPECT_NE(Factory::create<ZSSaveConverter>("ZibbleSkySaveConverter", registry), nullptr);
    EXPECT_EQ(Factory::create<ZibbleSkyGame>("ZibbleSkySaveConverter", registry), nullptr) << "no cross-made objects";
}

TEST(ZibbleSkyGame, StartMakesAFreshArtifactManagerAndKeepsTheFirstCheat) {
    zs::test::HeadlessApplication app;
    ZibbleSkyGame game;
    game.afterReaction();  // before start: nothing to forward to
    EXPECT_EQ(game.getArtifactMng(), nullptr);

    const auto reloadersBefore = IReload::registered();
    EXPECT_NE(std::find(reloadersBefore.begin(), reloadersBefore.end(), static_cast<IReload*>(&game)),
              reloadersBefore.end());

    game.start();
    ASSERT_NE(game.getArtifactMng(), nullptr);
    EXPECT_TRUE(Cheats::instance().hasCheat(ZibbleSkyGame::kAutoPlayCheat));
    EXPECT_EQ(ZibbleSkyGame::kAutoPlayCheat, Cheats::packCode(7, 9, 10, 6));
    game.afterReaction();
    game.afterReaction();
    EXPECT_EQ(game.getArtifactMng()->checkCount(), 2);

    game.start();
    ASSERT_NE(game.getArtifactMng(), nullptr);
    EXPECT_EQ(game.getArtifactMng()->checkCount(), 0) << "a second start replaces the manager";
    EXPECT_FALSE(Cheats::instance().registerCheat(ZibbleSkyGame::kAutoPlayCheat, [] {}))
        << "the first action keeps the code";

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
    EXPECT_TRUE(table.registerCheat(code, [&] { ran += 1; }));
    EXPECT_FALSE(table.registerCheat(code, [&] { ran += 10; }));
    EXPECT_TRUE(table.run(code));
    EXPECT_EQ(ran, 1);
}

}  // namespace
