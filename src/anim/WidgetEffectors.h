#pragma once
// The widget effectors: show or hide, fade, move, slide in from a screen edge, oscillate, rotate,
// grow or shrink, pop up. Each maps the eased progress to one property of its target; a null
// target changes nothing, and the kind still completes by time. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "anim/base/EffectorGroup.h"
#include "anim/EffectorWidget.h"
#include "anim/Spline2D.h"
#include "kit/ofTypes.h"

// "EfxVisible": sets the visibility once, at the first update after the delay, and finishes.
class EffectorWidgetSetVisible : public EffectorWidget {
public:
    explicit EffectorWidgetSetVisible(bool visible = true) : m_visible(visible) {}
    void apply(float progress) override;
    bool load(const TiXmlElement* element) override;  // "visible" (1)

private:
    bool m_visible;
};

// "EfxAlpha": alpha from -> to, clamped to [0, 1]; ends at "to".
class EffectorWidgetAlpha : public EffectorWidget {
public:
    EffectorWidgetAlpha() = default;
    // Times in seconds.
    EffectorWidgetAlpha(Widget* target, float delaySeconds, float durationSeconds, float from, float to);
    void apply(float progress) override;
    void reverse() override;
    bool load(const TiXmlElement* element) override;  // "from", "to" (1, 1)
    float getFrom() const { return m_from; }
    float getTo() const { return m_to; }

protected:
    void setAlphaAtEnd();
    float m_from = 0;
    float m_to = 1;
};

// "EfxAlphaAmp": alpha = from - sin(p pi) * amp, a dip or bump mid-course; ends at "to".
class EffectorWidgetAlphaAmp : public EffectorWidgetAlpha {
public:
    void apply(float progress) override;
    bool load(const TiXmlElement* element) override;  // also "amp" (0)

private:
    float m_amp = 0;
};

// "EfxMove": position from -> to. The mode letters say which ends come from the XML: without "f"
// the start, without "t" the end is where the target stands at the first apply; "o" makes "to" an
// offset from the start; "x" or "y" keeps the other axis where it stands.
class EffectorWidgetMove : public EffectorWidget {
public:
    EffectorWidgetMove() : EffectorWidget(250) {}
    // A move bound to the target from where it stands to the end point; times in seconds; the
    // modifier only when one is given.
    static std::unique_ptr<EffectorWidgetMove> createMoveTo(Widget* target, const ofPoint& end, float delaySeconds,
                                                            float durationSeconds, TimeModifier modifier);
    static std::unique_ptr<EffectorWidgetMove> createMoveBy(Widget* target, const ofPoint& offset,
                                                            float delaySeconds, float durationSeconds,
                                                            TimeModifier modifier);
    void apply(float progress) override;
    void reset() override;
    void reverse() override;
    bool load(const TiXmlElement* element) override;  // "from_x" ... "to_y", "mode" ("ft")

    ofPoint from, to;
    std::string mode = "ft";

protected:
    bool m_startPending = true;
};

// The edge slides take their ends when the target is set: the end is the target's frame corner,
// the start the same point just off one screen edge.
class EffectorWidgetEdgeMove : public EffectorWidgetMove {
public:
    void setTarget(Widget* widget) override;
    // The owner's fallback is a target as well: its ends are taken from it too.
    Widget* resolveTarget(Widget* root, Widget* fallback) override;

protected:
    enum class Edge { Left, Top, Bottom };
    explicit EffectorWidgetEdgeMove(Edge edge) : m_edge(edge) {}

private:
    Edge m_edge;
};

// "move_left": starts just off the left edge.
class EffectorWidgetMoveLeft : public EffectorWidgetEdgeMove {
public:
    EffectorWidgetMoveLeft() : EffectorWidgetEdgeMove(Edge::Left) {}
};
// "move_up": starts just below the bottom edge.
class EffectorWidgetMoveBottom : public EffectorWidgetEdgeMove {
public:
    EffectorWidgetMoveBottom() : EffectorWidgetEdgeMove(Edge::Bottom) {}
};
// Starts just above the top edge (code only).
class EffectorWidgetMoveTop : public EffectorWidgetEdgeMove {
public:
    EffectorWidgetMoveTop() : EffectorWidgetEdgeMove(Edge::Top) {}
};

// The frame from start to end; ends at "end". Code only.
class EffectorWidgetRectangle : public EffectorWidget {
public:
    EffectorWidgetRectangle() : EffectorWidget(250) {}
    void apply(float progress) override;
    void reverse() override;
    ofRectangle start, end;
};

// Along the cubic path through the points (built at the first apply); finishes once the eased
// progress reaches 1. Code only.
class EffectorWidgetSplineMove : public EffectorWidget {
public:
    void apply(float progress) override;
    std::vector<ofPoint> points;

private:
    std::unique_ptr<Spline2D> m_spline;
};

// "EfxMoveSin": swings about the position it first sees; speed in half-periods per second,
// amplitude in design pixels. A limit above 0 on an axis stops the swing there (back at the start
// position); from XML both limits are 0, so it runs until its owner removes it.
class EffectorWidgetMoveSin : public EffectorWidget {
public:
    EffectorWidgetMoveSin() = default;
    EffectorWidgetMoveSin(Widget* target, const ofPoint& speed, const ofPoint& amp, const ofPoint& limit);
    void update(double dtMs) override;
    bool load(const TiXmlElement* element) override;  // "speed_x", "speed_y", "amp_x", "amp_y"

    ofPoint speed, amp, limit;

private:
    ofPoint m_initial{-1, -1, -1};  // z < 0: not taken yet
};

// "EfxRotateSin": rotation = original + sin(e speed pi + phase) * amp; never finishes.
// Degrees, except the phase (radians).
class EffectorWidgetRotateSin : public EffectorWidget {
public:
    void update(double dtMs) override;
    bool load(const TiXmlElement* element) override;  // "speed", "amp", "original", "phase"

    float speed = 0, amp = 0, original = 0, phase = 0;
};

// "EfxPopup": fades in from 0 while the scale grows from 0.5 to 1, over its own duration and
// curve; its delay has no effect. Finished once both parts are.
class EffectorWidgetPopup : public EffectorWidget {
public:
    EffectorWidgetPopup();
    void setTarget(Widget* widget) override;
    Widget* resolveTarget(Widget* root, Widget* fallback) override;
    void update(double dtMs) override;
    bool isFinished() const override;
    void reverse() override;

private:
    EffectorGroup m_parts;
};

// "EfxScale": scales the frame (not the transform) about its centre, from the frame it first saw.
class EffectorWidgetScale : public EffectorWidget {
public:
    EffectorWidgetScale() : EffectorWidget(250) {}
    void apply(float progress) override;
    void reverse() override;
    bool load(const TiXmlElement* element) override;  // "from", "to" (1, 1)

    float from = 1, to = 1;

protected:
    ofRectangle m_base;  // width 0: not taken yet; kept across resets
};

// "EfxScaleAmp": transform scale = from - sin(p pi) * amp, clamped to [0, 1]; ends at "to".
class EffectorWidgetScaleAmp : public EffectorWidgetScale {
public:
    void apply(float progress) override;
    bool load(const TiXmlElement* element) override;  // "amp" only

    float amp = 0;
};
