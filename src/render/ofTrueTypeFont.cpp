/*
 * Rasterises the characters of a map into texture pages, then measures and draws text from the
 * stored glyph records. build fills the records and pages; the measuring and drawing walks both
 * turn a character into a slot with drawnSlot and step by getAdvance plus getKerning. drawString
 * passes visible glyphs to drawChar, which queues quads through addQuad until flushQuads sends
 * them in one call. Records hold pixels and the getters divide by the scale, so the walks work in
 * font units. The kerning cache has its own lock because the const getKerning fills it.
 */
#include "render/ofTrueTypeFont.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "core/DataPath.h"
#include "kit/ofLog.h"
#include "render/FontGraphics.h"
#include "render/FreeTypeFace.h"
#include "render/GlyphPagePacker.h"

ofTrueTypeFont::ofTrueTypeFont() : m_characterMap(CharacterMap::current()) {}

ofTrueTypeFont::~ofTrueTypeFont() { unloadTextures(); }

bool ofTrueTypeFont::loadFont(const std::string& file, float size, bool keepGlyphImages) {
    // The opener captures the resolved path, so a later reload opens the same file without
    // resolving it again.
    const std::string path = ofToDataPath(file);
    return loadFont([path] { return openFreeTypeFace(path); }, file, size, keepGlyphImages);
}

bool ofTrueTypeFont::loadFont(FontFaceOpener opener, const std::string& name, float size, bool keepGlyphImages) {
    m_keepGlyphImages = keepGlyphImages;
    // The scale is folded in here: size 20 at scale 2 rasterises at 40 pixels. A later setScale
    // changes what the getters divide by, but the glyphs stay at 40 pixels, through reload too,
    // until the next loadFont.
    m_pixelSize = size * m_scale;
    m_opener = std::move(opener);
    m_fileName = name;
    return build();
}

