/*
 * Plays samples and Ogg Vorbis streams through one OpenAL device, with a table of channels keyed
 * by handle. Opening the system creates device and context and starts a thread that refills the
 * streams; closing it waits for running SoundWork, joins that thread, then frees the channels
 * before the context. A start call makes a source, gives it a buffer or a queue of decoded ones
 * and enters it in the table, after which the gains are worked out again. One lock guards the
 * table, and a generation number tells objects of an earlier opening from current ones.
 */
#include "platform/win/sound/SoundSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "kit/ofLog.h"
#include "platform/host/SharedLibrary.h"
#include "platform/win/sound/SoundChannels.h"
#include "platform/win/sound/SoundMix.h"
#include "platform/win/sound/SoundServers.h"

namespace {

constexpr std::size_t kMaxChannels = 32;
// Four buffers of 1/8 s queue about half a second of sound, so a pass of the stream thread, due
// every 10 ms, can come quite late before a stream runs dry.
constexpr int kStreamBuffers = 4;
constexpr long kStreamBufferDivisor = 8;  // one stream buffer holds 1/8 s
constexpr auto kStreamPass = std::chrono::milliseconds(10);
// Longer samples are refused: a broken header must not make us allocate gigabytes.
constexpr double kMaxSampleSeconds = 600.0;

struct QueuedBuffer {
    ALuint buffer;
    std::int64_t startFrame;  // of the stream, where this buffer begins
};

// Owns its source, and for a stream also its decoder and buffers, but has no destructor for them:
// freeChannel must run before a channel leaves the table. A sample's buffer is not listed here, as
// it belongs to the SampleData that several channels may share.
struct Channel {
    ALuint source = 0;
    float volume = 1.0f;  // as asked; the source's gain is this scaled by the mix
    bool paused = false;
    bool loop = false;
    // Streams only.
    std::string path;
    // Held by pointer so that the decoder keeps its address while the Channel is moved into the
    // table; null marks a sample channel.
    std::unique_ptr<OggVorbis_File> ogg;
    int streamChannels = 0;
    long rate = 0;
    std::vector<ALuint> freeBuffers;
    std::deque<QueuedBuffer> queued;
    std::int64_t decodeFrame = 0;  // next frame the decoder gives
    bool decodeEnded = false;

    bool isStream() const { return ogg != nullptr; }
};

struct System {
    CriticalSection lock;
    bool initialised = false;  // guarded by lock, like everything below
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    unsigned generation = 0;
    // Survives closing, so a reopened system gets a new number: the first opening is 1, closed is
    // 0, the second is 2, and a sample marked 1 is then refused.
    unsigned lastGeneration = 0;
    std::map<SoundChannel, Channel> channels;
    SoundChannel nextChannel = 1;

    std::thread streamThread;
    std::atomic<bool> streamStop{false};
    std::mutex sleepMutex;
    std::condition_variable sleepWake;

