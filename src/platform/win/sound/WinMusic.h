#pragma once
// A music track of the desktop: one stream with at most one channel. Pausing keeps the channel,
// so the next play resumes where it stopped. It never tells its delegate of an end.

#include <memory>
#include <string>

#include "platform/win/sound/BaseSound.h"
#include "platform/win/sound/ofSoundPlayer.h"

class WinMusic : public Music {
public:
    explicit WinMusic(const std::string& file);
    ~WinMusic() override = default;

    // Resumes a paused channel; otherwise starts the track from its beginning.
    void play() override;
    void stop() override;
    // Also the volume the next play starts with.
    void setVolume(float volume) override;
    bool isPlaying() override;
    void pause() override;
    double getPosition() override;
    bool canSeek() override { return true; }
    void setPosition(double ms) override;
    void update(double /*dtMs*/) override {}

    ofSoundPlayer& player() { return *m_player; }
    SoundChannel channel() const { return m_channel; }

private:
    std::unique_ptr<ofSoundPlayer> m_player;
    SoundChannel m_channel = kNoChannel;  // the one its last play started
};
