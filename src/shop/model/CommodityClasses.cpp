/*
 * Defines the concrete goods and the table that creates them by name. Plain counted goods use the
 * two-setting base as it is, while timed goods store end times in those settings and the lights
 * share one type and one power setting. Other goods keep no count of their own here: pentagram
 * power goes through Pentagram, the surprise pack draws a bonus pack, and the no-ads good sets a
 * flag. For the shop, getAvailability turns each state into an answer, a price factor and a
 * quantity in the unit that the good's add expects.
 */
#include "shop/model/CommodityClasses.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/IApplication.h"
#include "core/SharedConstants.h"
#include "core/Wallet.h"
#include "game/Pentagram.h"
#include "platform/host/Clock.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityHint.h"
#include "shop/model/CommodityManager.h"

namespace {

constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr char kSurprisePrefix[] = "surprise_chest";
constexpr char kSurpriseStat[] = "commodity_random_bonuspack";
constexpr char kSurpriseMessage[] = "SHOP_INAPP_SUCCESS_MESSAGE";

std::int64_t wallNow() { return host::clock().wallSeconds(); }

// The kinds by their factory names.
const FactoryRow kKinds[] = {
    {"mana", factoryCreate<CommodityMana>},
    {"hint1", factoryCreate<CommodityHint1>},
    {"hint2", factoryCreate<CommodityHint2>},
    {"hint3", factoryCreate<CommodityHint3>},
    {"ha_fifty_fifty", factoryCreate<CommodityArtHint1>},
    {"ha_show_group", factoryCreate<CommodityArtHint2>},
    {"ha_show_ele", factoryCreate<CommodityArtHint3>},
    {"key", factoryCreate<CommodityKey>},
    {"undo1", factoryCreate<CommodityUndo>},
    {"dotted", factoryCreate<CommodityFrameDotted>},
    {"gray", factoryCreate<CommodityFrameGray>},
    {"disable_repetitions_frame", factoryCreate<CommodityDisableRepetitionsFrame>},
    {"disable_repetitions", factoryCreate<CommodityDisableRepetitions>},
    {"luck", factoryCreate<CommodityLuck>},
    {"light1", factoryCreate<CommodityLight1>},
    {"light2", factoryCreate<CommodityLight2>},
    {"light3", factoryCreate<CommodityLight3>},
    {"pentagram_power", factoryCreate<CommodityPentagramPower>},
    {"bonuspack", factoryCreate<CommodityBonuspack>},
    {"noads_com", factoryCreate<CommodityNoAds>},
};

// Callers may pass null for an output they do not need, so each one is tested separately.
void setOutputs(float* priceFactor, std::uint32_t* quantity, float factor, std::uint32_t count) {
    if (priceFactor) *priceFactor = factor;
    if (quantity) *quantity = count;
}

}  // namespace

void registerCommodityClasses(Factory& registry) { runFactoryRows(kKinds, registry); }

// Makes a good straight from the table, without a Factory. An unknown name gives null.
std::unique_ptr<Commodity> makeCommodityKind(std::string_view name) {
    for (const FactoryRow& kind : kKinds) {
        if (name != kind.name()) continue;
        std::unique_ptr<im::FactoryObject> made(kind.creator()());
        // Ownership moves only after the cast succeeds. An object that is no Commodity stays with
        // made and is deleted there, and the search goes on.
        if (auto* commodity = dynamic_cast<Commodity*>(made.get())) {
            made.release();
            return std::unique_ptr<Commodity>(commodity);
        }
    }
    return nullptr;
}

// --- Counted kinds ---

CommodityKey::CommodityKey() : CommodityInConfig("key", cfg::kInitgameParamsKey, cfg::kInitgameParamsKeyBuy) {}

CommodityUndo::CommodityUndo() : CommodityInConfig("undo1", cfg::kInitgameParamsUndo, cfg::kInitgameParamsUndoBuy) {}

CommodityMana::CommodityMana() : CommodityInConfig("mana", cfg::kInitgameParamsMana, cfg::kInitgameParamsManaBuy) {}

void CommodityMana::add(std::int64_t amount, bool bought) {
    addToConfig(amount, bought);
    sendNamedEvent(kBlinkMana, toEventParam(this), 0);
}

