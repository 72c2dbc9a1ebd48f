/*
 * Turns an effect's progress into layout alphas and marks the effect finished when its time is up.
 * The planet variant adds a one-time scene start to the second cross-fade.
 */
#include "ui/LayoutSwitchAnimation.h"

#include <algorithm>

#include "ui/AnimationPlayback.h"
#include "ui/Layout.h"

void LayoutSwitchAnimation::setAlphas(float oldAlpha, float newAlpha, bool setOld) {
    if (setOld && m_oldLayout) m_oldLayout->setAlpha(oldAlpha);
    if (m_newLayout) m_newLayout->setAlpha(newAlpha);
}

void LayoutSwitchAnimationCrossFade::apply(float progress) {
    // The 0 is ignored here: with setOld false the outgoing layout is not touched.
    setAlphas(0, std::clamp(progress, 0.0f, 1.0f), false);
    if (timeIsUp()) markFinished();
}

void LayoutSwitchAnimationCrossFade::onFinished() { setAlphas(1, 1, true); }

void LayoutSwitchAnimationCrossFade2::apply(float progress) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    // At progress 0.25 the outgoing layout has alpha 0.75 and the incoming one 0.25.
    setAlphas(1 - p, p, true);
    if (timeIsUp()) markFinished();
}

void LayoutSwitchAnimationCrossFadePlanet::apply(float progress) {
    if (!m_started) {
        m_started = true;
        auto* layout = dynamic_cast<Layout*>(m_newLayout);
        if (layout && layout->getLayoutName() == "Groups")
            if (auto* scene = dynamic_cast<AnimationPlayback*>(layout->findChild("show_scene", true))) scene->play(true);
    }
    LayoutSwitchAnimationCrossFade2::apply(progress);
}

void LayoutSwitchAnimationCrossFadePlanet::onFinished() {
    LayoutSwitchAnimationCrossFade2::onFinished();
    // Rearmed so that a reused object starts the scene again.
    m_started = false;
}
