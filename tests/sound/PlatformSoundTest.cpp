// The desktop sound objects played for real through OpenAL Soft, in sound_probe: its file output
// writes what was heard into a WAV, which is measured here; without a device all stays silent.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/win/sound/SoundChannels.h"

extern char** environ;

namespace {

using zs::test::TempDir;

std::string sourceFile(const std::string& relative) {
    const char* root = std::getenv("ZS_SOURCE_DIR");
    return std::string(root ? root : ".") + "/" + relative;
}

// Runs the probe with the extra environment; its exit code, or -1 when it did not end normally.
int runProbe(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "ALSOFT_", 7) != 0) env.push_back(*e);
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = ZS_SOUND_PROBE;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// OpenAL writes its mix as 16-bit stereo into the file named in its configuration.
std::vector<std::string> waveOutput(const TempDir& dir) {
    dir.write("alsoft.conf", "[general]\ndrivers=wave\nchannels=stereo\nfrequency=44100\nsample-type=int16\n"
                             "hrtf=false\n[wave]\nfile=" + dir.file("out.wav") + "\n");
    return {"ALSOFT_CONF=" + dir.file("alsoft.conf"), "ALSOFT_DRIVERS=wave"};
}

std::uint32_t le(const std::string& data, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
    return v;
}

struct Stereo {
    std::vector<double> left, right;  // -1..1
    int rate = 0;
    double seconds() const { return rate ? static_cast<double>(left.size()) / rate : 0; }
    // Root mean square of a channel between two instants.
    double rms(const std::vector<double>& channel, double from, double to) const {
        const std::size_t a = static_cast<std::size_t>(from * rate);
        const std::size_t b = std::min(channel.size(), static_cast<std::size_t>(to * rate));
        double sum = 0;
        for (std::size_t i = a; i < b; ++i) sum += channel[i] * channel[i];
        return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
    }
};

// The samples of a 16-bit stereo RIFF file (plain or extensible format).
Stereo readWave(const std::string& data) {
    Stereo out;
    if (data.size() < 12 || data.compare(0, 4, "RIFF") != 0 || data.compare(8, 4, "WAVE") != 0) return out;
    int channels = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= data.size();) {
        const std::string id = data.substr(at, 4);
        std::size_t size = le(data, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt " && size >= 16) {
            channels = static_cast<int>(le(data, body + 2, 2));
            out.rate = static_cast<int>(le(data, body + 4, 4));
            bits = static_cast<int>(le(data, body + 14, 2));
        } else if (id == "data" && channels == 2 && bits == 16) {
            size = std::min(size, data.size() - body);
            for (std::size_t i = body; i + 4 <= body + size; i += 4) {
                out.left.push_back(static_cast<std::int16_t>(le(data, i, 2)) / 32768.0);
                out.right.push_back(static_cast<std::int16_t>(le(data, i + 2, 2)) / 32768.0);
            }
        }
        at = body + size + (size & 1);
    }
    return out;
}

// A mono 16-bit tone: 440 Hz at half scale for the given time.
std::string toneWave(double seconds) {
    const int rate = 22050;
    const int frames = static_cast<int>(seconds * rate);
    std::string pcm;
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(16384 * std::sin(2 * M_PI * 440 * i / rate));
        pcm.push_back(static_cast<char>(v & 0xff));
        pcm.push_back(static_cast<char>((v >> 8) & 0xff));
    }
    auto word = [](std::uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        return s;
    };
    return "RIFF" + word(36 + static_cast<std::uint32_t>(pcm.size()), 4) + "WAVEfmt " + word(16, 4) + word(1, 2) +
           word(1, 2) + word(rate, 4) + word(rate * 2, 4) + word(2, 2) + word(16, 2) + "data" +
           word(static_cast<std::uint32_t>(pcm.size()), 4) + pcm;
}

TEST(PlatformSound, APlayedSoundIsHeardCentredAndThenEnds) {
    TempDir dir;
    dir.write("tone.wav", toneWave(0.3));
    ASSERT_EQ(runProbe({"sample", dir.file("tone.wav")}, waveOutput(dir)), 0);
    const Stereo out = readWave(dir.read("out.wav"));
    ASSERT_GT(out.seconds(), 0.5);
    const double left = out.rms(out.left, 0.0, 0.3), right = out.rms(out.right, 0.0, 0.3);
    EXPECT_GT(left, 0.05) << "the tone is heard";
    EXPECT_NEAR(left / right, 1.0, 0.02) << "a sound plays in the centre, not to one side";
    EXPECT_LT(out.rms(out.left, 0.4, out.seconds()) + out.rms(out.right, 0.4, out.seconds()), 0.001)
        << "and is silent once it has ended";
}

