#pragma once
// The kit's drawing calls. They keep the style (colour, fill, blending, line width), the
// background and the clip stack, and draw through GraphicsBackend::current(). Coordinates are
// those of the current model-view; after ofSetupScreen one unit is one window pixel, the origin
// top-left and y down. Main thread only.

#include "kit/GraphicsBackend.h"
#include "kit/ofTypes.h"

struct ofStyle {
    ofColor color{255, 255, 255, 255};
    bool filled = true;
    ofBlendMode blendMode = OF_BLENDMODE_DISABLED;
    float lineWidth = 1;
    int circleResolution = 22;
};

// Components 0..255.
void ofSetColor(int r, int g, int b, int a = 255);
void ofSetColor(const ofColor& color);
// 0xRRGGBB, opaque.
void ofSetColor(int hex);
// 0xRRGGBB with the given alpha.
void ofSetHexColor(int hex, int a = 255);
void ofFill();
void ofNoFill();
bool ofGetFill();
void ofSetLineWidth(float width);
void ofSetCircleResolution(int resolution);
const ofStyle& ofGetStyle();
void ofPushStyle();
// Brings back the style of the matching push; nothing without one.
void ofPopStyle();

void ofEnableAlphaBlending();
void ofDisableAlphaBlending();
void ofEnableBlendMode(ofBlendMode mode);

void ofPushMatrix();
void ofPopMatrix();
void ofTranslate(float x, float y, float z = 0);
void ofTranslate(const ofPoint& p);
void ofScale(float x, float y, float z = 1);
// Degrees, about the z axis unless an axis is given.
void ofRotate(float degrees);
void ofRotate(float degrees, float x, float y, float z);

void ofRect(float x, float y, float w, float h);
void ofRect(const ofRectangle& r);
void ofLine(float x1, float y1, float x2, float y2);
void ofCircle(float x, float y, float radius);
void ofTriangle(float x1, float y1, float x2, float y2, float x3, float y3);

// The background colour the window clears to each frame (automatic clearing on by default).
void ofBackground(int r, int g, int b);
void ofBackground(const ofColor& color);
const ofColor& ofGetBackground();
void ofSetBackgroundAuto(bool on);
bool ofbClearBg();
// Clears now with the background colour.
void ofClear();

// Top-left, y-down projection over the current window size; the model-view becomes identity.
void ofSetupScreen();
// Window size in pixels: the window's last reshape, else the backend's size.
int ofGetWidth();
int ofGetHeight();

// Scissor clips in window pixels (top-left origin). A push intersects with the clip in force (an
// empty rectangle when they do not meet); a pop brings back the one before it, or no clip.
void pushClip(const ofRectangle& rect);
// Switches clipping off until the matching pop, also inside a clip.
void pushNoClip();
void popClip();
bool hasClip();
// The clip in force; an all-zero rectangle when there is none.
ofRectangle currentClip();

// Back to the defaults (style, background, clips); for tests and the window's start.
void ofResetGraphicsState();
