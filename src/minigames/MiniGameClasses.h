#pragma once
// The mini-games' widget classes, registered with the class factory under the names their screen
// files give them; part of registerApplicationClasses.

#include "core/Factory.h"

void registerMiniGameClasses(Factory& registry = Factory::instance());
