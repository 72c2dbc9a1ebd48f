/*
 * Samples key frames at a time and writes the result into a skeleton's bones and slots.
 * Animation::apply wraps or clamps the time once for the posing timelines; each finds the frames
 * around it by binary search and assigns a value that does not build on the present one, so
 * applying a time twice gives the same pose. Before its first frame a timeline leaves its bone or
 * slot as it was. Events are collected separately from the unwrapped times, because a wrapped time
 * no longer tells how many passes went by.
 */
#include "Spine/Animation.h"

#include <algorithm>
#include <cmath>

#include "Spine/Skeleton.h"

namespace spine {

namespace {

// An angle difference brought into [-180, 180), so rotations take the short way round.
float wrapDegrees(float degrees) {
    if (!std::isfinite(degrees)) return 0;
    // For example 350 becomes 350 - 360 * floor(530 / 360) = -10, and 180 becomes -180.
    return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f);
}

// One coordinate of a cubic bezier whose ends are fixed at 0 and 1, so only the two middle control
// points are passed in.
float cubic(float t, float p1, float p2) {
    const float u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

}  // namespace

Curve Curve::stepped() {
    Curve curve;
    curve.m_kind = Kind::Stepped;
    return curve;
}

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve curve;
    curve.m_kind = Kind::Bezier;
    // Clamping alone would let a NaN through, so non-finite x values become 0 first.
    const auto unit = [](float x) { return std::isfinite(x) ? std::clamp(x, 0.0f, 1.0f) : 0.0f; };
    curve.m_cx1 = unit(cx1);
    curve.m_cx2 = unit(cx2);
    // The y values are not clamped, so the eased progress may leave 0..1 and overshoot a frame's
    // value.
    curve.m_cy1 = std::isfinite(cy1) ? cy1 : 0;
    curve.m_cy2 = std::isfinite(cy2) ? cy2 : 1;
    return curve;
}

float Curve::apply(float progress) const {
    switch (m_kind) {
    case Kind::Linear:
        return progress;
    case Kind::Stepped:
        // Zero progress holds the earlier frame's value until the next frame's own time is
        // reached.
        return 0;
    case Kind::Bezier:
        break;
    }
    // x(t) rises from 0 to 1 with x control points in 0..1: halve the interval to find t
    float low = 0, high = 1;
    // 24 halvings narrow t to an interval of 2^-24, about the precision of a float near 1.
    for (int i = 0; i < 24; ++i) {
        const float mid = (low + high) / 2;
        if (cubic(mid, m_cx1, m_cx2) < progress) low = mid;
        else high = mid;
    }
    return cubic((low + high) / 2, m_cy1, m_cy2);
}

void CurveTimeline::addFrame(float time, const float* values, const Curve& curve) {
    // frames stay sorted whatever order the data gives them in
    const auto at = std::upper_bound(m_times.begin(), m_times.end(), time);
    // Taken as a number before the insert below invalidates the iterator, and used for all three
    // vectors to keep them in step. With a width of 2, frame 3 has its values at offset 6.
    const auto index = at - m_times.begin();
    m_times.insert(at, time);
    m_values.insert(m_values.begin() + index * m_width, values, values + m_width);
    m_curves.insert(m_curves.begin() + index, curve);
}

bool CurveTimeline::sample(float time, float* out, bool angles) const {
    // The negated comparison turns away a NaN time as well.
    if (m_times.empty() || !(time >= m_times.front())) return false;
    const auto next = std::upper_bound(m_times.begin(), m_times.end(), time);
    if (next == m_times.end()) {
        std::copy_n(m_values.end() - m_width, m_width, out);
        return true;
    }
    // time has reached the first frame, so next is at least 1 and the subtraction cannot wrap. Of
    // several frames at the same time the last one counts. With frames at 0, 1 and 3, time 2 gives
    // frame 1 and a linear progress of 0.5.
    const auto frame = static_cast<std::size_t>(next - m_times.begin()) - 1;
    const float span = m_times[frame + 1] - m_times[frame];
    const float linear = span > 0 ? (time - m_times[frame]) / span : 1.0f;
    const float eased = m_curves[frame].apply(std::clamp(linear, 0.0f, 1.0f));
    const float* from = &m_values[frame * static_cast<std::size_t>(m_width)];
    const float* to = from + m_width;
    for (int i = 0; i < m_width; ++i) {
        // From 170 to -170 degrees the raw change is -340, which wraps to 20, so halfway is 180
        // and not 0.
        const float change = angles ? wrapDegrees(to[i] - from[i]) : to[i] - from[i];
        out[i] = from[i] + change * eased;
    }
    return true;
}

void RotateTimeline::apply(Skeleton& skeleton, float, float time, std::vector<Event>*) const {
    float angle = 0;
    if (!sample(time, &angle, true)) return;
    Bone& bone = skeleton.bones()[static_cast<std::size_t>(m_target)];
    bone.rotation = bone.data->rotation + angle;
}

