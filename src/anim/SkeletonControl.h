#pragma once
// What a key-frame track asks of a skeleton widget: play one of its animations, mirror it. The
// skeleton widget implements it; a track whose widget does not ignores its skeleton frames.

#include <string>

class SkeletonControl {
public:
    virtual ~SkeletonControl() = default;
    virtual void playSkeletonAnimation(const std::string& name, bool loop) = 0;
    virtual void setSkeletonFlip(bool flipX, bool flipY) = 0;

protected:
    SkeletonControl() = default;
    SkeletonControl(const SkeletonControl&) = default;
    SkeletonControl& operator=(const SkeletonControl&) = default;
};
