#pragma once
// A TrueType font rasterised once into a few luminance-alpha texture pages and drawn as batches
// of textured quads. It renders exactly the characters of its CharacterMap; a character the map
// lacks is drawn and measured as "?". Measures are in font units: pixels / scale. Text is
// addressed by the top-left corner of its first line. Main thread only (textures, drawing).

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/ofTypes.h"
#include "render/CharacterMap.h"
#include "render/FontFace.h"

// A glyph cell kept as an RGBA picture (alpha = coverage, colour white).
struct GlyphImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

struct GlyphInfo {
    std::uint32_t codePoint = 0;  // the character whose glyph was rendered
    int top = 0;                  // pixels from the baseline up to the bitmap's first row
    int width = 0, height = 0;    // bitmap, pixels
    int advance = 0;              // whole pixels
    int left = 0;                 // pixels from the pen to the bitmap's first column
    float texWidth = 0, texHeight = 0, texX = 0, texY = 0;  // cell, fractions of the page side
    int page = -1;                // -1: no cell (the glyph did not fit a page)
    std::unique_ptr<GlyphImage> image;  // only with keepGlyphImages
};

class ofTrueTypeFont {
public:
    // Maps with this many slots or more get no kerning (one face query per ordered pair).
    static constexpr std::uint32_t kKerningSlotLimit = 500;
    static constexpr int kQuadBatch = 128;  // at most kQuadBatch - 1 quads wait for a draw call

    // Takes the current global CharacterMap (none while there is none).
    ofTrueTypeFont();
    virtual ~ofTrueTypeFont();
    ofTrueTypeFont(const ofTrueTypeFont&) = delete;
    ofTrueTypeFont& operator=(const ofTrueTypeFont&) = delete;

    // Rebuilds glyphs and textures from the stored source and options, keeping the line height.
    virtual void reload();

    void setCharacterMap(std::shared_ptr<CharacterMap> map) { m_characterMap = std::move(map); }
    const std::shared_ptr<CharacterMap>& characterMap() const { return m_characterMap; }
    void setScale(float scale) { m_scale = scale; }
    float getScale() const { return m_scale; }

    // Rasterises the file (resolved through the data path) at size x scale pixels. The result is
    // in isLoaded(); failures are logged.
    bool loadFont(const std::string& file, float size, bool keepGlyphImages = false);
    // The same from any face source; `name` stands for the file in messages.
    bool loadFont(FontFaceOpener opener, const std::string& name, float size, bool keepGlyphImages = false);
    bool isLoaded() const { return m_loaded; }
    const std::string& fileName() const { return m_fileName; }
    float pixelSize() const { return m_pixelSize; }

    // Font units; the baseline is set where the ascender-to-descender band is centred in the line.
    void setLineHeight(float height);
    float getScaledLineHeight() const { return m_lineHeight / m_scale; }
    float getBaseline() const { return m_baseline; }
    float getKerning(std::uint32_t left, std::uint32_t right) const;
    float getVisibleBorder() const { return kVisibleBorder / m_scale; }
    // Pairs with a kerning found so far: a pair is asked of the face when first drawn or measured.
    std::size_t kerningPairCount() const;
    int characterCount() const { return static_cast<int>(m_glyphs.size()); }

    // The slot a character is drawn with: its own, else that of "?", else 0 (nothing drawn).
    std::uint32_t drawnSlot(std::uint32_t codePoint) const;
    // By slot, font units; 0 for a slot without a glyph.
    float getLeft(std::uint32_t slot) const { return field(slot, &GlyphInfo::left); }
    float getTop(std::uint32_t slot) const { return field(slot, &GlyphInfo::top); }
    float getWidth(std::uint32_t slot) const { return field(slot, &GlyphInfo::width); }
    float getHeight(std::uint32_t slot) const { return field(slot, &GlyphInfo::height); }
    float getAdvance(std::uint32_t slot) const { return field(slot, &GlyphInfo::advance); }
    const GlyphInfo* glyph(std::uint32_t slot) const { return slot < m_glyphs.size() ? &m_glyphs[slot] : nullptr; }
    // Relative to the pen at the top of the line.
    ofRectangle getGlyphBox(std::uint32_t slot) const;

    // lineHeightOverride 0: the font's line height, truncated. Every line counts a full line
    // height; the box always holds (x, y).
    ofRectangle getStringBoundingBox(const std::string& text, float x, float y, bool withBorder = false,
                                     float lineHeightOverride = 0) const;
    float stringWidth(const std::string& text, bool withBorder = false) const;
    float stringHeight(const std::string& text, bool withBorder = false, float lineHeightOverride = 0) const;
    // A newline is 1; otherwise the character's advance plus its kerning after previous (0: none),
    // or with useBox the right edge of its glyph box (plus the border on both sides with withBorder).
    float getCharacterWidth(std::uint32_t codePoint, std::uint32_t previous, bool useBox, bool withBorder) const;

    // Draws in the current colour at (x, y), the top-left of the first line. Reloads first when
    // the graphics context lost the font's textures.
    void drawString(const std::string& text, float x, float y);

    // Deletes the page textures and kept images; the font is then not loaded.
    void unloadTextures();
    bool texturesValid() const;

protected:
    static constexpr int kVisibleBorder = 2;  // transparent texels on each side of a glyph bitmap

private:
    bool build();
    void drawChar(std::uint32_t slot, float x, float y);
    void addQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1);
    void flushQuads();
    float field(std::uint32_t slot, int GlyphInfo::*member) const {
        return slot < m_glyphs.size() ? static_cast<float>(m_glyphs[slot].*member) / m_scale : 0.0f;
    }

    bool m_loaded = false;
    float m_scale = 1.0f;
    float m_lineHeight = 0;  // pixels
    float m_baseline = 0;    // font units
    float m_pixelSize = 0;
    bool m_keepGlyphImages = false;
    long m_ascender = 0, m_descender = 0;  // 26.6 pixels
    std::vector<GlyphInfo> m_glyphs;      // by slot
    std::vector<unsigned> m_pages;        // texture ids, page order
    unsigned m_boundTexture = 0;          // 0: none bound by the running drawString
    std::vector<float> m_quads;           // x, y, u, v for 6 vertices a quad
    int m_quadCount = 0;
    std::shared_ptr<CharacterMap> m_characterMap;
    // Kerning, asked of the face a pair at a time and kept (0s too); any thread, under the lock.
    mutable std::mutex m_kerningLock;
    mutable std::unordered_map<std::uint64_t, int> m_kerning;  // (left << 32 | right) -> pixels
    mutable std::size_t m_kerningPairs = 0;                    // entries that are not 0
    std::unique_ptr<FontFace> m_kerningFace;                   // null: the font has no kerning
    std::unordered_map<std::uint32_t, unsigned> m_glyphIndices;  // code point -> glyph of the face
    std::string m_fileName;
    FontFaceOpener m_opener;
};
