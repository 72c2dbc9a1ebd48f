#include "platform/host/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace host {

namespace {

// $variable when it is an absolute path, else the home folder joined with fallback.
std::string xdgFolder(const char* variable, const char* fallback) {
    const char* xdg = std::getenv(variable);
    if (xdg && xdg[0] == '/') return xdg;  // the XDG rules ignore relative values
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0]) {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    if (home.empty()) return {};
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    return (home == "/" ? std::string() : home) + "/" + fallback;
}

}  // namespace

std::string userConfigFolder() { return xdgFolder("XDG_CONFIG_HOME", ".config"); }

std::string userDataFolder() { return xdgFolder("XDG_DATA_HOME", ".local/share"); }

}  // namespace host
