#pragma once
// Which of OpenAL's sound-server outputs can work on this machine. OpenAL tries JACK and
// PulseAudio first and keeps their client libraries (with D-Bus, systemd's and libsndfile's codecs,
// a dozen more) loaded even when no such server runs; skipping a server that is not there saves
// that at every start. Chosen only when the player set nothing for OpenAL (ALSOFT_DRIVERS,
// ALSOFT_CONF, or a drivers line in an alsoft.conf); a server is taken as there when anything
// points at one (its address in the environment, its socket).

#include <functional>
#include <string>

namespace sound_servers {

struct Probe {
    std::function<const char*(const char*)> env;           // an environment variable, null when unset
    std::function<bool(const std::string&)> exists;        // a file or socket is there
    std::function<std::string(const std::string&)> read;   // a file's text, "" when none
    std::function<bool(const std::string& folder, const std::string& prefix)> anyStartingWith;
    unsigned uid = 0;
};

// The value for ALSOFT_DRIVERS that drops the servers not there ("-jack,-pulse," keeps every other
// output in OpenAL's own order), or "" to leave OpenAL's own choice.
std::string openAlDrivers(const Probe& probe);

// The probe of this process and machine.
Probe systemProbe();

}  // namespace sound_servers
