#pragma once
// A place for at most one element icon ("ElementSlot"). Its layout gives it, anywhere below it,
// "frame" (the empty look), "element" (the holder the icon goes into), "clear" (a button that
// empties it) and "click" (a button shown while it is empty); each is optional.
//
// It is filled by its event (attribute "event"), whose JSON document describes the element:
//   {"element": {"name": "Fire", "frame": "ghost", "size": {"slotSize": true}},
//    "text": {"id": "caption", "msg": "Pick one"}}
// and reports "event_element_slot" ("add", "remove", "click" as a one-text list) and
// "event_element_slot_dragged" (the icon) when a press on the filled slot moves more than 4
// units. The listening screens decide what a slot means. Main thread only.

#include <string>

#include "core/Event.h"
#include "ui/KButton.h"
#include "ui/Widget.h"

class JsonDocument;

class ElementSlot : public Widget, public KButtonDelegate, public EventListener {
public:
    static constexpr float kDragDistance = 4.0f;

    ElementSlot() = default;
    // Leaves every event list while the bus exists; the icon goes with the slot.
    ~ElementSlot() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // The slot starts empty (and says "remove"), takes its buttons and listens to its event.
    void willAppear() override;
    void didDisappear() override;
    bool mousePressed(const ofPoint& point) override;
    void mouseDragged(const ofPoint& point) override;
    bool mouseReleased(const ofPoint& point) override;
    void buttonClicked(KButton* button) override;
    // Fills the slot from the event's document; never consumes.
    bool onEvent(Event* event) override;

    // The icon (taken over, owned) or null to empty the slot; the previous icon is deleted.
    // Without an "element" holder an icon is deleted, not kept.
    void setElement(Widget* icon);
    Widget* getElement() const { return m_element; }
    // The "frame" child, or null.
    Widget* getFrame();
    const std::string& getEventName() const { return m_eventName; }
    // Fills the slot as its event does; nothing for a document without members.
    void fillFrom(JsonDocument& document);

private:
    void sendSlotEvent(const char* what);

    Widget* m_element = nullptr;  // owned as a child of the holder; null while empty
    ofPoint m_pressPoint{0, 0, 0};
    bool m_pressedInside = false;
    std::string m_eventName;
};
