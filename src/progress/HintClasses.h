#pragma once
// The hint widgets and screens the layout files name, registered with the class factory.

#include "core/Factory.h"

// "HintDialog", "StaticHintItem" and the other hint classes, once per registry.
void registerHintClasses(Factory& registry = Factory::instance());
