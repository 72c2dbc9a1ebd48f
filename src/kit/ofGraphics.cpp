/*
 * Keeps the kit's style, background and clip stack, and sends drawing to the current backend.
 * Colour, blend mode and line width are stored and forwarded at once, while fill and circle
 * resolution are only stored and read when a shape is drawn. Matrices live in the backend alone.
 * Popping a style or clip sends the restored values again, because the backend has no memory of
 * these stacks.
 */
#include "kit/ofGraphics.h"

#include "kit/ofAppBaseWindow.h"
#include "kit/ofAppRunner.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The backend interface has no getters for colour, blending or clip, so this copy is what makes
// restoring them possible.
struct GraphicsState {
    ofStyle style;
    std::vector<ofStyle> styles;
    ofColor background{200, 200, 200, 255};
    bool backgroundAuto = true;
    // The clips pushed, innermost last; an entry that is off lets everything through.
    struct Clip {
        bool on;
        ofRectangle rect;
    };
    std::vector<Clip> clips;
};

GraphicsState& state() {
    static GraphicsState s;  // main thread only
    return s;
}

GraphicsBackend& gfx() { return GraphicsBackend::current(); }

// Sends just the style values the backend holds; the others take effect through state().
void applyStyle(const ofStyle& style) {
    GraphicsBackend& g = gfx();
    g.setColor(style.color);
    g.setBlendMode(style.blendMode);
    g.setLineWidth(style.lineWidth);
}

ofRectangle intersect(const ofRectangle& a, const ofRectangle& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Disjoint or merely touching rectangles give an empty result, not a negative size. {0, 0,
    // 100, 100} with {50, 80, 100, 100} gives {50, 80, 50, 20}.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void ofSetColor(int r, int g, int b, int a) {
    ofSetColor(ofColor(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)));
}

void ofSetColor(const ofColor& color) {
    state().style.color = color;
    gfx().setColor(color);
}

void ofSetColor(int hex) { ofSetHexColor(hex, 255); }

// 0xFF8000 gives 255, 128, 0. Bits above the lowest 24 are dropped, so alpha comes only from a.
void ofSetHexColor(int hex, int a) { ofSetColor((hex >> 16) & 0xff, (hex >> 8) & 0xff, hex & 0xff, a); }

void ofFill() { state().style.filled = true; }
void ofNoFill() { state().style.filled = false; }
bool ofGetFill() { return state().style.filled; }

void ofSetLineWidth(float width) {
    state().style.lineWidth = width;
    gfx().setLineWidth(width);
}

// Three points are the fewest that enclose an area, and the floor also keeps ofCircle from
// dividing by zero.
void ofSetCircleResolution(int resolution) { state().style.circleResolution = std::max(3, resolution); }

const ofStyle& ofGetStyle() { return state().style; }

// Saves without resetting: the current style stays in force until something changes it.
void ofPushStyle() { state().styles.push_back(state().style); }

void ofPopStyle() {
    GraphicsState& s = state();
    // An unmatched pop leaves the current style as it is.
    if (s.styles.empty()) return;
    s.style = s.styles.back();
    s.styles.pop_back();
    applyStyle(s.style);
}

void ofEnableAlphaBlending() { ofEnableBlendMode(OF_BLENDMODE_ALPHA); }
void ofDisableAlphaBlending() { ofEnableBlendMode(OF_BLENDMODE_DISABLED); }

void ofEnableBlendMode(ofBlendMode mode) {
    state().style.blendMode = mode;
    gfx().setBlendMode(mode);
}

void ofPushMatrix() { gfx().pushMatrix(); }
void ofPopMatrix() { gfx().popMatrix(); }
void ofTranslate(float x, float y, float z) { gfx().multMatrix(ofMatrix4::translation(x, y, z)); }
void ofTranslate(const ofPoint& p) { ofTranslate(p.x, p.y, p.z); }
void ofScale(float x, float y, float z) { gfx().multMatrix(ofMatrix4::scaling(x, y, z)); }
// Turns about z, from +x towards +y, which looks clockwise on a screen with y down.
void ofRotate(float degrees) { ofRotate(degrees, 0, 0, 1); }
void ofRotate(float degrees, float x, float y, float z) { gfx().multMatrix(ofMatrix4::rotation(degrees, x, y, z)); }

