#pragma once
// The boxes the automatic offers queue when an offer starts (no delegate, dialog id 0):
//   MessageBoxX2 ("message_box/message_box_inapp_bonus2.xml") announces a double-mana offer of a
//     product: its mana ("old_price"), the doubled mana ("new_price", "new_price_shadow") and
//     "Bonus 100%" ("sale"); any button but the close one leads to the bank.
//   MessageBoxMinP ("message_box/message_box_supersale.xml") is the super offer: pressed on a
//     product, it proposes the offered one, with both mana amounts and the time the offer has left
//     ("time", every 100 ms). It has two looks: first (blue: "bluetape", "content_blue"), where
//     only "ok_button" closes it, and second (red: "redtape", "content_red"), which the first
//     "close_button" switches to and where every close request closes it. "ok_button" buys the
//     offered product once the box has disappeared.
// Main thread only.

#include <string>

#include "core/SchedulerTime.h"
#include "ui/KMessageBox.h"

class Label;

class MessageBoxX2 : public KMessageBox {
public:
    MessageBoxX2(const std::string& layoutPath, std::string key);
    ~MessageBoxX2() override;

    void willAppear() override;
    void buttonClicked(KButton* button) override;
    const std::string& key() const { return m_key; }

private:
    std::string m_key;  // the product's catalogue key
};

class MessageBoxMinP : public KMessageBox, public TimerListener {
public:
    static constexpr double kTickMs = 100;

    MessageBoxMinP(const std::string& layoutPath, std::string pressedKey, std::string offeredKey);
    ~MessageBoxMinP() override;

    void willAppear() override;
    // The base's disappearing, then the purchase of the offered product when it was accepted.
    void didDisappear() override;
    // Ignored in the first look; in the second the box closes and its countdown stops.
    void dismiss() override;
    // Null: the countdown's close request.
    void buttonClicked(KButton* button) override;
    void onTimer(double elapsedMs) override;

    bool isSecondLook() const { return m_secondLook; }
    bool isAccepted() const { return m_accepted; }
    const std::string& offeredKey() const { return m_offeredKey; }
    const std::string& pressedKey() const { return m_pressedKey; }

private:
    void applyLook();

    std::string m_offeredKey;
    std::string m_pressedKey;
    bool m_secondLook = false;
    bool m_accepted = false;
    Label* m_timeLabel = nullptr;  // not owned: the descendant "time"
};
