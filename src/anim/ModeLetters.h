#pragma once
// The mode letters of the moves and scales of layout scripts: which ends of a course come from
// the data and which from the target as it stands when the course starts.

#include <algorithm>
#include <cctype>
#include <string>

#include "kit/ofTypes.h"

inline std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

inline bool hasModeLetter(const std::string& mode, char letter) { return mode.find(letter) != std::string::npos; }

// Tested in this order: without "f" the start and without "t" the end become current; "o" makes
// the end an offset from the start; "x" holds both ends' y at current (only x changes), "y" both
// ends' x.
inline void takeEndsFromTarget(const std::string& mode, const ofPoint& current, ofPoint& from, ofPoint& to) {
    if (!hasModeLetter(mode, 'f')) from = current;
    if (!hasModeLetter(mode, 't')) to = current;
    if (hasModeLetter(mode, 'o')) to = from + to;
    if (hasModeLetter(mode, 'x')) from.y = to.y = current.y;
    if (hasModeLetter(mode, 'y')) from.x = to.x = current.x;
}
