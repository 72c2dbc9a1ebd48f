/*
 * Refills empty hints over time, with the recharge end kept only in the settings. Each frame's
 * update starts a timer, waits, or grants one unit, and the concrete kinds supply whether they
 * recharge and how long it takes. A unit that arrives from elsewhere through add cancels the
 * running timer, so both paths leave the end at 0.
 */
#include "shop/model/CommodityHint.h"

#include <utility>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "core/INotificationManager.h"
#include "shop/model/CommodityManager.h"

namespace {

constexpr char kRechargedSound[] = "hint_recharged";
constexpr char kRechargedMessage[] = "HINT_RECHARGED";

bool isFreeToPlay() {
    Device* device = getDevice();
    if (!device) return false;
    const int type = device->getGameType();
    return type == 16 || type == 32 || type == 48;
}

// A key without "_" is used whole, so "abc" would give "abc_timeout".
std::string timeKeyFor(const std::string& earnedKey) {
    const std::size_t cut = earnedKey.rfind('_');
    return (cut == std::string::npos ? earnedKey : earnedKey.substr(cut + 1)) + "_timeout";
}

}  // namespace

// earnedKey is copied to the base rather than moved, because m_timeKey is still computed from it
// afterwards.
CommodityHint::CommodityHint(std::string name, std::string earnedKey, std::string boughtKey)
    : CommodityInConfig(std::move(name), earnedKey, std::move(boughtKey)),
      m_rechargeFlag(!isFreeToPlay()),
      m_timeKey(timeKeyFor(earnedKey)) {}

CommodityHint::~CommodityHint() = default;

void CommodityHint::add(std::int64_t amount, bool bought) {
    // Tested before the unit is counted: afterwards the count is no longer 0, isRecharging would
    // be false and the old end would stay behind.
    if (amount != 0 && isRecharging()) setRechargeTime(0);
    addToConfig(amount, bought);
}

std::uint64_t CommodityHint::getRechargeTime() const {
    return readCommodityCount(appConfig(), m_timeKey);
}

void CommodityHint::setRechargeTime(std::uint64_t time) {
    if (Config* config = appConfig())
        config->setUInt(m_timeKey, static_cast<std::uint32_t>(std::min<std::uint64_t>(time, kMaxCount)));
}

std::int64_t CommodityHint::intervalSetting(const char* key) {
    Config* config = appConfig();
    return config ? config->getUInt(key) : 0;
}

void CommodityHint::update(std::int64_t now) {
    if (!isRecharging()) return;
    const std::int64_t end = static_cast<std::int64_t>(getRechargeTime());
    const std::int64_t interval = getRechargeInterval();
    // No timer runs yet, or its end lies too far ahead. With now 1000 and an interval of 600, an
    // end of 5000 is past 1600 and becomes 1600; an end of exactly 1600 is kept.
    if (end == 0 || end > now + interval) {
        // Held at 0 or above, since a negative time would turn into a huge unsigned one.
        setRechargeTime(static_cast<std::uint64_t>(std::max<std::int64_t>(now + interval, 0)));
        return;
    }
    // An end equal to now is already due. However long ago it passed, one unit is granted.
    if (end > now) return;
    // the common add: the hint's own would touch the timer
    addToConfig(1, false);
    // A stale end left here would grant a unit at once the next time the hint runs empty.
    setRechargeTime(0);
    if (IAppInterface* ui = m_manager ? m_manager->face() : nullptr)
        ui->playSound(kRechargedSound);  // the bank checks its switch
    const std::string icon = rechargedIcon();
    if (INotificationManager* log = m_manager ? m_manager->notifications() : nullptr; log && !icon.empty())
        log->addClickNotification(kRechargedMessage, icon, "", "");
}

CommodityHint1::CommodityHint1()
    : CommodityHint("hint1", cfg::kInitgameParamsHint1, cfg::kInitgameParamsHint1Buy) {}

bool CommodityHint1::isRecharging() const { return getCount() == 0; }

std::int64_t CommodityHint1::getRechargeInterval() const {
    return intervalSetting(rechargeFlag() ? cfg::kCommodityHint1ReloadTimeFreeorzorvan : cfg::kCommodityHint1ReloadTime);
}

CommodityHint2::CommodityHint2()
    : CommodityHint("hint2", cfg::kInitgameParamsHint2, cfg::kInitgameParamsHint2Buy) {}

bool CommodityHint2::isRecharging() const { return getCount() == 0 && rechargeFlag(); }

std::int64_t CommodityHint2::getRechargeInterval() const { return intervalSetting(cfg::kCommodityHint2ReloadTime); }

CommodityHint3::CommodityHint3()
    : CommodityHint("hint3", cfg::kInitgameParamsHint3, cfg::kInitgameParamsHint3Buy) {
    // Read once here; without a settings store the hint does not recharge.
    if (Config* config = appConfig()) m_reloads = config->getBool(cfg::kHint3Isreloaded);
}

bool CommodityHint3::isRecharging() const { return getCount() == 0 && m_reloads; }

std::int64_t CommodityHint3::getRechargeInterval() const { return intervalSetting(cfg::kCommodityHint3ReloadTime); }

CommodityArtHint1::CommodityArtHint1()
    : CommodityArtHintBase("ha_fifty_fifty", cfg::kInitgameParamsHaFiftyFifty, cfg::kInitgameParamsHaFiftyFiftyBuy) {}

CommodityArtHint2::CommodityArtHint2()
    : CommodityArtHintBase("ha_show_group", cfg::kInitgameParamsHaShowGroup, cfg::kInitgameParamsHaShowGroupBuy) {}

CommodityArtHint3::CommodityArtHint3()
    : CommodityArtHintBase("ha_show_ele", cfg::kInitgameParamsHaShowEle, cfg::kInitgameParamsHaShowEleBuy) {}
