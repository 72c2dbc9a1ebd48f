#pragma once
// What the widget tree asks of an animation widget in it (the animation layer's "AnimController",
// src/anim/AnimationController.h): a button's press effects and a layout's "show_scene" are made or
// found as widgets and played through this. The animation layer sits above the widget tree and
// implements it. Main thread only.

class AnimationPlayback {
public:
    virtual ~AnimationPlayback() = default;
    // Restarts when forced or stopped, else resumes.
    virtual void play(bool force) = 0;
    // Resets and stops.
    virtual void stop() = 0;
};
