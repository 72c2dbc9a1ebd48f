#include "Spine/AnimationState.h"

#include <algorithm>
#include <utility>

namespace spine {

namespace {

// Tracks are indexed directly; more than this is a caller's error.
constexpr int kMaxTracks = 64;

}  // namespace

AnimationState::Track* AnimationState::track(int index, bool create) {
    if (index < 0 || index >= kMaxTracks) return nullptr;
    const auto slot = static_cast<std::size_t>(index);
    if (slot >= m_tracks.size()) {
        if (!create) return nullptr;
        m_tracks.resize(slot + 1);
    }
    return &m_tracks[slot];
}

void AnimationState::setAnimation(int index, const Animation* animation, bool loop) {
    Track* t = animation ? track(index, true) : nullptr;
    if (!t) return;
    t->queue.clear();
    t->playing = true;
    t->current = TrackEntry{};
    t->current.animation = animation;
    t->current.loop = loop;
}

void AnimationState::addAnimation(int index, const Animation* animation, bool loop, float delay) {
    Track* t = animation ? track(index, true) : nullptr;
    if (!t) return;
    TrackEntry entry;
    entry.animation = animation;
    entry.loop = loop;
    entry.delay = std::max(delay, 0.0f);
    if (!t->playing && t->queue.empty()) t->waited = 0;
    t->queue.push_back(entry);
}

void AnimationState::clearTracks() { m_tracks.clear(); }

void AnimationState::clearTrack(int index) {
    if (Track* t = track(index, false)) *t = Track{};
}

const TrackEntry* AnimationState::current(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_tracks.size()) return nullptr;
    const Track& t = m_tracks[static_cast<std::size_t>(index)];
    return t.playing ? &t.current : nullptr;
}

std::size_t AnimationState::queuedCount(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_tracks.size()) return 0;
    return m_tracks[static_cast<std::size_t>(index)].queue.size();
}

void AnimationState::update(float seconds) {
    float delta = seconds * timeScale;
    if (!(delta > 0)) delta = 0;
    // the listener may change the tracks: it is told once the tracks are walked
    std::vector<std::pair<int, Event>> ended;
    for (std::size_t i = 0; i < m_tracks.size(); ++i) {
        Track& t = m_tracks[i];
        float left = delta;
        if (!t.playing) {
            if (t.queue.empty()) continue;
            // an empty track counts the first entry's delay down from when it was queued
            t.waited += left;
            if (t.waited < t.queue.front().delay) continue;
            left = t.waited - t.queue.front().delay;
            t.current = t.queue.front();
            t.queue.pop_front();
            t.playing = true;
            t.waited = 0;
        }
        t.current.time += left;
        // hand over to queued entries whose start has come, the time past it carried over
        while (!t.queue.empty()) {
            const float start = t.current.animation->duration() + t.queue.front().delay;
            if (t.current.time < start) break;
            // the ending entry's last events still fire, once
            m_events.clear();
            t.current.animation->collectEvents(t.current.lastTime, t.current.animation->duration(), t.current.loop,
                                               m_events);
            for (const Event& event : m_events) ended.emplace_back(static_cast<int>(i), event);
            const float over = t.current.time - start;
            t.current = t.queue.front();
            t.queue.pop_front();
            t.current.time = over;
        }
    }
    if (!listener) return;
    for (const auto& [index, event] : ended) listener->onAnimationEvent(index, event);
}

void AnimationState::apply(Skeleton& skeleton) {
    for (std::size_t i = 0; i < m_tracks.size(); ++i) {
        Track& t = m_tracks[i];
        if (!t.playing) continue;
        m_events.clear();
        t.current.animation->apply(skeleton, t.current.lastTime, t.current.time, t.current.loop, &m_events);
        t.current.lastTime = t.current.time;
        // the listener may change the tracks: what it is told was collected before
        const std::vector<Event> events = m_events;
        notify(static_cast<int>(i), events);
    }
}

void AnimationState::notify(int index, const std::vector<Event>& events) {
    if (!listener) return;
    for (const Event& event : events) listener->onAnimationEvent(index, event);
}

}  // namespace spine
