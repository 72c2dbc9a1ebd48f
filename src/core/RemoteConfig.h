#pragma once
// The keys a remote configuration (the "get_config" reply) may set, in one place. The reply comes
// over plain HTTP from a server the player may not control: it tunes prices, offers, promotions,
// intervals and switches of the maker's services, never the server addresses, the signature or
// decryption keys, the player's goods, options, progress or logins.

#include <string>

class Config;

// True for a key the remote configuration is meant to carry.
bool isRemoteConfigKey(const std::string& key);

// Merges the reply's settings text into the store (under its lock) as Config::parse does, keeping
// only the allowed keys; the others are dropped and named in one logged line (their values never
// reach the log). Returns the number of keys dropped.
int mergeRemoteConfig(const std::string& text, Config& target);
