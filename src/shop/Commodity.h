#pragma once
// A good of the economy counted in two settings: what the player earned and what was bought.
// Main thread only.

#include <cstdint>
#include <string>

#include "core/Factory.h"
#include "core/ICommodity.h"

class TiXmlElement;

// What a commodities file says of a good: its texts, pictures and price. price names the setting
// that holds the price in mana; amount is how many units the price buys.
struct CommodityInfo {
    std::string name;
    std::string icon;
    std::string shortDesc;
    std::string longDesc;
    std::string title;
    std::string price;
    int amount = 0;
    std::string iconBig;
};

class Commodity : public im::FactoryObject, public ICommodity {
public:
    // The counts live under the two settings keys of the application's settings store.
    Commodity(std::string name, std::string earnedKey, std::string boughtKey);
    ~Commodity() override;

    const std::string& getName() const { return m_name; }
    const CommodityInfo& getInfo() const { return m_info; }
    // Reads the attributes of the good's "Commodity" element (absent ones empty, amount 0).
    void loadInfo(const TiXmlElement* element);
    // Earned plus bought; 0 without a settings store.
    std::int64_t getCount() const override;
    // A non-positive amount changes nothing.
    void add(std::int64_t amount, bool bought) override;
    // Takes from the earned count first, then from the bought one, never below 0.
    void spend(std::int64_t amount) override;

private:
    std::string m_name;
    std::string m_earnedKey;
    std::string m_boughtKey;
    CommodityInfo m_info;
};
