#pragma once
// Time-based effectors of the graphic layer: each is attached to one item and, as its time runs
// through its range (seconds), writes the item's position, offset, scale, turn or alpha. The base
// turns time into the begin/apply/end calls; a kind only maps its progress onto its property.
// Main thread only.

#include "kit/ofTypes.h"

namespace graphic {

class Graphic;

// A time range (start, end, loop) or a value range (from, to; the flag unused).
struct Range {
    float from = 0, to = 0;
    bool loop = false;
};

namespace modifiers {

// (cos(a + (b - a) min(t, 1)) - cos a) / (cos b - cos a), single precision; t below 0 extrapolates.
float cosineSegment(float t, float a, float b);

class BaseModifier {
public:
    virtual ~BaseModifier() = default;
    virtual float modify(float t) const = 0;
    virtual BaseModifier* clone() const = 0;
};
class SinExpand : public BaseModifier {  // slow start
public:
    float modify(float t) const override;
    BaseModifier* clone() const override { return new SinExpand; }
};
class SinDiminish : public BaseModifier {  // slow end
public:
    float modify(float t) const override;
    BaseModifier* clone() const override { return new SinDiminish; }
};
class FullArc : public BaseModifier {  // slow start and end
public:
    float modify(float t) const override;
    BaseModifier* clone() const override { return new FullArc; }
};

}  // namespace modifiers

class Effector {
public:
    explicit Effector(const Range& time) : m_range(time) {}
    virtual ~Effector() = default;

    virtual void setTarget(Graphic* target) { m_target = target; }
    // dt in seconds, times the speed.
    virtual void update(float dt);
    // begin on first entering the range, apply while in it; past a non-looping end: apply once
    // at the end, then end, and the effector is finished.
    virtual void step();
    virtual void apply() {}
    virtual void begin() {}
    virtual void end() {}
    virtual bool isFinished() const;
    virtual bool hasStarted() const { return m_time >= m_range.from; }

    // Ends a looping range at its end, so that the effector can finish.
    void stopLooping() { m_range.loop = false; }
    bool rangeContains(float t) const { return m_range.from <= t && (m_range.loop || t < m_range.to); }
    float getTime() const { return m_time; }
    const Range& getRange() const { return m_range; }

    float speed = 1;
    bool ownedByGraphic = true;  // the item deletes it; otherwise the item only lets go of it

protected:
    // (time - start) / (end - start), 1 for an empty range.
    float linearProgress() const;

    Graphic* m_target = nullptr;  // not owned
    Range m_range;
    float m_time = 0;
    bool m_active = true;
    bool m_started = false;
};

class EffectorWithTimeModifier : public Effector {
public:
    // Takes the modifier (may be null).
    EffectorWithTimeModifier(const Range& time, modifiers::BaseModifier* modifier)
        : Effector(time), m_modifier(modifier) {}
    ~EffectorWithTimeModifier() override { delete m_modifier; }
    EffectorWithTimeModifier(const EffectorWithTimeModifier&) = delete;
    EffectorWithTimeModifier& operator=(const EffectorWithTimeModifier&) = delete;

    // Linear progress through the modifier; not clamped (a loop grows past 1).
    virtual float getProgress() const;
    // A copy with a copy of the modifier, detached.
    virtual EffectorWithTimeModifier* clone() const;

protected:
    modifiers::BaseModifier* cloneModifier() const { return m_modifier ? m_modifier->clone() : nullptr; }
    modifiers::BaseModifier* m_modifier;  // owned
};

class MoveEffector : public EffectorWithTimeModifier {
public:
    MoveEffector(const Range& time, const ofPoint& from, const ofPoint& to, modifiers::BaseModifier* modifier = nullptr)
        : EffectorWithTimeModifier(time, modifier), m_from(from), m_to(to) {}
    void apply() override;
    EffectorWithTimeModifier* clone() const override;

private:
    ofPoint m_from, m_to;
};

class ScaleEffector : public EffectorWithTimeModifier {
public:
    enum Axis { X = 0, Y = 1, Both = 2 };
    ScaleEffector(const Range& time, const Range& values, int axis, modifiers::BaseModifier* modifier = nullptr)
        : EffectorWithTimeModifier(time, modifier), m_values(values), m_axis(axis) {}
    void apply() override;
    EffectorWithTimeModifier* clone() const override;

private:
    Range m_values;
    int m_axis;
};

class RotateEffector : public EffectorWithTimeModifier {
public:
    RotateEffector(const Range& time, const Range& radians, modifiers::BaseModifier* modifier = nullptr)
        : EffectorWithTimeModifier(time, modifier), m_values(radians) {}
    void apply() override;
    EffectorWithTimeModifier* clone() const override;

private:
    Range m_values;
};

class AlphaEffector : public Effector {
public:
    AlphaEffector(const Range& time, const Range& alpha) : Effector(time), m_values(alpha) {}
    void apply() override;
    void end() override;

private:
    Range m_values;
};

class ShakeEffector : public Effector {
public:
    enum Mode { Offset = 0, Swing = 1 };
    // Offset shake, fading out towards the absolute end time.
    ShakeEffector(const Range& time, float amplitudeX, float frequencyX, float amplitudeY, float frequencyY)
        : Effector(time), m_mode(Offset), m_amplitudeX(amplitudeX), m_frequencyX(frequencyX),
          m_amplitudeY(amplitudeY), m_frequencyY(frequencyY) {}
    // Rotation swing, `count` swings over the range, starting and ending mid-range.
    ShakeEffector(const Range& time, const Range& swing, float count = 3)
        : Effector(time), m_mode(Swing), m_swing(swing), m_count(count) {}
    void apply() override;

private:
    int m_mode;
    float m_amplitudeX = 0, m_frequencyX = 0, m_amplitudeY = 0, m_frequencyY = 0;
    Range m_swing;
    float m_count = 3;
};

// Direction codes of the jelly and press effectors.
enum Direction { Left = 1, Right = 2, Down = 3, Up = 4 };

class JellyEffector : public Effector {
public:
    enum Mode { MoveOnly = 0, Squash = 1 };
    JellyEffector(const Range& time, float centreX, float centreY, int mode)
        : Effector(time), m_centre(centreX, centreY), m_mode(mode) {}
    void begin() override;
    void apply() override;

    float amplitude = 10;
    int direction = Down;
    float waves = 2;

private:
    ofPoint m_centre, m_edge, m_vector;
    int m_mode;
};

class PressAgainstWallEffector : public EffectorWithTimeModifier {
public:
    enum Mode { Flatten = 0, SpringBack = 1 };
    PressAgainstWallEffector(const Range& time, float restX, float restY, int direction, float depth, int mode,
                             float sizeFactor, float progressLimit)
        : EffectorWithTimeModifier(time, nullptr), m_rest(restX, restY), m_direction(direction), m_depth(depth),
          m_mode(mode), m_sizeFactor(sizeFactor), m_limit(progressLimit) {}
    void begin() override;
    void apply() override;

private:
    ofPoint m_rest, m_contact;
    int m_direction;
    float m_depth;
    int m_mode;
    float m_sizeFactor, m_limit;
    int m_axis = 0;
    bool m_reached = false;
};

// The unit vector of a direction code; (-1, -1) for any other code.
ofPoint directionVector(int direction);

}  // namespace graphic
