/*
 * Forwards music calls to one streaming player, passing the handle of the last channel started,
 * which the player checks before acting on it.
 */
#include "platform/win/sound/WinMusic.h"

WinMusic::WinMusic(const std::string& file) : Music(file), m_player(std::make_unique<ofSoundPlayer>()) {
    m_player->load(file, true);
}

void WinMusic::play() {
    if (m_player->hasChannel(m_channel) && m_player->isChannelPaused(m_channel))
        m_player->setChannelPaused(m_channel, false);
    else
        m_channel = m_player->play();
}

void WinMusic::stop() { m_player->stopChannel(m_channel); }

void WinMusic::setVolume(float volume) {
    m_player->setChannelVolume(m_channel, volume);
    m_player->setVolume(volume);
}

// The player counts a paused channel as playing, so the pause is ruled out here.
bool WinMusic::isPlaying() { return m_player->isPlaying() && !m_player->isPaused(); }

void WinMusic::pause() { m_player->setChannelPaused(m_channel, true); }

double WinMusic::getPosition() { return m_player->getChannelPosition(m_channel); }

void WinMusic::setPosition(double ms) {
    // Clamped because casting an out-of-range double to unsigned is undefined: -5.0 becomes 0 and
    // 5e9 becomes 4294967295.
    const double whole = ms > 0.0 ? ms : 0.0;
    m_player->setChannelPosition(m_channel, static_cast<unsigned>(whole < 4294967295.0 ? whole : 4294967295.0));
}
