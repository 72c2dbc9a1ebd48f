#pragma once
// One sound file of the sound bank or the music manager, with the object made from it once it
// is opened. The entry owns that object. A loader thread may publish it while the main thread
// reads it, so it is held atomically; creation is serialised by the entry's own lock.

#include <atomic>
#include <memory>
#include <string>

#include "core/CriticalSection.h"
#include "platform/win/sound/BaseSound.h"

struct SoundEntry {
    std::string file;  // resolved against the file that named it
    float volume = 1.0f;
    bool loop = false;
    bool preload = true;

    SoundEntry() = default;
    ~SoundEntry() { delete m_sound.exchange(nullptr); }
    // A moved entry keeps its settings and sound; the lock stays with each entry.
    SoundEntry(SoundEntry&& other) noexcept
        : file(std::move(other.file)), volume(other.volume), loop(other.loop), preload(other.preload),
          m_sound(other.m_sound.exchange(nullptr)) {}
    SoundEntry& operator=(SoundEntry&&) = delete;
    SoundEntry(const SoundEntry&) = delete;
    SoundEntry& operator=(const SoundEntry&) = delete;

    // Null while not opened (or released).
    BaseSound* sound() const { return m_sound.load(std::memory_order_acquire); }
    // Deletes the previous object (which stops its instances).
    void setSound(std::unique_ptr<BaseSound> sound) { delete m_sound.exchange(sound.release(), std::memory_order_acq_rel); }
    void releaseSound() { setSound(nullptr); }

    CriticalSection& lock() { return m_lock; }

private:
    std::atomic<BaseSound*> m_sound{nullptr};
    CriticalSection m_lock;
};
