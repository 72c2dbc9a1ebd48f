// The sound servers OpenAL is told to skip: only those nothing points at, and nothing at all when
// the player configured OpenAL (a wrong skip would silence a working server).
#include "platform/win/sound/SoundServers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// A pretend machine for the probe. The cases fill it by position, in the order environment, plain
// files, files with text, names in shared memory, so the fields must not be reordered.
struct Machine {
    std::map<std::string, std::string> env;
    std::set<std::string> files;
    std::map<std::string, std::string> texts;  // files with their text
    std::set<std::string> shm;  // names in /dev/shm

    // The functions hold a pointer to this machine rather than a copy, so the probe must not
    // outlive it.
    sound_servers::Probe probe() const {
        sound_servers::Probe p;
        // An unset variable gives null, as getenv does, which keeps it apart from one set to empty
        // text.
        p.env = [this](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
        // A file with text exists too, so a configuration file need not be listed twice.
        p.exists = [this](const std::string& path) { return files.count(path) > 0 || texts.count(path) > 0; };
        p.read = [this](const std::string& path) {
            auto it = texts.find(path);
            return it == texts.end() ? std::string() : it->second;
        };
        p.anyStartingWith = [this](const std::string& folder, const std::string& prefix) {
            // The only folder with listed names; files and texts are not searched by prefix.
            if (folder != "/dev/shm") return false;
            for (const std::string& name : shm)
                if (name.rfind(prefix, 0) == 0) return true;
            return false;
        };
        // Matches the user number in the cases' paths and names, such as /run/user/1000, jack-1000
        // and jack_default_1000_0.
        p.uid = 1000;
        return p;
    }
};

TEST(SoundServers, OnlyTheServersNothingPointsAtAreSkipped) {
    const std::map<std::string, std::string> home{{"HOME", "/home/p"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}};
    // insert leaves keys that are already there alone, so a case could override HOME or the
    // runtime folder through its own values.
    auto with = [&](std::map<std::string, std::string> more) {
        more.insert(home.begin(), home.end());
        return more;
    };
    struct Case {
        const char* label;
        Machine machine;
        const char* drivers;
    };
    // The expected text is in the form of ALSOFT_DRIVERS: "-jack" skips one output, and the
    // trailing comma lets OpenAL go on to the rest. Without that comma nothing would be left to
    // try. Empty text means that nothing is skipped. In a configuration file only an active
    // drivers key counts: "  drivers = alsa" does despite its indent, "#drivers" and "driversx"
    // don't.
    const Case cases[] = {
        {"no server at all (a bare X server, a container)", {home, {}, {}, {}}, "-jack,-pulse,"},
        {"PulseAudio's (or PipeWire's) socket in the runtime folder", {home, {"/run/user/1000/pulse/native"}, {}, {}},
         "-jack,"},
        {"no runtime folder named: the user's default one",
         {{{"HOME", "/home/p"}}, {"/run/user/1000/pulse/native"}, {}, {}}, "-jack,"},
        {"a system-wide PulseAudio", {home, {"/run/pulse/native"}, {}, {}}, "-jack,"},
        {"PULSE_SERVER names a server elsewhere", {with({{"PULSE_SERVER", "tcp:box"}}), {}, {}, {}}, "-jack,"},
        {"a JACK 2 server's socket", {home, {}, {}, {"jack_default_1000_0"}}, "-pulse,"},
        {"a JACK 1 server's folder", {home, {}, {}, {"jack-1000"}}, "-pulse,"},
        {"JACK_DEFAULT_SERVER set", {with({{"JACK_DEFAULT_SERVER", "studio"}}), {}, {}, {}}, "-pulse,"},
        {"the JACK client's own leftover is no server", {home, {}, {}, {"jack_db-1000"}}, "-jack,-pulse,"},
        {"both servers there: OpenAL's own choice",
         {home, {"/run/user/1000/pulse/native"}, {}, {"jack_default_1000_0"}}, ""},
        {"something else in /dev/shm", {home, {}, {}, {"sem.mesa", "pulse-shm-1"}}, "-jack,-pulse,"},
        {"the player's ALSOFT_DRIVERS wins", {with({{"ALSOFT_DRIVERS", "pulse"}}), {}, {}, {}}, ""},
        {"the player's ALSOFT_CONF", {with({{"ALSOFT_CONF", "/tmp/a.conf"}}), {}, {}, {}}, ""},
        {"the distribution's alsoft.conf, every key commented",
         {home, {}, {{"/etc/openal/alsoft.conf", "[general]\n#drivers = pulse,alsa\n# drivers=jack\nhrtf = false\n"}}, {}},
         "-jack,-pulse,"},
        {"a system alsoft.conf naming outputs", {home, {}, {{"/etc/openal/alsoft.conf", "[general]\n  drivers = alsa\n"}}, {}},
         ""},
        {"a key that only starts like it", {home, {}, {{"/etc/xdg/alsoft.conf", "driversx = 1\n"}}, {}}, "-jack,-pulse,"},
        {"the player's ~/.alsoftrc", {home, {}, {{"/home/p/.alsoftrc", "drivers=jack"}}, {}}, ""},
        {"the player's ~/.config/alsoft.conf", {home, {}, {{"/home/p/.config/alsoft.conf", "drivers=pulse\n"}}, {}}, ""},
        {"an alsoft.conf under XDG_CONFIG_HOME",
         {with({{"XDG_CONFIG_HOME", "/cfg"}}), {}, {{"/cfg/alsoft.conf", "[general]\ndrivers=alsa\n"}}, {}}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sound_servers::openAlDrivers(c.machine.probe()), c.drivers) << c.label;
    }
}

// Runs the real probe against facts of any Linux system, so it needs /proc mounted and PATH set.
// It also holds the real functions to what the pretend machine promises: a missing file reads as
// empty text, and a missing folder has no matching names.
TEST(SoundServers, TheSystemProbeSeesThisProcess) {
    const sound_servers::Probe p = sound_servers::systemProbe();
    EXPECT_TRUE(p.exists("/"));
    EXPECT_FALSE(p.exists("/no/such/place/at/all"));
    EXPECT_FALSE(p.anyStartingWith("/no/such/folder", "x"));
    EXPECT_TRUE(p.anyStartingWith("/", "proc"));
    EXPECT_EQ(p.read("/no/such/file"), "");
    // Files under /proc report a size of 0, so a reader that trusted the size would return nothing
    // here.
    EXPECT_NE(p.read("/proc/self/status").find("Name:"), std::string::npos);
    EXPECT_NE(p.env("PATH"), nullptr);
}

}  // namespace
