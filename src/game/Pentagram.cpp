#include "game/Pentagram.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/IApplication.h"

namespace {

std::int64_t g_reloadPeriod = -1;  // process-wide cache of the last period (seconds per point)

unsigned setting(const char* key) {
    Config* config = appConfig();
    return config ? config->getUInt(key) : 0u;
}

std::int64_t now() {
    IApplication* app = IApplication::instance();
    return app ? app->clock() : 0;
}

// Integer members as they are, floats truncated, anything else 0.
std::int64_t memberValue(const JsonNode& node) {
    if (node.type() == JSON_INT || node.type() == JSON_FLOAT) return node.asInt(0);
    return 0;
}

// Values stored for the percentage are held to 8 bits by clamping, never by wrapping.
unsigned clamp8(unsigned value) { return std::min(value, 255u); }

}  // namespace

Pentagram::Pentagram(ElementCounts counts) : m_counts(std::move(counts)) {}

Pentagram::~Pentagram() = default;

bool Pentagram::isLightSystemOn() {
    Device* device = getDevice();
    return device && device->getGameType() == kLightGameType;
}

unsigned Pentagram::getLightType() {
    return isLightSystemOn() ? setting(cfg::kInitgameParamsLightType) : kNoLightType;
}

unsigned Pentagram::getPower() {
    return setting(isLightSystemOn() ? cfg::kInitgameParamsLightPower : cfg::kLightpowerMaxPower);
}

unsigned Pentagram::getMaxPower() { return setting(cfg::kLightpowerMaxPower); }

unsigned Pentagram::getPowerPerNewElement() {
    bool regular = isLightSystemOn() && getLightType() == 1;
    return setting(regular ? cfg::kLightpowerIncByRegularNew : cfg::kLightpowerIncByAdvancedNew);
}

unsigned Pentagram::getPowerPercent() {
    unsigned maximum = clamp8(getMaxPower());
    unsigned power = clamp8(getPower());
    if (maximum == 0) return 0;
    float factor = static_cast<float>(100.0 / maximum);
    // Power stored above the maximum (an older save, a changed maximum) shows as full.
    return std::min(100u, static_cast<unsigned>(static_cast<float>(power) * factor));
}

std::uint64_t Pentagram::getLightTimer() { return setting(cfg::kLightTimer); }

void Pentagram::setPower(unsigned power) {
    if (!isLightSystemOn()) return;
    Config* config = appConfig();
    if (!config) return;
    unsigned old = getPower();
    if (power == old) return;
    unsigned maximum = getMaxPower();
    if (power > maximum) power = maximum;
    std::uint64_t timer = getLightTimer();
    config->setUInt(cfg::kInitgameParamsLightPower, power);
    // The light has run out once less than one new element's worth is left (no reaction can be
    // made): the refill puts light back a tenth of that at a time, so a spending seldom ends at 0.
    const unsigned element = std::max(1u, std::min(getPowerPerNewElement(), 255u));
    const bool ranOut = power < element && (old >= element || power == 0);
    if (ranOut && config->getBool(cfg::kGlowTutorialEnable))
        config->setUInt(cfg::kGlowEndCount, config->getUInt(cfg::kGlowEndCount) + 1);
    if (power == maximum) {
        config->setUInt(cfg::kLightTimer, 0);
    } else if (timer == 0 || old == maximum) {
        config->setUInt(cfg::kLightTimer, static_cast<std::uint32_t>(now()));
    }
    sendNamedEvent(kPentagramPowerChanged, 0, 0);
}


void Pentagram::start() {
    IApplication* app = IApplication::instance();
    SchedulerTime* scheduler = app ? app->getScheduler() : nullptr;
    if (!scheduler || scheduler->isScheduled(this)) return;
    scheduler->schedule(this, kRefillSeconds, -1);
}

void Pentagram::onTimer(double /*elapsedMs*/) {
    if (isLightSystemOn()) refill();
}

