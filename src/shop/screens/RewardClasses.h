#pragma once
// The reward widgets into the registry: "BonusList" (BonusScrollList) and "FirstVisitBonus".

#include "core/Factory.h"

void registerRewardClasses(Factory& registry = Factory::instance());
