#pragma once
// The Facebook access token of the active profile. It lives in "social_token.dat" of the profile's
// save folder (new files 0600, written whole through the device's atomic write), never in the
// settings file, which the cloud and the logs see. The cloud archive never packs or restores it.
// Main thread only.

#include <string>

class Config;
class Device;

inline constexpr char kFacebookTokenFile[] = "social_token.dat";

// The stored token; "" when none (not connected). A token left in the setting
// "social_net_FaceBookToken" by an older version moves to the file once and leaves the setting.
// A null device or settings store answers from what there is.
std::string readFacebookToken(Device* device, Config* config);
// Stores the token; "" forgets it (the file goes). False when it could not be written.
bool writeFacebookToken(Device* device, const std::string& token);