void Pentagram::refill() {
    Config* config = appConfig();
    if (!config) return;
    const std::int64_t nowSeconds = now();
    const std::int64_t timer = static_cast<std::int64_t>(getLightTimer());
    const unsigned power = getPower();
    const unsigned threshold = 4 * getPowerPerNewElement();
    if (timer > nowSeconds) return;  // the clock was set back: wait until it passes the timer
    // Full and at rest: nothing is due, and nothing is written or announced every five seconds.
    if (power == getMaxPower() && timer == 0) return;

    const float r = static_cast<float>(getReloadPeriod());
    const float dt = static_cast<float>(nowSeconds - timer);
    const unsigned n = r != 0.0f ? static_cast<unsigned>(dt / r) : getMaxPower();
    if (n == 0) return;

    // What is left of a period after whole periods of `period` seconds within `elapsed`.
    auto remainder = [](float elapsed, float period) {
        if (period == 0.0f) return elapsed;
        float q = elapsed / period;
        return elapsed - std::floor(q) * period;
    };
    auto moveTimer = [&](float rem) {
        double moved = static_cast<double>(nowSeconds) - static_cast<double>(rem);
        config->setUInt(cfg::kLightTimer, static_cast<std::uint32_t>(static_cast<std::int64_t>(moved)));
    };

    if (r != 0.0f && timer != 0 && power < threshold && power + n >= threshold) {
        // The points up to the threshold come at the faster period, the rest at the slower one.
        const float dt2 = dt - static_cast<float>(threshold - power) * r;
        setPower(threshold);
        const float r2 = static_cast<float>(getReloadPeriod());
        const unsigned m = r2 != 0.0f ? static_cast<unsigned>(dt2 / r2) : getMaxPower();
        moveTimer(remainder(dt2, r2));
        setPower(threshold + m);
        return;
    }
    moveTimer(remainder(dt, r));
    setPower(power + n);
}

std::uint64_t Pentagram::getReloadPeriod() {
    Config* config = appConfig();
    const std::string text = config ? config->getString(cfg::kDivineGlowConfig) : std::string();
    JsonDocument json(text);
    JsonNode root = json.rootNode();  // null when the text does not parse: every member is missing
    const unsigned inc = getPowerPerNewElement();
    std::uint64_t seconds = 0;  // per element's worth of light
    if (getPower() >= 4 * inc) {
        seconds = static_cast<std::uint64_t>(memberValue(root.child("reload_time_after_updatable")));
        if (seconds == 0) seconds = 3600;
    } else {
        auto [opened, total] = m_counts ? m_counts() : std::pair<unsigned, unsigned>(0, 0);
        std::uint32_t reloadTime = 86000, speedStart = 150, speedEnd = 40;
        for (JsonNode member : root.children()) {
            const std::string name = member.name();
            auto value = static_cast<std::uint32_t>(memberValue(member));
            if (name == "reload_time") reloadTime = value;
            else if (name == "reload_speed_start") speedStart = value;
            else if (name == "reload_speed_end") speedEnd = value;
        }
        std::uint32_t divisor = (total - opened) * speedStart + opened * speedEnd;
        // No elements or no speed: period 0, which the refill reads as "fill up at once".
        if (divisor != 0) seconds = static_cast<std::uint64_t>((total * reloadTime) / divisor) * 10u;
    }
    std::uint64_t period = inc != 0 ? seconds / inc : 0;
    g_reloadPeriod = static_cast<std::int64_t>(period);
    return period;
}

std::int64_t Pentagram::getTimeToNextPoint() {
    if (g_reloadPeriod == -1) getReloadPeriod();
    const std::int64_t period = g_reloadPeriod;
    const auto power = static_cast<std::int32_t>(getPower());
    const auto inc = static_cast<std::int32_t>(getPowerPerNewElement());
    if (inc == 0) return 0;
    const auto timer = static_cast<std::int64_t>(getLightTimer());
    std::int64_t t = static_cast<std::int64_t>(inc - power % inc) * period + timer - now();
    if (t < 0) t += static_cast<std::int64_t>(inc) * period;
    return t;
}

std::int64_t Pentagram::cachedReloadPeriod() { return g_reloadPeriod; }

void Pentagram::resetReloadPeriodCache() { g_reloadPeriod = -1; }
