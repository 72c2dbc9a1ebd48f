#pragma once
// The sound system's table of channels, for the player only. Every function here must be called
// with soundLock() held. A channel is one OpenAL source playing either a sample buffer or a
// stream decoded on the stream thread; it is addressed by a handle that is never reused.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/sound/BaseSound.h"

namespace sound_detail {

// An opened sample: one OpenAL buffer. 0 when nothing is loaded.
struct SampleData {
    unsigned buffer = 0;
    unsigned generation = 0;  // the system the buffer belongs to
    float frequency = 44100.0f;
};

// What a stream channel decodes: a file checked at load and reopened for every channel.
struct StreamInfo {
    std::string path;
    int channels = 0;
    long rate = 0;
    unsigned generation = 0;
};

// The current system's generation; 0 while closed. Objects of another generation are gone.
unsigned currentGeneration();
bool hasDevice();

// A whole sound decoded to 16-bit samples, channels interleaved.
struct DecodedSample {
    int channels = 0;
    int rate = 0;
    std::vector<short> pcm;
};
// Any thread, no lock needed. Ogg Vorbis files (starting "OggS") go through vorbisfile, others
// through libsndfile; a cut or damaged file gives what decoded before the damage. False for no
// sound, more than two channels or more than ten minutes.
bool decodeSample(const std::string& path, DecodedSample& out);
// Decodes the whole file into one buffer; false (out untouched) when it cannot be read.
bool loadSample(const std::string& path, SampleData& out);
void releaseSample(SampleData& sample);
// Checks that the file is an Ogg Vorbis stream and notes its format.
bool openStream(const std::string& path, StreamInfo& out);

struct ChannelSettings {
    float volume = 1.0f;
    float pan = 0.0f;  // -1 left .. 1 right
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
};

// kNoChannel when no channel could be started.
SoundChannel startSample(const SampleData& sample, const ChannelSettings& settings);
SoundChannel startStream(const StreamInfo& stream, const ChannelSettings& settings);

// Playing means started and not yet ended; a paused channel plays.
bool channelPlaying(SoundChannel channel);
// Stops the channel and frees it; nothing for a stale handle.
void stopChannel(SoundChannel channel);
bool channelPaused(SoundChannel channel);
void setChannelPaused(SoundChannel channel, bool paused);
void setChannelVolume(SoundChannel channel, float volume);
void setChannelLoop(SoundChannel channel, bool loop);
double channelPositionMs(SoundChannel channel);
void setChannelPositionMs(SoundChannel channel, unsigned ms);
float channelFrequency(SoundChannel channel);

}  // namespace sound_detail