    std::mutex workMutex;
    std::condition_variable workDone;
    int work = 0;
};

// Never destroyed: players and loaders may outlive every static object.
System& sys() {
    static System* instance = new System();
    return *instance;
}

ALint sourceState(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// Places the source on the half circle of radius 1 in front of the listener: pan 0.6 gives x =
// 0.6, z = -0.8. The distance stays 1, so only the direction changes. OpenAL normally pans only
// mono buffers this way.
void applyPan(ALuint source, float pan) {
    const float x = std::fmax(-1.0f, std::fmin(1.0f, pan));
    alSource3f(source, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
}

// The order matters: OpenAL will not delete a buffer still attached to a source, so the source is
// stopped, emptied and deleted first. Then queued and free buffers go together, and ov_clear
// closes the decoder's file. For a sample both lists are empty, and its shared buffer stays.
void freeChannel(Channel& channel) {
    alSourceStop(channel.source);
    alSourcei(channel.source, AL_BUFFER, 0);
    alDeleteSources(1, &channel.source);
    for (const QueuedBuffer& q : channel.queued) channel.freeBuffers.push_back(q.buffer);
    channel.queued.clear();
    if (!channel.freeBuffers.empty())
        alDeleteBuffers(static_cast<ALsizei>(channel.freeBuffers.size()), channel.freeBuffers.data());
    channel.freeBuffers.clear();
    if (channel.ogg) ov_clear(channel.ogg.get());
    channel.ogg.reset();
}

// Decodes into every free buffer and queues it; at the end of the file loops or marks the end.
void fillStream(Channel& channel) {
    // At 44100 Hz this is 5512 frames, or 22048 bytes in stereo; below 8192 Hz the floor of 1024
    // frames applies.
    const long frames = std::max(1024L, channel.rate / kStreamBufferDivisor);
    const int frameBytes = 2 * channel.streamChannels;
    std::vector<char> pcm(static_cast<std::size_t>(frames * frameBytes));
    while (!channel.freeBuffers.empty() && !channel.decodeEnded) {
        long filled = 0;
        int failures = 0;
        bool rewound = false;
        while (filled < static_cast<long>(pcm.size())) {
            int section = 0;
            const long got = ov_read(channel.ogg.get(), pcm.data() + filled, static_cast<int>(pcm.size() - filled), 0,
                                     2, 1, &section);
            if (got > 0) {
                filled += got;
                rewound = false;
                continue;
            }
            if (got == 0) {
                // A looping stream starts again; an empty file must not spin.
                if (channel.loop && !rewound && ov_pcm_seek(channel.ogg.get(), 0) == 0) {
                    rewound = true;
                    channel.decodeFrame = 0;
                    if (filled > 0) break;  // keep buffer start frames exact
                    continue;
                }
                channel.decodeEnded = true;
                break;
            }
            if (++failures > 8) {  // a damaged stream: stop decoding it
                ofLogError("Sound") << "cannot decode " << channel.path << " (error " << got << ")";
                channel.decodeEnded = true;
                break;
            }
        }
        // Only whole frames may be queued, 4 bytes each in stereo. With nothing decoded the buffer
        // stays in freeBuffers, where freeChannel finds it.
        filled -= filled % frameBytes;
        if (filled == 0) break;
        const ALuint buffer = channel.freeBuffers.back();
        channel.freeBuffers.pop_back();
        alBufferData(buffer, channel.streamChannels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                     static_cast<ALsizei>(filled), static_cast<ALsizei>(channel.rate));
        alSourceQueueBuffers(channel.source, 1, &buffer);
        channel.queued.push_back({buffer, channel.decodeFrame});
        channel.decodeFrame += filled / frameBytes;
    }
}

// Takes back played buffers, refills, and restarts a stream that ran dry while it was meant to play.
void serviceStream(Channel& channel) {
    ALint processed = 0;
    alGetSourcei(channel.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && !channel.queued.empty()) {
        ALuint buffer = channel.queued.front().buffer;
        alSourceUnqueueBuffers(channel.source, 1, &buffer);
        channel.queued.pop_front();
        channel.freeBuffers.push_back(buffer);
    }
    fillStream(channel);
    // alSourcePlay on a source that is already playing would start it over, so only a stopped or
    // never started one is started.
    const ALint state = sourceState(channel.source);
    if (!channel.paused && !channel.queued.empty() && (state == AL_STOPPED || state == AL_INITIAL))
        alSourcePlay(channel.source);
}

// Not a plain query: for a stream whose decoder has ended it services the queue once more, which
// may restart the source. Such a stream counts as over when that leaves it silent.
bool playing(Channel& channel) {
    const ALint state = sourceState(channel.source);
    if (state == AL_PLAYING || state == AL_PAUSED) return true;
    if (channel.paused) return true;  // started paused, or paused while it ran dry
    if (channel.isStream()) {
        if (!channel.decodeEnded) return true;  // ran dry: the stream thread restarts it
        serviceStream(channel);
        return sourceState(channel.source) == AL_PLAYING;
    }
    return false;
}

Channel* find(SoundChannel handle) {
    auto it = sys().channels.find(handle);
    return it == sys().channels.end() ? nullptr : &it->second;
}

// A channel that ends by itself still holds its source and its place in the table. They are
// reclaimed here, called from updateSoundSystem and when newSource finds the table full.
void reapEnded() {
    auto& channels = sys().channels;
    for (auto it = channels.begin(); it != channels.end();) {
        if (playing(it->second)) {
            ++it;
        } else {
            freeChannel(it->second);
            it = channels.erase(it);
        }
    }
}

// The sound lock is held for the pass and dropped before the sleep, so players wait for a refill
// at most, not for the 10 ms. Setting streamStop and notifying sleepWake ends the sleep early.
void streamLoop() {
    System& s = sys();
    while (!s.streamStop.load()) {
        {
            ScopedLock guard(s.lock);
            for (auto& entry : s.channels)
                if (entry.second.isStream()) serviceStream(entry.second);
        }
        std::unique_lock<std::mutex> lock(s.sleepMutex);
        s.sleepWake.wait_for(lock, kStreamPass, [&] { return s.streamStop.load(); });
    }
}

// A new source with the settings, or 0 when the table is full or OpenAL refuses.
ALuint newSource(const sound_detail::ChannelSettings& settings) {
    if (sys().channels.size() >= kMaxChannels) reapEnded();
    if (sys().channels.size() >= kMaxChannels) {
        ofLogVerbose("Sound") << "all " << kMaxChannels << " channels are busy";
        return 0;
    }
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // The position is relative to the listener and distance does not fade the sound, so the
    // position carries the pan alone.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcef(source, AL_GAIN, settings.volume);
    alSourcef(source, AL_PITCH, settings.pitch > 0.0f ? settings.pitch : 1.0f);
    applyPan(source, settings.pan);
    return source;
}

// Every sounding channel's gain from its volume, scaled so that their sum cannot clip.
void applyMix() {
    std::vector<Channel*> sounding;
    std::vector<float> volumes;
    for (auto& entry : sys().channels) {
        Channel& c = entry.second;
        // Paused channels are silent and take no share. Volumes 1.0, 0.5 and 0.3 sum to 1.8 and
        // become gains 0.5, 0.25 and 0.15; pausing the first leaves 0.8, under the headroom, so
        // the others return to 0.5 and 0.3.
        if (c.paused) continue;
        sounding.push_back(&c);
        volumes.push_back(c.volume);
    }
    const std::vector<float> gains = sound_mix::mixGains(volumes);
    for (std::size_t i = 0; i < sounding.size(); ++i) alSourcef(sounding[i]->source, AL_GAIN, gains[i]);
}

SoundChannel addChannel(Channel channel) {
    const SoundChannel handle = sys().nextChannel++;
    if (sys().nextChannel == kNoChannel) sys().nextChannel = 1;
    // The volume asked for travels in the source's gain and must be read back before applyMix
    // overwrites it with the scaled value.
    ALfloat asked = 1.0f;
    alGetSourcef(channel.source, AL_GAIN, &asked);  // newSource set the settings' volume
    channel.volume = asked;
    sys().channels.emplace(handle, std::move(channel));
    applyMix();
    return handle;
}

}  // namespace

CriticalSection& soundLock() { return sys().lock; }

// Marks the system open even when no device is found, so later calls return at once and no new
// attempt is made until closeSoundSystem has run. A failed context counts as no device, which lets
// the rest of the code test device alone.
void initSoundSystem() {
    System& s = sys();
    ScopedLock guard(s.lock);
    if (s.initialised) return;
    s.initialised = true;
    // OpenAL reads its outputs at its first call; the choice is not left to child processes.
    const std::string drivers = sound_servers::openAlDrivers(sound_servers::systemProbe());
    if (!drivers.empty()) setenv("ALSOFT_DRIVERS", drivers.c_str(), 0);
    s.device = alcOpenDevice(nullptr);
    // Puts the environment back as it was: drivers is non-empty only when ALSOFT_DRIVERS was unset
    // before.
    if (!drivers.empty()) unsetenv("ALSOFT_DRIVERS");
    if (s.device) {
        s.context = alcCreateContext(s.device, nullptr);
        if (!s.context || !alcMakeContextCurrent(s.context)) {
            if (s.context) alcDestroyContext(s.context);
            alcCloseDevice(s.device);
            s.context = nullptr;
            s.device = nullptr;
        }
    }
    s.generation = ++s.lastGeneration;
    if (!s.device) {
        ofLogNotice("Sound") << "no audio output device; sound stays silent";
        return;
    }
    s.streamStop = false;
    s.streamThread = std::thread(streamLoop);
}

// stopChannel and reapEnded leave the other channels' gains as they were; this call raises them
// again.
void updateSoundSystem() {
    ScopedLock guard(sys().lock);
    if (!sys().device) return;
    reapEnded();
    applyMix();  // the ended ones leave room to the others
}

void closeSoundSystem() {
    System& s = sys();
    {
        // Waited for before the sound lock is taken, since work in progress may need that lock to
        // finish.
        std::unique_lock<std::mutex> lock(s.workMutex);
        s.workDone.wait(lock, [&] { return s.work == 0; });
    }
    std::thread streamThread;
    {
        ScopedLock guard(s.lock);
        if (!s.initialised) return;
        streamThread = std::move(s.streamThread);
    }
    // The stream thread takes the sound lock, so it is joined outside it.
    s.streamStop = true;
    s.sleepWake.notify_all();
    if (streamThread.joinable()) streamThread.join();
    ScopedLock guard(s.lock);
    // Sources and stream buffers can be freed only while the context is current, so the channels
    // go before it. A SampleData still around keeps its old generation, so releaseSample makes no
    // OpenAL call for it.
    for (auto& entry : s.channels) freeChannel(entry.second);
    s.channels.clear();
    if (s.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
    }
    if (s.device) alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    s.generation = 0;
    s.initialised = false;
}

bool soundSystemHasDevice() {
    ScopedLock guard(sys().lock);
    return sys().device != nullptr;
}

int liveSoundChannels() {
    ScopedLock guard(sys().lock);
    return static_cast<int>(sys().channels.size());
}

// closeSoundSystem blocks while one of these lives, so a thread must not close the system while it
// holds one itself.
SoundWork::SoundWork() {
    std::lock_guard<std::mutex> lock(sys().workMutex);
    ++sys().work;
}

SoundWork::~SoundWork() {
    std::lock_guard<std::mutex> lock(sys().workMutex);
    if (--sys().work == 0) sys().workDone.notify_all();
}

namespace sound_detail {

unsigned currentGeneration() { return sys().generation; }

bool hasDevice() { return sys().device != nullptr; }

namespace {

bool isOggFile(const std::string& path) {
    char magic[4] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const bool ogg = std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, "OggS", 4) == 0;
    std::fclose(f);
    return ogg;
}

// libsndfile's own Ogg reader leaks its stream headers on a damaged file, so Ogg goes here.
bool decodeOgg(const std::string& path, DecodedSample& out) {
    // Read as a stream, front to back: a seekable open first looks for the last page and refuses
    // a cut file that still has most of its sound.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    OggVorbis_File ogg;
    if (ov_open_callbacks(file, &ogg, nullptr, 0, OV_CALLBACKS_STREAMONLY) != 0) {
        std::fclose(file);  // not taken on failure
        return false;
    }
    const vorbis_info* info = ov_info(&ogg, -1);
    bool ok = info && info->channels >= 1 && info->channels <= 2 && info->rate > 0 &&
              info->rate <= 1'000'000;
    if (ok) {
        out.channels = info->channels;
        out.rate = static_cast<int>(info->rate);
        // Counted in samples of all channels: stereo at 44100 Hz allows 600 * 44100 * 2 =
        // 52,920,000. A longer file is refused, not cut short.
        const double cap = kMaxSampleSeconds * out.rate * out.channels;
        char buffer[8192];
        int section = 0, holes = 0;
        for (;;) {
            const long got = ov_read(&ogg, buffer, sizeof buffer, 0, 2, 1, &section);
            // Holes are counted over the whole file; the 64th ends decoding, and what came before
            // it is kept.
            if (got == OV_HOLE && ++holes < 64) continue;  // a gap in the data; decoding goes on
            if (got <= 0) break;                            // the end, or damage: keep what came
            const vorbis_info* part = ov_info(&ogg, section);
            if (!part || part->channels != out.channels) break;  // a chained stream of another form
            const std::size_t before = out.pcm.size();
            out.pcm.resize(before + static_cast<std::size_t>(got) / sizeof(short));
            std::memcpy(out.pcm.data() + before, buffer, (out.pcm.size() - before) * sizeof(short));
            if (static_cast<double>(out.pcm.size()) > cap) {
                ok = false;
                break;
            }
        }
    }
    ov_clear(&ogg);
    return ok && !out.pcm.empty();
}

// libsndfile reads the samples that are not Ogg (none shipped); it and its codecs (FLAC, Opus,
// MP3, ...) are opened on the first such file.
struct SndfileApi {
    decltype(&::sf_open) open = nullptr;
    decltype(&::sf_readf_short) readShort = nullptr;
    decltype(&::sf_close) close = nullptr;
};

// The result is worked out once, even with several threads calling, and a failure is remembered:
// the library is not looked for again. The library object is static too, so it lives as long as
// the pointers taken from it.
const SndfileApi* sndfile() {
    static const SndfileApi* loaded = [] () -> const SndfileApi* {
        static host::SharedLibrary library{"libsndfile.so.1", "libsndfile.so"};
        static SndfileApi api;
        if (library.bind(api.open, "sf_open") && library.bind(api.readShort, "sf_readf_short") &&
            library.bind(api.close, "sf_close"))
            return &api;
        ofLogError("Sound") << "libsndfile is not available (" << library.error() << "): only Ogg Vorbis sounds play";
        return nullptr;
    }();
    return loaded;
}

bool decodeWithSndfile(const std::string& path, DecodedSample& out) {
    const SndfileApi* sf = sndfile();
    if (!sf) return false;
    SF_INFO info{};
    SNDFILE* file = sf->open(path.c_str(), SFM_READ, &info);
    if (!file) return false;
    bool ok = info.channels >= 1 && info.channels <= 2 && info.samplerate > 0 && info.frames >= 0 &&
              static_cast<double>(info.frames) <= kMaxSampleSeconds * info.samplerate;
    if (ok) {
        out.channels = info.channels;
        out.rate = info.samplerate;
        out.pcm.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
        // sf_readf_short counts frames, not samples. The file may hold fewer than its header says,
        // so the vector is cut to what was read.
        const sf_count_t got = sf->readShort(file, out.pcm.data(), info.frames);
        out.pcm.resize(static_cast<std::size_t>(got) * static_cast<std::size_t>(info.channels));
    }
    sf->close(file);
    return ok;
}

}  // namespace

bool decodeSample(const std::string& path, DecodedSample& out) {
    out = DecodedSample{};
    return isOggFile(path) ? decodeOgg(path, out) : decodeWithSndfile(path, out);
}

// Decodes before taking the lock, so a long file does not hold up the stream thread or the
// players. info only carries the format here. out is written last, once OpenAL has taken the data,
// and gets its generation under the same lock as the buffer.
bool loadSample(const std::string& path, SampleData& out) {
    DecodedSample decoded;
    if (!decodeSample(path, decoded)) return false;
    const std::vector<short>& pcm = decoded.pcm;
    SF_INFO info{};
    info.channels = decoded.channels;
    info.samplerate = decoded.rate;
    ScopedLock guard(sys().lock);
    if (!sys().device) return false;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(short)), info.samplerate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return false;
    }
    out.buffer = buffer;
    out.generation = sys().generation;
    out.frequency = static_cast<float>(info.samplerate);
    return true;
}

