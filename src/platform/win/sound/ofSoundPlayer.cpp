/*
 * Keeps one opened file and the list of handles for the channels started from it. play() appends a
 * handle; queries and channel setters check a handle against that list and then against the sound
 * system, and several of them drop ended handles on the way. Methods that touch the list hold
 * soundLock() and call one another under it, which works because the lock is recursive. Volume,
 * pan, speed, loop and pause are kept in the player and copied into each new channel.
 */
#include "platform/win/sound/ofSoundPlayer.h"

#include <algorithm>

#include "core/DataPath.h"
#include "kit/ofLog.h"
#include "platform/win/sound/SoundSystem.h"

namespace sd = sound_detail;

ofSoundPlayer::~ofSoundPlayer() { unload(); }

bool ofSoundPlayer::load(const std::string& fileName, bool stream) {
    const std::string path = ofToDataPath(fileName, false);
    {
        ScopedLock guard(soundLock());
        m_overlap = false;
        initSoundSystem();
        unload();
        if (!sd::hasDevice()) return false;  // silent: nothing to open the file for
    }
    // Decoding runs outside the lock, so a loader opening a file never holds up the main
    // thread's sounds; the player itself belongs to the loading thread until it is handed over.
    sd::SampleData sample;
    sd::StreamInfo info;
    const bool opened = stream ? sd::openStream(path, info) : sd::loadSample(path, sample);
    // Taken again to publish the result, so the fields change together under the lock.
    ScopedLock guard(soundLock());
    if (!opened) {
        m_loaded = false;
        // The device is asked for again because it may have closed while the file was being opened
        // without the lock; such a failure is not logged.
        if (sd::hasDevice()) ofLogf(OF_LOG_ERROR, "ofSoundPlayer: Could not load sound file %s", path.c_str());
        return false;
    }
    m_sample = sample;
    m_stream = info;
    m_loaded = true;
    m_streamed = stream;
    // A stream gets its frequency from its channel, in play().
    if (!stream) m_frequency = sample.frequency;
    return true;
}

void ofSoundPlayer::unload() {
    ScopedLock guard(soundLock());
    // A second unload, such as the destructor's after an explicit one, ends here.
    if (!m_loaded) return;
    // Channels stop before the sample they play from is released.
    stopAll();
    sd::releaseSample(m_sample);
    m_stream = sd::StreamInfo{};
    m_loaded = false;
}

SoundChannel ofSoundPlayer::play() {
    ScopedLock guard(soundLock());
    if (!m_loaded) return kNoChannel;
    if (!m_overlap)
        stopAll();
    else
        prune();
    sd::ChannelSettings settings;
    settings.volume = m_volume;
    settings.pan = m_pan;
    settings.pitch = m_speed;
    settings.loop = m_loop;
    settings.paused = m_paused;
    const SoundChannel channel =
        m_streamed ? sd::startStream(m_stream, settings) : sd::startSample(m_sample, settings);
    // With overlap off the earlier channels are already stopped, so a failed start leaves the
    // player silent.
    if (channel == kNoChannel) return kNoChannel;
    m_frequency = sd::channelFrequency(channel);
    m_channels.push_back(channel);
    return channel;
}

void ofSoundPlayer::stopAll() {
    ScopedLock guard(soundLock());
    for (SoundChannel channel : m_channels) sd::stopChannel(channel);
    m_channels.clear();
}

void ofSoundPlayer::stopLast() {
    ScopedLock guard(soundLock());
    // Walks from newest to oldest and passes over ended channels: with 4, 7, 9 held and 9 ended, 7
    // is stopped and 4, 9 remain.
    for (auto it = m_channels.rbegin(); it != m_channels.rend(); ++it) {
        if (!sd::channelPlaying(*it)) continue;
        sd::stopChannel(*it);
        // A reverse iterator's base() lies one element further on, hence the step: for 7 in 4, 7,
        // 9, next(it) refers to 4 and its base() to 7.
        m_channels.erase(std::next(it).base());
        return;
    }
}

