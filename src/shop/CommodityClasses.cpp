#include "shop/CommodityClasses.h"

#include <cstddef>

#include "core/ConfigKeys.h"
#include "shop/Commodity.h"
#include "shop/CommodityHint.h"

namespace {

struct Kind {
    const char* name;
    const char* earnedKey;
    const char* boughtKey;
};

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

const FactoryRow kCommodityRows[] = {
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
static_assert(std::size(kCommodityRows) == std::size(kKinds));

}  // namespace

void registerCommodityClasses(Factory& registry) { runFactoryRows(kCommodityRows, registry); }
