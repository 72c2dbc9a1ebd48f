#pragma once
// The commodity kinds the shop builds so far, registered with the class factory under the names the
// commodities files give them: "mana", "hint1" to "hint3" (recharging), the artifact hints
// "ha_fifty_fifty", "ha_show_group" and "ha_show_ele" (never recharging), "key", "undo1" and
// "disable_repetitions", each counted in its pair of "initgame_params_" settings.

#include <memory>
#include <string_view>

#include "core/Factory.h"

class Commodity;

void registerCommodityClasses(Factory& registry = Factory::instance());

// The kind's commodity, counted in its settings, made without a registry (the stand-ins when the
// commodities file is missing); null for a name no kind has.
std::unique_ptr<Commodity> makeCommodityKind(std::string_view name);