void CommodityMana::spend(std::int64_t amount) {
    std::uint32_t units = commodityAmount(amount);
    // Sent before the balance changes, and also when mana is unlimited or there is no settings
    // store. It carries the clamped amount, so a negative spend is reported as 0.
    sendNamedEvent(kManaSubtracted, toEventParam(this), toEventParam(&units));
    Config* config = appConfig();
    if (!config) return;
    // Unlimited mana leaves the balance alone, but the depletion check below still runs.
    if (!Wallet::unlimitedMana(config)) spendFromConfig(units);
    // Tests the level and not the crossing, so each spend that ends at or below the threshold
    // sends the event again.
    if (static_cast<std::uint64_t>(getCount()) <= config->getUInt(cfg::kSocialNetManaDepletedThreshold))
        sendNamedEvent(kEventManaDepleted, toEventParam(this), 0);
}

CommodityAvailability CommodityMana::getAvailability(float* priceFactor, std::uint32_t* quantity) const {
    setOutputs(priceFactor, quantity, 1.0f, 1);
    return kCommodityNothingToBuy;
}

// --- Frames ---

std::int64_t CommodityFrame::getEndTime() const {
    // For frames the two settings hold end times in seconds, not counts. The later one wins;
    // adding them up would give a meaningless date.
    return std::max<std::int64_t>(getEarnedCount(), getBoughtCount());
}

std::int64_t CommodityFrame::getCount() const { return isActive(wallNow()) ? 1 : 0; }

// The amount is in hours and extends a running frame instead of restarting it. With half an hour
// left, adding 2 gives an end 9000 seconds from now; an expired end is ignored and the time runs
// from now. Only the chosen setting is written, but as the base is the later of both ends, the new
// value becomes the end in force.
void CommodityFrame::add(std::int64_t amount, bool bought) {
    const std::uint32_t hours = commodityAmount(amount);
    if (hours == 0) return;
    const std::int64_t now = wallNow();
    const std::int64_t end = getEndTime();
    const std::int64_t base = end >= now ? end : now;
    const std::int64_t until = base + static_cast<std::int64_t>(hours) * kSecondsPerHour;
    // The setting holds 32 bits, so a very large number of hours stops at kMaxCount instead of
    // wrapping to a date in the past.
    setValue(static_cast<std::uint32_t>(std::clamp<std::int64_t>(until, 0, kMaxCount)), bought);
}

void CommodityFrame::spend(std::int64_t amount) {
    if (amount == 0) return;
    // Both ends must go, because either one left in the future would keep the frame active. Each
    // call sends its own change event.
    setValue(0, true);
    setValue(0, false);
}

CommodityAvailability CommodityFrame::getAvailability(float* priceFactor, std::uint32_t* quantity) const {
    const std::int64_t now = wallNow();
    if (!isActive(now)) {
        // The quantity is in hours, as add takes it: one purchase gives a day.
        setOutputs(priceFactor, quantity, 1.0f, 24);
        return kCommodityCanBuy;
    }
    // The refund is half the price, scaled by the time left up to one day. With 12 hours left,
    // 43200 * 0.5 / 86400 gives 0.25; a day or more gives 0.5.
    const std::int64_t left = std::min<std::int64_t>(getEndTime() - now, kSecondsPerDay);
    setOutputs(priceFactor, quantity, static_cast<float>(static_cast<double>(left) * 0.5 / kSecondsPerDay), 1);
    return kCommodityOwned;
}

CommodityFrameDotted::CommodityFrameDotted()
    : CommodityFrame("dotted", cfg::kInitgameParamsNonpaired, cfg::kInitgameParamsNonpairedBuy) {}

CommodityFrameGray::CommodityFrameGray()
    : CommodityFrame("gray", cfg::kInitgameParamsFinal, cfg::kInitgameParamsFinalBuy) {}

CommodityDisableRepetitionsFrame::CommodityDisableRepetitionsFrame()
    : CommodityFrame("disable_repetitions_frame", cfg::kInitgameParamsDisableRepetitions,
                     cfg::kInitgameParamsDisableRepetitionsBuy) {}

// This frame uses the same two settings as CommodityDisableRepetitions, so it may find the
// ownership mark where an end time would be. The largest 64-bit value stands for no end at all,
// which keeps the frame active at any clock time.
std::int64_t CommodityDisableRepetitionsFrame::getEndTime() const {
    if (getEarnedCount() == CommodityDisableRepetitions::kOwned || getBoughtCount() == CommodityDisableRepetitions::kOwned)
        return std::numeric_limits<std::int64_t>::max();
    return CommodityFrame::getEndTime();
}

