#pragma once
// The widget rows of the element and group icons and the toolbar buttons: "ElementWidget",
// "ElementSlot", "GroupImage", "ToolbarButton", "ShopToolbarButton".

#include "core/Factory.h"

void registerElementIconClasses(Factory& registry = Factory::instance());
