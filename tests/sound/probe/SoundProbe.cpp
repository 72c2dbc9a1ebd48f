// Plays sounds through the desktop sound objects in a process of its own, so that the test that
// runs it can choose OpenAL's output (a file, or no device at all) before OpenAL starts.
// Usage: sound_probe <mode> <file>...; prints what failed and exits 1, else 0.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "kit/ofLog.h"
#include "platform/win/sound/SoundSystem.h"
#include "platform/win/sound/WinMusic.h"
#include "platform/win/sound/WinSound.h"

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "probe: %s\n", what);
    ++failures;
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// One sound played once, heard to its end.
void sample(const std::string& file) {
    WinSound sound(file, false);
    check(sound.player().isLoaded(), "the sample loads");
    const SoundChannel channel = sound.playChannel(false);
    check(channel != kNoChannel, "a channel starts");
    check(sound.player().isPlaying(), "it plays");
    sleepMs(700);
    updateSoundSystem();
    check(!sound.player().isPlaying(), "it has ended");
}

// Two overlapping instances; stop takes the newer one only; a stale handle does nothing.
void overlap(const std::string& file) {
    WinSound sound(file, false);
    SoundChannel first = sound.playChannel(true);
    SoundChannel second = sound.playChannel(true);
    check(first != kNoChannel && second != kNoChannel && first != second, "two channels start");
    check(sound.player().channels().size() == 2, "both are remembered");
    sound.stop();
    check(sound.player().channels().size() == 1 && sound.player().channels()[0] == first, "stop takes the newer");
    check(sound.player().isPlaying(), "the older plays on");
    sound.stopChannel(second);  // stale: nothing
    check(sound.player().isPlaying(), "a stale handle stops nothing");
    sound.player().setPaused(true);
    check(sound.player().isPlaying() && sound.player().isPaused(), "a paused channel counts as playing");
    sound.play();
    check(sound.player().isPlaying() && !sound.player().isPaused(), "play resumes a paused sound");
    check(sound.player().channels().size() == 1, "resuming starts no channel");
    sound.stopChannel(first);
    check(!sound.player().isPlaying(), "its own handle stops it");
}

// A stream left alone on the main thread keeps sounding; pause, resume and seek.
void music(const std::string& file) {
    WinMusic track(file);
    track.setVolume(0.5f);
    check(track.getPosition() == 0.0, "no position before play");
    track.play();
    check(track.isPlaying(), "the track plays");
    sleepMs(1500);  // longer than the buffered sound: only the stream thread keeps it fed
    check(track.isPlaying(), "it still plays");
    const double position = track.getPosition();
    check(position > 1200 && position < 1800, "its position follows the clock");
    track.pause();
    check(!track.isPlaying(), "paused");
    const double paused = track.getPosition();
    sleepMs(200);
    check(track.getPosition() - paused < 50, "a paused track holds its position");
    track.play();
    check(track.isPlaying() && track.getPosition() >= paused - 1, "play resumes where it paused");
    track.setPosition(300);
    const double seeked = track.getPosition();
    check(seeked >= 290 && seeked < 400, "setPosition seeks");
    track.stop();
    check(!track.isPlaying() && track.getPosition() == 0.0, "stopped");
    track.play();
    check(track.getPosition() < 100, "play after stop starts from the beginning");
    track.player().unload();
    check(!track.isPlaying() && liveSoundChannels() == 0, "unloading a stream releases its channel");
    check(track.player().load(file, true), "and the player loads again");
    track.play();
    check(track.isPlaying(), "and plays again");
    {
        WinMusic other(file);
        other.play();
        check(liveSoundChannels() == 2, "two streams play");
    }
    check(liveSoundChannels() == 1, "a stream goes with its music");
}

// No device: everything is silent, nothing fails and nothing is logged as an error.
void silent(const std::string& sampleFile, const std::string& musicFile) {
    int errors = 0;
    ofSetLogSink([&](int level, const std::string& line) {
        if (level >= OF_LOG_ERROR) ++errors;
        std::fprintf(stderr, "%s\n", line.c_str());
    });
    WinSound sound(sampleFile, false);
    WinMusic track(musicFile);
    check(!soundSystemHasDevice(), "no device was found");
    check(sound.playChannel(false) == kNoChannel, "no channel starts");
    sound.play();
    track.play();
    check(!track.isPlaying() && track.getPosition() == 0.0, "the track is silent");
    updateSoundSystem();
    check(errors == 0, "no error was logged");
    ofSetLogSink({});
}

// A missing file is logged once and leaves its object silent.
void missing(const std::string& file) {
    int logged = 0;
    ofSetLogSink([&](int, const std::string& line) {
        if (line.find("ofSoundPlayer: Could not load sound file") != std::string::npos) ++logged;
    });
    WinSound sound(file, false);
    check(sound.playChannel(false) == kNoChannel, "nothing plays");
    sound.play();
    sound.stop();
    check(logged == 1, "the failed load is logged once");
    ofSetLogSink({});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: sound_probe sample|overlap|music|silent|missing <file> [file]\n");
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "sample")
        sample(argv[2]);
    else if (mode == "overlap")
        overlap(argv[2]);
    else if (mode == "music")
        music(argv[2]);
    else if (mode == "silent" && argc > 3)
        silent(argv[2], argv[3]);
    else if (mode == "missing")
        missing(argv[2]);
    else
        return 2;
    closeSoundSystem();
    return failures == 0 ? 0 : 1;
}
