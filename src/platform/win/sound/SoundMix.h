#pragma once
// The gains the playing channels get so that their sum never clips: each sound may peak at full
// scale, so while the channels' own volumes add up to more than the headroom, every one is scaled
// down by the same factor (their balance kept), and none is raised when they add up to less.

#include <vector>

namespace sound_mix {

// The sum of the channels' peaks stays at or below this (a little under full scale, for the
// resampler's overshoot).
inline constexpr float kHeadroom = 0.9f;

// The factor every volume is multiplied by: 1 while the volumes add up to at most the headroom.
// Negative volumes count as 0.
float mixScale(const std::vector<float>& volumes, float headroom = kHeadroom);

// The volumes multiplied by mixScale.
std::vector<float> mixGains(const std::vector<float>& volumes, float headroom = kHeadroom);

}  // namespace sound_mix
