#pragma once
// a + (b - a) * p, for numbers, points and rectangles (component by component).

#include "kit/ofTypes.h"

inline float lerpValue(float a, float b, float p) { return a + (b - a) * p; }
inline ofPoint lerpPoint(const ofPoint& a, const ofPoint& b, float p) {
    return {lerpValue(a.x, b.x, p), lerpValue(a.y, b.y, p), lerpValue(a.z, b.z, p)};
}
inline ofRectangle lerpRect(const ofRectangle& a, const ofRectangle& b, float p) {
    return {lerpValue(a.x, b.x, p), lerpValue(a.y, b.y, p), lerpValue(a.width, b.width, p),
            lerpValue(a.height, b.height, p)};
}
