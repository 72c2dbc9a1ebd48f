/*
 * Binds the title's class names to functions that construct them, so the factory can create the
 * objects by name. registerTitleClasses runs the row table and then adds the episode progress
 * screens; the name list is separate data for callers that inspect the table, and registering does
 * not read it. The episode-tree screen has its own function because it takes over a name that is
 * already registered, so it must run later.
 */
#include "ZibbleSky/TitleClasses.h"

#include "ZibbleSky/AchievementsCheckerZibbleSky.h"
#include "ZibbleSky/EpisodeProgressScreens.h"
#include "ZibbleSky/ZSCloudSyncProgressLabel.h"
#include "ZibbleSky/ZSSaveConverter.h"
#include "ZibbleSky/ZSTreeMainGame.h"
#include "ZibbleSky/ZibbleSkyGame.h"
#include "core/Factory.h"
#include "minigames/directmatch/Zozeride.h"
#include "minigames/fallingblocks/VuvurIzed.h"
#include "progress/TutorialArrow.h"
#include "progress/ArtefactPromoWidget.h"
#include "progress/ArtifactSubmit.h"
#include "progress/ArtifactsBadge.h"
#include "progress/ArtifactsDesc.h"
#include "progress/ArtifactsLayoutForms.h"
#include "screens/menus/ArtifactsMenu.h"
#include "progress/ArtifactsEpisodeMessageBox.h"

namespace {

// A name here creates nothing by itself: "ha_show_group" has no row in kTitleRows, and the six
// "Layout...Progress" names get their classes from registerEpisodeProgressScreens.
constexpr std::string_view kNames[] = {
    "current_game",
    "achievements_checker",
    "CloudSyncProgressLabel",
    "ZibbleSkySaveConverter",
    "GroupLandscapeGameWidget",
    "StatusBarArtDescHeader",
    "ArtifactSubmit",
    "ArtifactsMenu",
    "ArtifactsLandscapeLayout",
    "ArtifactsPortraitLayout",
    "ArtifactsDesc",
    "ha_fifty_fifty",
    "ha_show_group",
    "ha_show_ele",
    "ArtefactPromoWidget",
    "ArtifactsBadge",
    "ArtifactsEpisodeMessageBox",
    "LayoutSantaProgress",
    "LayoutPrincessProgress",
    "LayoutSkyVsFiendProgress",
    "LayoutQADProgress",
    "LayoutSurvivorProgress",
    "Layout20thProgress",
    "Zozeride",
    "VuvurIzed",
    "TutorialHand",
};

constexpr ClassTable kTable{"title", kNames};

// Each row carries its own name, so the order need not follow kNames: "TutorialHand" is fifth here
// and last there.
const FactoryRow kTitleRows[] = {
    {"current_game", factoryCreate<ZibbleSkyGame>},
    {"CloudSyncProgressLabel", factoryCreate<ZSCloudSyncProgressLabel>},
    {"ZibbleSkySaveConverter", factoryCreate<ZSSaveConverter>},
    {"achievements_checker", factoryCreate<AchievementsCheckerZibbleSky>},
    {"TutorialHand", factoryCreate<TutorialHand>},
    {"ArtifactsEpisodeMessageBox", factoryCreate<ArtifactsEpisodeMessageBox>},
    {"ArtifactSubmit", factoryCreate<ArtifactSubmit>},
    {"ArtifactsMenu", factoryCreate<ArtifactsMenu>},
    {"ArtifactsLandscapeLayout", factoryCreate<ArtifactsLandscapeLayout>},
    {"ArtifactsPortraitLayout", factoryCreate<ArtifactsPortraitLayout>},
    {"ArtifactsDesc", factoryCreate<ArtifactsDesc>},
    {"ArtifactsBadge", factoryCreate<ArtifactsBadge>},
    {"ArtefactPromoWidget", factoryCreate<ArtefactPromoWidget>},
    {"Zozeride", factoryCreate<Zozeride>},
    {"VuvurIzed", factoryCreate<VuvurIzed>},
};

}  // namespace

// The span views an array with static storage, so it stays valid after the call.
std::span<const std::string_view> titleClassNames() { return kNames; }
const ClassTable& titleClassTable() { return kTable; }

void registerTitleClasses(Factory& factory) {
    runFactoryRows(kTitleRows, factory);
    registerEpisodeProgressScreens(factory);
}

void registerTitleClasses() { registerTitleClasses(Factory::instance()); }

// Must follow the layout table's registration of the same name, since the later registration is
// the one that counts.
void registerTitleTreeMainGame(Factory& factory) {
    factory.registerClass("TreeMainGame", factoryCreate<ZSTreeMainGame>);
}

void registerTitleTreeMainGame() { registerTitleTreeMainGame(Factory::instance()); }
