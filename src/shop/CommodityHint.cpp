/*
 * Gives an empty hint back after a waiting time. The end time lives in a setting of its own, where
 * 0 means no wait is running; update starts the wait, checks it and grants one earned unit when it
 * is over. isRecharging decides whether a hint takes part, and only does so at count 0.
 */
#include "shop/CommodityHint.h"

#include <utility>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/StringUtils.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"

namespace {

bool isFreeToPlay() {
    Device* device = getDevice();
    if (!device) return false;
    const int type = device->getGameType();
    return type == 16 || type == 32 || type == 48;
}

// The earned key's part after its last "_", followed by "_timeout".
std::string timeKeyFor(const std::string& earnedKey) {
    // A key ending in "_hint1" gives "hint1_timeout"; a key without an underscore is used whole.
    const std::size_t cut = earnedKey.rfind('_');
    return (cut == std::string::npos ? earnedKey : earnedKey.substr(cut + 1)) + "_timeout";
}

}  // namespace

// earnedKey is copied into the base, not moved, because the time key is built from it afterwards.
CommodityHint::CommodityHint(std::string name, std::string earnedKey, std::string boughtKey)
    : Commodity(std::move(name), earnedKey, std::move(boughtKey)), m_timeKey(timeKeyFor(earnedKey)) {
    // Without a device the game does not count as free to play, so the flag is set.
    m_rechargeFlag = !isFreeToPlay();
    if (Config* config = appConfig()) {
        bool whole = false;
        // The parse comes first since it fills whole. "1" turns reloading on; "0" or "1x" does
        // not.
        m_hint3Reloads = parseUInt(config->getString(cfg::kHint3Isreloaded), &whole) != 0 && whole;
    }
}

CommodityHint::~CommodityHint() = default;

void CommodityHint::add(std::int64_t amount, bool bought) {
    // Must come before the add: once the count is above 0, isRecharging is false and the old end
    // time would stay.
    if (amount != 0 && isRecharging()) setRechargeEndTime(0);
    Commodity::add(amount, bought);
}

bool CommodityHint::isRecharging() const {
    if (getCount() != 0) return false;
    const std::string& name = getName();
    if (name == "hint1") return true;
    if (name == "hint2") return m_rechargeFlag;
    if (name == "hint3") return m_hint3Reloads;
    return false;
}

std::int64_t CommodityHint::getRechargeEndTime() const {
    Config* config = appConfig();
    return config ? config->getUInt(m_timeKey) : 0;
}

std::int64_t CommodityHint::getRechargeInterval() const {
    Config* config = appConfig();
    if (!config) return kDefaultInterval;
    const std::string& name = getName();
    std::string key = "commodity_" + name + "_reload_time";
    if (name == "hint1" && m_rechargeFlag) key += "_freeorzorvan";
    if (!config->has(key)) return kDefaultInterval;
    return config->getUInt(key);
}

void CommodityHint::setRechargeEndTime(std::int64_t time) {
    if (Config* config = appConfig()) config->setUInt(m_timeKey, static_cast<std::uint32_t>(time));
}

void CommodityHint::update(std::int64_t now) {
    if (!isRecharging()) return;
    const std::int64_t end = getRechargeEndTime();
    const std::int64_t interval = getRechargeInterval();
    // With now 1000 and interval 300, an unset end becomes 1300. A stored end of 5000 lies further
    // off than a full wait, as after the clock was set back, and is also cut to 1300.
    if (end == 0 || end > now + interval) {
        setRechargeEndTime(now + interval);
        return;
    }
    if (end > now) return;
    Commodity::add(1, false);
    // Without this the next time the hint runs out, the past end time would refill it at once.
    setRechargeEndTime(0);
    if (IAppInterface* ui = IAppInterface::instance()) ui->playSound("hint_recharged");  // the bank checks its switch
    sendNamedEvent(kCommodityCgfChanged, toEventParam(this), 0);
}