// Also stops channels still playing this buffer, since OpenAL refuses to delete an attached one.
// For a sample of an earlier opening nothing is deleted, as its number may now name another
// buffer. Either way sample ends up empty, so a second call does nothing.
void releaseSample(SampleData& sample) {
    ScopedLock guard(sys().lock);
    if (sample.buffer != 0 && sample.generation == sys().generation && sys().device) {
        // Channels that still hold the buffer (ended, not yet reaped) let it go first.
        auto& channels = sys().channels;
        for (auto it = channels.begin(); it != channels.end();) {
            ALint attached = 0;
            alGetSourcei(it->second.source, AL_BUFFER, &attached);
            if (!it->second.isStream() && static_cast<ALuint>(attached) == sample.buffer) {
                freeChannel(it->second);
                it = channels.erase(it);
            } else {
                ++it;
            }
        }
        alDeleteBuffers(1, &sample.buffer);
    }
    sample = SampleData{};
}

bool openStream(const std::string& path, StreamInfo& out) {
    OggVorbis_File ogg;
    if (ov_fopen(path.c_str(), &ogg) != 0) return false;
    // info points into the decoder, so the format is copied out before ov_clear.
    const vorbis_info* info = ov_info(&ogg, -1);
    const bool ok = info && info->channels >= 1 && info->channels <= 2 && info->rate > 0;
    if (ok) {
        out.path = path;
        out.channels = info->channels;
        out.rate = info->rate;
    }
    ov_clear(&ogg);
    if (!ok) return false;
    ScopedLock guard(sys().lock);
    if (!sys().device) return false;
    out.generation = sys().generation;
    return true;
}

