#pragma once
// A face whose every glyph is the same 8 x 10 box, one pixel right of the pen, reaching 10 pixels
// above the baseline, with an advance of 10; ascender 12, descender -4. Code points listed in
// `missing` have no glyph. Layout results can be worked out by hand with it.

#include <set>

#include "render/FontFace.h"
#include "render/ScalingFont.h"

namespace zs::test {

class FixedAdvanceFace : public FontFace {
public:
    explicit FixedAdvanceFace(std::set<std::uint32_t> missing = {}) : m_missing(std::move(missing)) {}
    bool setPixelSize(float) override { return true; }
    long ascender() const override { return 12 * 64; }
    long descender() const override { return -4 * 64; }
    unsigned glyphIndex(std::uint32_t codePoint) const override {
        return m_missing.count(codePoint) ? 0 : codePoint + 1;
    }
    bool renderGlyph(unsigned, GlyphBitmap& out) override {
        out.left = 1;
        out.top = 10;
        out.width = 8;
        out.rows = 10;
        out.advance = 10;
        out.coverage.assign(80, 255);
        return true;
    }
    long kerning(unsigned, unsigned) const override { return 0; }

private:
    std::set<std::uint32_t> m_missing;
};

// A loaded ScalingFont over the fixed face with line height 20, for the characters given.
inline std::unique_ptr<ScalingFont> fixedAdvanceFont(const std::string& characters) {
    auto font = std::make_unique<ScalingFont>();
    font->setCharacterMap(std::make_shared<CharacterMap>(characters));
    font->loadFont([] { return std::make_unique<FixedAdvanceFace>(); }, "fixed", 16);
    font->setLineHeight(20);
    return font;
}

}  // namespace zs::test
