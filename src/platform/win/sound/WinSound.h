#pragma once
// A sound effect of the desktop: one sample, whose instances overlap.

#include <memory>
#include <string>

#include "platform/win/sound/BaseSound.h"
#include "platform/win/sound/ofSoundPlayer.h"

class WinSound : public Sound {
public:
    WinSound(const std::string& file, bool loop);
    ~WinSound() override = default;

    // Resumes a paused sound, else starts one more instance (whose handle is not kept).
    void play() override;
    // Stops the newest instance still playing.
    void stop() override;
    void setVolume(float volume) override;
    SoundChannel playChannel(bool loop) override;
    void stopChannel(SoundChannel& channel) override;

    ofSoundPlayer& player() { return *m_player; }

private:
    std::unique_ptr<ofSoundPlayer> m_player;
};
