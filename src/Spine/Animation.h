#pragma once
// Animations: timelines of key frames that pose a skeleton at a time. Rotations, translations and
// scales are relative to the setup pose (degrees added, offsets added, factors multiplied);
// colours and attachments are absolute. Between frames the value follows the earlier frame's
// curve: linear, stepped, or a cubic bezier from (0, 0) to (1, 1). Main thread only.

#include <memory>
#include <string>
#include <vector>

namespace spine {

class Skeleton;
struct EventData;

// A user event as fired: its data and this key's own values.
struct Event {
    const EventData* data = nullptr;  // not owned; part of the skeleton data
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class Curve {
public:
    enum class Kind { Linear, Stepped, Bezier };
    Curve() = default;
    static Curve stepped();
    // Control points of the bezier; x values are kept inside 0..1 so the curve stays a function.
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);

    Kind kind() const { return m_kind; }
    // The eased progress for a linear progress 0..1.
    float apply(float progress) const;

private:
    Kind m_kind = Kind::Linear;
    float m_cx1 = 0, m_cy1 = 0, m_cx2 = 1, m_cy2 = 1;
};

class Timeline {
public:
    virtual ~Timeline() = default;
    // Poses the skeleton at time (seconds into the animation); events between lastTime
    // (exclusive) and time (inclusive) are appended to events when it is not null.
    virtual void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events) const = 0;
    virtual float duration() const = 0;
};

// Frames of a bone or slot value; values holds `width` floats per frame.
class CurveTimeline : public Timeline {
public:
    CurveTimeline(int target, int width) : m_target(target), m_width(width) {}
    void addFrame(float time, const float* values, const Curve& curve);
    float duration() const override { return m_times.empty() ? 0 : m_times.back(); }
    int target() const { return m_target; }

protected:
    // The values at time into out (width floats); false before the first frame.
    bool sample(float time, float* out, bool angles) const;

    int m_target;
    int m_width;
    std::vector<float> m_times;
    std::vector<float> m_values;
    std::vector<Curve> m_curves;
};

class RotateTimeline : public CurveTimeline {
public:
    explicit RotateTimeline(int bone) : CurveTimeline(bone, 1) {}
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events) const override;
};

class TranslateTimeline : public CurveTimeline {
public:
    explicit TranslateTimeline(int bone) : CurveTimeline(bone, 2) {}
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events) const override;
};

class ScaleTimeline : public CurveTimeline {
public:
    explicit ScaleTimeline(int bone) : CurveTimeline(bone, 2) {}
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events) const override;
};

class ColorTimeline : public CurveTimeline {
public:
    explicit ColorTimeline(int slot) : CurveTimeline(slot, 4) {}
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events) const override;
};

// Attachment switches happen at their frame; an empty name takes the attachment off.
class AttachmentTimeline : public Timeline {
public:
    explicit AttachmentTimeline(int slot) : m_slot(slot) {}
    void addFrame(float time, const std::string& name);
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events) const override;
    float duration() const override { return m_times.empty() ? 0 : m_times.back(); }

private:
    int m_slot;
    std::vector<float> m_times;
    std::vector<std::string> m_names;
};

class EventTimeline : public Timeline {
public:
    void addEvent(const Event& event);
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events) const override;
    float duration() const override { return m_events.empty() ? 0 : m_events.back().time; }
    // The events with lastTime < time of the event <= time.
    void collect(float lastTime, float time, std::vector<Event>& out) const;

private:
    std::vector<Event> m_events;  // by time
};

class Animation {
public:
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines);

    const std::string& name() const { return m_name; }
    float duration() const { return m_duration; }
    // Poses the skeleton at time; looping wraps both times into the duration, and events are
    // collected across the wrap. A time past the end of an animation that does not loop holds
    // its last frame.
    void apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<Event>* events) const;
    // Only the events of apply.
    void collectEvents(float lastTime, float time, bool loop, std::vector<Event>& out) const;

private:
    std::string m_name;
    std::vector<std::unique_ptr<Timeline>> m_timelines;
    const EventTimeline* m_events = nullptr;  // one of m_timelines, or null
    float m_duration = 0;
};

}  // namespace spine
