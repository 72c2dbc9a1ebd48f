#pragma once
// The desktop's sound factory: effects as samples, music as streams, played through OpenAL.

#include "platform/win/sound/SoundFactory.h"

class WinSoundFactory : public SoundFactory {
public:
    std::unique_ptr<Sound> createSound(const std::string& file, bool loop) override;
    std::unique_ptr<Music> createMusic(const std::string& file) override;
};
