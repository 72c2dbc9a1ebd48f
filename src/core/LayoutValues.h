#pragma once
// Values that layout files write as text: alignment names, angles, packed colours, rectangles,
// points and widget paths.

#include <cstdint>
#include <string>
#include <vector>

#include "kit/ofTypes.h"

// Alignment code of a name ("NW" 0x211 ... "CVs" 0x120; case-sensitive): lowest hex digit the
// horizontal placement (1 left, 2 centre, 3 right, 0 none), the next the vertical one (1 top,
// 2 centre, 3 bottom, 0 none), the third 2 for plain names and 1 for names ending in "s".
// 0x200 for any other name, the empty one included.
std::uint32_t anchorFromName(const std::string& name);

// Brings degrees into [0, 360) in place.
void normalizeAngle(float& angle);
// The unit vector (cos a, sin a, 0) of an angle in degrees.
ofPoint directionFromAngle(float degrees);

// A colour written as hexadecimal text of the packed value, alpha in the top byte ("ff000000"
// is opaque black, a six-digit text has alpha 0); the default for an empty or not wholly hex text.
std::uint32_t parseHexColor(const std::string& text, std::uint32_t def);
// Each 8-bit channel a + (b - a) * t, truncated toward zero and kept to 8 bits.
std::uint32_t lerpColor(std::uint32_t a, std::uint32_t b, float t);

// True when the rectangles overlap; rectangles that only touch do not.
bool rectsIntersect(const ofRectangle& a, const ofRectangle& b);

// "x y z" or "x,y,z" (blanks and commas, empty pieces dropped); missing pieces keep the defaults,
// a piece that is not a number counts as 0.
ofPoint parsePoint(const std::string& text, float defX, float defY, float defZ);

// The parts of a path between "/", empty parts dropped.
std::vector<std::string> splitPath(const std::string& path);