// Drops the old state before opening the face, so a failure leaves no glyphs: drawnSlot then
// answers 0 for every character. m_loaded is set last, once the pages are uploaded.
bool ofTrueTypeFont::build() {
    {
        // Cached pairs and glyph indices belong to the old face, so all of them go under one lock;
        // otherwise another thread could ask a new face about an old index.
        std::lock_guard<std::mutex> lock(m_kerningLock);
        m_kerning.clear();
        m_kerningFace.reset();
        m_glyphIndices.clear();
        m_kerningPairs = 0;
    }
    if (m_loaded) unloadTextures();
    m_glyphs.clear();
    m_loaded = false;
    if (!m_characterMap) {
        ofLogError("ofTrueTypeFont") << "no character map to build " << m_fileName << " from";
        return false;
    }
    std::unique_ptr<FontFace> face = m_opener ? m_opener() : nullptr;
    if (!face) return false;
    face->setPixelSize(m_pixelSize);
    m_ascender = face->ascender();
    m_descender = face->descender();
    // Must follow the ascender and descender, from which setLineHeight derives the baseline. It
    // multiplies by the scale again, so m_lineHeight becomes 1.43 times the pixel size, 57.2 for
    // 40 pixels.
    setLineHeight(1.43f * m_pixelSize / m_scale);

    const auto characters = m_characterMap->characters();
    // One record per slot, not per character. A slot that no character fills keeps its zeros and
    // page -1.
    m_glyphs.resize(m_characterMap->getSlotCount());
    const bool kerning = m_characterMap->getSlotCount() < kKerningSlotLimit;
    std::vector<unsigned> indices;
    indices.reserve(characters.size());
    // Indices are taken for the characters themselves, so a space is kerned with its own glyph
    // although a t is rendered for it below.
    for (const auto& [c, slot] : characters) indices.push_back(face->glyphIndex(c));

    GlyphPagePacker packer(static_cast<int>(m_glyphs.size()), static_cast<int>(m_pixelSize),
                           static_cast<int>(m_lineHeight));
    int placed = 0;
    GlyphBitmap bitmap;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const auto [c, slot] = characters[i];
        const std::uint32_t rendered = c == ' ' ? 't' : c;  // the space measures like a t
        if (!face->renderGlyph(face->glyphIndex(rendered), bitmap))
            ofLogf(OF_LOG_ERROR, "error with FT_Load_Glyph %i", static_cast<int>(slot));
        // The copy below indexes coverage by width and rows without a check, so a shorter buffer
        // is replaced by an empty picture of the full size.
        if (bitmap.coverage.size() < static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.rows))
            bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.rows), 0);

        // Counts the glyph being placed as well: with 100 slots the first call passes 100, the
        // second 99.
        const int remaining = static_cast<int>(m_glyphs.size()) - placed;
        const GlyphCell cell = packer.place(bitmap, remaining);
        ++placed;
        GlyphInfo& g = m_glyphs[slot];
        g.codePoint = rendered;
        g.top = bitmap.top;
        g.width = bitmap.width;
        g.height = bitmap.rows;
        g.advance = bitmap.advance;
        g.left = bitmap.left;
        g.page = cell.page;
        if (cell.page < 0) {
            ofLogError("ofTrueTypeFont") << m_fileName << ": the glyph of U+" << std::hex << c
                                         << " is larger than a page; it is not drawn";
            // The metrics are already stored, so such a glyph still takes up its width in
            // measuring and drawing; page -1 makes drawChar leave it out.
            continue;
        }
        if (m_keepGlyphImages) {
            auto image = std::make_unique<GlyphImage>();
            image->width = cell.width;
            image->height = cell.height;
            image->rgba.assign(static_cast<std::size_t>(cell.width) * cell.height * 4, 255);
            for (int row = 0; row < cell.height; ++row)
                for (int col = 0; col < cell.width; ++col) {
                    // Shifts cell coordinates to bitmap coordinates; a pixel in the margin falls
                    // outside the bitmap and gets alpha 0. The colour stays at the 255 set above.
                    const int gx = col - GlyphPagePacker::kMargin, gy = row - GlyphPagePacker::kMargin;
                    const bool inside = gx >= 0 && gy >= 0 && gx < bitmap.width && gy < bitmap.rows;
                    image->rgba[(static_cast<std::size_t>(row) * cell.width + col) * 4 + 3] =
                        inside ? bitmap.coverage[static_cast<std::size_t>(gy) * bitmap.width + gx] : 0;
                }
            g.image = std::move(image);
        }
        // Kept in pixels for now, since the side of a page is read only after all glyphs are
        // placed. The loop below divides: x 64 on a page of side 256 becomes 0.25.
        g.texX = static_cast<float>(cell.x);
        g.texY = static_cast<float>(cell.y);
        g.texWidth = static_cast<float>(cell.width);
        g.texHeight = static_cast<float>(cell.height);
    }
    std::vector<GlyphPage> pages = packer.takePages();
    for (GlyphInfo& g : m_glyphs) {
        if (g.page < 0) continue;
        const float side = static_cast<float>(pages[static_cast<std::size_t>(g.page)].side);
        g.texX /= side;
        g.texY /= side;
        g.texWidth /= side;
        g.texHeight /= side;
    }
    // Uploaded in packer order, because GlyphInfo::page is used as the index into m_pages.
    for (const GlyphPage& page : pages) m_pages.push_back(fontgraphics::uploadPage(page));
    if (kerning) {
        // pairs are asked for as they are drawn or measured, and kept
        std::lock_guard<std::mutex> lock(m_kerningLock);
        for (std::size_t i = 0; i < characters.size(); ++i) m_glyphIndices.emplace(characters[i].first, indices[i]);
        m_kerningFace = std::move(face);
    }
    m_loaded = true;
    return true;
}

// The baseline is half of line height plus ascender plus descender, in 26.6 units, hence 128 = 64
// * 2, rounded to a whole pixel. Line height 28 with ascender 960 and descender -256 gives (1792 +
// 704) / 128 = 19.5, which rounds to 20.
void ofTrueTypeFont::setLineHeight(float height) {
    m_lineHeight = m_scale * height;
    m_baseline = std::floor((m_lineHeight * 64.0f + static_cast<float>(m_ascender + m_descender)) / 128.0f + 0.5f) /
                 m_scale;
}

float ofTrueTypeFont::getKerning(std::uint32_t left, std::uint32_t right) const {
    std::lock_guard<std::mutex> lock(m_kerningLock);
    if (!m_kerningFace) return 0;
    const std::uint64_t key = static_cast<std::uint64_t>(left) << 32 | right;
    auto known = m_kerning.find(key);
    if (known == m_kerning.end()) {
        int pixels = 0;
        // A character without an index, such as the 0 that stands for no previous one, yields 0,
        // and that is cached as well.
        const auto l = m_glyphIndices.find(left), r = m_glyphIndices.find(right);
        if (l != m_glyphIndices.end() && r != m_glyphIndices.end()) {
            // The shift turns 26.6 units into whole pixels and rounds down: -40 becomes -1, while
            // 40 becomes 0.
            pixels = static_cast<int>(m_kerningFace->kerning(l->second, r->second) >> 6);
        }
        if (pixels != 0) ++m_kerningPairs;
        known = m_kerning.emplace(key, pixels).first;
    }
    return static_cast<float>(known->second) / m_scale;
}

