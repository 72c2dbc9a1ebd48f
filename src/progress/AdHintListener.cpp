/*
 * Keeps a table of ad hints per hint commodity and answers whether one may be offered now. Both
 * isAdHintAvailable and useAdHint first read the settings over the table, so a member the settings
 * name replaces the value in memory; then the refill, the pause after a purchase and the enabled
 * flag decide. The object registers on the event bus when it is made: a purchase event stores the
 * time that later blocks offers, and an ad return event either grants a commodity and reports to
 * the pending receiver or, without a receiver, is passed on as another event.
 */
#include "progress/AdHintListener.h"

#include <cmath>
#include <ctime>
#include <limits>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/ICommodity.h"
#include "core/IApplication.h"

namespace {

AdHintListener* g_instance = nullptr;  // owned; kept to the end of the run

// Seconds since 1970: the frame's clock, or the system's without an application.
std::int64_t now() {
    if (IApplication* app = IApplication::instance()) return app->clock();
    return static_cast<std::int64_t>(std::time(nullptr));
}

// An integer or a float (truncated toward zero) as an unsigned 32-bit number; anything else is 0.
std::uint32_t numberOf(const JsonNode& node, bool* isNumber = nullptr) {
    if (isNumber) *isNumber = true;
    if (node.type() == JSON_INT) return static_cast<std::uint32_t>(node.getInt());
    if (node.type() == JSON_FLOAT) {
        const double value = std::trunc(static_cast<double>(node.getFloat()));
        // The range is checked before the casts because converting a double that does not fit is
        // undefined. The step through a signed 64-bit value lets negatives wrap as integers do:
        // -1.5 becomes -1, then 4294967295.
        if (!std::isfinite(value) || std::fabs(value) >= 4294967296.0) return 0;
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
    }
    if (isNumber) *isNumber = false;
    return 0;
}

}  // namespace

AdPresenceRequest makeAdPresenceRequest(const std::string& name, bool flag) { return AdPresenceRequest{name, flag}; }

AdHintListener& AdHintListener::instance() {
    if (!g_instance) g_instance = new AdHintListener();
    return *g_instance;
}

AdHintListener* AdHintListener::existing() { return g_instance; }

void AdHintListener::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

AdHintListener::AdHintListener() {
    EventManager& bus = EventManager::instance();
    bus.addListener(kEventAdHintReturn, this);
    bus.addListener(kEventInappBuy, this);
}

AdHintListener::~AdHintListener() = default;  // the EventListener part leaves every name

void AdHintListener::loadConfig() {
    Config* config = appConfig();
    if (!config) return;
    const std::string text = config->getString(cfg::kAdHintsConfig);
    if (text.empty() || text == "{}") return;
    JsonDocument json(text);
    if (json.failed()) return;
    JsonNode root = json.rootNode();
    if (root.type() != JSON_OBJECT) return;
    for (JsonNode entry : root.children()) {
        if (entry.type() != JSON_OBJECT) continue;
        // Indexing makes a zero record for a new name, which stays unavailable at least until a
        // setting enables it.
        AdHintConfig& record = m_table[entry.name()];
        for (JsonNode member : entry.children()) {
            const std::string key = member.name();
            if (key == "enabled") {
                record.enabled = numberOf(member) != 0;
            } else if (key == "max_quantity") {
                record.max_quantity = numberOf(member);
            } else if (key == "quantity") {
                record.quantity = numberOf(member);
            } else if (key == "resp_rate") {
                record.resp_rate = numberOf(member);
            } else if (key == "last_use_time") {
                const std::uint32_t value = numberOf(member);
                // With a stored 0 the elapsed time would run from 1970 and could refill the record
                // to its maximum at once.
                record.last_use_time = value != 0 ? value : static_cast<std::uint32_t>(now());
            }
        }
    }
}

bool AdHintListener::isAdHintAvailable(const std::string& name) {
    loadConfig();
    auto it = m_table.find(name);
    if (it == m_table.end()) return false;
    AdHintConfig& record = it->second;
    const std::int64_t time = now();
    // A rate of 0 refills nothing, and a clock set back before the last use adds nothing.
    const std::int64_t elapsed = time - static_cast<std::int64_t>(record.last_use_time);
    // Summed in 64 bits so that the refill cannot wrap before it is capped. With quantity 1, a
    // rate of 3600 and 7300 seconds elapsed, 7300 / 3600 adds 2 and gives 3; a max_quantity of 2
    // then cuts it to 2.
    std::uint64_t grown = record.quantity;
    if (record.resp_rate != 0 && elapsed > 0) grown += static_cast<std::uint64_t>(elapsed) / record.resp_rate;
    record.quantity = static_cast<std::uint32_t>(std::min<std::uint64_t>(grown, record.max_quantity));
    Config* config = appConfig();
    const std::int64_t lastPurchase = config ? config->getUInt(cfg::kLastInappTime) : 0;
    const std::int64_t pause = config ? config->getUInt(cfg::kAdHintInappInactiveInterval) : 604800;
    // The pause must be exceeded, not just reached: with 604800 seconds (seven days), a purchase
    // exactly that long ago still blocks the offer.
    const bool inactive = time - lastPurchase > pause;
    return record.enabled && record.quantity != 0 && inactive;
}

void AdHintListener::useAdHint(const std::string& name) {
    loadConfig();
    auto it = m_table.find(name);
    if (it == m_table.end()) return;
    // The check keeps the unsigned count from wrapping from 0 to 4294967295.
    if (it->second.quantity > 0) --it->second.quantity;
    it->second.last_use_time = static_cast<std::uint32_t>(now());
}

bool AdHintListener::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == kEventInappBuy) {
        if (Config* config = appConfig()) config->setUInt(cfg::kLastInappTime, static_cast<std::uint32_t>(now()));
        return false;
    }
    if (event->name != kEventAdHintReturn) return false;
    IApplication* app = IApplication::instance();
    const std::string* text = eventParamAs<const std::string>(event->param2);
    if (!app || !text) return false;
    std::string name = *text;  // the sender's text may go while the hint is applied
    if (!m_pendingReceiver) {
        sendNamedEvent(kEventArtifactUseHint, toEventParam(this), toEventParam(&name));
        return true;
    }
    ICommodityManager* goods = app->getCommodityManager();
    ICommodity* commodity = goods ? goods->getCommodity(name) : nullptr;
    if (!commodity) return false;
    commodity->add(1, false);
    useAdHint(name);
    // The receiver hears of the hint only for a five-character name that ends in a digit: "hint2"
    // gives '2' - '0' = 2. It stays set afterwards, so whoever set it must replace it before it is
    // destroyed.
    if (name.size() == 5 && name[4] >= '0' && name[4] <= '9') m_pendingReceiver->hintDialogDidClose(name[4] - '0');
    return true;
}