TEST(PlatformSound, OverlappingInstancesStopNewestFirstAndStaleHandlesMatchNothing) {
    TempDir dir;
    dir.write("tone.wav", toneWave(0.3));
    EXPECT_EQ(runProbe({"overlap", dir.file("tone.wav")}, waveOutput(dir)), 0);
}

TEST(PlatformSound, AStreamPlaysOnItsOwnThreadPausesResumesSeeksAndGoesWithItsMusic) {
    TempDir dir;
    ASSERT_EQ(runProbe({"music", sourceFile("data/sounds/music/menu_theme.ogg")}, waveOutput(dir)), 0);
    const Stereo out = readWave(dir.read("out.wav"));
    ASSERT_GT(out.seconds(), 1.5);
    // Far past what was buffered when play returned: only the stream thread kept it going.
    EXPECT_GT(out.rms(out.left, 1.0, 1.4), 0.01);
    EXPECT_NEAR(out.rms(out.left, 0.0, 1.4) / out.rms(out.right, 0.0, 1.4), 1.0, 0.02);
}

TEST(PlatformSound, WithoutAnAudioDeviceEverythingIsSilentAndNothingFails) {
    EXPECT_EQ(runProbe({"silent", sourceFile("data/sounds/sfx/hint.ogg"), sourceFile("data/sounds/music/menu_theme.ogg")},
                       {"ALSOFT_DRIVERS=no-such-backend"}),
              0);
}

TEST(PlatformSound, AFileThatCannotBeOpenedIsLoggedOnceAndStaysSilent) {
    TempDir dir;
    dir.write("broken.wav", "RIFF....WAVEjunk");
    EXPECT_EQ(runProbe({"missing", dir.file("no-such.wav")}, waveOutput(dir)), 0);
    EXPECT_EQ(runProbe({"missing", dir.file("broken.wav")}, waveOutput(dir)), 0);
}

// Whole samples decode without a device: Ogg Vorbis through vorbisfile (libsndfile's Ogg reader
// leaked its headers on damaged files, found by fuzzing; the leak sanitizer of the run sees it),
// a cut file gives what came before the cut, and what is no sound gives nothing.
TEST(PlatformSound, SamplesDecodeWholeAndACutOrDamagedFileGivesWhatCameBefore) {
    TempDir dir;
    std::FILE* in = std::fopen(sourceFile("data/sounds/music/menu_theme.ogg").c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::string ogg;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) ogg.append(chunk, n);
    std::fclose(in);
    sound_detail::DecodedSample whole;
    ASSERT_TRUE(sound_detail::decodeSample(sourceFile("data/sounds/music/menu_theme.ogg"), whole));
    EXPECT_GE(whole.channels, 1);
    EXPECT_GT(whole.rate, 0);
    EXPECT_GT(whole.pcm.size(), 1000u);
    EXPECT_EQ(whole.pcm.size() % static_cast<std::size_t>(whole.channels), 0u);

    // The last page cut or damaged: the pages before it still play.
    const std::size_t lastPage = ogg.rfind("OggS");
    ASSERT_GT(lastPage, 3000u) << "two pages of sound at least";
    std::string damaged = ogg;
    for (std::size_t i = lastPage + 40; i < ogg.size(); i += 7) damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    const struct {
        const char* name;
        std::string bytes;
        bool decodes;
    } cases[] = {
        {"cut.ogg", ogg.substr(0, lastPage + 100), true},
        {"damaged.ogg", damaged, true},
        {"headers_only.ogg", ogg.substr(0, 200), false},
        {"oggs_junk.ogg", "OggS" + std::string(300, 'x'), false},
        {"empty.ogg", "", false},
    };
    for (const auto& c : cases) {
        dir.write(c.name, c.bytes);
        sound_detail::DecodedSample part;
        EXPECT_EQ(sound_detail::decodeSample(dir.file(c.name), part), c.decodes) << c.name;
        EXPECT_LT(part.pcm.size(), whole.pcm.size() + 1) << c.name;
        if (c.decodes) {
            EXPECT_GT(part.pcm.size(), 0u) << c.name;
        }
    }
}

}  // namespace
