#pragma once
// The tutorial's pointers. TutorialArrow is an arrow picture with a caption (a layout file of the
// "tutorial/tutorial_arrow_*.xml" family, its caption the Label "text") that swings around its
// resting place; the tutorial pop-up places it. TutorialHand, put by a layout inside another
// widget, slides that parent by a fixed offset again and again once it is shown. Made by the class
// factory as "TutorialArrow" and "TutorialHand". Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/Widget.h"

class EffectorWidget;

// Nearest whole number, halves away from zero; 0 and NaN give 0.
std::int32_t roundToInt(float x);

class TutorialArrow : public Widget {
public:
    TutorialArrow();
    explicit TutorialArrow(const std::string& name);
    ~TutorialArrow() override;

    // "speed" ("%f %f %f", missing numbers 0), "amp", "text" (a key, translated); the anchor
    // becomes the position the layout gives.
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // Starts the swing at a random phase, so arrows shown together do not swing in step.
    void willAppear() override;
    void setPosition(const ofPoint& point) override;
    void setPosition(float x, float y) override;
    // The descendant Label "text" shows it; nothing without one.
    virtual void setText(bool translate, const std::string& text);
    // dtMs: ms since the previous frame.
    void update(double dtMs) override;
    // Nothing while a dialog of the arrow's layout is open (the hint dialog lies below the arrows'
    // z, a message box above them): the arrow points at the screen behind it, which the dialog
    // covers. An arrow inside the dialog itself draws.
    void draw() override;
    bool isCoveredByDialog() const;

    const ofPoint& anchor() const { return m_anchor; }
    const ofPoint& speed() const { return m_speed; }
    float amplitude() const { return m_amp; }
    double swingClock() const { return m_clock; }
    // Added to the anchor every frame; written by the pop-up.
    const ofPoint& offset() const { return m_offset; }
    void setOffset(const ofPoint& offset) { m_offset = offset; }

    // Reads as expired once this arrow is destroyed: holders keep it instead of a raw pointer,
    // since the widget tree that owns the arrow may delete it at any time.
    std::weak_ptr<TutorialArrow*> handle() const { return m_alive; }

private:
    ofPoint m_anchor{0, 0, 0};
    ofPoint m_speed{1, 0, 0};  // half-turns per second: x the horizontal swing, y the vertical
    ofPoint m_offset{0, 0, 0};
    float m_amp = 3.0f;        // design units
    double m_clock = 0;        // ms since the swing started
    std::shared_ptr<TutorialArrow*> m_alive = std::make_shared<TutorialArrow*>(this);
};

class TutorialHand : public Widget {
public:
    TutorialHand();
    ~TutorialHand() override;

    // offset_x, offset_y, "duration" (seconds), "repeat" (0 or less: endless).
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // Builds the parent's move once, from where the parent stands at the first appearance.
    void willAppear() override;
    void update(double dtMs) override;

    const ofPoint& moveOffset() const { return m_offset; }
    float duration() const { return m_duration; }
    int repeatCount() const { return m_repeat; }
    EffectorWidget* animation() const { return m_animation.get(); }

private:
    std::unique_ptr<EffectorWidget> m_animation;
    ofPoint m_offset{0, 0, 0};
    float m_duration = 1.0f;  // seconds
    int m_repeat = -1;
};
