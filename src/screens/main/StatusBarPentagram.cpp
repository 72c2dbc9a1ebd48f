/*
 * Runs two readings side by side. The bar and the points text follow the percentage GameFlow
 * shows, polled in update, while the button state, the infinity label and the low-light animations
 * follow Pentagram's own power, refreshed on appearance and on its event. The countdown to the
 * next point also runs from update, and goes on only while its label is visible. willAppear has to
 * find the children before it calls the show methods, since they use the stored pointers.
 */
#include "screens/main/StatusBarPentagram.h"

#include <algorithm>
#include <string>

#include "GameFlow/GameFlow.h"
#include "anim/AnimationController.h"
#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "core/TimeFormat.h"
#include "game/Pentagram.h"
#include "ui/KButton.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/WidgetHost.h"

namespace {

double shownPercent(const Widget& widget) {
    GameFlow* flow = widget.widgetGameFlow();
    return flow ? flow->getShownPowerPercent() : 0.0;
}

unsigned byteOf(unsigned value) { return std::min(value, 255u); }

// Looks at direct children alone and stops at the first with the name: if that one is of another
// class the result is null, even when a later child would fit.
template <class T>
T* directChild(Widget& parent, const std::string& name) {
    for (Widget* child : parent.getChildren())
        if (child && child->getName() == name) return dynamic_cast<T*>(child);
    return nullptr;
}

}  // namespace

std::string StatusBarPentagram::statText(double percent) {
    const unsigned maxPower = byteOf(Pentagram::getMaxPower());
    // A power of 0 per element would divide by zero below.
    const unsigned perElement = std::max(1u, byteOf(Pentagram::getPowerPerNewElement()));
    // With a maximum of 100, 5 per element and 95 percent, x is 19 and the text "19/20".
    float x = static_cast<float>(maxPower) * static_cast<float>(percent * 0.01) / static_cast<float>(perElement);
    // Truncation would hold back a nearly full point, so a fraction above 0.95 counts as a whole
    // one: at 99.8 percent x is 19.96 and reads 20, at 99 percent 19.8 reads 19.
    if (x - static_cast<float>(static_cast<int>(x)) > 0.95f) x += 1.0f;
    const int points = static_cast<int>(x);
    return std::to_string(points) + "/" + std::to_string(maxPower / perElement);
}

void StatusBarPentagram::willAppear() {
    widgetEvents().addListener("pentagram_power_changed", this);
    Widget::willAppear();
    m_lastShownPercent = shownPercent(*this);
    m_progress = directChild<ProgressBarWidget>(*this, "pentagram_progress");
    m_more = directChild<Label>(*this, "pentagram_more");
    m_stat = directChild<Label>(*this, "pentagram_stat");
    showMeter(m_lastShownPercent);
    showPowerLook(Pentagram::getPowerPercent());
    // Times reach the label only when above 0, so 0 here makes the first countDown that has a time
    // write the text.
    m_lastTimeToNextPoint = 0;
}

void StatusBarPentagram::didDisappear() {
    m_lastShownPercent = 0;
    m_lastTimeToNextPoint = 0;
    StatusBarWidget::didDisappear();
}

void StatusBarPentagram::update(double dtMs) {
    Widget::update(dtMs);
    const double shown = shownPercent(*this);
    if (shown != m_lastShownPercent) {
        m_lastShownPercent = shown;
        showMeter(shown);
    }
    countDown();
}

bool StatusBarPentagram::onEvent(Event* event) {
    if (event && event->name == "pentagram_power_changed") showPowerLook(Pentagram::getPowerPercent());
    return false;
}

void StatusBarPentagram::showMeter(double percent) {
    // Without the bar the points text is not written either.
    if (!m_progress) return;
    if (m_stat) m_stat->setText(false, statText(percent));
    m_progress->setValue(percent * 0.01);
}

void StatusBarPentagram::showPowerLook(unsigned percent) {
    const unsigned lightType = Pentagram::getLightType();
    auto* button = dynamic_cast<KButton*>(findChild("pentagram_btn", true));
    auto* infinity = dynamic_cast<Label*>(findChild("label_infinity", true));
    if (button) {
        const std::string before = button->getState();
        button->setState(std::to_string(lightType));
        if (infinity) infinity->setVisible(lightType == Pentagram::kNoLightType);
        if (button->getState() != before) showMeter(shownPercent(*this));
    }
    auto* flashOn = dynamic_cast<AnimationController*>(findChild("flash_on", true));
    auto* flashOff = dynamic_cast<AnimationController*>(findChild("flash_off", true));
    if (!flashOn || !flashOff) return;
    // They keep running while the meter is hidden.
    flashOn->stopOnDisappear = false;
    flashOff->stopOnDisappear = false;
    // The animations change on crossing the limit, not on each event: the warning is not restarted
    // while it plays, and flash_off plays only when a running warning ends.
    const bool onPlaying = flashOn->getState() == AnimationController::kPlaying;
    if (percent <= kFlashPercent) {
        if (!onPlaying) {
            flashOn->play(false);
            flashOff->stop();
        }
    } else if (onPlaying) {
        flashOn->stop();
        flashOff->play(false);
    }
    if (m_more) m_more->setVisible(percent < byteOf(Pentagram::getMaxPower()));
}

void StatusBarPentagram::countDown() {
    if (!m_more) return;
    if (Pentagram::getLightType() == Pentagram::kNoLightType) {
        m_more->setVisible(false);
        if (m_stat) m_stat->setVisible(false);
        return;
    }
    if (m_stat) m_stat->setVisible(true);
    if (!m_more->isVisible()) return;
    GameFlow* flow = widgetGameFlow();
    const std::int64_t left = flow ? flow->getPentagram().getTimeToNextPoint() : 0;
    if (left <= 0) {
        // Once hidden here the label stays so, since the check above returns early, until
        // showPowerLook makes it visible again.
        m_more->setVisible(false);
        return;
    }
    if (left == m_lastTimeToNextPoint) return;
    m_lastTimeToNextPoint = left;
    m_more->setText(false, safeFormat(localizeOrKey("MORE_LIGHT"), {formatTimeSpan(standardTimeFormat(), left)}));
}