void CommodityDisableRepetitionsFrame::add(std::int64_t amount, bool bought) {
    // Leaving here also prevents the addition below from overflowing, and keeps the ownership mark
    // from being replaced by an end time.
    if (getEndTime() == std::numeric_limits<std::int64_t>::max()) return;  // owned for ever already
    const std::uint32_t hours = commodityAmount(amount);
    if (hours == 0) return;
    const std::int64_t now = wallNow();
    const std::int64_t end = getEndTime();
    const std::int64_t until = (end >= now ? end : now) + static_cast<std::int64_t>(hours) * kSecondsPerHour;
    // an end at the owned value would read as owned
    setValue(static_cast<std::uint32_t>(std::clamp<std::int64_t>(until, 0, CommodityDisableRepetitions::kOwned - 1)),
             bought);
}

CommodityLuck::CommodityLuck() : CommodityFrame("luck", cfg::kInitgameParamsLuck, cfg::kInitgameParamsLuckBuy) {}

CommodityAvailability CommodityLuck::getAvailability(float* priceFactor, std::uint32_t* quantity) const {
    // Luck is sold two hours at a time. While it runs it can be neither extended nor sold back
    // through the shop, unlike the frames that use the base answer.
    if (!isActive(wallNow())) {
        setOutputs(priceFactor, quantity, 1.0f, 2);
        return kCommodityCanBuy;
    }
    setOutputs(priceFactor, quantity, 1.0f, 1);
    return kCommodityNothingToBuy;
}

// --- The owned no-repetitions right ---

CommodityDisableRepetitions::CommodityDisableRepetitions()
    : CommodityInConfig("disable_repetitions", cfg::kInitgameParamsDisableRepetitions,
                        cfg::kInitgameParamsDisableRepetitionsBuy) {
    // Without a settings store there is nothing to convert, and the writes below would only send
    // events.
    if (!appConfig()) return;
    // Older saves kept an end time; the owned value is compared as a value, not a time, so it
    // stays owned after 2038 too.
    const std::int64_t now = wallNow();
    const std::int64_t earned = getEarnedCount();
    const std::int64_t bought = getBoughtCount();
    // An end time still in the future when the good is created becomes permanent ownership; one
    // that has passed is cleared.
    const bool owned = earned == kOwned || bought == kOwned || earned > now || bought > now;
    // Ownership is gathered in the bought setting and the earned one set to 0, because getCount
    // compares their sum with kOwned. The mark in both settings would add up to twice that value
    // and read as not owned.
    setValue(owned ? kOwned : 0, true);
    setValue(0, false);
}

std::int64_t CommodityDisableRepetitions::getCount() const {
    // The sum is formed in 64 bits so it cannot wrap onto kOwned. An end time written by the frame
    // does not count as owned here unless the sum matches exactly.
    return static_cast<std::uint64_t>(getEarnedCount()) + getBoughtCount() == kOwned ? 1 : 0;
}

// Ownership has no quantity, so any positive amount has the same effect. It goes to the bought
// setting even when it was earned.
void CommodityDisableRepetitions::add(std::int64_t amount, bool /*bought*/) {
    if (amount <= 0) return;
    setValue(kOwned, true);
    setValue(0, false);
}

void CommodityDisableRepetitions::spend(std::int64_t amount) {
    if (amount == 0) return;
    setValue(0, true);
    setValue(0, false);
}

CommodityAvailability CommodityDisableRepetitions::getAvailability(float* priceFactor, std::uint32_t* quantity) const {
    if (getCount() == 0) {
        setOutputs(priceFactor, quantity, 1.0f, kOwned);
        return kCommodityCanBuy;
    }
    setOutputs(priceFactor, quantity, 0.5f, 1);
    return kCommodityOwned;
}

// --- Lights ---

CommodityLight::CommodityLight(std::string name, unsigned kind) : Commodity(std::move(name)), m_kind(kind) {}

// All light kinds share this setting and the power setting, so only one kind can be current at a
// time.
unsigned CommodityLight::currentKind() {
    return readCommodityCount(appConfig(), cfg::kInitgameParamsLightType);
}

unsigned CommodityLight::storedPower() {
    return readCommodityCount(appConfig(), cfg::kInitgameParamsLightPower);
}

