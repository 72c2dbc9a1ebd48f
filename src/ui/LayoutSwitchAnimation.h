#pragma once
// Blends the outgoing layout into the incoming one during a switch, through their alphas only
// (the controller draws the outgoing layout first). Made by name by the switch controller, which
// runs it in its animation group until it has finished. Main thread only.

#include "anim/base/Effector.h"

class Widget;

class LayoutSwitchAnimation : public Effector {
public:
    LayoutSwitchAnimation() = default;
    explicit LayoutSwitchAnimation(double durationMs) : Effector(durationMs) {}

    // Not owned; either may be null (the animation then still runs its time).
    void setOldLayout(Widget* layout) { m_oldLayout = layout; }
    void setNewLayout(Widget* layout) { m_newLayout = layout; }
    Widget* getOldLayout() const { return m_oldLayout; }
    Widget* getNewLayout() const { return m_newLayout; }

protected:
    void setAlphas(float oldAlpha, float newAlpha, bool setOld);

    Widget* m_oldLayout = nullptr;  // not owned
    Widget* m_newLayout = nullptr;  // not owned
};

// "none": finished before its first update, so the switch completes in the frame it starts.
class LayoutSwitchAnimationInstant : public LayoutSwitchAnimation {
public:
    LayoutSwitchAnimationInstant() { markFinished(); }
};

// "crossfade": the incoming layout fades in over the outgoing one, which keeps its alpha.
class LayoutSwitchAnimationCrossFade : public LayoutSwitchAnimation {
public:
    static constexpr double kDurationMs = 500;
    LayoutSwitchAnimationCrossFade() : LayoutSwitchAnimation(kDurationMs) {}
    void apply(float progress) override;
    // Both layouts end at alpha 1.
    void onFinished() override;
};

// "crossfade2": the outgoing layout fades out as the incoming one fades in.
class LayoutSwitchAnimationCrossFade2 : public LayoutSwitchAnimationCrossFade {
public:
    LayoutSwitchAnimationCrossFade2() { setDuration(kDurationMs); }
    void apply(float progress) override;
};

// "crossfade_planet": a short "crossfade2" that starts the "show_scene" controller of the
// groups screen once per switch.
class LayoutSwitchAnimationCrossFadePlanet : public LayoutSwitchAnimationCrossFade2 {
public:
    static constexpr double kPlanetDurationMs = 100;
    LayoutSwitchAnimationCrossFadePlanet() { setDuration(kPlanetDurationMs); }
    void apply(float progress) override;
    void onFinished() override;

private:
    bool m_started = false;
};
