#pragma once
// The parental PIN screen ("PinCode"): ten element pictures in place of digits. With kids mode
// off the player picks a four-symbol code and repeats it, which switches kids mode on and stores
// the code in "options_pin_code"; with kids mode on the stored code switches it off. The code is
// the decimal number whose digits are the symbols in the order pressed (a code starting with
// Human, digit 0, loses those leading zeros). A new code confirmed with another entry goes to
// the debug cheat check. Main thread only.

#include <array>
#include <string>
#include <vector>

#include "ui/KButton.h"
#include "ui/Layout.h"

class LayoutPinCode : public Layout, public KButtonDelegate {
public:
    enum PinCodeMode : int { kEnterToSwitchOff = 0, kChooseNew = 1, kRepeatNew = 2 };
    static constexpr int kPlaces = 4;
    static constexpr double kModeDelayMs = 100;
    static constexpr double kLeaveDelayMs = 100;
    // The element of each symbol, by digit.
    static constexpr std::array<const char*, 10> kSymbols = {"Human", "Air",   "Earth", "Fire", "Life",
                                                             "Metal", "Tree",  "Water", "Fish", "Book"};

    // The number stored for four symbols in pressing order: the first is the highest digit.
    static std::int32_t encode(const std::vector<int>& pressed);
    // The four digits of a stored number, units first (stored[i] = the i-th digit from the right).
    static std::vector<int> decode(std::int32_t code);

    void willAppear() override;
    void update(double dtMs) override;
    // Buttons named "element_<digit>" enter that symbol; others do nothing.
    void buttonClicked(KButton* button) override;

    // Shows the mode's title only and empties the four places.
    void setMode(int mode);
    int getMode() const { return m_mode; }
    // Places filled by index (-1 empty); index 3 is filled first.
    const std::array<int, kPlaces>& entered() const { return m_entered; }

private:
    void checkCode();
    // After kids mode switched either way: the games apply it, then "kids_mode_change".
    void afterSwitch();

    int m_mode = kChooseNew;
    int m_nextPlace = kPlaces - 1;
    std::array<int, kPlaces> m_entered{-1, -1, -1, -1};
    std::vector<int> m_stored;  // mode 0: the stored code's digits, units first; else the first entry
    double m_modeTimer = 0;     // ms left; 0 idle
    int m_nextMode = kChooseNew;
    double m_leaveTimer = 0;    // ms left; 0 idle
    bool m_buttonsBuilt = false;
};
