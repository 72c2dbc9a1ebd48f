/*
 * Turns channel volumes into gains by one shared factor, with negative and non-finite volumes
 * counted as silence.
 */
#include "platform/win/sound/SoundMix.h"

#include <algorithm>
#include <cmath>

namespace sound_mix {

float mixScale(const std::vector<float>& volumes, float headroom) {
    double sum = 0;
    for (float v : volumes)
        if (std::isfinite(v) && v > 0) sum += v;
    if (!(sum > headroom)) return 1.0f;
    // Volumes 1.0 and 0.8 sum to 1.8, so the factor is 0.9 / 1.8 = 0.5.
    return static_cast<float>(headroom / sum);
}

std::vector<float> mixGains(const std::vector<float>& volumes, float headroom) {
    const float scale = mixScale(volumes, headroom);
    std::vector<float> gains;
    gains.reserve(volumes.size());
    for (float v : volumes) gains.push_back(std::isfinite(v) && v > 0 ? v * scale : 0.0f);
    return gains;
}

}  // namespace sound_mix
