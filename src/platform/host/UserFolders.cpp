#include "platform/host/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace host {

std::string userConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;  // the XDG rules ignore relative values
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0]) {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    if (home.empty()) return {};
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    return home == "/" ? "/.config" : home + "/.config";
}

}  // namespace host
