/*
 * Runs the teaser as a two-state timer driven by update(): it waits until a drawn time has passed
 * and the settings allow it, then stays out until a second drawn time ends or a click sends it
 * back. With a selector, a click goes from the child button to the selector, which stores when
 * that button may return and then tells the teaser through its outer delegate. Settings, clock and
 * progress come from one process-wide source, and each falls back to the host's when unset.
 */
#include "promo/UniverseTeaser.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "GameFlow/GameFlow.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "core/SharedConstants.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"
#include "platform/host/CrtRand.h"
#include "ui/WidgetHost.h"

namespace {

constexpr char kModule[] = "ZibbleUniverse";

UniverseTeaserSource& source() {
    static UniverseTeaserSource s;
    return s;
}

Config* settings(WidgetHost* host) {
    if (source().settings) return source().settings();
    return ::widgetSettings(host);
}

// Cut to 32 bits to match getUInt() and setUInt(), which carry the end times this value is
// compared with.
std::uint32_t now32(WidgetHost* host) {
    const std::int64_t now = source().now ? source().now() : ::widgetClock(host);
    return static_cast<std::uint32_t>(now);
}

unsigned progress(WidgetHost* host) {
    if (source().progress) return source().progress();
    GameFlow* flow = ::widgetGameFlow(host);
    return flow ? static_cast<unsigned>(flow->countOpenedPackageElements()) : 0;
}

// The text as a whole decimal number; false when it is not one.
bool wholeNumber(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    // Parsing stops at the first character that doesn't fit, so "30s" leaves end on the "s" and
    // fails; a number too big for long sets errno. out is written even then, so it means nothing
    // after false.
    out = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool onSetting(Config* config, const char* key) {
    long value = 0;
    return config && wholeNumber(config->getString(key), value) && value != 0;
}

// Both ends can be drawn, in either order: 60 and 120 give a span of 61, a remainder of 0 to 60,
// and so 60000 to 120000 ms. Equal ends skip the random draw.
double drawSeconds(long a, long b) {
    if (b < a) std::swap(a, b);
    const long span = b - a + 1;
    return static_cast<double>(a + (span > 1 ? host::crtRand() % span : 0)) * 1000.0;
}

// withoutSetting is in ms and counts only when the config or the key is absent; a negative value
// there means drawing from the fallbacks, which are in seconds. A malformed setting uses the
// fallbacks either way.
double drawPhase(Config* config, const char* key, long fallbackA, long fallbackB, double withoutSetting) {
    if (!config || !config->has(key)) return withoutSetting >= 0 ? withoutSetting : drawSeconds(fallbackA, fallbackB);
    bool accepted = false;
    const auto [a, b] = parsePair(config->getString(key), &accepted);
    if (!accepted) {
        static bool loggedTimeout = false, loggedShowtime = false;
        bool& logged = std::string(key) == cfg::kPromoUniverseTimeout ? loggedTimeout : loggedShowtime;
        if (!logged) {
            logged = true;
            ofLogError(kModule) << "the setting " << key << " \"" << config->getString(key)
                                << "\" is not two whole numbers; " << fallbackA << " and " << fallbackB << " s instead";
        }
        return drawSeconds(fallbackA, fallbackB);
    }
    return drawSeconds(a, b);
}

}  // namespace

void setUniverseTeaserSource(UniverseTeaserSource s) { source() = std::move(s); }

double getUniverseTimeout(Config* config) { return drawPhase(config, cfg::kPromoUniverseTimeout, 60, 120, -1); }

double getUniverseShowtime(Config* config) { return drawPhase(config, cfg::kPromoUniverseShowtime, 30, 40, 10000); }

// --- Teaser ------------------------------------------------------------------------------------

void ZibbleUniverseWidget::willAppear() {
    Widget::willAppear();
    Widget* universe = findChild("universe", true);
    // The selector is a KButton too, so it must be tested first: taken as a plain button, it would
    // get this widget as its own delegate and not as the one its children's clicks are passed on
    // to.
    if (auto* selector = dynamic_cast<PromoButtonSelector*>(universe))
        selector->setOuterDelegate(this);
    else if (auto* button = dynamic_cast<KButton*>(universe))
        button->setDelegate(this);
    // Out when the screen went: its animations put it back, or it would sit on the screen while
    // waiting; the time in the phase stays.
    if (m_state == kShownState) announce("help_show", "universe_hide");
    // m_elapsed is not reset here: a wait of 70 s drawn with 50 s already counted leaves 20 s.
    m_waitTime = getUniverseTimeout(settings(host()));
    m_state = kWaitingState;
}

void ZibbleUniverseWidget::update(double dtMs) {
    Widget::update(dtMs);
    m_elapsed += dtMs;
    if (m_state == kWaitingState) {
        // The time is checked first because tryShow() may change the selector's button. When it
        // refuses, m_elapsed keeps growing and it is asked again on the next frame.
        if (m_elapsed >= m_waitTime && tryShow()) show();
    } else if (m_elapsed >= m_showTime) {
        hide();
    }
}

bool ZibbleUniverseWidget::tryShow() {
    Config* config = settings(host());
    if (!onSetting(config, cfg::kSocialNetShowSelfPromo)) return false;
    if (progress(host()) < config->getUInt(cfg::kSocialNetUniverseShowWith)) return false;
    if (!onSetting(config, cfg::kOptionsNotifications)) return false;
    if (auto* selector = dynamic_cast<PromoButtonSelector*>(findChild("universe", true)))
        return selector->showRandomButton();
    return true;
}

void ZibbleUniverseWidget::announce(const char* first, const char* second) {
    const std::vector<std::string> play{"play"};
    sendNamedEvent(widgetEvents(), first, toEventParam(this), toEventParam(&play));
    sendNamedEvent(widgetEvents(), second, toEventParam(this), toEventParam(&play));
}

void ZibbleUniverseWidget::show() {
    announce("help_hide", "universe_show");
    m_elapsed = 0;
    m_showTime = getUniverseShowtime(settings(host()));
    m_state = kShownState;
}

void ZibbleUniverseWidget::hide() {
    announce("help_show", "universe_hide");
    m_elapsed = 0;
    m_waitTime = getUniverseTimeout(settings(host()));
    m_state = kWaitingState;
}

void ZibbleUniverseWidget::buttonClicked(KButton*) { hide(); }

// --- Selector ----------------------------------------------------------------------------------

void PromoButtonSelector::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    KButton::loadFromXml(filePath, element);
    // A second load must not collect the children again: a button listed twice would be drawn
    // twice as often.
    if (m_collected) return;
    m_collected = true;
    for (Widget* child : getChildren())
        if (auto* button = dynamic_cast<KButton*>(child)) {
            m_children.push_back(button);
            button->setVisible(false);
        }
}

