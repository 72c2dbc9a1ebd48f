#pragma once
// What the sound bank and the music manager know of a playable sound: a named object with a
// volume, of two kinds. A Sound is an effect whose instances overlap, each instance a channel the
// caller may keep to stop it later; a Music is one streamed track with a position.

#include <cstdint>
#include <string>

#include "core/IUpdatable.h"

// One playing instance. Handles are never reused, so a stale handle (its instance ended or was
// stopped) simply matches nothing; 0 is no instance.
using SoundChannel = std::uint32_t;
constexpr SoundChannel kNoChannel = 0;

class BaseSound {
public:
    virtual ~BaseSound() = default;
    BaseSound(const BaseSound&) = delete;
    BaseSound& operator=(const BaseSound&) = delete;

    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void setVolume(float volume) = 0;  // 0..1

    const std::string& getName() const { return m_name; }
    // The owner's own factor for this sound (the music manager keeps a track's volume here);
    // the object itself never applies it.
    float getVolumeFactor() const { return m_volumeFactor; }
    void setVolumeFactor(float factor) { m_volumeFactor = factor; }

protected:
    explicit BaseSound(std::string name) : m_name(std::move(name)) {}

private:
    std::string m_name;  // the file it was created from
    float m_volumeFactor = 1.0f;
};

class Music;

// Told when a track has ended by itself; the desktop tracks never tell.
class MusicDelegate {
public:
    virtual ~MusicDelegate() = default;
    virtual void musicFinished(BaseSound* music) = 0;

protected:
    MusicDelegate() = default;
};

class Music : public BaseSound, public IUpdatable {
public:
    // Playing and not paused.
    virtual bool isPlaying() = 0;
    virtual void pause() = 0;
    virtual double getPosition() = 0;  // ms from the start; 0 when nothing plays
    virtual bool canSeek() = 0;
    virtual void setPosition(double ms) = 0;

    void setDelegate(MusicDelegate* delegate) { m_delegate = delegate; }
    MusicDelegate* getDelegate() const { return m_delegate; }

protected:
    explicit Music(std::string name) : BaseSound(std::move(name)) {}

private:
    MusicDelegate* m_delegate = nullptr;  // not owned; set by the music manager
};

class Sound : public BaseSound {
public:
    // Starts one more instance alongside those playing; kNoChannel when none started.
    virtual SoundChannel playChannel(bool loop) = 0;
    // Stops that instance when it is this sound's and still plays; otherwise nothing.
    virtual void stopChannel(SoundChannel& channel) = 0;

    bool getLoop() const { return m_loop; }

protected:
    Sound(std::string name, bool loop) : BaseSound(std::move(name)), m_loop(loop) {}

private:
    bool m_loop;  // given at creation; the play paths take their own flag
};
