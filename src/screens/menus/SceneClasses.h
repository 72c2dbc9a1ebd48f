#pragma once
// The rows of the scene and browsing screens: the teaser widgets (among them "ElementImage", which
// every layout's "ElementImage" builds) and the layouts "Teaser", "LayoutAlphabetView",
// "LayoutAlphabetViewPortrait" and "LayoutEncyclopedia".

#include "core/Factory.h"

void registerSceneWidgetClasses(Factory& registry = Factory::instance());
void registerSceneLayoutClasses(Factory& registry = Factory::instance());
