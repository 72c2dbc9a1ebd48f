#pragma once
// What the widget tree asks of an effector that works on one widget (the animation layer's
// EffectorWidget, src/anim/): the tree makes it by its tag through the class factory as an
// `Effector`, aims it and, for the way back, reverses it. The animation layer sits above the widget
// tree and implements this.

class Widget;

class TargetedEffect {
public:
    virtual ~TargetedEffect() = default;
    // widget: not owned, may be null (the effect then changes no widget but still runs its time).
    virtual void setTarget(Widget* widget) = 0;
    // Swaps the start and end values.
    virtual void reverse() = 0;
};
