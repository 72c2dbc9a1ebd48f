#pragma once
// The status bar's light meter: the bar "pentagram_progress" fills with the shown light
// percentage, "pentagram_stat" reads light points of maximum points, "pentagram_more" counts down
// to the next point, the button "pentagram_btn" takes the light type as its state, and the
// animations "flash_on"/"flash_off" warn at 5 % and less. The light type that spends nothing (3)
// shows only "label_infinity". Layout tag "StatusBarPentagram". Main thread only.

#include <cstdint>

#include "screens/main/StatusBar.h"

class Label;
class ProgressBarWidget;

class StatusBarPentagram : public StatusBarWidget {
public:
    static constexpr unsigned kFlashPercent = 5;

    void willAppear() override;
    void didDisappear() override;
    void update(double dtMs) override;
    // "pentagram_power_changed": the look for the current power.
    bool onEvent(Event* event) override;

    // Points and maximum points for a shown percentage ("19/20"); the maximum and the power per
    // element are clamped to a byte, the power per element to at least 1.
    static std::string statText(double shownPercent);

    double getLastShownPercent() const { return m_lastShownPercent; }
    std::int64_t getLastTimeToNextPoint() const { return m_lastTimeToNextPoint; }

private:
    void showMeter(double shownPercent);
    void showPowerLook(unsigned percent);
    void countDown();

    ProgressBarWidget* m_progress = nullptr;  // not owned: direct children
    Label* m_more = nullptr;
    Label* m_stat = nullptr;
    double m_lastShownPercent = 0;
    std::int64_t m_lastTimeToNextPoint = 0;
};
