#pragma once
// The registration table of the containers and input widgets (the scroll view, the edit field,
// grids, arrangements, tabs, parallax and page controllers, the product id), run once at start-up
// by the application (and by tests into a registry of their own).

#include "core/Factory.h"

void registerContainerWidgetClasses(Factory& registry = Factory::instance());
