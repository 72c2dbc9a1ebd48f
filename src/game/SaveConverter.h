#pragma once
// Recognising the settings of an older version of the game, so that the settings store sets them
// aside for the converters instead of merging them.

#include <string>
#include <vector>

class Config;

// This title's 1.6x settings: no "version", and "max_episode", "has_save_princess" and
// "passed_save_princess" present. False for null.
bool hasLegacyProgressZS16x(const Config* store);
// The sibling title's 1.4x settings: no "version", and "max_episode" present. False for null.
bool hasLegacyProgressZF14x(const Config* store);
// By the device's game id: "ZibbleSky" and "ZibbleFiend" have a check of their own; any other id
// (or no device) gives false.
bool hasLegacyProgress(const Config* store);

// Installs hasLegacyProgress as the settings store's legacy check; the application calls it at
// start-up, before it creates and loads the settings store.
void installLegacyProgressCheck();

// --- Moving legacy settings into the new store -------------------------------------------------
// These read the legacy store and write the new one; they never touch the legacy store.

// When legacy holds oldKey, store's newKey gets its text unchanged; otherwise nothing changes.
void copyLegacySetting(Config& store, const Config& legacy, const std::string& oldKey, const std::string& newKey);
// When legacy holds oldKey, store's newKey becomes the sum of both read as unsigned decimal numbers
// (a text that is not wholly a number counts as 0), capped at the largest 32-bit value.
void addLegacySetting(Config& store, const Config& legacy, const std::string& oldKey, const std::string& newKey);
// A decimal number other than 0 that is the whole text: "1" and "12" are true; "0", "true", "1x"
// and "" are false.
bool isLegacyFlag(const std::string& text);
// The hints granted to each of "hint1" and "hint2" for the old "extra_hints" count: half of it
// (towards zero), at least 1; 0 for 0.
int legacyHintGrant(int extraHints);

// --- Old save files ----------------------------------------------------------------------------

// The element names of a found-elements file: one per line (LF or CR LF), each trimmed, empty
// lines skipped, in file order.
std::vector<std::string> parseFoundElements(const std::string& text);
// The text with every CR LF pair removed (a lone CR or LF stays).
std::string removeCrLf(const std::string& text);
// The falling-blocks game's old dictionary text with its renamed keys added: "version" from
// "formatVersion", "level" from "curLevel", "score" from "scores" (each when the old key is
// there; the old key stays).
std::string renameVuvurIzedKeys(const std::string& dictionaryText);
