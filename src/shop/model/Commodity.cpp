/*
 * Keeps a good's count as two settings, earned and bought, and reads them afresh on each call
 * instead of caching them. Amounts are first clamped to 32 bits, then added or subtracted in 64
 * bits, and the result is written back. The change event follows the write, so a listener that
 * reads the count finds the new value.
 */
#include "shop/model/Commodity.h"

#include <algorithm>
#include <utility>

#include <tinyxml.h>

#include "core/Config.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/IApplication.h"
#include "core/XmlUtils.h"

namespace {

// Adds in 64 bits because two full 32-bit counts would wrap: 4294967295 + 1 stays at 4294967295
// instead of becoming 0.
std::uint32_t saturatedSum(std::uint64_t a, std::uint64_t b) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(a + b, Commodity::kMaxCount));
}

}  // namespace

std::uint32_t commodityAmount(std::int64_t amount) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(amount, 0, Commodity::kMaxCount));
}

Commodity* asCommodity(ICommodity* good) { return dynamic_cast<Commodity*>(good); }

std::uint32_t readCommodityCount(const std::string& text) {
    if (text.empty()) return 0;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        // Clamping at every digit keeps the next multiplication by 10 within 64 bits, however long
        // the text is. The loop still runs to the end, so a stray character after a huge number
        // makes the result 0.
        value = std::min<std::uint64_t>(value * 10 + static_cast<unsigned>(c - '0'), Commodity::kMaxCount);
    }
    return static_cast<std::uint32_t>(value);
}

std::uint32_t readCommodityCount(const Config* config, const std::string& key) {
    return config ? readCommodityCount(config->getString(key)) : 0;
}

// price holds the name of a setting, not a number, so a price changed in the settings counts from
// the next call.
std::uint32_t CommodityInfo::getPrice() const {
    Config* config = appConfig();
    return config && !price.empty() ? config->getUInt(price) : 0;
}

Commodity::Commodity(std::string name) : m_name(std::move(name)) {}

Commodity::~Commodity() = default;

void Commodity::update(std::int64_t /*now*/) {}

bool Commodity::isRecharging() const { return false; }

void Commodity::sendChanged() const {
    sendNamedEvent(kCommodityCgfChanged, toEventParam(this), toEventParam(&m_info));
}

void Commodity::loadInfo(const TiXmlElement* element) {
    m_info.name = xmlAttrString(element, "name", "");
    m_info.icon = xmlAttrString(element, "icon", "");
    m_info.iconBig = xmlAttrString(element, "icon_big", "");
    m_info.shortDesc = xmlAttrString(element, "short_desc", "");
    m_info.longDesc = xmlAttrString(element, "long_desc", "");
    m_info.price = xmlAttrString(element, "price", "");
    m_info.title = xmlAttrString(element, "title", "");
    m_info.amount = xmlAttrInt(element, "amount", 0);
}

CommodityInConfig::CommodityInConfig(std::string name, std::string earnedKey, std::string boughtKey)
    : Commodity(std::move(name)), m_earnedKey(std::move(earnedKey)), m_boughtKey(std::move(boughtKey)) {}

CommodityInConfig::~CommodityInConfig() = default;

std::uint32_t CommodityInConfig::getEarnedCount() const {
    return readCommodityCount(appConfig(), m_earnedKey);
}

std::uint32_t CommodityInConfig::getBoughtCount() const {
    return readCommodityCount(appConfig(), m_boughtKey);
}

std::int64_t CommodityInConfig::getCount() const { return saturatedSum(getEarnedCount(), getBoughtCount()); }

void CommodityInConfig::add(std::int64_t amount, bool bought) { addToConfig(amount, bought); }

void CommodityInConfig::spend(std::int64_t amount) { spendFromConfig(amount); }

void CommodityInConfig::addToConfig(std::int64_t amount, bool bought) {
    Config* config = appConfig();
    const std::uint32_t units = commodityAmount(amount);
    // Negative amounts have become 0 by now, so they also leave without a write or an event.
    if (!config || units == 0) return;
    const std::string& key = bought ? m_boughtKey : m_earnedKey;
    config->setUInt(key, saturatedSum(readCommodityCount(config, key), units));
    sendChanged();
}

void CommodityInConfig::spendFromConfig(std::int64_t amount) {
    Config* config = appConfig();
    if (!config) return;
    const std::uint64_t units = commodityAmount(amount);
    std::uint64_t earned = readCommodityCount(config, m_earnedKey);
    std::uint64_t bought = readCommodityCount(config, m_boughtKey);
    // Spending more than there is empties both parts. Otherwise the bought part covers only what
    // the earned part lacks: with 3 earned and 10 bought, spending 5 leaves 0 and 8. The first
    // test guarantees that the subtraction from bought cannot wrap.
    if (units >= earned + bought) {
        earned = 0;
        bought = 0;
    } else if (earned < units) {
        bought -= units - earned;
        earned = 0;
    } else {
        earned -= units;
    }
    config->setUInt(m_boughtKey, static_cast<std::uint32_t>(bought));
    config->setUInt(m_earnedKey, static_cast<std::uint32_t>(earned));
    sendChanged();
}

CommodityAvailability CommodityInConfig::getAvailability(float* priceFactor, std::uint32_t* quantity) const {
    if (priceFactor) *priceFactor = 1.0f;
    if (quantity) *quantity = 1;
    return kCommodityCanBuy;
}

// Overwrites one part as given, without adding to it. Subclasses also use it to store end times
// and ownership marks.
void CommodityInConfig::setValue(std::uint32_t value, bool bought) {
    if (Config* config = appConfig()) config->setUInt(bought ? m_boughtKey : m_earnedKey, value);
    sendChanged();
}
