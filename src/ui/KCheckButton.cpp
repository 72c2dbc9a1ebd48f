/*
 * Turns a push button's click into a question and an answer. mouseReleased() sets a pending state,
 * the inherited click() reaches notifyClicked(), and requestToggle() asks the delegate, whose
 * completion ends in finishToggle(). m_checkState is the record that the look follows. The radio
 * version asks a delegate of its own and, once accepted, announces the result on the event bus,
 * where onEvent() switches off the others with the same layout and group.
 */
#include "ui/KCheckButton.h"

#include <tinyxml.h>

#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/XmlUtils.h"
#include "ui/WidgetHost.h"

void KCheckButton::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    KButton::loadFromXml(filePath, element);
    if (!element) return;
    const std::string readOnly = xmlAttrString(element, "read_only", "");
    if (readOnly == "true" || readOnly == "1") m_readOnly = true;
}

void KCheckButton::willAppear() {
    m_onImage = findChild("on", false);
    m_offImage = findChild("off", false);
    updateStateImages();
    KButton::willAppear();
}

void KCheckButton::setCheckState(int state) {
    m_checkState = state;
    updateStateImages();
}

// A pending switch still shows the child of the value it is leaving: 1 shows "on" and 3 shows
// "off", both at alpha 0.5. Unless both children exist, nothing is touched.
void KCheckButton::updateStateImages() {
    if (!m_onImage || !m_offImage) return;
    const bool on = m_checkState == kOn || m_checkState == kOnPendingOff;
    Widget* shown = on ? m_onImage : m_offImage;
    Widget* hidden = on ? m_offImage : m_onImage;
    shown->setVisible(true);
    shown->setAlpha(isPending() ? 0.5f : 1.0f);
    hidden->setVisible(false);
}

bool KCheckButton::mousePressed(const ofPoint& point) {
    if (m_readOnly || isPending()) return false;
    return KButton::mousePressed(point);
}

bool KCheckButton::mouseReleased(const ofPoint& point) {
    if (m_readOnly) return false;
    if (m_pressedInside && !isPending()) {
        // The pending state has to be set before KButton::mouseReleased(), because the click
        // inside it reaches notifyClicked(), which asks only while pending.
        m_checkState = m_checkState == kOn ? kOnPendingOff : kOffPendingOn;
        updateStateImages();
    }
    return KButton::mouseReleased(point);
}

void KCheckButton::notifyClicked() {
    if (isPending()) requestToggle();
}

KCheckButtonDelegate::Completion KCheckButton::completion() {
    // The button's m_alive is the lasting strong owner, so lock() fails once the button is
    // destroyed and a late answer does nothing. The call goes to the virtual finishToggle(), so a
    // radio button runs its own version.
    std::weak_ptr<KCheckButton*> alive = m_alive;
    return [alive](KCheckButton* /*button*/, bool accept) {
        // The answer may come after the button is gone (a slow login).
        if (auto self = alive.lock()) (*self)->finishToggle(accept);
    };
}

void KCheckButton::askDelegate(KCheckButtonDelegate* delegate) {
    // Nobody to ask: the click is the answer, so the switch never sticks pending.
    if (!delegate) {
        finishToggle(true);
        return;
    }
    delegate->toggleRequested(this, completion());
}

void KCheckButton::requestToggle() { askDelegate(m_checkDelegate); }

// Expects a pending state, so a completion is to run once: after 1 is accepted and becomes 2, a
// second accept would give 0.
void KCheckButton::finishToggle(bool accept) {
    if (accept)
        m_checkState = m_checkState == kOnPendingOff ? kOff : kOn;
    else
        m_checkState = m_checkState == kOnPendingOff ? kOn : kOff;
    updateStateImages();
}

// --- Radio buttons -----------------------------------------------------------------------------

KRadioButton::KRadioButton() { widgetEvents().addListener(kEventRadioButtonChange, this); }

KRadioButton::KRadioButton(const std::string& name) : KCheckButton(name) {
    widgetEvents().addListener(kEventRadioButtonChange, this);
}

void KRadioButton::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    if (element) {
        const std::string layout = xmlAttrString(element, "layout", "current");
        if (layout != "current") {
            m_layoutName = layout;
        } else {
            // Until the layout manager answers, the host's current layout stands for it.
            WidgetHost* host = this->host();
            Widget* current = host ? host->getCurrentLayout() : nullptr;
            m_layoutName = current ? current->getName() : std::string();
        }
        m_groupName = xmlAttrString(element, "group", "");
    }
    KCheckButton::loadFromXml(filePath, element);
}

bool KRadioButton::mousePressed(const ofPoint& point) {
    if (m_checkState == kOn) return false;
    return KCheckButton::mousePressed(point);
}

bool KRadioButton::mouseReleased(const ofPoint& point) {
    if (m_checkState == kOn) return false;
    return KCheckButton::mouseReleased(point);
}

void KRadioButton::requestToggle() { askDelegate(m_radioDelegate); }

void KRadioButton::finishToggle(bool accept) {
    // Settles the state first, so that "state" below carries the final value, 0 when switched on.
    KCheckButton::finishToggle(accept);
    if (!accept) return;
    JsonDocument document("{}");
    document.addChild("layout", JSON_STRING).setString(m_layoutName);
    document.addChild("group", JSON_STRING).setString(m_groupName);
    document.addChild("state", JSON_INT).setInt(m_checkState);
    document.addChild("name", JSON_STRING).setString(getName());
    sendDocumentEvent(widgetEvents(), kEventRadioButtonChange, toEventParam(static_cast<KButton*>(this)), &document);
}

bool KRadioButton::onEvent(Event* event) {
    if (event->name != kEventRadioButtonChange) return false;
    // The sender converts to KButton* as well, so the two values match for the same button; with
    // several base classes, a pointer of another type could differ.
    if (event->param1 == toEventParam(static_cast<KButton*>(this))) return false;
    JsonDocument* document = eventDocument(event);
    if (!document) return false;
    if (document->child("layout").getString() != m_layoutName || document->child("group").getString() != m_groupName)
        return false;
    // Only a button that went on (0) switches the others off. setCheckState() does that without
    // announcing, whereas finishToggle(true) would send another event.
    if (document->child("state").asInt(0) != 0) return false;
    setCheckState(kOff);
    return false;
}
