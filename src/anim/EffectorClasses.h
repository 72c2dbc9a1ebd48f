#pragma once
// The registration table of effector and action tags, run once at start-up by the application (and
// by tests into a registry of their own).

#include "core/Factory.h"

void registerEffectorClasses(Factory& registry = Factory::instance());
// The animation widgets ("AnimController", "AnimPlayer", "SWFAnim") and the key-frame parts
// ("ColorFrame" ... "Target", "Anim"), for the widget table; the skeleton widget, above them, has a
// row of its own (registerSkeletonWidgetClass, src/Spine/SkeletonWidget/SkeletonWidget.h).
void registerAnimationWidgetClasses(Factory& registry = Factory::instance());
