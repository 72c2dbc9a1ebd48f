/*
 * Turns the effector's time into a rotation that climbs from one angle to the other and falls
 * back, repeating within each second.
 */
#include "minigames/directmatch/ShakeEffector.h"

#include <cmath>

#include "render/Graphic.h"

namespace zs_directmatch {

ShakeEffector::ShakeEffector(float start, float end, bool loop, float from, float to, bool active)
    : graphic::Effector(graphic::Range{start, end, loop}), fromAngle(from), toAngle(to) {
    m_active = active;
}

void ShakeEffector::apply() {
    if (!m_target || swings <= 0) return;
    const float t = m_time;
    const float period = 1.0f / static_cast<float>(swings);
    // With 8 swings the period is 0.125 s: t = 0.03125 gives phase 0.25, halfway up, and t =
    // 0.0625 gives 0.5, exactly toAngle.
    const float phase = std::fmod(t - std::floor(t), period) / period;
    const float span = toAngle - fromAngle;
    const float angle = phase < 0.5f ? fromAngle + span * 2 * phase : fromAngle + span * (1 - 2 * (phase - 0.5f));
    m_target->setRotation(angle);
}

}  // namespace zs_directmatch
