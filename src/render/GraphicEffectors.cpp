/*
 * Turns elapsed time into property writes on a target item. update moves the clock by the scaled
 * dt, then step picks the phase: begin on entering the range, apply while inside it, and a closing
 * apply and end once a non-looping range is over. A kind's apply maps progress, in some kinds
 * eased by a modifier, onto the item's setters. The jelly and press kinds capture edge points in
 * begin and use them in apply only while the time is in range.
 */
#include "render/GraphicEffectors.h"

#include <algorithm>
#include <cmath>

#include "render/Graphic.h"

namespace graphic {

namespace {
constexpr float kPi = 3.1415927410125732f;
constexpr float kHalfPi = 1.5707963705062866f;
constexpr float kTwoPi = 6.2831854820251465f;
constexpr float kThreeHalfPi = 4.71238899230957f;
}  // namespace

namespace modifiers {

// Rescales the cosine between angles a and b so that t 0 gives 0 and t 1 gives 1; their cosines
// must differ. At t 0.5 SinExpand gives 0.293, SinDiminish 0.707 and FullArc 0.5.
float cosineSegment(float t, float a, float b) {
    // Only the top is capped, so an eased looping effector holds its end value once progress
    // passes 1.
    const float c = std::min(t, 1.0f);
    return (std::cos(a + (b - a) * c) - std::cos(a)) / (std::cos(b) - std::cos(a));
}
float SinExpand::modify(float t) const { return cosineSegment(t, 0, kHalfPi); }
float SinDiminish::modify(float t) const { return cosineSegment(t, kHalfPi, kPi); }
float FullArc::modify(float t) const { return cosineSegment(t, 0, kPi); }

}  // namespace modifiers

void Effector::update(float dt) {
    m_time += dt * speed;
    step();
}

// A step that jumps over a whole non-looping range skips begin; apply and end still run once.
void Effector::step() {
    if (!m_active) return;
    if (rangeContains(m_time)) {
        if (!m_started) {
            m_started = true;
            begin();
        }
        apply();
    } else if (m_time < m_range.to) {
        // before the start
    } else if (!m_range.loop) {
        // Pulled back to the exact end so that the closing apply sees progress 1: for a range of 0
        // to 2, a time of 2.1 would otherwise give 1.05.
        m_time = m_range.to;
        apply();
        m_active = false;
        m_started = false;
        end();
    }
}

bool Effector::isFinished() const { return !m_active && m_time >= m_range.to && !m_range.loop; }

float Effector::linearProgress() const {
    return m_range.to > m_range.from ? (m_time - m_range.from) / (m_range.to - m_range.from) : 1.0f;
}

float EffectorWithTimeModifier::getProgress() const {
    const float p = linearProgress();
    return m_modifier ? m_modifier->modify(p) : p;
}

EffectorWithTimeModifier* EffectorWithTimeModifier::clone() const {
    // The copy starts at time 0 without a target, and needs its own modifier because each effector
    // deletes the one it holds.
    auto* copy = new EffectorWithTimeModifier(m_range, cloneModifier());
    copy->speed = speed;
    copy->ownedByGraphic = ownedByGraphic;
    return copy;
}

void MoveEffector::apply() {
    if (!m_target) return;
    const float p = getProgress();
    m_target->setPosition({m_from.x + (m_to.x - m_from.x) * p, m_from.y + (m_to.y - m_from.y) * p});
}
EffectorWithTimeModifier* MoveEffector::clone() const {
    auto* copy = new MoveEffector(m_range, m_from, m_to, cloneModifier());
    copy->speed = speed;
    copy->ownedByGraphic = ownedByGraphic;
    return copy;
}

void ScaleEffector::apply() {
    if (!m_target) return;
    const float v = m_values.from + (m_values.to - m_values.from) * getProgress();
    switch (m_axis) {
        case X: m_target->setScaleX(v); break;
        case Y: m_target->setScaleY(v); break;
        case Both: m_target->setScale(v); break;
        default: break;
    }
}
EffectorWithTimeModifier* ScaleEffector::clone() const {
    auto* copy = new ScaleEffector(m_range, m_values, m_axis, cloneModifier());
    copy->speed = speed;
    copy->ownedByGraphic = ownedByGraphic;
    return copy;
}

void RotateEffector::apply() {
    if (m_target) m_target->setRotation(m_values.from + (m_values.to - m_values.from) * getProgress());
}
EffectorWithTimeModifier* RotateEffector::clone() const {
    auto* copy = new RotateEffector(m_range, m_values, cloneModifier());
    copy->speed = speed;
    copy->ownedByGraphic = ownedByGraphic;
    return copy;
}

void AlphaEffector::apply() {
    if (m_target)
        m_target->setAlpha(static_cast<int>(m_values.from + (m_values.to - m_values.from) * linearProgress()));
}
// Writes the end value directly, so rounding before the integer cast in apply cannot leave the
// alpha one short.
void AlphaEffector::end() {
    if (m_target) m_target->setAlpha(static_cast<int>(m_values.to));
}

void ShakeEffector::apply() {
    if (!m_target) return;
    if (m_mode == Offset) {
        // k reaches 0 at the end time, which brings both sines and so the offset back to 0. With
        // end 2 and time 0.5, k is 0.75; amplitude 10 and frequency 20 give 10 x sin(15), about
        // 6.5.
        const float k = m_range.to != 0 ? 1.0f - m_time / m_range.to : 0.0f;
        m_target->setOffset({m_amplitudeX * std::sin(m_frequencyX * k), m_amplitudeY * std::sin(m_frequencyY * k)});
    } else if (m_mode == Swing) {
        const float p = linearProgress();
        // The phase asin(0.5) makes the sine 0.5 at progress 0, and again at 1 for a whole count,
        // so a swing of -0.2 to 0.2 begins and ends at angle 0.
        m_target->setRotation(m_swing.from + (m_swing.to - m_swing.from) *
                                                 std::sin(kTwoPi * m_count * p + std::asin(0.5f)));
    }
}

ofPoint directionVector(int direction) {
    switch (direction) {
        case Left: return {-1, 0};
        case Right: return {1, 0};
        case Down: return {0, 1};
        case Up: return {0, -1};
        default: return {-1, -1};
    }
}

void JellyEffector::begin() {
    const ofPoint d = directionVector(direction);
    if (m_target) {
        if (direction == Left || direction == Right) {
            const int w = m_target->getWidth();
            m_edge = {m_centre.x + static_cast<float>(w * static_cast<int>(d.x) / 2), m_centre.y};
        } else if (direction == Down || direction == Up) {
            const int h = m_target->getHeight();
            // The edge apply squashes against: centre y 100, height 40 and Down put it at 120.
            m_edge = {m_centre.x, m_centre.y + static_cast<float>(h * static_cast<int>(d.y) / 2)};
        }
    }
    m_vector = d;
}

void JellyEffector::apply() {
    if (!m_target || !rangeContains(m_time)) return;
    const float p = linearProgress();
    const float half = amplitude * (1.0f - p) * 0.5f;
    // Starting at three quarters of a turn makes d 0 at progress 0. With amplitude 10 and 2 waves,
    // progress 0.25 gives half 3.75, sine 1 and d 7.5.
    const float d = half + half * std::sin(p * waves * kTwoPi + kThreeHalfPi);
    const ofPoint pos{m_centre.x + d * m_vector.x, m_centre.y + d * m_vector.y};
    m_target->setPosition(pos);
    if (m_mode != Squash) return;
    // an item without a size has nothing to squash
    if (direction == Down || direction == Up) {
        const int h = m_target->getHeight();
        if (h == 0) return;
        // Keeps the edge still while the centre moves: edge 120, height 40 and a centre at 107.5
        // give 0.625, and the other axis widens to 1.1125.
        const float s = std::fabs(2.0f * (m_edge.y - pos.y) / static_cast<float>(h));
        m_target->setScaleY(s);
        m_target->setScaleX(1.0f + (1.0f - s) * 0.3f);
    } else if (direction == Left || direction == Right) {
        const int w = m_target->getWidth();
        if (w == 0) return;
        const float s = std::fabs(2.0f * (m_edge.x - pos.x) / static_cast<float>(w));
        m_target->setScaleX(s);
        m_target->setScaleY(1.0f + (1.0f - s) * 0.3f);
    }
}

void PressAgainstWallEffector::begin() {
    m_axis = (m_direction == Left || m_direction == Right) ? 0 : 1;
    if (!m_target) return;
    const ofPoint p = m_target->position;
    const float w = static_cast<float>(m_target->getWidth()) * m_sizeFactor * 0.5f;
    const float h = static_cast<float>(m_target->getHeight()) * m_sizeFactor * 0.5f;
    switch (m_direction) {
        case Left: m_contact = {p.x - w, p.y}; break;
        case Right: m_contact = {p.x + w, p.y}; break;
        case Down: m_contact = {p.x, p.y + h}; break;
        case Up: m_contact = {p.x, p.y - h}; break;
        default: m_contact = p; break;
    }
}

void PressAgainstWallEffector::apply() {
    if (!m_target || m_reached || !rangeContains(m_time)) return;
    float p = getProgress();
    // The capped value is written once; m_reached then stops further writes, so the item holds
    // that shape.
    if (p >= m_limit) {
        p = m_limit;
        m_reached = true;
    }
    if (m_mode == SpringBack) p = 1.0f - p;
    const float s = 1.0f - p * m_depth;
    if (m_axis == 0)
        m_target->setScaleX(s);
    else
        m_target->setScaleY(s);
    // Shrinks the distance to the contact point together with the item, which pins that point if
    // the item stood at m_rest in begin. Rest x 100, contact x 80, depth 0.5 and progress 0.4 in
    // Flatten mode give s 0.8 and x 96.
    m_target->setPosition({m_contact.x + s * (m_rest.x - m_contact.x), m_contact.y + s * (m_rest.y - m_contact.y)});
}

}  // namespace graphic
