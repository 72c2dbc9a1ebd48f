/*
 * Holds one icon under the "element" child and switches the slot's look around it. An event named
 * by the layout reaches onEvent, which passes its JSON document to fillFrom; that builds an
 * ElementWidget and gives it to setElement, where the old icon goes, the new one is attached and
 * "add" or "remove" is sent. Listening runs from willAppear to didDisappear. A press on the filled
 * slot is remembered until it moves far enough to be reported as a drag.
 */
#include "screens/main/ElementSlot.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/XmlUtils.h"
#include "screens/main/ElementWidget.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

ElementSlot::~ElementSlot() {
    // Covers a slot destroyed without didDisappear, which would leave a dangling listener. The bus
    // is asked for first because it may already be gone at shutdown.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
    // The icon is a child of the holder and goes with it.
    m_element = nullptr;
}

void ElementSlot::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    m_eventName = xmlAttrString(element, "event", "");
}

void ElementSlot::willAppear() {
    Widget::willAppear();
    // Drops an icon left from an earlier showing. "remove" is sent at each appearance, even when
    // the slot was already empty.
    setElement(nullptr);
    for (const char* name : {"clear", "click"})
        if (auto* button = dynamic_cast<KButton*>(findChild(name, true))) button->setDelegate(this);
    if (!m_eventName.empty()) widgetEvents().addListener(m_eventName, this);
}

void ElementSlot::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    Widget::didDisappear();
}

Widget* ElementSlot::getFrame() { return findChild("frame", true); }

void ElementSlot::sendSlotEvent(const char* what) {
    sendTextListEvent(widgetEvents(), kEventElementSlot, toEventParam(this), {what});
}

void ElementSlot::setElement(Widget* icon) {
    std::unique_ptr<Widget> incoming(icon);
    if (m_element) {
        Widget* old = m_element;
        // Cleared before the removal, so getElement() gives null rather than a dying pointer while
        // the old icon goes.
        m_element = nullptr;
        // The icon is asked for its own parent, so one that was moved elsewhere is removed from
        // where it now hangs.
        if (Widget* parent = old->getParent()) {
            old->setOwned(true);
            parent->removeChild(old);  // deletes it, now or when the walk under way ends
        } else {
            delete old;
        }
    }
    if (Widget* frame = getFrame()) frame->setVisible(!incoming);
    // Noted before release() empties the pointer, since the visibility and the event below still
    // depend on it.
    const bool filled = incoming != nullptr;
    if (Widget* holder = findChild("element", true)) {
        if (incoming) {
            Widget* taken = incoming.release();
            // An icon handed over from another parent must leave that child list before it joins
            // the holder's.
            taken->detachFromParent();
            taken->setOwned(true);
            taken->setPosition(0, 0);
            taken->setVisible(true);
            holder->addChild(taken, 0, true);
            m_element = taken;
        }
        holder->setVisible(filled);
    }
    // Without a holder the icon has no place: it goes now rather than leaking.
    incoming.reset();
    if (Widget* clear = findChild("clear", true)) clear->setVisible(filled);
    if (Widget* click = findChild("click", true)) click->setVisible(!filled);
    sendSlotEvent(filled ? "add" : "remove");
}

void ElementSlot::buttonClicked(KButton* button) {
    if (!button) return;
    if (button->getName() == "clear")
        setElement(nullptr);
    else if (button->getName() == "click")
        sendSlotEvent("click");
}

bool ElementSlot::onEvent(Event* event) {
    if (!event || m_eventName.empty() || event->name != m_eventName) return false;
    // Data can route any event here: only a document the event really carries is read.
    if (JsonDocument* document = eventDocument(event)) fillFrom(*document);
    return false;
}

// With the sample document of the header the icon stores "Fire", gets style 5 for "ghost" and
// takes the holder's bounds as its size. A frame that is not a string, or a slotSize that is not a
// boolean true, leaves the icon's defaults.
void ElementSlot::fillFrom(JsonDocument& document) {
    if (document.isEmpty()) return;
    JsonNode element = document.child("element");
    auto icon = std::make_unique<ElementWidget>();
    icon->storeElementName(element.child("name").asString(""));
    if (JsonNode frame = element.child("frame"); frame && frame.type() == JSON_STRING)
        icon->setFrameStyle(ElementWidget::frameStyleByName(frame.getString()));
    JsonNode slotSize = element.child("size").child("slotSize");
    if (slotSize && slotSize.type() == JSON_BOOL && slotSize.getBool())
        if (Widget* holder = findChild("element", true)) icon->setSize(holder->getBounds());
    // Called by hand while the icon has no parent yet; setElement only attaches it and makes it
    // visible.
    icon->willAppear();
    setElement(icon.release());

    // The caption is looked up below this slot. A document without "text" leaves the label as it
    // was.
    if (JsonNode text = document.child("text")) {
        const std::string id = text.child("id").asString("");
        if (auto* label = dynamic_cast<Label*>(id.empty() ? nullptr : findChild(id, true)))
            label->setText(false, text.child("msg").asString(""));
    }
}

bool ElementSlot::mousePressed(const ofPoint& point) {
    const bool taken = Widget::mousePressed(point);
    m_pressedInside = false;
    if (m_element) {
        m_pressPoint = toLocal(point);
        m_pressedInside = getBounds().inside(m_pressPoint);
    }
    // A press inside a filled slot is claimed even when no child took it.
    return m_pressedInside || taken;
}

void ElementSlot::mouseDragged(const ofPoint& point) {
    if (m_capturedChild) Widget::mouseDragged(point);
    if (!m_element || !m_pressedInside) return;
    const ofPoint local = toLocal(point);
    const float dx = local.x - m_pressPoint.x, dy = local.y - m_pressPoint.y;
    // From a press at (10, 10), a move to (13, 12) is about 3.6 units and does nothing; (13, 13)
    // is about 4.2 and reports the drag. The flag is cleared before sending, so one press reports
    // at most one drag.
    if (std::sqrt(dx * dx + dy * dy) > kDragDistance) {
        m_pressedInside = false;
        sendNamedEvent(widgetEvents(), kEventElementSlotDragged, toEventParam(this), toEventParam(m_element));
    }
}

bool ElementSlot::mouseReleased(const ofPoint& point) {
    if (m_capturedChild) return Widget::mouseReleased(point);
    m_pressedInside = false;
    return false;
}
