#pragma once
// The registration table of the standard widgets (images, buttons, labels, switches, animated
// images, progress bars), run once at start-up by the application (and by tests into a registry
// of their own).

#include "core/Factory.h"

void registerBasicWidgetClasses(Factory& registry = Factory::instance());
