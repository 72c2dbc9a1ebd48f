/*
 * Turns accumulated milliseconds into an eased progress for apply, and supplies the easing curves
 * and the XML loading. Once the time in update passes the delay, apply gets the curve's value;
 * when apply marks the effector finished, the hook runs and then the delegate is told. The
 * finished flag stops further updates until reset, which keeps the delay, duration and curve.
 */
#include "anim/base/Effector.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/XmlUtils.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBounceKnee = 0.1f;  // single precision on purpose: the curve's knee as data gives it

// Climbs to 1 at the knee, then swings around 1 for two sine periods that fade out at t = 1. With
// overshoot 0.3, t = 0.2125 gives u = 0.125 and 1 + 0.875 * 0.3 = 1.2625.
float bounceWith(float t, float overshoot) {
    if (t <= kBounceKnee) return std::sqrt(t / kBounceKnee);
    float u = (t - kBounceKnee) / (1.0f - kBounceKnee);
    return 1.0f + (1.0f - u) * std::sin(4.0f * kPi * u) * overshoot;
}

}  // namespace

float timeLinear(float t) { return t; }
float timeSinExpand(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
float timeFullArc(float t) { return (1.0f - std::cos(t * kPi)) * 0.5f; }
float timeSinDiminish(float t) { return std::sin(t * kPi / 2.0f); }
float timeBounce(float t) { return bounceWith(t, 0.3f); }
float softBounce(float t) { return bounceWith(t, 0.1f); }
float doubleWave(float t) { return std::sin(t * 4.0f * kPi); }

TimeModifier Effector::getModifier(const std::string& name) {
    static const std::map<std::string, TimeModifier> table = {
        {"linear", timeLinear},           {"sinexpand", timeSinExpand}, {"fullarc", timeFullArc},
        {"sindiminish", timeSinDiminish}, {"bounce", timeBounce},
    };
    auto it = table.find(name);
    return it == table.end() ? timeLinear : it->second;
}

void Effector::update(double dtMs) {
    if (m_finished) return;
    m_time += dtMs;
    double elapsed = m_time - m_delay;
    if (elapsed >= 0) {
        // A zero duration goes straight to 1, since an elapsed time of 0 would make the division 0
        // / 0. Delay 100, duration 200 and time 150 give 50 / 200 = 0.25.
        double progress = m_duration == 0 ? 1.0 : elapsed / m_duration;
        progress = std::clamp(progress, 0.0, 1.0);
        apply(m_modifier(static_cast<float>(progress)));
    }
    if (m_finished) notifyFinished();
}

void Effector::reset() {
    m_finished = false;
    m_time = 0;
}

void Effector::finish() {
    if (isFinished()) return;
    apply(m_modifier(1.0f));
    if (m_finished) notifyFinished();
}

void Effector::notifyFinished() {
    onFinished();
    if (m_delegate) m_delegate->effectorFinished(this);
}

double Effector::getElapsedTime() const {
    double elapsed = m_time - m_delay;
    return elapsed > 0 ? elapsed : 0;
}

bool Effector::save(TiXmlElement* /*parent*/) { return true; }

bool Effector::load(const TiXmlElement* element) {
    m_delay = secondsToMs(xmlAttrFloat(element, "delay", 0.0f));
    m_duration = secondsToMs(xmlAttrFloatRange(element, "duration", 0.0f));
    m_modifier = getModifier(xmlAttrString(element, "modifier", "linear"));
    m_name = xmlAttrString(element, "name", "");
    return true;
}