std::size_t ofTrueTypeFont::kerningPairCount() const {
    std::lock_guard<std::mutex> lock(m_kerningLock);
    return m_kerningPairs;
}

std::uint32_t ofTrueTypeFont::drawnSlot(std::uint32_t codePoint) const {
    if (!m_characterMap) return 0;
    std::uint32_t slot = m_characterMap->getSlot(codePoint);
    // Slot 0 means the map lacks the character. A slot beyond the records is treated alike, which
    // happens when the map has changed since the last build.
    if (slot == 0 || slot >= m_glyphs.size()) slot = m_characterMap->getSlot('?');
    return slot < m_glyphs.size() ? slot : 0;
}

ofRectangle ofTrueTypeFont::getGlyphBox(std::uint32_t slot) const {
    return {getLeft(slot), m_baseline - getTop(slot), getWidth(slot), getHeight(slot)};
}

namespace {
// Steps through a text one character at a time, never past its end.
struct Utf8Walk {
    const char* p;
    const char* end;
    explicit Utf8Walk(const std::string& text) : p(text.data()), end(text.data() + text.size()) {}
    bool next(std::uint32_t& c) {
        if (p >= end) return false;
        // The walk relies on decodeUtf8 reporting at least one byte; otherwise the loops over it
        // would not end.
        p += decodeUtf8(p, end, c);
        return true;
    }
};
}  // namespace

