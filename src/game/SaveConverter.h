#pragma once
// Recognising the settings of an older version of the game, so that the settings store sets them
// aside for the converters instead of merging them.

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
