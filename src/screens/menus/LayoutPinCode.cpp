/*
 * Collects four element presses in m_entered and hands them to checkCode when the last place
 * fills. Digits are kept by place: m_nextPlace runs from 3 down to 0, so the array reads units
 * first, the order decode returns, and the two compare directly. checkCode does not change the
 * mode or leave at once but starts m_modeTimer or m_leaveTimer, and update acts when that runs
 * out. Until then m_nextPlace stays at -1 and further presses are ignored.
 */
#include "screens/menus/LayoutPinCode.h"

#include <memory>

#include "GameFlow/GameFlow.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/SharedConstants.h"
#include "core/StringUtils.h"
#include "core/IAppInterface.h"
#include "screens/main/ElementImage.h"
#include "screens/main/ElementSlot.h"
#include "screens/menus/OptionsHost.h"
#include "ui/WidgetHost.h"

namespace {

Config* settings(WidgetHost* host) {
    return ::widgetSettings(host);
}

// No configuration counts as off, which makes the screen ask for a new code.
bool kidsSafeOn(WidgetHost* host) {
    Config* config = settings(host);
    return config && parseBool(config->getString(cfg::kOptionsKidsSafe));
}

void playSound(const char* name) {
    if (IAppInterface* ui = IAppInterface::instance()) ui->playSound(name);
}

}  // namespace

std::int32_t LayoutPinCode::encode(const std::vector<int>& pressed) {
    std::int32_t code = 0;
    // Pressing 1, 2, 3, 4 builds 1, 12, 123, 1234.
    for (int digit : pressed) code = code * 10 + digit;
    return code;
}

std::vector<int> LayoutPinCode::decode(std::int32_t code) {
    std::vector<int> digits;
    // A negative number (the server's PIN reset stores -1) keeps its sign in the digits, so no
    // entry of symbols matches it.
    for (int i = 0; i < kPlaces; ++i) {
        // 1234 gives 4, 3, 2, 1. 42 gives 2, 4, 0, 0, so zeros pressed first and lost in the
        // number are back for the comparison. -1 gives -1, 0, 0, 0.
        digits.push_back(code % 10);
        code /= 10;
    }
    return digits;
}

void LayoutPinCode::willAppear() {
    Layout::willAppear();
    setButtonDelegate(this, false);
    m_stored.clear();
    const bool kidsSafe = kidsSafeOn(host());
    if (kidsSafe) {
        Config* config = settings(host());
        m_stored = decode(config ? config->getInt(cfg::kOptionsPinCode) : 0);
    }
    m_entered.fill(-1);
    // Done once for each screen object; a second pass would add another icon to every button.
    if (!m_buttonsBuilt) {
        m_buttonsBuilt = true;
        for (std::size_t i = 0; i < kSymbols.size(); ++i) {
            auto* button = dynamic_cast<KButton*>(findChild(kPrefixElementButton + std::to_string(i), true));
            if (!button) continue;
            auto icon = std::make_unique<ElementImage>(kSymbols[i], "icon");
            const ofRectangle iconRect = icon->getRect();
            ofRectangle rect = button->getRect();
            // The button takes the size of its icon and keeps its position.
            rect.width = iconRect.width;
            rect.height = iconRect.height;
            button->addOwnedChild(std::move(icon), 0, true);
            button->setRect(rect);
            button->setDelegate(this);
            // buttonClicked reads this back to draw the chosen element in its place.
            button->setProperty("elementName", kSymbols[i]);
        }
    }
    setMode(kidsSafe ? kEnterToSwitchOff : kChooseNew);
    // A delay left over from an earlier showing would otherwise change the mode or leave the
    // screen during this one.
    m_modeTimer = 0;
    m_leaveTimer = 0;
}

// Starts an empty entry in the given mode. m_stored is left alone, because the kRepeatNew round
// compares with the entry made before it.
void LayoutPinCode::setMode(int mode) {
    m_mode = mode;
    for (int i = 0; i < 3; ++i)
        if (Widget* title = findChild("title_" + std::to_string(i), true)) title->setVisible(i == mode);
    for (int i = 0; i < kPlaces; ++i)
        if (auto* place = dynamic_cast<ElementSlot*>(findChild("place" + std::to_string(i), true))) place->setElement(nullptr);
    m_entered.fill(-1);
    m_nextPlace = kPlaces - 1;
}

