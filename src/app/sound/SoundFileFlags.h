#pragma once
// How sounds.xml and music.xml spell their numbers and flags.

#include <string>

// "1" and other whole numbers but 0 loop; "0", "", "true" and other words do not.
bool soundLoopFlag(const std::string& text);
// Only a whole 0 (or nothing) turns preloading off; any other number or word turns it on.
bool soundPreloadFlag(const std::string& text);
// The volume as a number 0..1; a text that is not a number is logged (with the file and the
// sound's name) and gives 1, the default.
float soundVolume(const std::string& text, const std::string& file, const std::string& name);
