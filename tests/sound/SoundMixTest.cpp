// The mix of the playing channels: whatever plays at once, the gains add up to no more than the
// headroom (each sound may peak at full scale), their balance kept, and quiet mixes untouched.
#include "platform/win/sound/SoundMix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace {

using sound_mix::kHeadroom;
using sound_mix::mixGains;

TEST(SoundMix, TheGainsNeverAddUpBeyondTheHeadroomAndKeepTheirBalance) {
    struct Case {
        const char* label;
        std::vector<float> volumes;
        std::vector<float> gains;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"nothing plays", {}, {}},
        {"music alone, below the headroom", {0.6f}, {0.6f}},
        {"a quiet mix is not raised", {0.3f, 0.2f, 0.1f}, {0.3f, 0.2f, 0.1f}},
        {"music at full volume alone", {1.0f}, {0.9f}},
        {"effects over the music", {1.0f, 1.0f, 1.0f}, {0.3f, 0.3f, 0.3f}},
        {"a loud effect over quiet music", {0.2f, 1.6f}, {0.1f, 0.8f}},
        {"broken volumes are silent", {-1.0f, nan, 0.45f}, {0.0f, 0.0f, 0.45f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<float> gains = mixGains(c.volumes);
        ASSERT_EQ(gains.size(), c.gains.size());
        for (std::size_t i = 0; i < gains.size(); ++i) EXPECT_NEAR(gains[i], c.gains[i], 1e-6f) << i;
        EXPECT_LE(std::accumulate(gains.begin(), gains.end(), 0.0f), kHeadroom + 1e-6f);
    }
}

// Sixteen sounds at full scale each, peaking together: the summed samples stay inside [-1, 1].
TEST(SoundMix, SixteenFullScalePeaksTogetherDoNotClip) {
    const std::vector<float> gains = mixGains(std::vector<float>(16, 1.0f));
    for (int t = 0; t < 64; ++t) {
        float sample = 0;
        for (std::size_t i = 0; i < gains.size(); ++i)
            sample += gains[i] * (t == 32 ? 1.0f : std::sin(0.3f * static_cast<float>(t * (i + 1))));
        EXPECT_LE(std::fabs(sample), 1.0f) << t;
    }
}

}  // namespace
