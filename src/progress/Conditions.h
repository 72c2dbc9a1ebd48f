#pragma once
// The condition kinds that episodes name in their "Actions", registered with the class factory.

#include "core/Factory.h"
#include "game/LogicCondition.h"

namespace Conditions {

// Always holds: its commands run as soon as the episode is played.
class Initial : public LogicCondition {
public:
    bool isMet() override { return true; }
};

}  // namespace Conditions

// Registers every condition kind once per registry (a second call there registers nothing).
void registerConditions(Factory& registry = Factory::instance());
