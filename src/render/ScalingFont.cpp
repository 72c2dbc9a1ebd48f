/*
 * Lets callers place and measure text in design units: positions are multiplied by the scale
 * factor on the way into the base font, and measured sizes are divided by it on the way out. The
 * factor is read from the ScreenScaler at each call, so nothing scaled is kept here.
 */
#include "render/ScalingFont.h"

#include <cmath>

#include "kit/ofLog.h"
#include "render/ScreenScaler.h"

float ScalingFont::scaleFactor() { return ScreenScaler::instance().scaleFactor; }

void ScalingFont::reload() {
    ofLogf(OF_LOG_ERROR, "Reloading font: loading %s of size %f", fileName().c_str(), static_cast<double>(pixelSize()));
    // Read before the rebuild and set again after it. The base font holds base units, so at factor
    // 2 a stored 40 is read as 20 and set back as 40.
    const float lineHeight = getLineHeight();
    ofTrueTypeFont::reload();
    setLineHeight(scaleFactor() * lineHeight);
}

float ScalingFont::getLineHeight() const { return getScaledLineHeight() / scaleFactor(); }

void ScalingFont::drawString(const std::string& text, float x, float y) {
    const float s = scaleFactor();
    ofTrueTypeFont::drawString(text, x * s, y * s);
}

ofRectangle ScalingFont::getStringBoundingBox(const std::string& text, float x, float y, bool withBorder,
                                              float lineHeight) const {
    const float s = scaleFactor();
    // The line height is cut to a whole base unit: 12.5 at factor 1.5 is 18.75, passed as 18. A 0
    // stays 0.
    const ofRectangle r = ofTrueTypeFont::getStringBoundingBox(text, x * s, y * s, withBorder, std::trunc(lineHeight * s));
    return {r.x / s, r.y / s, r.width / s, r.height / s};
}

float ScalingFont::stringWidth(const std::string& text, bool withBorder) const {
    return ofTrueTypeFont::stringWidth(text, withBorder) / scaleFactor();
}

float ScalingFont::stringHeight(const std::string& text) const {
    return ofTrueTypeFont::stringHeight(text, true, 0) / scaleFactor();
}

float ScalingFont::getRangeWidth(std::string_view text, std::size_t start, std::size_t end, bool withBorder) const {
    const float s = scaleFactor();
    // Without this, an end past the text would leave no character marked as the last.
    end = std::min(end, text.size());
    const char* const base = text.data();
    const char* const stop = base + text.size();
    float width = 0;
    std::uint32_t previous = 0;
    std::size_t pos = start;
    while (pos < text.size()) {
        std::uint32_t c = 0;
        const std::size_t length = decodeUtf8(base + pos, stop, c);
        // Offsets are bytes, so an end inside a multi-byte character still counts that character
        // whole.
        const bool last = pos + length >= end;
        width += getCharacterWidth(c, previous, last, last && withBorder) / s;
        if (last) break;
        previous = c;
        pos += length;
    }
    return width;
}
