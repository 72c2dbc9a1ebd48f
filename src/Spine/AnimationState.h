#pragma once
// Plays animations on tracks: each track has the entry playing and the entries queued behind it.
// A queued entry starts its delay in seconds after the one before it ends (one pass of it, also
// when it loops; an empty track starts the delay at once). update advances the clocks, apply
// poses a skeleton and tells the listener of the user events passed since the last apply, each
// once. Main thread only.

#include <deque>
#include <vector>

#include "Spine/Animation.h"

namespace spine {

class SkeletonData;

// What the state's tracks share: the skeleton data they play animations of.
class AnimationStateData {
public:
    explicit AnimationStateData(const SkeletonData& data) : m_data(data) {}
    const SkeletonData& skeletonData() const { return m_data; }

private:
    const SkeletonData& m_data;  // not owned; outlives the state data
};

class AnimationStateListener {
public:
    virtual ~AnimationStateListener() = default;
    // A user event keyed in an animation of the track; event is valid during the call only.
    virtual void onAnimationEvent(int track, const Event& event) = 0;

protected:
    AnimationStateListener() = default;
    AnimationStateListener(const AnimationStateListener&) = default;
    AnimationStateListener& operator=(const AnimationStateListener&) = default;
};

struct TrackEntry {
    const Animation* animation = nullptr;  // not owned; part of the skeleton data
    bool loop = false;
    float delay = 0;       // seconds after the entry before ends (queued entries)
    float time = 0;        // seconds into the animation
    float lastTime = -1;   // time at the last apply; before 0 until the first
};

class AnimationState {
public:
    explicit AnimationState(const AnimationStateData& data) : m_data(data) {}

    const AnimationStateData& data() const { return m_data; }
    // Replaces what plays and what is queued on the track; null animation does nothing.
    void setAnimation(int track, const Animation* animation, bool loop);
    // Queues behind the last entry of the track.
    void addAnimation(int track, const Animation* animation, bool loop, float delay);
    void clearTracks();
    void clearTrack(int track);
    // The entry playing on the track, or null.
    const TrackEntry* current(int track) const;
    std::size_t queuedCount(int track) const;

    // Seconds, times timeScale; negative times count as 0.
    void update(float seconds);
    void apply(Skeleton& skeleton);

    float timeScale = 1;
    AnimationStateListener* listener = nullptr;  // not owned; may be null
    void* rendererObject = nullptr;              // the user's; not owned

private:
    struct Track {
        bool playing = false;
        TrackEntry current;
        std::deque<TrackEntry> queue;
        float waited = 0;  // an empty track's time towards the first queued entry's delay
    };

    Track* track(int index, bool create);
    void notify(int track, const std::vector<Event>& events);

    const AnimationStateData& m_data;
    std::vector<Track> m_tracks;
    std::vector<Event> m_events;  // reused between applies
};

}  // namespace spine