void ofSoundPlayer::stopChannel(SoundChannel& channel) {
    ScopedLock guard(soundLock());
    if (!remembered(channel) || !sd::channelPlaying(channel)) return;
    forget(channel);
    sd::stopChannel(channel);
}

bool ofSoundPlayer::isPlaying() {
    ScopedLock guard(soundLock());
    if (!m_loaded) return false;
    prune();
    return !m_channels.empty();
}

bool ofSoundPlayer::isPaused() {
    ScopedLock guard(soundLock());
    prune();
    // After prune() the last entry is the newest channel still playing; the empty test must come
    // first, as back() needs an element.
    return !m_channels.empty() && sd::channelPaused(m_channels.back());
}

void ofSoundPlayer::setPaused(bool paused) {
    ScopedLock guard(soundLock());
    prune();
    for (SoundChannel channel : m_channels) sd::setChannelPaused(channel, paused);
    // Kept for later channels too: after setPaused(true), play() starts its channel paused.
    m_paused = paused;
}

void ofSoundPlayer::setVolume(float volume) {
    ScopedLock guard(soundLock());
    prune();
    for (SoundChannel channel : m_channels) sd::setChannelVolume(channel, volume);
    m_volume = volume;
}

void ofSoundPlayer::setPan(float pan) {
    ScopedLock guard(soundLock());
    // Out-of-range input goes to the nearer end, so 1.5 becomes 1.
    m_pan = std::clamp(pan, -1.0f, 1.0f);
}

// Stops an ended channel in the sound system but leaves its handle in m_channels for the caller to
// remove. prune() depends on this, since it calls here while remove_if is walking the list.
bool ofSoundPlayer::checkChannel(SoundChannel channel) {
    ScopedLock guard(soundLock());
    if (sd::channelPlaying(channel)) return true;
    sd::stopChannel(channel);
    return false;
}

bool ofSoundPlayer::hasChannel(SoundChannel& channel) {
    ScopedLock guard(soundLock());
    if (!m_loaded || !remembered(channel)) return false;
    if (checkChannel(channel)) return true;
    forget(channel);
    return false;
}

float ofSoundPlayer::getChannelPosition(SoundChannel& channel) {
    ScopedLock guard(soundLock());
    // 0 means either the very start or a handle that is not live.
    return live(channel) ? static_cast<float>(sd::channelPositionMs(channel)) : 0.0f;
}

void ofSoundPlayer::setChannelPosition(SoundChannel& channel, unsigned ms) {
    ScopedLock guard(soundLock());
    if (live(channel)) sd::setChannelPositionMs(channel, ms);
}

void ofSoundPlayer::setChannelLoop(SoundChannel& channel, bool loop) {
    ScopedLock guard(soundLock());
    if (live(channel)) sd::setChannelLoop(channel, loop);
}

bool ofSoundPlayer::isChannelPaused(SoundChannel& channel) {
    ScopedLock guard(soundLock());
    return live(channel) && sd::channelPaused(channel);
}

void ofSoundPlayer::setChannelPaused(SoundChannel& channel, bool paused) {
    ScopedLock guard(soundLock());
    if (live(channel)) sd::setChannelPaused(channel, paused);
}

void ofSoundPlayer::setChannelVolume(SoundChannel& channel, float volume) {
    ScopedLock guard(soundLock());
    if (live(channel)) sd::setChannelVolume(channel, volume);
}

bool ofSoundPlayer::remembered(SoundChannel channel) const {
    return channel != kNoChannel && std::find(m_channels.begin(), m_channels.end(), channel) != m_channels.end();
}

// The list is asked first, so checkChannel() cannot stop a channel this player does not hold.
bool ofSoundPlayer::live(SoundChannel channel) { return remembered(channel) && checkChannel(channel); }

void ofSoundPlayer::prune() {
    m_channels.erase(std::remove_if(m_channels.begin(), m_channels.end(),
                                    [this](SoundChannel channel) { return !checkChannel(channel); }),
                     m_channels.end());
}

// The handle is taken by value, so it stays fixed while std::remove shifts the elements.
void ofSoundPlayer::forget(SoundChannel channel) {
    m_channels.erase(std::remove(m_channels.begin(), m_channels.end(), channel), m_channels.end());
}