void TranslateTimeline::apply(Skeleton& skeleton, float, float time, std::vector<Event>*) const {
    float offset[2] = {};
    if (!sample(time, offset, false)) return;
    Bone& bone = skeleton.bones()[static_cast<std::size_t>(m_target)];
    bone.x = bone.data->x + offset[0];
    bone.y = bone.data->y + offset[1];
}

void ScaleTimeline::apply(Skeleton& skeleton, float, float time, std::vector<Event>*) const {
    float factor[2] = {};
    if (!sample(time, factor, false)) return;
    Bone& bone = skeleton.bones()[static_cast<std::size_t>(m_target)];
    bone.scaleX = bone.data->scaleX * factor[0];
    bone.scaleY = bone.data->scaleY * factor[1];
}

void ColorTimeline::apply(Skeleton& skeleton, float, float time, std::vector<Event>*) const {
    float rgba[4] = {};
    if (!sample(time, rgba, false)) return;
    Slot& slot = skeleton.slots()[static_cast<std::size_t>(m_target)];
    slot.color = Color{rgba[0], rgba[1], rgba[2], rgba[3]};
}

void AttachmentTimeline::addFrame(float time, const std::string& name) {
    const auto at = std::upper_bound(m_times.begin(), m_times.end(), time);
    // The name goes in first, because inserting the time invalidates the iterator that gives the
    // position.
    m_names.insert(m_names.begin() + (at - m_times.begin()), name);
    m_times.insert(at, time);
}

void AttachmentTimeline::apply(Skeleton& skeleton, float, float time, std::vector<Event>*) const {
    if (m_times.empty() || !(time >= m_times.front())) return;
    const auto next = std::upper_bound(m_times.begin(), m_times.end(), time);
    const std::string& name = m_names[static_cast<std::size_t>(next - m_times.begin()) - 1];
    Slot& slot = skeleton.slots()[static_cast<std::size_t>(m_slot)];
    slot.attachment = name.empty() ? nullptr : skeleton.getAttachment(m_slot, name);
}

void EventTimeline::addEvent(const Event& event) {
    // upper_bound places an event after those with the same time, so they fire in the order they
    // were added.
    const auto at = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                                     [](float time, const Event& e) { return time < e.time; });
    m_events.insert(at, event);
}

void EventTimeline::apply(Skeleton&, float lastTime, float time, std::vector<Event>* events) const {
    if (events) collect(lastTime, time, *events);
}

void EventTimeline::collect(float lastTime, float time, std::vector<Event>& out) const {
    for (const Event& event : m_events) {
        // Open below and closed above: calls for 0 to 1 and then 1 to 2 report an event at 1 once.
        if (event.time > lastTime && event.time <= time) out.push_back(event);
    }
}

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines)
    : m_name(std::move(name)), m_timelines(std::move(timelines)) {
    for (const auto& timeline : m_timelines) {
        m_duration = std::max(m_duration, timeline->duration());
        // The first event timeline is remembered so that apply can leave it out of the posing and
        // collect from it directly.
        if (!m_events) m_events = dynamic_cast<const EventTimeline*>(timeline.get());
    }
}

void Animation::apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<Event>* events) const {
    float poseTime = std::max(time, 0.0f);
    // A duration of 0 would make fmod return NaN, so it takes the other branch. With a duration of
    // 2, a loop at time 5 poses at 1, and at exactly 2 it is back at 0.
    if (loop && m_duration > 0) poseTime = std::fmod(poseTime, m_duration);
    else poseTime = std::min(poseTime, m_duration);
    for (const auto& timeline : m_timelines) {
        if (timeline.get() != m_events) timeline->apply(skeleton, lastTime, poseTime, nullptr);
    }
    if (events) collectEvents(lastTime, time, loop, *events);
}

void Animation::collectEvents(float lastTime, float time, bool loop, std::vector<Event>& out) const {
    // Time that stands still, runs backwards or is NaN fires nothing.
    if (!m_events || !(time > lastTime)) return;
    if (!loop || m_duration <= 0) {
        m_events->collect(lastTime, time, out);
        return;
    }
    // a time before 0 is the start of the first pass: events at 0 fire then
    const double d = m_duration;
    const double lastPass = lastTime < 0 ? 0 : std::floor(lastTime / d);
    const double pass = std::floor(std::max(time, 0.0f) / d);
    const float lastInPass = lastTime < 0 ? lastTime : static_cast<float>(lastTime - lastPass * d);
    const float inPass = static_cast<float>(std::max(time, 0.0f) - pass * d);
    if (pass == lastPass) {
        m_events->collect(lastInPass, inPass, out);
        return;
    }
    // With a duration of 2, going from 1.5 to 2.5 collects the events after 1.5 up to 2 here, then
    // those of the new pass up to 0.5.
    m_events->collect(lastInPass, m_duration, out);
    // a frame longer than a whole pass fires that pass's events once, not once per pass
    if (pass - lastPass > 1) m_events->collect(-1, m_duration, out);
    // The lower bound is exclusive, so -1 is passed to include events at 0; a bound of 0 would
    // drop them on each new pass.
    m_events->collect(-1, inPass, out);
}

}  // namespace spine
