#pragma once
// The scrolling container ("ScrollView"): a view of fixed size through which a larger content
// widget moves by dragging, flicking and the wheel. Items are stacked one after another; a flick
// glides on with friction (to 3 % of its speed per second), an end pulled inside the view springs
// back, a slider image shows while scrolling and a pulsing arrow hints at more below (in the
// middle of the bottom, or centred at "arrow_x" where a tile keeps a badge there). Items cut
// by the border are squeezed and faded, or in clip mode left to the clip. Items outside the view
// are not drawn. Main thread only.
//
// The content is owned by the view and has the view as its parent, but is not in the view's child
// list: the tree operations (add, remove, find, children, button delegates) go to the content.

#include <memory>
#include <string>

#include "core/Event.h"
#include "ui/Widget.h"

class ScalingImage;

class ScrollView : public Widget, public EventListener {
public:
    // Friction: the natural logarithm of 0.03, as a float.
    static constexpr float kLnFriction = -3.5065579f;
    // A speed (units per second) at or below this does not move the content.
    static constexpr float kGlideStop = 1.0f;
    // Travel (units) up to which a release still reaches the pressed item.
    static constexpr int kTapLimit = 10;
    static constexpr double kSliderShowMs = 500;
    // Messages asking a view to bring an item into view: {"scrollID": view, "itemID": item}.
    static constexpr const char* kScrollRequestQueue = "q_scroll_to_element";

    ScrollView();
    explicit ScrollView(const std::string& name);
    ~ScrollView() override;

    // --- The tree, forwarded to the content ---
    void addChild(Widget* child, int z, bool sort) override;
    void removeChild(Widget* child) override;
    Widget* findChild(const std::string& name, bool recursive) override;
    const std::vector<Widget*>& getChildren() const override;
    std::vector<Widget*>& getChildren() override;
    void setButtonDelegate(KButtonDelegate* delegate, bool recursive) override;
    void arrangeChildren() override;
    virtual void clearItems();

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didAppear() override;
    void willDisappear() override;
    void didDisappear() override;
    void loadResources(bool async) override;
    void releaseResources() override;
    bool onEvent(Event* event) override;
    // dtMs: milliseconds since the previous frame.
    void update(double dtMs) override;
    // Stacks the visible items (the argument is not used); always true.
    bool fitSizeToChildren(bool visibleOnly) override;

    bool mousePressed(const ofPoint& point) override;
    void mouseDragged(const ofPoint& point) override;
    bool mouseReleased(const ofPoint& point) override;
    // Takes every wheel step that reaches it.
    bool mouseScrolled(const ofPoint& delta) override;

    void drawSelf() override;
    virtual void drawSlider();
    virtual void drawArrows();

    // Glides until the item (a direct child of the content) reaches the leading edge; ignored
    // while dragging and for anything else.
    void scrollToChild(Widget* item);
    // Takes the oldest scroll request; one meant for another view goes back to the queue.
    void applyScrollRequest();

    Widget& content() { return *m_content; }
    const Widget& content() const { return *m_content; }
    ofPoint getVelocity() const { return m_velocity; }
    void setVelocity(const ofPoint& velocity) { m_velocity = velocity; }
    bool isDragging() const { return m_dragging; }
    bool isPending() const { return m_pending; }
    bool isVertical() const { return m_vertical; }
    bool isHorizontal() const { return m_horizontal; }
    bool isClipMode() const { return m_clipMode2; }
    bool isForceBorder() const { return m_forceBorder; }
    bool isAutoLayout() const { return m_autoLayout; }
    int getYOffset() const { return m_yOffset; }
    int getSliderMode() const { return m_sliderMode; }
    const std::string& getSliderPath() const { return m_sliderPath; }
    const std::string& getArrowPath() const { return m_arrowPath; }
    bool isArrowShown() const { return m_showArrow; }
    const ofPoint& getSliderPosition() const { return m_sliderPosition; }
    double getSliderTimer() const { return m_sliderTimer; }
    double getPulseTimer() const { return m_pulseTimer; }
    bool hasScrolled() const { return m_hasScrolled; }
    bool isAtEnd() const { return m_atEnd; }
    // Units dragged since the press, summed unrounded (many small steps add up).
    float getTravelled() const { return m_travelled; }
    // A content shorter than the view rests on the view's bottom edge instead of its top (a log
    // whose newest entry is last); a taller one scrolls as ever. Vertical views only.
    bool isBottomAnchored() const { return m_bottomAnchored; }
    void setBottomAnchored(bool anchored) { m_bottomAnchored = anchored; }
    void setSliderImage(ScalingImage* image) { m_sliderImage = image; }
    void setArrowImage(ScalingImage* image) { m_arrowImage = image; }

private:
    // The slider's place along its track, 0..1; 1 (no pulse) when the track has no length.
    float sliderFraction() const;
    void drawItemsClipped();
    void drawItemsSquashed();

    std::unique_ptr<Widget> m_content;
    bool m_dragging = false;
    bool m_pending = false;
    bool m_vertical = true;
    bool m_horizontal = true;
    bool m_autoLayout = true;
    bool m_needsArrange = false;
    int m_yOffset = 0;
    bool m_clipMode2 = false;  // cull-only drawing; the base's clip mode is its own
    bool m_forceBorder = false;
    bool m_bottomAnchored = false;
    ofPoint m_velocity{0, 0, 0};  // units per second
    ofPoint m_lastPoint{-1, -1, 0};
    ofPoint m_lastDelta{0, 0, 0};
    float m_travelled = 0;
    double m_msSinceLastMove = 0;
    double m_lastStepMs = 0;
    std::string m_sliderPath;
    ScalingImage* m_sliderImage = nullptr;  // from the image manager while resources are loaded
    int m_sliderMode = 0;                   // 0 auto, 1 none, 2 always
    ofPoint m_sliderPosition{0, 0, 0};
    double m_sliderTimer = 0;
    float m_horizontalSliderX = 0;
    double m_horizontalSliderTimer = 0;
    std::string m_arrowPath;
    ScalingImage* m_arrowImage = nullptr;
    bool m_showArrow = true;
    float m_arrowX = -1;  // the arrow's centre from the view's left ("arrow_x"); -1: the middle
    bool m_hasScrolled = false;
    double m_pulseTimer = 0;
    Widget* m_firstVisible = nullptr;  // not owned; items of the content
    Widget* m_lastVisible = nullptr;
    bool m_atEnd = false;
};