// Writes type and power together, so that power is not credited to the wrong kind. It sends no
// event; callers do that themselves.
void CommodityLight::store(unsigned kind, unsigned power) {
    Config* config = appConfig();
    if (!config) return;
    config->setUInt(cfg::kInitgameParamsLightType, kind);
    config->setUInt(cfg::kInitgameParamsLightPower, power);
}

// The stored power belongs to the current kind, so the others read 0.
std::int64_t CommodityLight::getCount() const { return currentKind() == m_kind ? storedPower() : 0; }

// Adding to a kind that is not current switches the light to it. Its count starts from 0, so the
// power of the previous kind is dropped and not carried over.
void CommodityLight::add(std::int64_t amount, bool /*bought*/) {
    const std::uint64_t units = commodityAmount(amount);
    const std::uint64_t count = static_cast<std::uint64_t>(getCount());
    store(m_kind, static_cast<unsigned>(std::min<std::uint64_t>(count + units, kFullPower)));
    if (units != 0) sendChanged();
}

void CommodityLight::spend(std::int64_t amount) {
    // Both values are unsigned, so they are compared before the subtraction, which would otherwise
    // wrap when more is spent than is left.
    const std::uint64_t units = commodityAmount(amount);
    const std::uint64_t count = static_cast<std::uint64_t>(getCount());
    if (Config* config = appConfig())
        config->setUInt(cfg::kInitgameParamsLightPower, count < units ? 0u : static_cast<unsigned>(count - units));
    if (units != 0) sendChanged();
}

CommodityAvailability CommodityLight::getAvailability(float* priceFactor, std::uint32_t* quantity) const {
    // While kind 3 is current, the shop hides the lights that use this answer. CommodityLight3 has
    // its own.
    if (currentKind() == 3) {
        setOutputs(priceFactor, quantity, 1.0f, 0);
        return kCommodityNotOffered;
    }
    const std::uint64_t count = static_cast<std::uint64_t>(getCount());
    if (count >= kFullPower) {
        setOutputs(priceFactor, quantity, 1.0f, 0);
        return kCommodityNothingToBuy;
    }
    // Sells exactly the missing power at a matching share of the price: with a quarter missing,
    // the factor is 0.25.
    const auto missing = static_cast<std::uint32_t>(kFullPower - count);
    setOutputs(priceFactor, quantity, static_cast<float>(missing) / kFullPower, missing);
    return kCommodityCanBuy;
}

// This light is full or absent; the stored power is not consulted, only the type.
std::int64_t CommodityLight3::getCount() const { return currentKind() == 3 ? kFullPower : 0; }

void CommodityLight3::spend(std::int64_t amount) {
    // Only giving back the full amount ends this light, and it falls back to kind 1 with no power.
    // A smaller amount takes nothing, though the event is still sent.
    if (getCount() == kFullPower && amount == kFullPower) store(1, 0);
    sendChanged();
}

CommodityAvailability CommodityLight3::getAvailability(float* priceFactor, std::uint32_t* quantity) const {
    if (getCount() < kFullPower) {
        setOutputs(priceFactor, quantity, 1.0f, kFullPower);
        return kCommodityCanBuy;
    }
    // A sale back returns half the price for the whole light, and the quantity is the full amount
    // that spend requires.
    setOutputs(priceFactor, quantity, 0.5f, kFullPower);
    return kCommodityOwned;
}

void CommodityLight3::fillUnlimited() {
    store(3, kFullPower);
    sendChanged();
}

// --- Pentagram power ---

CommodityPentagramPower::CommodityPentagramPower() : Commodity("pentagram_power") {}

// Counts whole elements, rounded down: with 25 points per element, a power of 60 counts as 2. The
// test for 0 guards the division.
std::int64_t CommodityPentagramPower::getCount() const {
    const unsigned unit = Pentagram::getPowerPerNewElement();
    return unit == 0 ? 0 : Pentagram::getPower() / unit;
}

// The amount is in elements and is turned into points: with 25 per element, adding 2 gives 50. The
// product and sum of 32-bit values fit in 64 bits, so the cap is applied to the true result.
void CommodityPentagramPower::add(std::int64_t amount, bool /*bought*/) {
    const std::uint64_t power =
        static_cast<std::uint64_t>(Pentagram::getPower()) + static_cast<std::uint64_t>(Pentagram::getPowerPerNewElement()) * commodityAmount(amount);
    Pentagram::setPower(static_cast<unsigned>(std::min<std::uint64_t>(power, kMaxCount)));
}

