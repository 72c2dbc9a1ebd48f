/*
 * Provides plain float value types with public fields, compared field by field without tolerance.
 * They hold no resources and check no ranges, so whatever a caller stores is kept as it is.
 */
#pragma once
// Small value types of the kit: points, rectangles, colours.

struct ofPoint {
    float x = 0, y = 0, z = 0;
    ofPoint() = default;
    ofPoint(float px, float py, float pz = 0) : x(px), y(py), z(pz) {}
    ofPoint operator+(const ofPoint& o) const { return {x + o.x, y + o.y, z + o.z}; }
    ofPoint operator-(const ofPoint& o) const { return {x - o.x, y - o.y, z - o.z}; }
    ofPoint operator*(float f) const { return {x * f, y * f, z * f}; }
    ofPoint operator/(float f) const { return {x / f, y / f, z / f}; }
    ofPoint& operator+=(const ofPoint& o) { x += o.x; y += o.y; z += o.z; return *this; }
    ofPoint& operator-=(const ofPoint& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    ofPoint& operator*=(float f) { x *= f; y *= f; z *= f; return *this; }
    bool operator==(const ofPoint& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const ofPoint& o) const { return !(*this == o); }
    // Leaving out pz sets z back to 0; it does not keep the old depth.
    void set(float px, float py, float pz = 0) { x = px; y = py; z = pz; }
};

struct ofRectangle {
    float x = 0, y = 0, width = 0, height = 0;
    ofRectangle() = default;
    ofRectangle(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}
    void set(float px, float py, float w, float h) { x = px; y = py; width = w; height = h; }
    // Edges count as inside.
    bool inside(float px, float py) const { return px >= x && py >= y && px <= x + width && py <= y + height; }
    bool inside(const ofPoint& p) const { return inside(p.x, p.y); }
    bool operator==(const ofRectangle& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// Components 0..255, as the kit's drawing calls take them.
struct ofColor {
    // The default is opaque white, and the constructor without pa is opaque too.
    float r = 255, g = 255, b = 255, a = 255;
    ofColor() = default;
    ofColor(float pr, float pg, float pb, float pa = 255) : r(pr), g(pg), b(pb), a(pa) {}
    // From 0xAARRGGBB.
    static ofColor fromArgb(unsigned argb) {
        // 0x80FF0000 gives r 255, g 0, b 0, a 128. A value written without its top byte, such as
        // 0x336699, gets alpha 0.
        return {static_cast<float>((argb >> 16) & 0xff), static_cast<float>((argb >> 8) & 0xff),
                static_cast<float>(argb & 0xff), static_cast<float>((argb >> 24) & 0xff)};
    }
    bool operator==(const ofColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
