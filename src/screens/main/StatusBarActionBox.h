#pragma once
// The status bar's sale timer: counts down the time left of the soonest-ending automatic offer
// that runs now or, when none runs, of an in-app purchase's bonus period, in its child "timer"
// (the property "alias", a format with one %s, "%s" by default), changing at most once per clock
// second. It shows itself only while time is left. The times come from the widget host's
// OfferTimes (none: nothing runs). Layout tag "StatusBarActionBox". Main thread only.

#include <cstdint>
#include <string>

#include "screens/main/StatusBar.h"

// What the shop tells the status bar of its running sales; whole seconds, 0 when nothing runs.
// The application hands the shop's through the widget host (WidgetHost::service<OfferTimes>).
class OfferTimes {
public:
    virtual ~OfferTimes() = default;
    virtual std::int64_t getOfferTimeLeft() = 0;
    virtual std::int64_t getInAppBonusTimeLeft() = 0;
};

class StatusBarActionBox : public StatusBarWidget {
public:
    void willAppear() override;
    void update(double dtMs) override;
    // "commodity_cgf_changed" (a purchase) asks the sources again.
    bool onEvent(Event* event) override;

    std::int64_t getTimeLeft() const { return m_timeLeft; }

private:
    void fetchTimeLeft();
    void countDown();

    std::int64_t m_lastClock = 0;  // application clock, seconds; 0 before the first step
    Label* m_timerLabel = nullptr;  // not owned
    std::int64_t m_timeLeft = 0;
    std::string m_format;
};
