#include "shop/CommodityManager.h"

#include <utility>

#include "core/ConfigKeys.h"

CommodityManager::CommodityManager() = default;
CommodityManager::~CommodityManager() = default;

Commodity* CommodityManager::getCommodity(const std::string& name) {
    auto it = m_commodities.find(name);
    return it == m_commodities.end() ? nullptr : it->second.get();
}

void CommodityManager::addCommodity(std::unique_ptr<Commodity> commodity) {
    if (!commodity) return;
    std::string name = commodity->getName();
    m_commodities[name] = std::move(commodity);
}

void CommodityManager::loadDefaultCommodities() {
    struct Row {
        const char* name;
        const char* earnedKey;
        const char* boughtKey;
    };
    static const Row rows[] = {
        {"mana", cfg::kInitgameParamsMana, cfg::kInitgameParamsManaBuy},
        {"hint1", cfg::kInitgameParamsHint1, cfg::kInitgameParamsHint1Buy},
        {"hint2", cfg::kInitgameParamsHint2, cfg::kInitgameParamsHint2Buy},
        {"hint3", cfg::kInitgameParamsHint3, cfg::kInitgameParamsHint3Buy},
    };
    for (const Row& row : rows) addCommodity(std::make_unique<Commodity>(row.name, row.earnedKey, row.boughtKey));
}
