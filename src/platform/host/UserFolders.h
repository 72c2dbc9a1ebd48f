#pragma once
// Per-user folders of the desktop.

#include <string>

namespace host {

// $XDG_CONFIG_HOME when it is set to an absolute path, else $HOME/.config (the home folder from
// the password database when HOME is unset); "" when no home folder is known.
std::string userConfigFolder();

}  // namespace host
