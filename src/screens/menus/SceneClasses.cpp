#include "screens/menus/SceneClasses.h"

#include "screens/menus/LayoutTeaser.h"
#include "screens/menus/TeaserWidgets.h"

namespace {

const FactoryRow kSceneLayoutRows[] = {
    {"Teaser", factoryCreate<LayoutTeaser>},
};

}  // namespace

void registerSceneWidgetClasses(Factory& registry) { registerTeaserWidgetClasses(registry); }
void registerSceneLayoutClasses(Factory& registry) { runFactoryRows(kSceneLayoutRows, registry); }
