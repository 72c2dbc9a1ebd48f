#pragma once
// Rocks its target's rotation between two angles (radians), `swings` times per second of its own
// time: a triangle wave that starts at fromAngle. The selected element wears one that loops.

#include "render/GraphicEffectors.h"

namespace zs_directmatch {

class ShakeEffector : public graphic::Effector {
public:
    ShakeEffector(float start, float end, bool loop, float fromAngle, float toAngle, bool active = true);

    void apply() override;

    float fromAngle;
    float toAngle;
    int swings = 8;
};

}  // namespace zs_directmatch
