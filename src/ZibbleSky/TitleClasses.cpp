#include "ZibbleSky/TitleClasses.h"

#include "ZibbleSky/ZSSaveConverter.h"
#include "ZibbleSky/ZibbleSkyGame.h"
#include "core/Factory.h"

namespace {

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

}  // namespace

std::span<const std::string_view> titleClassNames() { return kNames; }

void registerTitleClasses(Factory& factory) {
    factory.registerClass("current_game", factoryCreate<ZibbleSkyGame>);
    factory.registerClass("ZibbleSkySaveConverter", factoryCreate<ZSSaveConverter>);
}

void registerTitleClasses() { registerTitleClasses(Factory::instance()); }

void registerTitleTreeMainGame() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The title's episode-tree screen (ZSTreeMainGame) registers here once the screen exists.
}
