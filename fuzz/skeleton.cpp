// Skeleton files. The first byte picks the reader: even, the rest is skeleton JSON read against a
// small fixed atlas; odd, it is an atlas text, and a fixed skeleton is read against it. The
// skeleton is then posed in its setup pose, flipped, and every animation played looping and once
// on a track with a queued follower, with events, world transforms and region corners computed.
// Nothing may crash or hang, and every event must belong to the skeleton data.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Spine/AnimationState.h"
#include "Spine/Atlas.h"
#include "Spine/Skeleton.h"
#include "Spine/SkeletonJson.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "skeleton: %s\n", what);
    std::abort();
}

constexpr const char* kAtlas = "p.png\nsize: 64, 64\na\n  xy: 0, 0\n  size: 32, 32\nb\n  rotate: true\n  xy: 32, 0\n  size: 16, 32\n";

constexpr const char* kSkeleton = R"({"bones": [{"name": "root"}, {"name": "b", "parent": "root", "x": 5}],
  "slots": [{"name": "a", "bone": "root", "attachment": "a"}, {"name": "b", "bone": "b", "attachment": "b"}],
  "skins": {"default": {"a": {"a": {"width": 32, "height": 32}}, "b": {"b": {"width": 16, "height": 32}}}},
  "events": {"e": {}},
  "animations": {"go": {"bones": {"b": {"rotate": [{"time": 0, "angle": 10}, {"time": 1, "angle": 90}]}},
                        "events": [{"time": 0.5, "name": "e"}]}}})";

class Checker : public spine::AnimationStateListener {
public:
    explicit Checker(const spine::SkeletonData& data) : m_data(data) {}
    void onAnimationEvent(int, const spine::Event& event) override {
        bool known = false;
        for (const auto& e : m_data.events) known = known || e.get() == event.data;
        if (!known) fail("an event of no skeleton data");
    }

private:
    const spine::SkeletonData& m_data;
};

void play(const spine::SkeletonData& data) {
    spine::Skeleton skeleton(data);
    spine::AnimationStateData stateData(data);
    spine::AnimationState state(stateData);
    Checker checker(data);
    state.listener = &checker;
    float corners[8];
    for (int flip = 0; flip < 2; ++flip) {
        spine::setYDown(flip == 1);
        skeleton.flipX = flip == 1;
        for (const auto& animation : data.animations) {
            state.setAnimation(0, animation.get(), flip == 0);
            state.addAnimation(0, data.animations.front().get(), false, 0.25f);
            for (int frame = 0; frame < 6; ++frame) {
                state.update(0.4f);
                state.apply(skeleton);
                skeleton.updateWorldTransform();
                for (const spine::Slot& slot : skeleton.slots()) {
                    if (slot.attachment) spine::Skeleton::computeWorldVertices(*slot.attachment, *slot.bone, corners);
                }
            }
            skeleton.setToSetupPose();
        }
    }
    spine::setYDown(false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    const bool atlasInput = (bytes[0] & 1) != 0;
    const auto atlas = spine::Atlas::parse(atlasInput ? text : kAtlas, "fuzz.atlas", nullptr);
    if (!atlas && !atlasInput) fail("the fixed atlas did not parse");
    const auto data = spine::SkeletonJson(atlas.get()).readSkeletonData(atlasInput ? kSkeleton : text, "fuzz.json");
    if (!data) {
        if (atlasInput) fail("the fixed skeleton did not read");
        return 0;
    }
    play(*data);
    return 0;
}
