/*
 * Steps a local copy of the sale's remaining seconds down by the application clock, so OfferTimes
 * is asked on appearance, after the purchase event and once the copy falls below 0. Both
 * willAppear and onEvent fetch before they call countDown, which writes the label and decides
 * visibility. The listener added on appearance leaves with the base class's didDisappear.
 */
#include "screens/main/StatusBarActionBox.h"

#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "core/TimeFormat.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

std::int64_t clockSeconds(WidgetHost* host) {
    return ::widgetClock(host);
}

}  // namespace

void StatusBarActionBox::fetchTimeLeft() {
    WidgetHost* tree = host();
    OfferTimes* times = widgetService<OfferTimes>(tree);
    m_timeLeft = times ? times->getOfferTimeLeft() : 0;
    if (m_timeLeft <= 0) m_timeLeft = times ? times->getInAppBonusTimeLeft() : 0;
}

void StatusBarActionBox::willAppear() {
    Widget::willAppear();
    m_timerLabel = dynamic_cast<Label*>(findChild("timer", true));
    // 0 makes the first countDown take the clock as its start; otherwise the time spent away would
    // come off the time just fetched.
    m_lastClock = 0;
    m_format = localizeOrKey(getPropertyOr("alias", "%s"));
    fetchTimeLeft();
    countDown();
    widgetEvents().addListener("commodity_cgf_changed", this);
}

void StatusBarActionBox::update(double dtMs) {
    Widget::update(dtMs);
    countDown();
}

bool StatusBarActionBox::onEvent(Event* event) {
    if (event && event->name == "commodity_cgf_changed") {
        fetchTimeLeft();
        countDown();
    }
    return false;
}

void StatusBarActionBox::countDown() {
    if (!m_timerLabel) return;
    const std::int64_t now = clockSeconds(host());
    if (now == m_lastClock) return;
    if (m_lastClock > 0) m_timeLeft -= now - m_lastClock;
    m_lastClock = now;
    // At exactly 0 the timer hides; the next second brings -1, which asks the sources again.
    if (m_timeLeft < 0) fetchTimeLeft();
    if (m_timeLeft > 0) {
        const std::string span = formatTimeSpan(standardTimeFormat(), m_timeLeft, m_timerLabel->getTextColor() & 0xFFFFFFu);
        m_timerLabel->setText(false, safeFormat(m_format, {span}));
    }
    setConditionVisible(m_timeLeft > 0);
}
