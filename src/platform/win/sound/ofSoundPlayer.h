#pragma once
// The program's sound player: one opened file (a sample held in memory, or a stream decoded as it
// plays) and every channel it has started and not yet forgotten, oldest first. All work runs
// under soundLock(), so players may be loaded and started on loader threads while the main
// thread plays others.

#include <string>
#include <vector>

#include "platform/win/sound/BaseSound.h"
#include "platform/win/sound/SoundChannels.h"

class ofSoundPlayer {
public:
    ofSoundPlayer() = default;
    virtual ~ofSoundPlayer();
    ofSoundPlayer(const ofSoundPlayer&) = delete;
    ofSoundPlayer& operator=(const ofSoundPlayer&) = delete;

    // Opens the file (through ofToDataPath); a player can be loaded again. A file that cannot be
    // opened is logged and leaves the player unloaded; without an audio device it stays unloaded
    // without a message.
    bool load(const std::string& fileName, bool stream = false);
    // Stops every channel and releases the file, a stream as well as a sample.
    void unload();
    // A new channel with the player's volume, pan, speed, loop and pause settings; with overlap
    // off the earlier channels are stopped first. kNoChannel without a loaded file.
    SoundChannel play();
    void stopAll();
    // Stops the newest channel that still plays.
    void stopLast();
    void stopChannel(SoundChannel& channel);

    bool isLoaded() const { return m_loaded; }
    bool isStreamed() const { return m_streamed; }
    // Any remembered channel plays (a paused one counts).
    bool isPlaying();
    // The newest playing channel is paused.
    bool isPaused();
    void setPaused(bool paused);
    void setVolume(float volume);
    void setOverlap(bool overlap) { m_overlap = overlap; }
    // -1 left, 0 centre, 1 right; for channels started afterwards.
    void setPan(float pan);
    float getPan() const { return m_pan; }

    // A remembered channel that no longer plays is forgotten and stopped; false then.
    bool checkChannel(SoundChannel channel);
    bool hasChannel(SoundChannel& channel);
    float getChannelPosition(SoundChannel& channel);  // ms
    void setChannelPosition(SoundChannel& channel, unsigned ms);
    void setChannelLoop(SoundChannel& channel, bool loop);
    bool isChannelPaused(SoundChannel& channel);
    void setChannelPaused(SoundChannel& channel, bool paused);
    void setChannelVolume(SoundChannel& channel, float volume);

    // Remembered channels, oldest first (some may have ended since the last walk).
    const std::vector<SoundChannel>& channels() const { return m_channels; }

private:
    bool remembered(SoundChannel channel) const;
    bool live(SoundChannel channel);  // remembered and playing
    void prune();
    void forget(SoundChannel channel);

    sound_detail::SampleData m_sample;
    sound_detail::StreamInfo m_stream;
    std::vector<SoundChannel> m_channels;
    bool m_loaded = false;
    bool m_streamed = false;
    bool m_overlap = false;
    bool m_loop = false;
    bool m_paused = false;
    float m_pan = 0.0f;  // centre
    float m_volume = 1.0f;
    float m_speed = 1.0f;
    float m_frequency = 44100.0f;
};