// The amount is in points here, not in elements as in add and getCount.
void CommodityPentagramPower::spend(std::int64_t amount) {
    const std::uint64_t points = commodityAmount(amount);
    const std::uint64_t power = Pentagram::getPower();
    Pentagram::setPower(static_cast<unsigned>(power > points ? power - points : 0));
}

CommodityAvailability CommodityPentagramPower::getAvailability(float* priceFactor, std::uint32_t* quantity) const {
    const unsigned power = Pentagram::getPower();
    const unsigned unit = Pentagram::getPowerPerNewElement();
    if (power >= 100 || unit == 0) {
        setOutputs(priceFactor, quantity, 1.0f, 0);
        return kCommodityNothingToBuy;
    }
    // Offers the whole elements that fit below 100: with a power of 60 and 25 per element, 40 / 25
    // gives 1.
    setOutputs(priceFactor, quantity, 1.0f, (100 - power) / unit);
    return kCommodityCanBuy;
}

// --- The surprise pack ---

CommodityBonuspack::CommodityBonuspack() : Commodity("bonuspack") {}

// Each call draws one pack, whatever the amount. Nothing can be drawn before a manager is
// attached.
void CommodityBonuspack::add(std::int64_t /*amount*/, bool /*bought*/) {
    if (!m_manager) return;
    std::vector<BonusPack*> candidates;
    BonusPack* pack = nullptr;
    // Packs with the surprise prefix come first; the manager's general random choice is used only
    // when this reports none. The even draw below needs at least one candidate.
    if (!m_manager->collectBonusPacksByPrefix(candidates, kSurprisePrefix)) {
        pack = m_manager->getRandomBonusPack(5, true);
    } else {
        std::uint64_t total = 0;
        // Negative chances weigh nothing. The 64-bit total keeps many large chances from wrapping.
        for (const BonusPack* candidate : candidates) total += static_cast<std::uint64_t>(std::max(candidate->chance, 0));
        // With no positive chance, or a total too large for the 32-bit argument of randomBelow,
        // each candidate is equally likely.
        if (total == 0 || total > kMaxCount) {
            pack = candidates[m_manager->randomBelow(static_cast<std::uint32_t>(candidates.size()))];
        } else {
            // the first whose running sum exceeds r: a chance of 0 never wins
            const std::uint64_t r = m_manager->randomBelow(static_cast<std::uint32_t>(total));
            // With chances 10, 0 and 30, r runs from 0 to 39. The running sums are 10, 10 and 40,
            // so 0 to 9 picks the first pack and 10 to 39 the third.
            std::uint64_t sum = 0;
            for (BonusPack* candidate : candidates) {
                sum += static_cast<std::uint64_t>(std::max(candidate->chance, 0));
                if (sum > r) {
                    pack = candidate;
                    break;
                }
            }
        }
    }
    if (!pack) return;
    // Written into the pack itself, not a copy, so the default stays for later uses. A stat given
    // by the data is kept.
    if (pack->stat.empty()) pack->stat = kSurpriseStat;
    m_lastPack = pack->name;
    // The goods are not added here: the pack goes to the box, and needApply decides whether
    // showing it grants them. Without a checker no box appears, but m_lastPack is already set.
    if (BonusChecker* checker = m_manager->bonusChecker()) checker->showBonusBox(nullptr, pack, kSurpriseMessage, nullptr);
}

CommodityAvailability CommodityBonuspack::getAvailability(float* priceFactor, std::uint32_t* quantity) const {
    // The quantity is 0 because add ignores the amount.
    setOutputs(priceFactor, quantity, 1.0f, 0);
    return kCommodityCanBuy;
}

// --- No ads ---

CommodityNoAds::CommodityNoAds() : Commodity("noads_com") {}

// A one-time right, so the amount does not matter and repeating the call writes the same flag. The
// event is sent each time.
void CommodityNoAds::add(std::int64_t /*amount*/, bool /*bought*/) {
    if (Config* config = appConfig()) config->setString(cfg::kAdInappBought, "1");
    sendNamedEvent(kKeyNoAdsBought, 0, 0);
}

// Leaves both outputs untouched, so callers must not read them after this answer.
CommodityAvailability CommodityNoAds::getAvailability(float* /*priceFactor*/, std::uint32_t* /*quantity*/) const {
    return kCommodityNotOffered;
}
