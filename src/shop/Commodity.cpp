/*
 * Keeps a good's count as two unsigned settings, earned and bought. Nothing is cached: each call
 * reads the settings store and writes back to it, so objects with the same keys share one count.
 * Without a store, adding and spending do nothing.
 */
#include "shop/Commodity.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <tinyxml.h>

#include "core/Config.h"
#include "core/XmlUtils.h"
#include "core/IApplication.h"

namespace {
// Limits a 64-bit result to what a setting can hold: -20 becomes 0, and anything above 4294967295
// becomes that.
std::uint32_t clampCount(std::int64_t value) {
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::uint32_t>::max()));
}
}  // namespace

Commodity::Commodity(std::string name, std::string earnedKey, std::string boughtKey)
    : m_name(std::move(name)), m_earnedKey(std::move(earnedKey)), m_boughtKey(std::move(boughtKey)) {}

Commodity::~Commodity() = default;

std::int64_t Commodity::getCount() const {
    Config* config = appConfig();
    if (!config) return 0;
    // The cast comes before the sum, so two large counts cannot wrap in 32 bits.
    return static_cast<std::int64_t>(config->getUInt(m_earnedKey)) + config->getUInt(m_boughtKey);
}

void Commodity::add(std::int64_t amount, bool bought) {
    Config* config = appConfig();
    if (!config || amount <= 0) return;
    const std::string& key = bought ? m_boughtKey : m_earnedKey;
    config->setUInt(key, clampCount(config->getUInt(key) + amount));
}

// With 30 earned and 50 bought, spending 40 leaves 0 and 40. Spending 100 leaves 0 and 0 and the
// missing 20 is not reported, so a caller that cares compares with getCount first.
void Commodity::spend(std::int64_t amount) {
    Config* config = appConfig();
    if (!config || amount <= 0) return;
    std::int64_t earned = config->getUInt(m_earnedKey);
    std::int64_t fromEarned = std::min(earned, amount);
    config->setUInt(m_earnedKey, clampCount(earned - fromEarned));
    std::int64_t rest = amount - fromEarned;
    if (rest > 0) config->setUInt(m_boughtKey, clampCount(config->getUInt(m_boughtKey) - rest));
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
