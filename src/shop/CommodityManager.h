#pragma once
// The goods of the economy by name. The application owns the one manager and hands it to the game
// model (IApplication::getCommodityManager). The goods that exist are those the commodities files
// of the shop's data folder list, each made by the class factory under its name
// (registerCommodityClasses). Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/Factory.h"
#include "core/ICommodity.h"
#include "shop/Commodity.h"

class CommodityManager : public ICommodityManager {
public:
    CommodityManager();
    ~CommodityManager() override;

    // Null when no commodity has the name.
    Commodity* getCommodity(const std::string& name) override;
    // Adds or replaces the commodity under its name.
    void addCommodity(std::unique_ptr<Commodity> commodity);
    // Adds the goods of one commodities file, read through the device: each "Commodity" element of
    // the first "Commodities" element whose name the registry makes into a Commodity, with its
    // description. A name already held keeps the good first loaded; empty and unknown names are
    // skipped. False when the file cannot be read or holds no "Commodities" element.
    bool loadCommodities(const std::string& path, const Factory& registry = Factory::instance());
    // Mana, the three hints and the three artifact hints, counted in their "initgame_params_"
    // settings, for those of them not held yet.
    void loadDefaultCommodities();
    std::size_t size() const { return m_commodities.size(); }
    // Once per frame: refills the recharging goods. now: the frame's clock, seconds since 1970.
    void update(std::int64_t now);

private:
    std::map<std::string, std::unique_ptr<Commodity>> m_commodities;
};