SoundChannel startSample(const SampleData& sample, const ChannelSettings& settings) {
    if (!sys().device || sample.buffer == 0 || sample.generation != sys().generation) return kNoChannel;
    const ALuint source = newSource(settings);
    if (source == 0) return kNoChannel;
    // OpenAL itself repeats a looping sample, so the decoder's loop handling plays no part here.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(sample.buffer));
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    Channel channel;
    channel.source = source;
    channel.paused = settings.paused;
    channel.loop = settings.loop;
    if (!settings.paused) alSourcePlay(source);
    return addChannel(std::move(channel));
}

// Each channel opens its own decoder, so one file can play several times at different positions.
// The first buffers are decoded here, under the lock, so the sound can start at once; the stream
// thread takes over when the channel is in the table. If newSource fails, no channel owns the
// decoder yet, so it is cleared by hand.
SoundChannel startStream(const StreamInfo& stream, const ChannelSettings& settings) {
    if (!sys().device || stream.path.empty() || stream.generation != sys().generation) return kNoChannel;
    auto ogg = std::make_unique<OggVorbis_File>();
    if (ov_fopen(stream.path.c_str(), ogg.get()) != 0) return kNoChannel;
    const ALuint source = newSource(settings);
    if (source == 0) {
        ov_clear(ogg.get());
        return kNoChannel;
    }
    Channel channel;
    channel.source = source;
    channel.paused = settings.paused;
    channel.loop = settings.loop;
    channel.ogg = std::move(ogg);
    channel.path = stream.path;
    channel.streamChannels = stream.channels;
    channel.rate = stream.rate;
    channel.freeBuffers.resize(kStreamBuffers);
    alGenBuffers(kStreamBuffers, channel.freeBuffers.data());
    fillStream(channel);
    if (!settings.paused && !channel.queued.empty()) alSourcePlay(source);
    return addChannel(std::move(channel));
}

