#pragma once
// Where a font's glyphs come from: a scalable face that renders one antialiased coverage bitmap
// per glyph at a chosen size. FreeTypeFace reads TrueType files; anything else that can produce
// coverage bitmaps (a generated face, say) plugs into ofTrueTypeFont the same way.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One rendered glyph, in whole pixels: the bitmap's first column lies `left` pixels right of the
// pen, its first row `top` pixels above the baseline.
struct GlyphBitmap {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    int advance = 0;                    // pen advance, whole pixels
    std::vector<std::uint8_t> coverage;  // rows x width, row by row
};

class FontFace {
public:
    virtual ~FontFace() = default;
    // The em size in pixels; false when the face cannot be set to it.
    virtual bool setPixelSize(float pixels) = 0;
    // Size metrics at the current size, 26.6 fixed-point pixels (descender negative).
    virtual long ascender() const = 0;
    virtual long descender() const = 0;
    // 0 for a character the face has no glyph for.
    virtual unsigned glyphIndex(std::uint32_t codePoint) const = 0;
    // False when the glyph cannot be rendered; `out` then holds what the renderer gave.
    virtual bool renderGlyph(unsigned glyph, GlyphBitmap& out) = 0;
    // Horizontal kerning of a pair of glyphs, 26.6 pixels.
    virtual long kerning(unsigned left, unsigned right) const = 0;
};

// Opens a face afresh; null when it cannot (the opener logs why). A font keeps its opener, so it
// can rasterise itself again after the graphics context lost its textures.
using FontFaceOpener = std::function<std::unique_ptr<FontFace>()>;
