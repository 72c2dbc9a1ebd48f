#pragma once
// Per-user folders of the desktop.

#include <string>

namespace host {

// $XDG_CONFIG_HOME when it is set to an absolute path, else $HOME/.config (the home folder from
// the password database when HOME is unset); "" when no home folder is known.
std::string userConfigFolder();
// $XDG_DATA_HOME when it is set to an absolute path, else $HOME/.local/share, by the same rules.
std::string userDataFolder();

}  // namespace host
