/*
 * Ties each commodity name to its pair of settings and to the class that counts it. One table
 * feeds two ways of making a commodity: the factory rows, whose classes take their table row as a
 * template index, and makeCommodityKind, which searches the table by name. Both make rows 1 to 3
 * recharging hints and the others plain counters.
 */
#include "shop/CommodityClasses.h"

#include <cstddef>
#include <memory>
#include <utility>

#include "core/ConfigKeys.h"
#include "shop/Commodity.h"
#include "shop/CommodityHint.h"

namespace {

struct Kind {
    const char* name;
    const char* earnedKey;
    const char* boughtKey;
};

// The order matters: recharges and the template indexes below go by position. A row inserted
// before "hint3" would shift the recharging range onto the wrong kinds; one added at the end needs
// only its factory row.
constexpr Kind kKinds[] = {
    {"mana", cfg::kInitgameParamsMana, cfg::kInitgameParamsManaBuy},
    {"hint1", cfg::kInitgameParamsHint1, cfg::kInitgameParamsHint1Buy},
    {"hint2", cfg::kInitgameParamsHint2, cfg::kInitgameParamsHint2Buy},
    {"hint3", cfg::kInitgameParamsHint3, cfg::kInitgameParamsHint3Buy},
    {"ha_fifty_fifty", cfg::kInitgameParamsHaFiftyFifty, cfg::kInitgameParamsHaFiftyFiftyBuy},
    {"ha_show_group", cfg::kInitgameParamsHaShowGroup, cfg::kInitgameParamsHaShowGroupBuy},
    {"ha_show_ele", cfg::kInitgameParamsHaShowEle, cfg::kInitgameParamsHaShowEleBuy},
    {"key", cfg::kInitgameParamsKey, cfg::kInitgameParamsKeyBuy},
    {"undo1", cfg::kInitgameParamsUndo, cfg::kInitgameParamsUndoBuy},
    // The owned view of the repetition guard shares the timed frame's settings.
    {"disable_repetitions", cfg::kInitgameParamsDisableRepetitions, cfg::kInitgameParamsDisableRepetitionsBuy},
};

// The one table of the kinds' settings: rows 1 to 3 recharge.
constexpr bool recharges(std::size_t index) { return index >= 1 && index <= 3; }

// The factory is handed a type and no arguments, so the table index is part of the type and the
// default constructor looks up its name and keys from it.
template <std::size_t I>
class CountedCommodity : public Commodity {
public:
    CountedCommodity() : Commodity(kKinds[I].name, kKinds[I].earnedKey, kKinds[I].boughtKey) {}
};

template <std::size_t I>
class RechargingHint : public CommodityHint {
public:
    RechargingHint() : CommodityHint(kKinds[I].name, kKinds[I].earnedKey, kKinds[I].boughtKey) {}
};

// Each row uses its index twice, for the name and for the class; the two must match, or a name
// would count in another kind's settings.
const FactoryRow kCommodityRows[] = {
    // rows 1 to 3 recharge (recharges, above)
    {kKinds[0].name, factoryCreate<CountedCommodity<0>>},
    {kKinds[1].name, factoryCreate<RechargingHint<1>>},
    {kKinds[2].name, factoryCreate<RechargingHint<2>>},
    {kKinds[3].name, factoryCreate<RechargingHint<3>>},
    {kKinds[4].name, factoryCreate<CountedCommodity<4>>},
    {kKinds[5].name, factoryCreate<CountedCommodity<5>>},
    {kKinds[6].name, factoryCreate<CountedCommodity<6>>},
    {kKinds[7].name, factoryCreate<CountedCommodity<7>>},
    {kKinds[8].name, factoryCreate<CountedCommodity<8>>},
    {kKinds[9].name, factoryCreate<CountedCommodity<9>>},
};
// Catches a kind without a factory row or the reverse. It compares the lengths only, not the order
// or the choice of class.
static_assert(std::size(kCommodityRows) == std::size(kKinds));

}  // namespace

void registerCommodityClasses(Factory& registry) { runFactoryRows(kCommodityRows, registry); }

// Compares the text of the names. "hint2" is found at index 2 and gives a recharging hint; "key"
// at index 7 gives a plain commodity.
std::unique_ptr<Commodity> makeCommodityKind(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        const Kind& kind = kKinds[i];
        if (name != kind.name) continue;
        if (recharges(i)) return std::make_unique<CommodityHint>(kind.name, kind.earnedKey, kind.boughtKey);
        return std::make_unique<Commodity>(kind.name, kind.earnedKey, kind.boughtKey);
    }
    return nullptr;
}