void ofRect(float x, float y, float w, float h) {
    const ofPoint corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    gfx().drawPolygon(corners, 4, state().style.filled);
}

void ofRect(const ofRectangle& r) { ofRect(r.x, r.y, r.width, r.height); }

void ofLine(float x1, float y1, float x2, float y2) {
    const ofPoint ends[2] = {{x1, y1}, {x2, y2}};
    gfx().drawLines(ends, 2);
}

void ofCircle(float x, float y, float radius) {
    int n = state().style.circleResolution;
    std::vector<ofPoint> points;
    points.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Stops before i = n, so the first point isn't repeated. Resolution 4 and radius 10 around
        // the origin give about (10, 0), (0, 10), (-10, 0), (0, -10).
        double a = 2 * 3.14159265358979323846 * i / n;
        points.emplace_back(x + radius * static_cast<float>(std::cos(a)), y + radius * static_cast<float>(std::sin(a)));
    }
    gfx().drawPolygon(points.data(), n, state().style.filled);
}

void ofTriangle(float x1, float y1, float x2, float y2, float x3, float y3) {
    const ofPoint corners[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
    gfx().drawPolygon(corners, 3, state().style.filled);
}

void ofBackground(int r, int g, int b) {
    ofBackground(ofColor(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 255));
}

// Only stored; the device sees it at the next ofClear.
void ofBackground(const ofColor& color) { state().background = color; }
const ofColor& ofGetBackground() { return state().background; }
void ofSetBackgroundAuto(bool on) { state().backgroundAuto = on; }
bool ofbClearBg() { return state().backgroundAuto; }
// Clears whatever backgroundAuto says; that flag is for the caller to test through ofbClearBg.
void ofClear() { gfx().clear(state().background); }

void ofSetupScreen() { gfx().setupScreen(ofGetWidth(), ofGetHeight()); }

int ofGetWidth() {
    // A window that is set decides the size even when it answers 0; the backend is asked only
    // without one.
    if (ofAppBaseWindow* window = ofGetWindowPtr()) return static_cast<int>(window->getWindowSize().x);
    return gfx().screenWidth();
}

int ofGetHeight() {
    if (ofAppBaseWindow* window = ofGetWindowPtr()) return static_cast<int>(window->getWindowSize().y);
    return gfx().screenHeight();
}

void pushClip(const ofRectangle& rect) {
    GraphicsState& s = state();
    ofRectangle clip = rect;
    // A negative side becomes an empty clip, which lets nothing through.
    if (clip.width < 0 || clip.height < 0) clip = {};
    // The innermost clip was already cut by those around it, so one intersection is enough. After
    // pushNoClip the top entry is off, and the new clip starts afresh, free of the outer ones.
    if (!s.clips.empty() && s.clips.back().on) clip = intersect(s.clips.back().rect, clip);
    s.clips.push_back({true, clip});
    gfx().setScissor(true, clip);
}

void pushNoClip() {
    // Pushes an "off" entry instead of emptying the stack, so the matching popClip brings the
    // outer clip back.
    state().clips.push_back({false, {}});
    gfx().setScissor(false, {});
}

void popClip() {
    GraphicsState& s = state();
    if (s.clips.empty()) return;
    s.clips.pop_back();
    if (s.clips.empty()) {
        gfx().setScissor(false, {});
    } else {
        // The stored rectangle is already intersected and can be sent as it is.
        gfx().setScissor(s.clips.back().on, s.clips.back().rect);
    }
}

bool hasClip() { return !state().clips.empty() && state().clips.back().on; }

// An empty rectangle can mean no clip or a clip that hides everything; hasClip tells them apart.
ofRectangle currentClip() { return hasClip() ? state().clips.back().rect : ofRectangle{}; }

void ofResetGraphicsState() {
    // Drops saved styles and clips along with the current values. The backend's matrix stack isn't
    // touched.
    state() = GraphicsState{};
    applyStyle(state().style);
    gfx().setScissor(false, {});
}
