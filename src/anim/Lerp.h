#pragma once
// a + (b - a) * p, for numbers, points and rectangles (component by component); rectangle centres.

#include "kit/ofTypes.h"

inline float lerpValue(float a, float b, float p) { return a + (b - a) * p; }
inline ofPoint lerpPoint(const ofPoint& a, const ofPoint& b, float p) {
    return {lerpValue(a.x, b.x, p), lerpValue(a.y, b.y, p), lerpValue(a.z, b.z, p)};
}
inline ofRectangle lerpRect(const ofRectangle& a, const ofRectangle& b, float p) {
    return {lerpValue(a.x, b.x, p), lerpValue(a.y, b.y, p), lerpValue(a.width, b.width, p),
            lerpValue(a.height, b.height, p)};
}
// The centre of the rectangle, z 0.
inline ofPoint rectCenter(const ofRectangle& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0}; }
