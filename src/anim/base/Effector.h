#pragma once
// An effector changes something over time. Its owner advances it once per frame; the base turns
// the accumulated time into a progress from 0 to 1, bends it through a named easing curve and
// hands the result to the kind's apply, which sets the finished flag when its course is over.
// Main thread only.

#include <string>

#include "core/Factory.h"
#include "core/ISerializable.h"
#include "core/IUpdatable.h"

// Maps the linear progress (0 to 1) to the eased progress handed to apply.
using TimeModifier = float (*)(float);

// The curves reachable by name.
float timeLinear(float t);
float timeSinExpand(float t);
float timeFullArc(float t);
float timeSinDiminish(float t);
float timeBounce(float t);
// Assigned by code only: "bounce" with a third of the overshoot, and a full double sine wave.
float softBounce(float t);
float doubleWave(float t);

class Effector;

// Told when an effector finishes; never owned by the effector and must outlive its run.
class EffectorDelegate {
public:
    virtual ~EffectorDelegate() = default;
    virtual void effectorFinished(Effector* effector) = 0;

protected:
    EffectorDelegate() = default;
    EffectorDelegate(const EffectorDelegate&) = default;
    EffectorDelegate& operator=(const EffectorDelegate&) = default;
};

class Effector : public IUpdatable, public im::FactoryObject, public ISerializable {
public:
    Effector() = default;
    explicit Effector(double durationMs) : m_duration(durationMs) {}
    ~Effector() override = default;
    Effector(const Effector&) = delete;
    Effector& operator=(const Effector&) = delete;

    // dtMs: milliseconds since the previous update. The effector sees its total time only:
    // nothing is carried over between updates or effectors.
    void update(double dtMs) override;
    virtual void draw() {}
    // progress: the eased progress; may leave [0, 1] with an overshooting curve.
    virtual void apply(float /*progress*/) {}
    virtual bool isFinished() const { return m_finished; }
    // Runnable again from time 0.
    virtual void reset();
    // Shows the end state at once (apply with the curve's value at 1). A kind that completes by
    // time stays unfinished until its time runs out; a one-shot kind finishes.
    virtual void finish();
    // Called once the finished flag is seen set, before the delegate.
    virtual void onFinished() {}

    bool save(TiXmlElement* parent) override;
    // Reads "delay", "duration" (seconds; "a,b" draws between a and b), "modifier" and "name".
    // A missing "duration" gives 0, whatever a constructor set.
    bool load(const TiXmlElement* element) override;

    // The curve of that name (exact, case-sensitive); "linear" for any other name.
    static TimeModifier getModifier(const std::string& name);

    // Seconds as data files give them, in ms; multiplied in single precision so that 0.1 s is
    // exactly 100 ms.
    static double secondsToMs(float seconds) { return static_cast<double>(seconds * 1000.0f); }

    // Time past the delay, 0 before it; ms.
    double getElapsedTime() const;

    double getDelay() const { return m_delay; }
    void setDelay(double ms) { m_delay = ms; }
    double getDuration() const { return m_duration; }
    void setDuration(double ms) { m_duration = ms; }
    double getTime() const { return m_time; }
    TimeModifier getTimeModifier() const { return m_modifier; }
    void setTimeModifier(TimeModifier modifier) { m_modifier = modifier ? modifier : timeLinear; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    EffectorDelegate* getDelegate() const { return m_delegate; }
    void setDelegate(EffectorDelegate* delegate) { m_delegate = delegate; }

protected:
    // The completion rule of the kinds that end by time: finished once the elapsed time reaches
    // the duration, whatever the eased progress was.
    bool timeIsUp() const { return getElapsedTime() >= m_duration; }
    void markFinished() { m_finished = true; }
    void notifyFinished();

    double m_delay = 0;     // ms; negative starts that far into the course
    double m_duration = 0;  // ms after the delay
    double m_time = 0;      // ms accumulated since construction or the last reset
    TimeModifier m_modifier = timeLinear;
    std::string m_name;
    bool m_finished = false;
    EffectorDelegate* m_delegate = nullptr;  // not owned
};
