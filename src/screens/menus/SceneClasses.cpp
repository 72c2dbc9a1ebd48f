/*
 * Ties layout names to the classes built for them and hands the rows to the given registry;
 * widgets are delegated to registerTeaserWidgetClasses(), while a further layout needs its header
 * and a row here.
 */
#include "screens/menus/SceneClasses.h"

#include "screens/menus/LayoutAlphabetView.h"
#include "screens/menus/LayoutEncyclopedia.h"
#include "screens/menus/LayoutTeaser.h"
#include "screens/menus/TeaserWidgets.h"

namespace {

const FactoryRow kSceneLayoutRows[] = {
    {"Teaser", factoryCreate<LayoutTeaser>},
    {"LayoutAlphabetView", factoryCreate<LayoutAlphabetView>},
    {"LayoutAlphabetViewPortrait", factoryCreate<LayoutAlphabetViewPortrait>},
    {"LayoutEncyclopedia", factoryCreate<LayoutEncyclopedia>},
};

}  // namespace

void registerSceneWidgetClasses(Factory& registry) { registerTeaserWidgetClasses(registry); }
void registerSceneLayoutClasses(Factory& registry) { runFactoryRows(kSceneLayoutRows, registry); }