bool channelPlaying(SoundChannel handle) {
    Channel* channel = find(handle);
    return channel && playing(*channel);
}

void stopChannel(SoundChannel handle) {
    auto it = sys().channels.find(handle);
    if (it == sys().channels.end()) return;
    freeChannel(it->second);
    sys().channels.erase(it);
}

bool channelPaused(SoundChannel handle) {
    Channel* channel = find(handle);
    return channel && channel->paused;
}

void setChannelPaused(SoundChannel handle, bool paused) {
    Channel* channel = find(handle);
    if (!channel || channel->paused == paused) return;
    channel->paused = paused;
    // A stream that has run dry is stopped, not playing, and is left so; the paused flag then
    // keeps it alive and stops serviceStream from starting it.
    if (paused) {
        if (sourceState(channel->source) == AL_PLAYING) alSourcePause(channel->source);
    } else if (!channel->isStream() || !channel->queued.empty()) {
        alSourcePlay(channel->source);
    }
    applyMix();
}

void setChannelVolume(SoundChannel handle, float volume) {
    Channel* channel = find(handle);
    if (!channel) return;
    // Negative and NaN volumes become 0. Values above 1 are kept and scaled by the mix: 2.0 alone
    // gives a gain of 0.9.
    channel->volume = std::fmax(0.0f, volume);
    applyMix();
}

