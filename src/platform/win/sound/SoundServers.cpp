/*
 * Decides which sound servers OpenAL should skip, from what a Probe reports. openAlDrivers first
 * looks for a choice the player made, and only without one tests for JACK and PulseAudio. The
 * tests reach the machine through the functions of the Probe alone, which systemProbe fills with
 * the real environment and file system, so another Probe can take its place.
 */
#include "platform/win/sound/SoundServers.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace sound_servers {

namespace {

std::string text(const char* value) { return value ? value : ""; }

// An uncommented "drivers" key (the distribution's alsoft.conf ships with every key commented).
bool namesDrivers(const std::string& conf) {
    std::size_t start = 0;
    while (start < conf.size()) {
        std::size_t end = conf.find('\n', start);
        if (end == std::string::npos) end = conf.size();
        std::size_t i = conf.find_first_not_of(" \t", start);
        // The key must open its line: "  drivers = pulse" matches, "#drivers = pulse" does not,
        // nor does "drivers2 = x", where the character after the key is not '='. On a blank line i
        // is at end or beyond, so the line is skipped.
        if (i < end && conf.compare(i, 7, "drivers") == 0) {
            const std::size_t after = conf.find_first_not_of(" \t", i + 7);
            if (after < end && conf[after] == '=') return true;
        }
        start = end + 1;
    }
    return false;
}

// Each place OpenAL reads an alsoft.conf from: a player's choice of outputs is kept.
bool playerConfiguredOpenAl(const Probe& p) {
    // A variable set to an empty string counts as set, since only null means unset.
    if (p.env("ALSOFT_DRIVERS") || p.env("ALSOFT_CONF")) return true;
    const std::string home = text(p.env("HOME"));
    const std::string config = p.env("XDG_CONFIG_HOME") ? text(p.env("XDG_CONFIG_HOME")) : home + "/.config";
    std::vector<std::string> files{"/etc/openal/alsoft.conf", "/etc/xdg/alsoft.conf"};
    if (!home.empty()) {
        files.push_back(home + "/.alsoftrc");
        files.push_back(config + "/alsoft.conf");
    }
    for (const std::string& file : files)
        if (namesDrivers(p.read(file))) return true;
    return false;
}

bool pulseThere(const Probe& p) {
    if (p.env("PULSE_SERVER")) return true;
    const std::string runtime = p.env("XDG_RUNTIME_DIR") ? text(p.env("XDG_RUNTIME_DIR"))
                                                         : "/run/user/" + std::to_string(p.uid);
    return p.exists(runtime + "/pulse/native") || p.exists("/run/pulse/native") || p.exists("/var/run/pulse/native");
}

bool jackThere(const Probe& p) {
    if (p.env("JACK_DEFAULT_SERVER")) return true;
    // JACK's servers keep their sockets in /dev/shm ("jack_default_UID_0", JACK 1's "jack-UID");
    // "jack_db-UID" is made by the client library itself, server or not
    return p.anyStartingWith("/dev/shm", "jack_default") || p.anyStartingWith("/dev/shm", "jack-");
}

}  // namespace

// With only PulseAudio there the result is "-jack,", with neither server "-jack,-pulse,". An empty
// result covers two cases: both servers are there, or the player has chosen.
std::string openAlDrivers(const Probe& probe) {
    if (playerConfiguredOpenAl(probe)) return {};
    std::string drop;
    if (!jackThere(probe)) drop += "-jack,";
    if (!pulseThere(probe)) drop += "-pulse,";
    return drop;
}

Probe systemProbe() {
    Probe p;
    p.env = [](const char* name) { return static_cast<const char*>(std::getenv(name)); };
    p.exists = [](const std::string& path) {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0;
    };
    p.read = [](const std::string& path) {
        std::ifstream in(path);
        std::ostringstream out;
        out << in.rdbuf();
        // A file that cannot be opened gives an empty text, in which namesDrivers finds nothing.
        return in ? out.str() : std::string();
    };
    p.anyStartingWith = [](const std::string& folder, const std::string& prefix) {
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) return false;
        bool found = false;
        while (dirent* entry = ::readdir(dir))
            if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) found = true;
        ::closedir(dir);
        return found;
    };
    p.uid = static_cast<unsigned>(::getuid());
    return p;
}

}  // namespace sound_servers
