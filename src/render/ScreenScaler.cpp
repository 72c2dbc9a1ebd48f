#include "render/ScreenScaler.h"

#include <algorithm>

#include "core/Event.h"
#include "core/EventNames.h"

namespace {
ScreenScaler* g_scaler = nullptr;
}

ScreenScaler& ScreenScaler::instance() {
    if (!g_scaler) g_scaler = new ScreenScaler();  // lives for the whole process
    return *g_scaler;
}

void ScreenScaler::resetInstance() { instance() = ScreenScaler(); }

void ScreenScaler::reportWindowSize(std::uint32_t width, std::uint32_t height) {
    screenWidth = width;
    screenHeight = height;
    usableWidth = screenWidth - originX;
    usableHeight = screenHeight - originY;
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
    if (designWidth == 0 || designHeight == 0) return;
    const float rx = static_cast<float>(usableWidth) / static_cast<float>(designWidth);
    const float ry = static_cast<float>(usableHeight) / static_cast<float>(designHeight);
    const float smaller = rx > ry ? ry : rx;
    fitScale = smaller / scaleFactor;
    const auto fittedWidth = static_cast<std::uint32_t>(static_cast<float>(designWidth) * fitScale * scaleFactor);
    const auto fittedHeight = static_cast<std::uint32_t>(static_cast<float>(designHeight) * fitScale * scaleFactor);
    // Unsigned on purpose: a fitted side one pixel over the window wraps, as it always did.
    offsetX = (usableWidth - fittedWidth) >> 1;
    offsetY = (usableHeight - fittedHeight) >> 1;
}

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

ofRectangle ScreenScaler::wholeWindowInDesign() const {
    return screenRectToDesign({0.0f, 0.0f, static_cast<float>(usableWidth), static_cast<float>(usableHeight)});
}

ofRectangle ScreenScaler::clipRectFor(const ofRectangle& designRect, const ofRectangle* activeClip) const {
    ofRectangle r = designRectToScreen(designRect);
    if (!activeClip) return r;
    const float left = std::max(r.x, activeClip->x);
    const float top = std::max(r.y, activeClip->y);
    const float right = std::min(r.x + r.width, activeClip->x + activeClip->width);
    const float bottom = std::min(r.y + r.height, activeClip->y + activeClip->height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

ofRectangle ScreenScaler::scissorBox(const ofRectangle& windowRect) const {
    return {windowRect.x, static_cast<float>(usableHeight) - (windowRect.y + windowRect.height), windowRect.width,
            windowRect.height};
}