bool PromoButtonSelector::showRandomButton() {
    KButton* previous = m_current;
    if (m_current) m_current->setVisible(false);
    m_current = nullptr;
    Config* config = settings(host());
    const std::uint32_t now = now32(host());
    std::vector<KButton*> candidates;
    for (KButton* child : m_children) {
        if (!child->evaluateShowIf()) continue;
        const std::string name = child->getName();
        if (config && config->getUInt(std::string(kKeyPromoUniverseEndTime) + name) > now) continue;
        long weight = 1;
        if (child->hasProperty("chance") && !wholeNumber(child->getProperty("chance"), weight)) weight = 0;
        // One entry per unit of weight: chances of 3 and 1 make four entries, so the first button
        // is drawn three times in four. No property means 1; zero, a negative number or unreadable
        // text keeps the button out.
        for (long i = 0; i < weight; ++i) candidates.push_back(child);
    }
    if (candidates.empty()) return false;
    // Keeps the redraw below from looping forever when the previous button is the only candidate;
    // it is then shown again.
    const bool another = std::any_of(candidates.begin(), candidates.end(), [&](KButton* b) { return b != previous; });
    KButton* chosen = candidates[static_cast<std::size_t>(host::crtRand()) % candidates.size()];
    while (chosen == previous && another) chosen = candidates[static_cast<std::size_t>(host::crtRand()) % candidates.size()];
    m_current = chosen;
    chosen->setVisible(true);
    chosen->setDelegate(this);
    return true;
}

void PromoButtonSelector::buttonClicked(KButton* button) {
    if (!button) return;
    const std::string name = button->getName();
    if (Config* config = settings(host())) {
        std::uint32_t timeout = config->getUInt(std::string(cfg::kPromoUniverseButtonTimeout) + "_" + name);
        // A 0 for the button itself falls back to the shared time-out. With 3600, a click at
        // second 1000000 stores 1003600, and showRandomButton() takes the button again from that
        // second on.
        if (timeout == 0) timeout = config->getUInt(cfg::kPromoUniverseButtonTimeout);
        config->setUInt(std::string(kKeyPromoUniverseEndTime) + name, now32(host()) + timeout);
    }
    static const char kStat[] = "STAT_PROMO_UNIVERSE_BUTTON_CLICK";
    sendNamedEvent(widgetEvents(), kEventCommonSendStatCstring, toEventParam(kStat), toEventParam(name.c_str()));
    if (m_outerDelegate) m_outerDelegate->buttonClicked(button);
}

// --- Controller --------------------------------------------------------------------------------

void ZibbleUniverseController::willAppear() {
    Widget::willAppear();
    Config* config = settings(host());
    // Decided only on appearing, so progress made while on screen counts the next time. Without a
    // config it stays hidden.
    setConditionVisible(config && progress(host()) >= config->getUInt(cfg::kSocialNetUniverseShowWith));
}

void registerUniverseTeaserClasses(Factory& registry) {
    registry.registerClass("ZibbleUniverseWidget", factoryCreate<ZibbleUniverseWidget>);
    registry.registerClass("PromoButtonSelector", factoryCreate<PromoButtonSelector>);
    registry.registerClass("ZibbleUniverseController", factoryCreate<ZibbleUniverseController>);
}
