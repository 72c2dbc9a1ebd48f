/*
 * Implements two separate reset controls. The first turns commands into show or hide events and
 * holds a flag and a count of running effects that together decide whether a change is accepted.
 * The second is a small state machine: a press starts the drag, a release either opens the
 * confirmation box or starts the glide home, update() moves the handle, and the closing of the box
 * decides whether the game restarts.
 */
#include "screens/main/ResetControl.h"

#include <algorithm>
#include <cmath>

#include "GameFlow/GameFlow.h"
#include "core/EventPayload.h"
#include "core/XmlUtils.h"
#include "core/IAppInterface.h"
#include "ui/Dialog.h"
#include "ui/WidgetHost.h"

// --- ResetControl --------------------------------------------------------------------------------

ResetControl::~ResetControl() {
    // The event manager may already be gone at shutdown, so it is asked for only while it exists.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void ResetControl::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    m_handlerName = xmlAttrString(element, "handler", "");
    m_containerName = xmlAttrString(element, "container", "");
    m_showEvent = xmlAttrString(element, "show", "");
    m_hideEvent = xmlAttrString(element, "hide", "");
    m_showStartup = xmlAttrInt(element, "showStartup", 0) != 0;
}

// The effect count restarts at 0 because an effect cut short by leaving the screen may not have
// reported its end, and a count left above 0 would block show() and hide() for good. m_shown must
// be set before collectControlled(), since addControlled() copies it to the widgets.
void ResetControl::willAppear() {
    Widget::willAppear();
    if (!m_handlerName.empty()) widgetCommands().registerHandler(m_handlerName, this);
    m_shown = m_showStartup;
    m_effectCount = 0;
    collectControlled();
}

void ResetControl::willDisappear() {
    if (!m_handlerName.empty()) widgetCommands().unregisterHandler(m_handlerName, this);
    Widget::willDisappear();
}

void ResetControl::addControlled(Widget* widget) {
    if (!widget) return;
    widget->setVisible(m_shown);
    m_controlled.push_back(widget);
}

void ResetControl::collectControlled() {
    // Emptied first, so that repeated appearances do not list the same widget twice.
    m_controlled.clear();
    Widget* top = this;
    while (top->getParent()) top = top->getParent();
    // With no container name the search starts at the root of the widget tree; a name that is not
    // found leaves the list empty.
    Widget* container = m_containerName.empty() ? top : top->findChild(m_containerName, true);
    if (!container) return;
    const ChildWalk walk(*container);
    for (std::size_t i = 0; i < walk.size(); ++i) {
        if (Widget* child = walk.at(i))
            if (Widget* reset = child->findChild("reset", true)) addControlled(reset);
    }
}

bool ResetControl::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name == "toggle") {
        // The command counts as handled even when a running effect makes show() or hide() ignore
        // it.
        m_shown ? hide() : show();
        return true;
    }
    if (name == "show") {
        show();
        return true;
    }
    if (name == "hide") {
        hide();
        return true;
    }
    if (name == "eff_start") {
        ++m_effectCount;
    } else if (name == "eff_finished") {
        // A finish without a matching start is ignored, so the count cannot fall below 0 and let a
        // later effect go unnoticed.
        if (m_effectCount > 0) --m_effectCount;
    } else if (name == "unlock") {
        if (GameFlow* flow = widgetGameFlow()) {
            Command unlock("unlock", params, "");
            flow->handleCommand(&unlock);
        }
    }
    return false;
}

// Flips only the flag and announces it; the visibility of the controlled widgets is not touched
// here. After two "eff_start" and one "eff_finished" the count is 1, so the request is dropped,
// not queued.
void ResetControl::show() {
    if (m_effectCount > 0 || m_shown) return;
    m_shown = true;
    announce(m_showEvent);
}

void ResetControl::hide() {
    if (m_effectCount > 0 || !m_shown) return;
    m_shown = false;
    announce(m_hideEvent);
}

void ResetControl::announce(const std::string& eventName) {
    if (eventName.empty()) return;
    sendTextListEvent(widgetEvents(), eventName, toEventParam(this), {"play"});
}

// --- DragResetWidget -----------------------------------------------------------------------------

DragResetWidget::~DragResetWidget() = default;

// The base class loads first because the three names are looked up among the direct children. A
// missing attribute leaves its pointer null, and without both handle and target no drag can start.
void DragResetWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    auto child = [&](const char* attribute) -> Widget* {
        const std::string name = xmlAttrString(element, attribute, "");
        return name.empty() ? nullptr : findChild(name, false);
    };
    m_handle = child("drag");
    m_target = child("target");
    m_fadeWidget = child("alpha");
    m_resetGame = xmlAttrString(element, "reset", "");
    m_threshold = xmlAttrFloat(element, "threshold", 0.0f);
}

