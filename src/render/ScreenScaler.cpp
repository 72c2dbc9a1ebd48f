/*
 * Holds the sizes that relate design units, image pixels and window pixels, and derives the fit
 * from them. Setters store their input and call update, which refreshes fitScale and the offsets;
 * the conversions only read those results. Code that writes the public size fields directly must
 * call update itself before converting.
 */
#include "render/ScreenScaler.h"

#include "core/Event.h"
#include "core/EventNames.h"
#include "kit/ofGraphics.h"

namespace {
ScreenScaler* g_scaler = nullptr;
}

ScreenScaler& ScreenScaler::instance() {
    if (!g_scaler) g_scaler = new ScreenScaler();  // lives for the whole process
    return *g_scaler;
}

// Assigns over the existing object, so references already held to the scaler stay valid.
void ScreenScaler::resetInstance() { instance() = ScreenScaler(); }

void ScreenScaler::reportWindowSize(std::uint32_t width, std::uint32_t height) {
    screenWidth = width;
    screenHeight = height;
    usableWidth = screenWidth - originX;
    usableHeight = screenHeight - originY;
    // Must come before the event, so that listeners read the new fit.
    update();
    if (firstResize) {
        firstResize = false;
        return;
    }
    sendNamedEvent(kEventScreenResized, toEventParam(this), 0);
}

void ScreenScaler::setDesignSize(std::uint32_t width, std::uint32_t height) {
    designWidth = width;
    designHeight = height;
    update();
}

void ScreenScaler::setScaleFactor(float factor) {
    if (factor == scaleFactor) return;
    scaleFactor = factor;
    update();
}

void ScreenScaler::update() {
    // Avoids dividing by zero; the earlier fit stays in force until both sides are set.
    if (designWidth == 0 || designHeight == 0) return;
    const float rx = static_cast<float>(usableWidth) / static_cast<float>(designWidth);
    const float ry = static_cast<float>(usableHeight) / static_cast<float>(designHeight);
    const float smaller = rx > ry ? ry : rx;
    // The scale factor is divided out, so fitScale x scaleFactor is the whole design-to-window
    // scale. A 1024 x 768 design in a 1920 x 1080 window at factor 2 has ratios 1.875 and 1.40625;
    // the smaller gives fitScale 0.703125, a fitted area of 1440 x 1080 and offsets 240 and 0.
    fitScale = smaller / scaleFactor;
    const auto fittedWidth = static_cast<std::uint32_t>(static_cast<float>(designWidth) * fitScale * scaleFactor);
    const auto fittedHeight = static_cast<std::uint32_t>(static_cast<float>(designHeight) * fitScale * scaleFactor);
    // Unsigned on purpose: a fitted side one pixel over the window wraps, as it always did.
    offsetX = (usableWidth - fittedWidth) >> 1;
    offsetY = (usableHeight - fittedHeight) >> 1;
}

// Takes the margin off before dividing, the reverse order of designRectToScreen. A point in the
// margin gives a coordinate outside the design area. Needs a fitScale other than 0.
ofPoint ScreenScaler::screenToDesign(const ofPoint& point) const {
    return {(point.x - static_cast<float>(offsetX)) / fitScale / scaleFactor,
            (point.y - static_cast<float>(offsetY)) / fitScale / scaleFactor, 0.0f};
}

ofRectangle ScreenScaler::screenRectToDesign(const ofRectangle& rect) const {
    const ofPoint corner = screenToDesign({rect.x, rect.y});
    return {corner.x, corner.y, rect.width / fitScale / scaleFactor, rect.height / fitScale / scaleFactor};
}

ofRectangle ScreenScaler::designRectToScreen(const ofRectangle& rect) const {
    const float s = fitScale * scaleFactor;
    return {rect.x * s + static_cast<float>(offsetX), rect.y * s + static_cast<float>(offsetY), rect.width * s,
            rect.height * s};
}

// With 240-pixel side margins and a whole scale of 1.40625, x is about -170.7 and the width about
// 1365.3.
ofRectangle ScreenScaler::wholeWindowInDesign() const {
    return screenRectToDesign({0.0f, 0.0f, static_cast<float>(usableWidth), static_cast<float>(usableHeight)});
}

void ScreenScaler::drawRect(float x, float y, float width, float height) const {
    ofRect(x * scaleFactor, y * scaleFactor, width * scaleFactor, height * scaleFactor);
}

// The clip is given in window pixels, margins included, unlike drawRect, which applies the scale
// factor alone.
void ScreenScaler::applyClipRect(const ofRectangle& designRect) const { pushClip(designRectToScreen(designRect)); }
