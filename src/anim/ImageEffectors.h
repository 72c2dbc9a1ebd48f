#pragma once
// Effectors that screens make in code and keep in their own effector groups: the endless image
// effectors, which keep a decorative widget turning, drifting, growing or pulsing until their owner
// removes them; the reaction effector, which flies two element widgets along curved paths into a
// target area and draws them there; and the flash over the screen. Main thread only.

#include <memory>
#include <optional>

#include "anim/base/Effector.h"
#include "anim/Spline2D.h"
#include "kit/ofTypes.h"

class Widget;

// The common base of the image effectors that own no time model of their own.
class EffectorImage : public Effector {};

// Turns the target by a fixed speed (degrees per second), whatever the delay and duration.
class EffectorImageRotateSpeed : public EffectorImage {
public:
    // target: not owned, may be null.
    EffectorImageRotateSpeed(Widget* target, float degreesPerSecond) : m_target(target), m_speed(degreesPerSecond) {}
    void update(double dtMs) override;

private:
    Widget* m_target;
    float m_speed;
};

// Swings the target about the rotation it has at its first visible update: amplitude degrees,
// frequency half-periods per second, after the delay. A pivot with both components 0 or more is
// set on the target at every update; a hidden target is left alone while the time runs on.
class EffectorImageRotateSin : public Effector {
public:
    EffectorImageRotateSin(Widget* target, float frequency, float amplitude, const ofPoint& pivot)
        : m_target(target), m_frequency(frequency), m_amplitude(amplitude), m_pivot(pivot) {}
    void update(double dtMs) override;

private:
    Widget* m_target;
    float m_frequency;
    float m_amplitude;
    ofPoint m_pivot;
    std::optional<float> m_initialRotation;
};

// Drifts the target by a fixed speed (design pixels per second).
class EffectorImageMoveSpeed : public EffectorImage {
public:
    EffectorImageMoveSpeed(Widget* target, const ofPoint& speed) : m_target(target), m_speed(speed) {}
    void update(double dtMs) override;

private:
    Widget* m_target;
    ofPoint m_speed;
};

// Grows the target's uniform scale by speed / the width of the image it shows, per second. A
// target without an image, or with an image of no width, keeps its scale.
class EffectorImageScaleSpeed : public EffectorImage {
public:
    // ImageWidget: KImage, or another widget that shows one image (getImage(), whose getWidth()
    // is in design units).
    template <class ImageWidget>
    EffectorImageScaleSpeed(float speed, ImageWidget* target) : m_target(target) {
        auto* image = target ? target->getImage() : nullptr;
        const float width = image ? static_cast<float>(image->getWidth()) : 0.0f;
        m_rate = width > 0 ? speed / width : 0.0f;
    }
    void update(double dtMs) override;
    float rate() const { return m_rate; }

private:
    Widget* m_target;
    float m_rate = 0;  // scale per second
};

// Pulses the target's scale: 1 + sin(frequency pi e) * amplitude, e in seconds after the delay.
class EffectorImageScaleSin : public EffectorImage {
public:
    EffectorImageScaleSin(Widget* target, float frequency, float amplitude)
        : m_target(target), m_frequency(frequency), m_amplitude(amplitude) {}
    void update(double dtMs) override;

private:
    Widget* m_target;
    float m_frequency;
    float m_amplitude;
};

// Flies both widgets from their frame centres through a random point of the target rectangle to
// its centre, and draws them itself (each widget's own content, the first before the second).
class ElementsReactionEffector : public Effector {
public:
    // Widgets not owned, either may be null. The random points come from the run-time generator.
    ElementsReactionEffector(double durationMs, Widget* first, Widget* second, const ofRectangle& target);
    void apply(float progress) override;
    void draw() override;
    const Spline2D& path(int which) const { return which == 0 ? m_firstPath : m_secondPath; }

private:
    Widget* m_first;
    Widget* m_second;
    Spline2D m_firstPath;
    Spline2D m_secondPath;
};

// A white flash over a rectangle (by default the whole screen in design units) that fades out over
// its course: 500 ms, no delay.
class FlashEffector : public Effector {
public:
    FlashEffector() : Effector(500) {}
    void apply(float progress) override;
    void draw() override;
    float progress() const { return m_progress; }

    // Design units; every component negative = the whole screen, taken at the first apply.
    ofRectangle flashRect{-1, -1, -1, -1};

private:
    float m_progress = 0;
};
