/*
 * Offers a chest button for a limited window once per interval and queues the chest's box when it
 * is pressed. The state lives in two times in the settings, last shown and last timer start: a
 * window is open while the start is later than the last showing. Each update asks isChestDue,
 * which also moves these times on, and sends an event when the answer changes. A press stamps the
 * last showing, which closes the window.
 */
#include "shop/screens/ChestButton.h"

#include <cerrno>
#include <cstdlib>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "core/TimeFormat.h"
#include "kit/ofLog.h"
#include "shop/model/BonusChecker.h"
#include "shop/screens/MessageBoxChest.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

std::int64_t now(WidgetHost* host) {
    return ::widgetClock(host);
}

// An unsigned decimal setting; the fallback (logged) when it is no whole number.
std::int64_t setting(const Config& settings, const char* key, std::int64_t fallback) {
    const std::string text = settings.getString(key);
    if (text.empty()) return fallback;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // strtoull turns "-5" into a huge number instead of failing, hence the test for the sign. The
    // upper limit is the largest time that stamp can write.
    if (errno != 0 || !end || *end != '\0' || text[0] == '-' || value > 0xFFFFFFFFull) {
        ofLogError("ChestButton") << key << ": \"" << text << "\" is no time, " << fallback << " used";
        return fallback;
    }
    return static_cast<std::int64_t>(value);
}

// "1" and "-1" count as on; "0", an empty text and anything with other characters, such as "1x",
// count as off.
bool numericFlag(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0' && value != 0;
}

void stamp(Config& settings, const char* key, std::int64_t time) {
    settings.setUInt(key, static_cast<std::uint32_t>(time));
}

}  // namespace

ChestButton::ChestButton() = default;

ChestButton::~ChestButton() = default;

// Starts hidden with m_shown false, so the first update that finds the chest due announces it.
void ChestButton::willAppear() {
    KButton::willAppear();
    setVisible(false);
    m_shown = false;
    setDelegate(this);
}

// Not a pure query: it starts, restarts and ends the window by writing the settings.
bool ChestButton::isChestDue() {
    Config* settings = widgetSettings();
    if (!settings || !numericFlag(settings->getString(cfg::kChestEnable))) return false;
    const std::int64_t time = now(host());
    std::int64_t last = setting(*settings, cfg::kChestLastTimeShown, 0);
    const std::int64_t interval = setting(*settings, cfg::kChestShownTimeInterval, 86400);
    const std::int64_t duration = setting(*settings, cfg::kChestTimerDuration, 300);
    // The clock was set back: a time to come would block the chest for the gap, so it is now.
    if (last > time) {
        last = time;
        stamp(*settings, cfg::kChestLastTimeShown, time);
    }
    if (time - last < interval) return false;
    std::int64_t started = setting(*settings, cfg::kChestLastTimerStarted, 0);
    if (started > time) {
        started = time;
        stamp(*settings, cfg::kChestLastTimerStarted, time);
    }
    // With interval 100, duration 30 and a last showing at 1000, the timer starts at 1100, the
    // chest is due through 1129, and at 1130 both times are stamped, so the next window opens at
    // 1230.
    if (started > last) {
        const std::int64_t elapsed = time - started;
        // A start older than a whole interval is left from an earlier window, so a full new one
        // begins.
        if (elapsed > interval) {
            stamp(*settings, cfg::kChestLastTimerStarted, time);
        } else if (elapsed >= duration) {
            // The window ran out unopened: the next offer comes one interval later.
            stamp(*settings, cfg::kChestLastTimeShown, time);
            stamp(*settings, cfg::kChestLastTimerStarted, time);
            return false;
        }
    } else {
        stamp(*settings, cfg::kChestLastTimerStarted, time);
    }
    // Asked last, so the window's time also runs while no video is available.
    Device* device = widgetDevice();
    return device && device->hasVideoAvail();
}

// Hiding only sends the event; the visibility is not changed here.
void ChestButton::announce(bool shown) {
    if (shown) setVisible(true);
    sendNamedEvent(widgetEvents(), shown ? kChestShow : kChestHide, toEventParam(this), 0);
}

void ChestButton::update(double dtMs) {
    KButton::update(dtMs);
    const bool due = isChestDue();
    if (due != m_shown) announce(due);
    m_shown = due;
    if (!due) return;
    Config* settings = widgetSettings();
    if (!settings) return;
    // Read again because isChestDue may just have stamped the start. With 300 seconds and 40
    // elapsed the label shows 260.
    const std::int64_t duration = setting(*settings, cfg::kChestTimerDuration, 300);
    const std::int64_t started = setting(*settings, cfg::kChestLastTimerStarted, 0);
    if (auto* timer = dynamic_cast<Label*>(findChild("timer_text", true)))
        timer->setText(false, formatTimeSpan(standardTimeFormat(), duration - (now(host()) - started)));
}

void ChestButton::buttonClicked(KButton* /*button*/) {
    // One chest box at a time: a press while the last one (or its success box) shows does nothing.
    if (m_box && !m_box->isFinished()) return;
    m_box = makeForTree<MessageBoxChest>();  // filled and queued before the queue's tree shows it
    if (RewardBoxQueue* queue = hostRewardBoxes(host())) queue->queueBox(*m_box, m_box.get(), 0, "", "");
    // Starts the next interval, so isChestDue answers no from the next update on.
    if (Config* settings = widgetSettings()) stamp(*settings, cfg::kChestLastTimeShown, now(host()));
}

void registerChestClasses(Factory& registry) {
    registry.registerClass("ChestButton", factoryCreate<ChestButton>);
}
