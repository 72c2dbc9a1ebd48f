#include "shop/model/AdGlowListener.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/EventNames.h"
#include "core/IApplication.h"
#include "game/Pentagram.h"
#include "progress/AdHintListener.h"

namespace {
// Destroyed at exit, when it leaves every bus still alive.
std::unique_ptr<AdGlowListener>& slot() {
    static std::unique_ptr<AdGlowListener> listener;
    return listener;
}
constexpr std::size_t kPrefixLength = 5;  // "glow:"
}  // namespace

void requestGlowAdPresence() {
    AdPresenceRequest request = makeAdPresenceRequest("glow", false);
    sendNamedEvent(kEventAdPresenceRequest, 0, toEventParam(&request));
}

AdGlowListener& AdGlowListener::instance() {
    if (!slot()) slot().reset(new AdGlowListener());
    return *slot();
}

void AdGlowListener::destroyInstance() { slot().reset(); }

AdGlowListener::AdGlowListener() { EventManager::instance().addListener(kEventAdGlowReturn, this); }

AdGlowListener::~AdGlowListener() = default;  // the EventListener part leaves every name

int AdGlowListener::glowOf(const std::string& text) {
    if (text.size() < kPrefixLength) return 0;
    const char* start = text.c_str() + kPrefixLength;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    if (end == start) return 0;
    // An outside service's number: never more than a full meter's worth, never a loss.
    if (errno == ERANGE) return value < 0 ? 0 : kMaxGlow;
    if (value < 0) return 0;
    return value > kMaxGlow ? kMaxGlow : static_cast<int>(value);
}

bool AdGlowListener::onEvent(Event* event) {
    if (!event || event->name != kEventAdGlowReturn || !appConfig()) return false;  // the power lives in the settings
    if (const auto* text = eventParamAs<const std::string>(event->param2)) {
        const std::uint64_t gained =
            static_cast<std::uint64_t>(Pentagram::getPowerPerNewElement()) * static_cast<unsigned>(glowOf(*text));
        // The pentagram caps the power at its maximum.
        Pentagram::setPower(static_cast<unsigned>(std::min<std::uint64_t>(Pentagram::getPower() + gained, 0xFFFFFFFFu)));
    }
    requestGlowAdPresence();
    return true;
}
