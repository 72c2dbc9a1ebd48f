#pragma once
// The tutorial classes the layouts and episodes name: the four tutorial conditions, the arrow
// ("TutorialArrow") and the glow tutorials. The hand ("TutorialHand") is the title's to register.

#include "core/Factory.h"

void registerTutorialClasses(Factory& registry = Factory::instance());
