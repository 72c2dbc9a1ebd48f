#pragma once
// A font that measures and draws in design units: design units x the screen scaler's scaleFactor
// (read at each call) are the base font's units. Main thread only.

#include <cstddef>
#include <string>
#include <string_view>

#include "render/ofTrueTypeFont.h"

class ScalingFont : public ofTrueTypeFont {
public:
    ScalingFont() = default;
    ~ScalingFont() override = default;

    // Keeps the line height in design units across the rebuild.
    void reload() override;

    float getLineHeight() const;
    // (x, y) is the top-left of the first line.
    void drawString(const std::string& text, float x, float y);
    // lineHeight 0: the font's own.
    ofRectangle getStringBoundingBox(const std::string& text, float x, float y, bool withBorder = false,
                                     float lineHeight = 0) const;
    float stringWidth(const std::string& text, bool withBorder = false) const;
    float stringHeight(const std::string& text) const;
    // Width of the characters of text[start, end): advances, except the last character, which
    // counts to the right edge of its glyph box (the character at start when start == end).
    float getRangeWidth(std::string_view text, std::size_t start, std::size_t end, bool withBorder) const;

    static float scaleFactor();
};
