#pragma once
// The chest's button (factory name "ChestButton"): at most once per "chest_shown_time_interval"
// seconds (a day) the chest is offered for "chest_timer_duration" seconds (five minutes), while an
// advertisement can be shown; the button then shows itself with the countdown in its `Label`
// "timer_text" and sends "chest_show"; "chest_hide" when the offer ends (the layout's animations
// hide it). A press opens the chest box. Times are the application's clock (seconds since 1970,
// stored as their low 32 bits). Main thread only.

#include <cstdint>
#include <memory>

#include "ui/KButton.h"

class Factory;
class MessageBoxChest;

class ChestButton : public KButton, public KButtonDelegate {
public:
    ChestButton();
    ~ChestButton() override;

    // Hidden, not shown, its own click delegate.
    void willAppear() override;
    void update(double dtMs) override;
    // Opens the chest box; the offer ends ("chest_last_time_shown" = now).
    void buttonClicked(KButton* button) override;

    // Whether the chest is offered now; starts, and ends, the offer windows in the settings. A
    // stored time after now (the clock was set back) is taken as now.
    bool isChestDue();
    // shown: the button shows itself and "chest_show" is sent; else "chest_hide".
    void announce(bool shown);

    bool isShown() const { return m_shown; }
    // The box of the last press; null before one.
    MessageBoxChest* box() const { return m_box.get(); }

private:
    bool m_shown = false;
    std::unique_ptr<MessageBoxChest> m_box;
};

// "ChestButton".
void registerChestClasses(Factory& registry);