ofRectangle ofTrueTypeFont::getStringBoundingBox(const std::string& text, float x, float y, bool withBorder,
                                                 float lineHeightOverride) const {
    const float lineHeight = lineHeightOverride != 0 ? lineHeightOverride : std::trunc(getScaledLineHeight());
    const float border = withBorder ? 2.0f * getVisibleBorder() : 0.0f;
    if (text.empty()) return {x, y, 0, 0};
    // The box starts as the point (x, y) and only grows, so it holds that point even when no glyph
    // touches it.
    float minX = x, maxX = x, minY = y, maxY = y;
    float penX = 0, penY = 0;
    std::uint32_t previous = 0, c = 0;
    Utf8Walk walk(text);
    while (walk.next(c)) {
        if (c == '\n') {
            penY += lineHeight;
            penX = 0;
            previous = c;
            continue;
        }
        const std::uint32_t slot = drawnSlot(c);
        if (slot == 0) continue;  // not drawn: no box, no advance
        // Kerning must use the character really drawn, so one that fell back to the slot of the
        // question mark is paired as '?'.
        const std::uint32_t drawn = m_characterMap->getSlot(c) == slot ? c : '?';
        const ofRectangle g = getGlyphBox(slot);
        const float left = x + penX + g.x;
        const float top = y + penY + g.y;
        minX = std::min(minX, left);
        maxX = std::max(maxX, left + g.width + border);
        minY = std::min(minY, top);
        // The bottom follows the line, not the glyph: with y 0, line height 28 and no border, the
        // B in "A\nB" moves it to 56.
        maxY = std::max(maxY, y + penY + lineHeight + border);
        penX += getAdvance(slot) + std::trunc(getKerning(previous, drawn));
        previous = drawn;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

float ofTrueTypeFont::stringWidth(const std::string& text, bool withBorder) const {
    return getStringBoundingBox(text, 0, 0, withBorder, 0).width;
}

float ofTrueTypeFont::stringHeight(const std::string& text, bool withBorder, float lineHeightOverride) const {
    return getStringBoundingBox(text, 0, 0, withBorder, lineHeightOverride).height;
}

float ofTrueTypeFont::getCharacterWidth(std::uint32_t codePoint, std::uint32_t previous, bool useBox,
                                        bool withBorder) const {
    if (codePoint == '\n') return 1.0f;
    const std::uint32_t slot = drawnSlot(codePoint);
    if (slot == 0) return 0.0f;
    if (useBox) return getLeft(slot) + getWidth(slot) + (withBorder ? 2.0f * getVisibleBorder() : 0.0f);
    const std::uint32_t drawn = m_characterMap->getSlot(codePoint) == slot ? codePoint : '?';
    // Truncation drops the fraction that the scale brings in: -3 pixels at scale 2 is -1.5 and
    // counts as -1.
    return getAdvance(slot) + std::trunc(getKerning(previous, drawn));
}

void ofTrueTypeFont::drawString(const std::string& text, float x, float y) {
    // Without an opener there is nothing to rebuild from, so the draw ends at the check below if
    // the font is not loaded.
    if (!texturesValid() && m_opener) reload();
    if (!m_loaded) {
        ofLogf(OF_LOG_ERROR, "Error : font not allocated -- line %d in %s", __LINE__, __FILE__);
        return;
    }
    fontgraphics::beginText();
    m_boundTexture = 0;
    // The quad includes the transparent border around the bitmap, so the pen starts one border
    // further left to put the bitmap itself at its place.
    const float startX = x - getVisibleBorder();
    float penX = startX, penY = y;
    std::uint32_t previous = 0, c = 0;
    Utf8Walk walk(text);
    while (walk.next(c)) {
        if (c == '\n') {
            penY += getScaledLineHeight();
            penX = startX;
            previous = c;
            continue;
        }
        const std::uint32_t slot = drawnSlot(c);
        if (slot == 0) continue;
        const std::uint32_t drawn = m_characterMap->getSlot(c) == slot ? c : '?';
        const float kern = std::trunc(getKerning(previous, drawn));
        // The record of a space holds the picture of a t; drawing it would show that letter.
        if (drawn != ' ') drawChar(slot, penX + kern, penY);
        penX += getAdvance(slot) + kern;
        previous = drawn;
    }
    flushQuads();
    m_boundTexture = 0;
    fontgraphics::endText();
}

void ofTrueTypeFont::drawChar(std::uint32_t slot, float x, float y) {
    const GlyphInfo& g = m_glyphs[slot];
    if (g.page < 0 || static_cast<std::size_t>(g.page) >= m_pages.size()) return;
    const unsigned texture = m_pages[static_cast<std::size_t>(g.page)];
    if (texture == 0 || !fontgraphics::isTexture(texture)) return;
    const ofRectangle b = getGlyphBox(slot);
    const float v = 2.0f * getVisibleBorder();
    // Rounds up to whole pixels: at scale 2, 10.3 becomes 20.6, then 21, then 10.5.
    auto snap = [this](float value) { return std::ceil(value * m_scale) / m_scale; };
    const float x0 = snap(x + b.x), y0 = snap(y + b.y);
    const float x1 = snap(x + b.x + b.width + v), y1 = snap(y + b.y + b.height + v);
    if (texture != m_boundTexture) {
        // flushQuads draws with m_boundTexture, so the waiting quads must go out before it
        // changes.
        flushQuads();
        m_boundTexture = texture;
    }
    addQuad(x0, y0, x1, y1, g.texX, g.texY, g.texX + g.texWidth, g.texY + g.texHeight);
}

void ofTrueTypeFont::addQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    // Flushes when 127 quads wait, so the index written below is at most 126 and stays within the
    // buffer.
    if (m_quadCount + 1 >= kQuadBatch) flushQuads();
    if (m_quads.empty()) m_quads.resize(static_cast<std::size_t>(kQuadBatch) * 6 * 4);
    float* q = &m_quads[static_cast<std::size_t>(m_quadCount) * 24];
    // Two triangles that share the diagonal from top right to bottom left; 6 vertices of 4 floats
    // make the 24 per quad.
    const float corners[6][4] = {{x1, y1, u1, v1}, {x1, y0, u1, v0}, {x0, y1, u0, v1},
                                 {x1, y0, u1, v0}, {x0, y0, u0, v0}, {x0, y1, u0, v1}};
    for (const auto& corner : corners)
        for (float value : corner) *q++ = value;
    ++m_quadCount;
}

void ofTrueTypeFont::flushQuads() {
    if (m_quadCount == 0) return;
    fontgraphics::drawTriangles(m_boundTexture, m_quads.data(), m_quadCount * 6);
    m_quadCount = 0;
}

// Leaves the metrics in m_glyphs, so text can still be measured afterwards. Ids the context no
// longer knows are not deleted.
void ofTrueTypeFont::unloadTextures() {
    if (m_loaded) {
        for (GlyphInfo& g : m_glyphs) g.image.reset();
        for (unsigned id : m_pages)
            if (id != 0 && fontgraphics::isTexture(id)) fontgraphics::deleteTexture(id);
        m_loaded = false;
    }
    m_pages.clear();
}

bool ofTrueTypeFont::texturesValid() const {
    // all_of is true for an empty list, so a font without pages has to be ruled out first.
    if (m_pages.empty()) return false;
    return std::all_of(m_pages.begin(), m_pages.end(), [](unsigned id) { return id != 0 && fontgraphics::isTexture(id); });
}

void ofTrueTypeFont::reload() {
    // Read before build, which sets its default of 1.43 times the pixel size and would lose a
    // height set by the caller.
    const float lineHeight = getScaledLineHeight();
    unloadTextures();
    m_glyphs.clear();
    m_boundTexture = 0;
    ofLogf(OF_LOG_ERROR, "Reloading font: loading %s of size %f", m_fileName.c_str(), static_cast<double>(m_pixelSize));
    build();
    setLineHeight(lineHeight);
}
