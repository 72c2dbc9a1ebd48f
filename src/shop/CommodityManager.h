#pragma once
// The goods of the economy by name. The application owns the one manager and hands it to the game
// model (IApplication::getCommodityManager). Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "game/ICommodity.h"
#include "shop/Commodity.h"

class CommodityManager : public ICommodityManager {
public:
    CommodityManager();
    ~CommodityManager() override;

    // Null when no commodity has the name.
    Commodity* getCommodity(const std::string& name) override;
    // Adds or replaces the commodity under its name.
    void addCommodity(std::unique_ptr<Commodity> commodity);
    // Mana and the three hints, counted in their "initgame_params_" settings.
    void loadDefaultCommodities();
    // Once per frame: refills the recharging goods. now: the frame's clock, seconds since 1970.
    void update(std::int64_t now);

private:
    std::map<std::string, std::unique_ptr<Commodity>> m_commodities;
};
