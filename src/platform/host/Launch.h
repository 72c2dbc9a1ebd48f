#pragma once
// Starting other programs: directly with posix_spawnp, never through a shell, so no byte of an
// argument is ever read as a command.

#include <string>
#include <vector>

namespace host {

// Starts program (looked up in PATH) with the arguments and does not wait for it; the child is
// reaped in the background and inherits no open file beyond the standard three. False when it
// could not be started.
bool spawnDetached(const std::string& program, const std::vector<std::string>& arguments);

// Addresses the desktop opener may be given: "http://", "https://" (any case) or "mailto:" with
// something after it, and no control characters (the opener hands the text on to other programs).
bool isOpenableAddress(const std::string& address);

// The desktop's opener for an address.
inline constexpr const char* kUrlOpener = "xdg-open";

}  // namespace host
