/*
 * Moves, turns, scales and flashes things on the screen from effectors that are made in code. The
 * image effectors override update: the speed kinds add a step to the target's present value, while
 * the sine kinds compute the value afresh from the elapsed time, so they first let
 * Effector::update advance it. The reaction and flash effectors override apply and draw instead,
 * taking their progress as a parameter and marking themselves finished when the time is up.
 */
#include "anim/ImageEffectors.h"

#include <cmath>
#include <optional>

#include "anim/Lerp.h"
#include "core/LayoutValues.h"
#include "kit/ofGraphics.h"
#include "kit/ofUtils.h"
#include "render/ColorTint.h"
#include "render/ScreenScaler.h"
#include "ui/Widget.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;

float normalized(float angle) {
    normalizeAngle(angle);
    return angle;
}

// Skips the setter when the angle is unchanged, so a resting widget's transform is not touched.
void setRotationIfChanged(Widget* widget, float angle) {
    if (widget->getTransform().rotation() != angle) widget->getTransform().setRotation(angle);
}

float secondsAfterDelay(const Effector& effector) { return static_cast<float>(effector.getElapsedTime() / 1000.0); }

}  // namespace

// Effector::update is not called, so no time is counted and the turning has no end of its own.
void EffectorImageRotateSpeed::update(double dtMs) {
    if (!m_target) return;
    const float step = normalized(static_cast<float>(dtMs / 1000.0) * m_speed);
    setRotationIfChanged(m_target, normalized(m_target->getTransform().rotation() + step));
}

void EffectorImageRotateSin::update(double dtMs) {
    Effector::update(dtMs);
    if (!m_target || !m_target->isVisible()) return;
    if (m_pivot.x >= 0 && m_pivot.y >= 0) m_target->getTransform().setPivot(ofPoint(m_pivot.x, m_pivot.y, 0));
    // Taken once and after the visibility check; reading it at every update would add each swing
    // to the last.
    if (!m_initialRotation) m_initialRotation = m_target->getTransform().rotation();
    // With frequency 2 and amplitude 10 the swing peaks at 10 degrees after 0.25 s and is back at
    // 0 after 0.5 s.
    const float swing = normalized(std::sin(m_frequency * kPi * secondsAfterDelay(*this)) * m_amplitude);
    setRotationIfChanged(m_target, normalized(swing + *m_initialRotation));
}

void EffectorImageMoveSpeed::update(double dtMs) {
    if (!m_target) return;
    const ofRectangle frame = m_target->getRect();
    const float seconds = static_cast<float>(dtMs / 1000.0);
    m_target->setPosition(frame.x + m_speed.x * seconds, frame.y + m_speed.y * seconds);
}

void EffectorImageScaleSpeed::update(double dtMs) {
    if (!m_target || m_rate == 0) return;
    // Only the x scale is read, and the result is set as the uniform scale. A rate of 0.1 takes
    // 1.0 to 1.05 in half a second.
    m_target->setScale(m_target->getTransform().scale().x + m_rate * static_cast<float>(dtMs / 1000.0));
}

void EffectorImageScaleSin::update(double dtMs) {
    Effector::update(dtMs);
    if (!m_target) return;
    m_target->setScale(1.0f + std::sin(m_frequency * kPi * secondsAfterDelay(*this)) * m_amplitude);
}

ElementsReactionEffector::ElementsReactionEffector(double durationMs, Widget* first, Widget* second,
                                                   const ofRectangle& target)
    : Effector(durationMs), m_first(first), m_second(second) {
    for (auto [widget, path] : {std::pair{first, &m_firstPath}, std::pair{second, &m_secondPath}}) {
        // A null widget still gets a path, starting at the target's centre, so path() has points
        // for both.
        path->addPoint(widget ? rectCenter(widget->getRect()) : rectCenter(target));
        const float x = target.x + ofRandom(0.0f, target.width);  // x drawn before y
        const float y = target.y + ofRandom(0.0f, target.height);
        path->addPoint(ofPoint(x, y, 0));
        path->addPoint(rectCenter(target));
    }
}

void ElementsReactionEffector::apply(float progress) {
    // The paths run through the widgets' centres; a position is the frame's corner.
    const auto place = [](Widget* widget, const std::optional<ofPoint>& centre) {
        // The sample is optional: without a point the widget stays where it is.
        if (!widget || !centre) return;
        const ofRectangle frame = widget->getRect();
        widget->setPosition(ofPoint(centre->x - frame.width * 0.5f, centre->y - frame.height * 0.5f, 0));
    };
    place(m_first, m_firstPath.sample(progress));
    place(m_second, m_secondPath.sample(progress));
    if (timeIsUp()) markFinished();
}

void ElementsReactionEffector::draw() {
    if (m_first) m_first->drawSelf();
    if (m_second) m_second->drawSelf();
}

void FlashEffector::apply(float progress) {
    m_progress = progress;
    // Once filled in, the rectangle no longer has all components negative, so the screen size is
    // read only once.
    if (flashRect.x < 0 && flashRect.y < 0 && flashRect.width < 0 && flashRect.height < 0) {
        const ScreenScaler& scaler = ScreenScaler::instance();
        flashRect = scaler.screenRectToDesign(
            ofRectangle(0, 0, static_cast<float>(scaler.screenWidth), static_cast<float>(scaler.screenHeight)));
    }
    if (timeIsUp()) markFinished();
}

void FlashEffector::draw() {
    // Full white at progress 0, alpha 191 at 0.25 and 0 at the end.
    const int alpha = static_cast<int>(255.0f - m_progress * 255.0f);
    setDrawColor(255, 255, 255, alpha);  // under the tint of the owner's tree
    ofFill();
    ScreenScaler::instance().drawRect(flashRect.x, flashRect.y, flashRect.width, flashRect.height);
    // Puts the draw colour back to opaque white, so that what is drawn next does not inherit the
    // fading alpha.
    setDrawColor(255, 255, 255, 255);
}
