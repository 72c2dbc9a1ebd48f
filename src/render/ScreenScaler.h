#pragma once
// Ties the design coordinate space, the pixels of the chosen image resolution and the window
// together: the scale factor (design units to image pixels), and the uniform fit scale and
// margins that letterbox the design area into the window. Main thread only.

#include <cstdint>

#include "kit/ofTypes.h"

class ScreenScaler {
public:
    // Created with the initial values on the first call, never destroyed.
    static ScreenScaler& instance();
    // Back to the initial values (tests; a program never needs it).
    static void resetInstance();

    // The window's size in pixels, from the platform on start and on every reshape. Recomputes the
    // fit; every report after the first sends "event_screen_resized" (the scaler, 0), even when the
    // size is the same.
    void reportWindowSize(std::uint32_t width, std::uint32_t height);
    void setDesignSize(std::uint32_t width, std::uint32_t height);
    // Recomputes the fit only when the value changes.
    void setScaleFactor(float factor);
    // fitScale and the offsets from the sizes; nothing while the design size has a 0.
    void update();

    // Window pixels to design units (z 0).
    ofPoint screenToDesign(const ofPoint& point) const;
    ofRectangle screenRectToDesign(const ofRectangle& rect) const;
    ofRectangle designRectToScreen(const ofRectangle& rect) const;
    // The window rectangle (0, 0, usable size) in design units: what covers the margins too.
    ofRectangle wholeWindowInDesign() const;

    // Draws a rectangle in the current colour and fill at the design rectangle times the scale
    // factor: inside the application's screen transform it lands at the design position.
    void drawRect(float x, float y, float width, float height) const;
    // Pushes the design rectangle onto the kit's clip stack, cut by the clip in force (nothing is
    // drawn when they do not meet). The caller pops it (popClip) after its children.
    void applyClipRect(const ofRectangle& designRect) const;

    // Fields other parts read directly.
    std::uint32_t originX = 0, originY = 0;
    std::uint32_t screenWidth = 0, screenHeight = 0;
    std::uint32_t usableWidth = 0, usableHeight = 0;
    std::uint32_t designWidth = 0, designHeight = 0;
    float scaleFactor = 1.0f;  // design units to pixels of the chosen image resolution
    float fitScale = 1.0f;     // image pixels to window pixels
    std::uint32_t offsetX = 0, offsetY = 0;  // margins of the fitted area, window pixels
    bool firstResize = true;

private:
    ScreenScaler() = default;
};
