/*
 * Hands out a new object per request, owned by the caller, whose constructor loads the named file
 * straight away.
 */
#include "platform/win/sound/WinSoundFactory.h"

#include "platform/win/sound/WinMusic.h"
#include "platform/win/sound/WinSound.h"

std::unique_ptr<Sound> WinSoundFactory::createSound(const std::string& file, bool loop) {
    return std::make_unique<WinSound>(file, loop);
}

std::unique_ptr<Music> WinSoundFactory::createMusic(const std::string& file) { return std::make_unique<WinMusic>(file); }
