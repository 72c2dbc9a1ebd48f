#include "app/ApplicationClasses.h"

#include "Spine/SkeletonWidget/SkeletonWidget.h"
#include "anim/EffectorClasses.h"
#include "app/FeatureList.h"
#include "game/Game.h"
#include "progress/Conditions.h"
#include "progress/AchievementClasses.h"
#include "progress/HintClasses.h"
#include "progress/TutorialClasses.h"
#include "screens/main/ElementIconClasses.h"
#include "screens/main/EpisodeTreeClasses.h"
#include "screens/main/LandscapeScreenClasses.h"
#include "screens/main/LayoutGroups.h"
#include "screens/main/ReactionScreenClasses.h"
#include "screens/main/StatusBarClasses.h"
#include "screens/menus/MenuClasses.h"
#include "screens/menus/SceneClasses.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/ClassTables.h"
#include "ui/ContainerWidgetClasses.h"

namespace {

// "main" shares the creator of "Game".
const FactoryRow kGameModeRows[] = {
    {"Game", factoryCreate<Game>},
    {"main", factoryCreate<Game>},
};

}  // namespace

void registerApplicationClasses(Factory& registry) {
    // Widgets; the condition kinds run where the widget table has always run them. The scene
    // widgets come first: their "ElementImage" is the one every layout builds.
    registerSceneWidgetClasses(registry);
    registerConditions(registry);
    registerBasicWidgetClasses(registry);
    registerUiWidgetClasses(registry);
    registerContainerWidgetClasses(registry);
    registerHintClasses(registry);
    registerTutorialClasses(registry);
    registerAchievementClasses(registry);
    registerAnimationWidgetClasses(registry);
    registerSkeletonWidgetClass(registry);
    registerReactionScreenClasses(registry);
    registerStatusBarClasses(registry);
    registerPortraitScreenClasses(registry);
    registerElementIconClasses(registry);
    registerLandscapeScreenClasses(registry);
    registerEpisodeTreeClasses(registry);
    runFactoryRows(kGameModeRows, registry);
    registerUiLayoutClasses(registry);
    registerMenuWidgetClasses(registry);
    registerMenuLayoutClasses(registry);
    registerSceneLayoutClasses(registry);
    registerEffectorClasses(registry);
    registerLayoutSwitchAnimations(registry);
    // The features' own (the shop's widgets, layout and goods, the mini-games'), in the feature
    // list's order.
    registerFeatureClasses(registry);
}

std::string classesToComeReport(const Factory& registry) {
    std::string report;
    for (const ClassTable& table : classTables()) {
        const auto missing = classesToCome(table, registry);
        if (missing.empty()) continue;
        if (!report.empty()) report += "\n";
        report += std::string(table.name) + ":";
        for (std::string_view name : missing) report += " " + std::string(name);
    }
    return report;
}
