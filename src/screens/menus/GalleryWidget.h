#pragma once
// A horizontal carousel ("GalleryWidget"): its visible children are its items, side by side at a
// fixed distance, dragged, flicked or wheeled past the centre. Items shrink and fade away from the
// centre, the nearest one is drawn on top and takes taps, and the carousel always comes to rest with
// one item in the centre. It remembers its front item between visits (a setting under its path
// name), can start on a fixed item, and reports its scroll progress to a parallax controller.
//
// Positions are in the gallery's local units; the scroll position is 0 with the first item in front
// and -i x distance with item i in front. Main thread only.

#include <string>
#include <utility>
#include <vector>

#include "ui/ParallaxController.h"
#include "ui/Widget.h"

// x rounded to a whole number, halves toward zero: 0.5 -> 0, -0.5 -> 0, 0.51 -> 1, -1.5 -> -1.
float roundHalfTowardZero(float x);

class GalleryWidget : public Widget, public IParallaxSource {
public:
    static constexpr float kStepDivisor = 12.0f;
    static constexpr float kSnapSpeed = 5.0f;
    static constexpr float kDamping = 1.0f;
    static constexpr float kTapDistance = 10.0f;
    static constexpr const char* kIndexKeySuffix = "selectedElement";
    static constexpr const char* kVersionKey = "config_gallery_version";

    GalleryWidget() = default;
    explicit GalleryWidget(const std::string& name) : Widget(name) {}

    void removeChild(Widget* child) override;
    // "base_dist", "base_width", "base_height", "def_element", "def_disableclip"; the wheel speed
    // from the setting "scroll_moved_mult".
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    // The front item is remembered.
    void didDisappear() override;
    // drawSelf, then the items of the draw list in order; no other child is drawn.
    void draw() override;
    bool mousePressed(const ofPoint& point) override;
    void mouseDragged(const ofPoint& point) override;
    bool mouseReleased(const ofPoint& point) override;
    bool mouseScrolled(const ofPoint& scroll) override;
    void arrangeChildren() override;
    // dtMs: ms since the previous frame.
    void update(double dtMs) override;

    // Places, scales and fades every item for the position and rebuilds the draw list.
    virtual void layoutItems();
    // The visible children in item order; the extent follows.
    virtual void collectItems();

    // (0 with the first item in front, 1 with the last; 0.5; 0); 0 when there is nothing to scroll.
    ofPoint getParallaxOffset() override;

    // The item nearest the front; -1 without items.
    int getCurrentIndex() const;
    void scrollToNext();
    void scrollToPrevious();
    // An item not among the items goes to the last place; nothing for null or without items.
    void scrollToItem(Widget* item);

    const std::vector<Widget*>& getItems() const { return m_items; }
    // The drawn items, back to front (the front item last).
    const std::vector<std::pair<Widget*, float>>& getDrawList() const { return m_drawList; }
    float getScrollPosition() const { return m_position; }
    void setScrollPosition(float position) { m_position = position; }
    float getDragOffset() const { return m_dragOffset; }
    float getExtent() const { return m_extent; }
    float getItemDistance() const { return m_itemDistance; }
    float getTarget() const { return m_target; }
    bool isAnimating() const { return m_animating; }
    bool isPressed() const { return m_pressed; }
    const ofPoint& getVelocity() const { return m_velocity; }
    float getWheelVelocity() const { return m_wheelVelocity; }
    // The settings key of the remembered item.
    std::string indexKey() const;

protected:
    // Visible non-replaceable children in order, then each visible replaceable child at the place
    // place(n) answers for a list of n items.
    template <class Place>
    void collectItemsPlacing(Place place);
    // The position moves toward the target by a twelfth of the way, twice that when not eased;
    // returns what remains.
    float stepTowards(float target, bool eased);
    void snapToNearest();
    // The item list lost a widget that is no child any more (deleted by a path that skips removeChild).
    bool itemsStale() const;

    std::vector<std::pair<Widget*, float>> m_drawList;  // not owned; sorted by key ascending
    std::vector<Widget*> m_items;                       // not owned; children
    ofPoint m_pressPoint{0, 0, 0};
    ofPoint m_lastPoint{0, 0, 0};
    ofPoint m_velocity{0, 0, 0};
    float m_target = 0;
    bool m_animating = false;
    float m_itemDistance = -1;
    float m_itemWidth = -1;
    float m_itemHeight = -1;
    float m_extent = 0;
    float m_position = 0;
    float m_dragOffset = 0;
    int m_startItem = -1;
    bool m_pressed = false;
    float m_wheelMultiplier = 1.0f;
    float m_wheelVelocity = 0;
    bool m_clipOff = false;
};

template <class Place>
void GalleryWidget::collectItemsPlacing(Place place) {
    const std::vector<Widget*> children = getChildren();
    m_items.clear();
    for (Widget* child : children)
        if (child->isVisible() && !child->isReplaceable()) m_items.push_back(child);
    for (Widget* child : children) {
        if (!child->isVisible() || !child->isReplaceable()) continue;
        std::size_t at = place(m_items.size());
        if (at > m_items.size()) at = m_items.size();
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), child);
    }
    m_extent = m_items.empty() ? 0.0f : static_cast<float>(m_items.size() - 1) * m_itemDistance;
}
