/*
 * Forwards effect calls to one sample player with overlap on, so a new play leaves the earlier
 * instances sounding.
 */
#include "platform/win/sound/WinSound.h"

WinSound::WinSound(const std::string& file, bool loop) : Sound(file, loop), m_player(std::make_unique<ofSoundPlayer>()) {
    m_player->load(file, false);
    // Set after the load, because load() turns overlap off again.
    m_player->setOverlap(true);
}

void WinSound::play() {
    if (m_player->isPlaying() && m_player->isPaused())
        m_player->setPaused(false);
    else
        m_player->play();
}

void WinSound::stop() { m_player->stopLast(); }

void WinSound::setVolume(float volume) { m_player->setVolume(volume); }

SoundChannel WinSound::playChannel(bool loop) {
    SoundChannel channel = m_player->play();
    // Per channel, so other instances keep their own looping.
    m_player->setChannelLoop(channel, loop);
    return channel;
}

void WinSound::stopChannel(SoundChannel& channel) {
    if (channel != kNoChannel) m_player->stopChannel(channel);
}