void setChannelLoop(SoundChannel handle, bool loop) {
    Channel* channel = find(handle);
    if (!channel) return;
    channel->loop = loop;
    // A stream loops in its decoder; its queue of buffers must not.
    if (!channel->isStream()) alSourcei(channel->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

double channelPositionMs(SoundChannel handle) {
    Channel* channel = find(handle);
    if (!channel) return 0.0;
    if (!channel->isStream()) {
        ALfloat seconds = 0.0f;
        alGetSourcef(channel->source, AL_SEC_OFFSET, &seconds);
        return seconds * 1000.0;
    }
    serviceStream(*channel);
    if (channel->queued.empty()) return 0.0;
    // The offset counts from the start of the queue, so it is added to the first frame of the
    // front buffer. A front at 11024 and an offset of 2206 make frame 13230, which at 44100 Hz is
    // 300 ms.
    ALint offset = 0;
    alGetSourcei(channel->source, AL_SAMPLE_OFFSET, &offset);
    return static_cast<double>(channel->queued.front().startFrame + offset) * 1000.0 /
           static_cast<double>(channel->rate);
}

void setChannelPositionMs(SoundChannel handle, unsigned ms) {
    Channel* channel = find(handle);
    if (!channel) return;
    if (!channel->isStream()) {
        alSourcef(channel->source, AL_SEC_OFFSET, static_cast<ALfloat>(ms) / 1000.0f);
        return;
    }
    // OpenAL lets go of the queue only on a stopped source. queued is then emptied to match, and
    // its buffers are free for refilling.
    alSourceStop(channel->source);
    alSourcei(channel->source, AL_BUFFER, 0);  // drops the whole queue
    for (const QueuedBuffer& q : channel->queued) channel->freeBuffers.push_back(q.buffer);
    channel->queued.clear();
    // Widened to 64 bits before multiplying: 100000 ms at 44100 Hz passes through 4,410,000,000,
    // more than 32 bits hold, on the way to frame 4,410,000.
    const std::int64_t frame = static_cast<std::int64_t>(ms) * channel->rate / 1000;
    const std::int64_t total = ov_pcm_total(channel->ogg.get(), -1);
    if (total >= 0 && frame >= total) {
        channel->decodeEnded = true;  // past the end: the track has ended
        return;
    }
    channel->decodeEnded = ov_pcm_seek(channel->ogg.get(), frame) != 0;
    channel->decodeFrame = frame;
    fillStream(*channel);
    if (!channel->paused && !channel->queued.empty()) alSourcePlay(channel->source);
}

// The rate of the sound itself, without the channel's pitch; 0 for a stale handle or a sample
// channel with no buffer.
float channelFrequency(SoundChannel handle) {
    Channel* channel = find(handle);
    if (!channel) return 0.0f;
    if (channel->isStream()) return static_cast<float>(channel->rate);
    ALint buffer = 0, frequency = 0;
    alGetSourcei(channel->source, AL_BUFFER, &buffer);
    if (buffer != 0) alGetBufferi(static_cast<ALuint>(buffer), AL_FREQUENCY, &frequency);
    return static_cast<float>(frequency);
}

}  // namespace sound_detail