void LayoutPinCode::buttonClicked(KButton* button) {
    if (!button) return;
    const std::string& name = button->getName();
    if (name.rfind(kPrefixElementButton, 0) != 0) return;
    bool accepted = false;
    const int digit = parseInt(name.substr(std::char_traits<char>::length(kPrefixElementButton)), &accepted);
    // A place holds one decimal digit, or encode would carry into the next one; "element_12" is
    // refused.
    if (!accepted || digit < 0 || digit > 9) return;
    // All places are full and a delay is running; setMode opens them again.
    if (m_nextPlace < 0) return;
    auto* place = dynamic_cast<ElementSlot*>(findChild("place" + std::to_string(m_nextPlace), true));
    // Without a place widget the press is dropped and m_nextPlace does not move.
    if (!place) return;
    place->setElement(new ElementImage(button->getProperty("elementName"), "element"));
    m_entered[static_cast<std::size_t>(m_nextPlace)] = digit;
    --m_nextPlace;
    if (m_nextPlace < 0) checkCode();
}

void LayoutPinCode::checkCode() {
    // The places fill from index 3 down, so the pressing order is the places read backwards.
    const std::vector<int> entered(m_entered.begin(), m_entered.end());
    // Presses 1, 2, 3, 4 leave 4, 3, 2, 1 in entered; reversing them gives encode the first press
    // as its highest digit.
    std::vector<int> pressed(m_entered.rbegin(), m_entered.rend());
    Config* config = settings(host());
    switch (m_mode) {
        case kEnterToSwitchOff:
            if (entered == m_stored) {
                // Written before afterSwitch, which reads the setting back.
                if (config) config->setBool(cfg::kOptionsKidsSafe, false);
                m_leaveTimer = kLeaveDelayMs;
                sendNamedEvent(widgetEvents(), kEventKidsSafeToggle, reinterpret_cast<EventParam>(this), 0);
                afterSwitch();
            } else {
                if (IAppInterface* ui = IAppInterface::instance())
                    ui->showMessageBox(nullptr, 0, "PINCODE_WRONG_CODE", "DISMISS", "");
                playSound("no");
                m_modeTimer = kModeDelayMs;
                m_nextMode = kEnterToSwitchOff;
            }
            break;
        case kChooseNew:
            // Kept as the first entry, for the kRepeatNew round to compare with.
            m_stored = entered;
            m_modeTimer = kModeDelayMs;
            m_nextMode = kRepeatNew;
            break;
        case kRepeatNew:
            if (entered == m_stored) {
                if (config) {
                    config->setBool(cfg::kOptionsKidsSafe, true);
                    config->setLong(cfg::kOptionsPinCode, encode(pressed));
                }
                m_leaveTimer = kLeaveDelayMs;
                sendNamedEvent(widgetEvents(), kEventKidsSafeToggle, reinterpret_cast<EventParam>(this), 1);
                playSound("children_mode_on");
                afterSwitch();
            } else {
                if (OptionsHost* host = optionsHost(this->host())) host->checkCheat(m_stored, entered);
                playSound("no");
                m_modeTimer = kModeDelayMs;
                m_nextMode = kChooseNew;
            }
            break;
        default:
            break;
    }
}

// Reads the new state from the settings, so callers store it first. The event carries the address
// of a local, so a listener must not keep that pointer.
void LayoutPinCode::afterSwitch() {
    if (GameFlow* flow = widgetGameFlow()) flow->applyKidsSafe();
    bool kidsSafe = kidsSafeOn(host());
    sendNamedEvent(widgetEvents(), kEventKidsModeChange, reinterpret_cast<EventParam>(this), reinterpret_cast<EventParam>(&kidsSafe));
}

void LayoutPinCode::update(double dtMs) {
    Layout::update(dtMs);
    if (m_modeTimer != 0) {
        m_modeTimer -= dtMs;
        // With frames of 16 ms a delay of 100 ms runs out on the seventh update, at -12. The rest
        // is set to 0 because any other value, negative ones too, counts as a running timer and
        // would fire again next frame.
        if (m_modeTimer <= 0) {
            setMode(m_nextMode);
            m_modeTimer = 0;
        }
    }
    if (m_leaveTimer != 0) {
        m_leaveTimer -= dtMs;
        if (m_leaveTimer <= 0) {
            m_leaveTimer = 0;
            if (IAppInterface* ui = IAppInterface::instance()) ui->switchLayout("back", "");
        }
    }
}