void DragResetWidget::willAppear() {
    Widget::willAppear();
    if (m_handle) m_home = m_handle->getPosition();
    // With a target 200 wide, a threshold of 0.5 becomes 0.3 * 200 = 60; the 0.5 itself is not
    // used as the share. At the next appearance 60 is above the limit and stays as it is.
    if (m_target && m_threshold <= kRelativeThresholdLimit) m_threshold = static_cast<float>(kTargetShare * m_target->getRect().width);
}

float DragResetWidget::centreDistance(const Widget* a, const Widget* b) {
    const ofRectangle ra = a->getRect();
    const ofRectangle rb = b->getRect();
    return std::fabs((ra.x + ra.width / 2) - (rb.x + rb.width / 2));
}

bool DragResetWidget::mousePressed(const ofPoint& point) {
    // Only an idle handle can be grabbed, so a press during the glide or while the box is open
    // goes to the base class.
    if (m_handle && m_target && m_dragState == kIdle) {
        const ofPoint local = toLocal(point);
        const ofRectangle r = m_handle->getRect();
        if (local.x > r.x && local.x < r.x + r.width && local.y > r.y && local.y < r.y + r.height) {
            // The offset keeps the handle from jumping under the finger. With the handle at x 40
            // and a press at x 100 it is -60, so a drag to 130 puts the handle at 70.
            m_grabOffset = m_handle->getPosition() - point;
            m_dragState = kDragging;
            return true;
        }
    }
    return Widget::mousePressed(point);
}

void DragResetWidget::mouseDragged(const ofPoint& point) {
    // Only x follows the pointer; y stays on the home line.
    if (m_dragState == kDragging && m_handle) m_handle->setPosition(m_grabOffset.x + point.x, m_home.y);
    Widget::mouseDragged(point);
}

bool DragResetWidget::mouseReleased(const ofPoint& point) {
    // While the box asks, a release must not ask a second time.
    if (m_handle && m_target && m_dragState != kConfirming) {
        if (centreDistance(m_handle, m_target) < m_threshold) {
            // Set before the box is requested, so that an answer arriving during the call is not
            // overwritten afterwards.
            m_dragState = kConfirming;
            if (IAppInterface* app = IAppInterface::instance())
                app->showMessageBox(this, 0, "MESSAGEBOX_RESET_CONFIRM", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
        } else {
            // A release without a drag also ends up here; update() finds the handle at home and
            // returns the state to idle.
            m_dragState = kReturning;
        }
    }
    return Widget::mouseReleased(point);
}

void DragResetWidget::update(double dtMs) {
    if (m_handle && m_target) {
        // Each frame covers a share of the remaining gap: 16 ms gives 10 * 16 / 1000 = 0.16, so a
        // gap of 100 shrinks to 84. Since such steps only approach home, the last unit is closed
        // by a snap.
        if (m_dragState == kReturning) {
            const float dx = m_home.x - m_handle->getPosition().x;
            if (std::fabs(dx) > 1.0f) {
                // A long frame closes the gap at most: it never overshoots home.
                const double step = std::min(1.0, kReturnRate * dtMs / 1000.0);
                m_handle->setPosition(static_cast<float>(m_handle->getPosition().x + dx * step), m_home.y);
            } else {
                m_handle->setPosition(m_home);
                m_dragState = kIdle;
            }
        }
        if (m_dragState != kIdle && m_fadeWidget) {
            const float away = centreDistance(m_handle, m_fadeWidget);
            const float width = m_fadeWidget->getRect().width;
            // At a distance of 30 from a widget 120 wide the alpha is 0.25. The comparison also
            // catches a width of 0 before the division.
            m_fadeWidget->setAlpha(width <= away ? 1.0f : away / width);
        }
    }
    Widget::update(dtMs);
}

void DragResetWidget::dialogDidClose(Dialog* dialog, int /*dialogId*/) {
    if (!isMessageBox(dialog)) return;
    if (messageBoxResult(dialog) != kMessageBoxLeft) {
        m_dragState = kReturning;
        return;
    }
    // After a yes the handle jumps home without a glide. The reset and the leaving come before the
    // play command, which is sent even when there is no game flow.
    if (m_handle) m_handle->setPosition(m_home);
    m_dragState = kIdle;
    if (m_resetGame.empty()) return;
    if (GameFlow* flow = widgetGameFlow()) {
        flow->resetGame(m_resetGame);
        flow->leaveCurrentGame(m_resetGame);
    }
    widgetCommands().dispatch(Command("play_episode", {m_resetGame, "", "1"}, ""));
}
