/*
 * Opens a font file with FreeType and serves its metrics, glyph bitmaps and kerning.
 * openFreeTypeFace makes the library and then the face, and hands both to a FreeTypeFace that
 * frees them. The size lives in the FreeType face, so setPixelSize comes before metrics, rendering
 * or kerning are asked for.
 */
#include "render/FreeTypeFace.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "kit/ofLog.h"

namespace {

class FreeTypeFace : public FontFace {
public:
    FreeTypeFace(FT_Library library, FT_Face face) : m_library(library), m_face(face) {}
    // The face is freed first: FT_Done_FreeType also destroys the faces still open in the library,
    // and m_face would then be dangling.
    ~FreeTypeFace() override {
        FT_Done_Face(m_face);
        FT_Done_FreeType(m_library);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    bool setPixelSize(float pixels) override {
        // FreeType takes the size in 1/64 points, and at 72 dpi a point is a pixel: 12.5 pixels
        // become 800.
        const auto size = static_cast<FT_F26Dot6>(pixels * 64.0f);
        return FT_Set_Char_Size(m_face, size, size, 72, 72) == 0;
    }
    long ascender() const override { return m_face->size->metrics.ascender; }
    long descender() const override { return m_face->size->metrics.descender; }
    unsigned glyphIndex(std::uint32_t codePoint) const override { return FT_Get_Char_Index(m_face, codePoint); }

    bool renderGlyph(unsigned glyph, GlyphBitmap& out) override {
        bool ok = FT_Load_Glyph(m_face, glyph, FT_LOAD_DEFAULT) == 0;
        // The call stands before "&& ok" so that it runs even after a failed load; a failure of
        // either step makes the result false.
        ok = FT_Render_Glyph(m_face->glyph, FT_RENDER_MODE_NORMAL) == 0 && ok;
        const FT_GlyphSlot slot = m_face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        out.left = slot->bitmap_left;
        out.top = slot->bitmap_top;
        out.width = static_cast<int>(bitmap.width);
        out.rows = static_cast<int>(bitmap.rows);
        // From 26.6 to whole pixels, fraction dropped: 650 becomes 10.
        out.advance = static_cast<int>(slot->advance.x >> 6);
        // Zeroed first, so a bitmap that is not 8-bit grey still yields rows x width values, all
        // transparent.
        out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.rows), 0);
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer) {
            for (int row = 0; row < out.rows; ++row) {
                // Rows lie pitch bytes apart, which may be more than the width. With pitch 8 and
                // width 6, row 2 is read from byte 16 and written to entry 12.
                const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                std::copy(src, src + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(row) * out.width);
            }
        }
        return ok;
    }

    long kerning(unsigned left, unsigned right) const override {
        FT_Vector delta{0, 0};
        // A failed lookup counts as no kerning.
        if (FT_Get_Kerning(m_face, left, right, FT_KERNING_DEFAULT, &delta) != 0) return 0;
        return delta.x;
    }

private:
    FT_Library m_library;
    FT_Face m_face;
};

}  // namespace

std::unique_ptr<FontFace> openFreeTypeFace(const std::string& path) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        ofLog(OF_LOG_ERROR, " PROBLEM WITH FT lib");
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        ofLogf(OF_LOG_ERROR, "%s: error reading font", "ofTrueTypeFont::loadFont");
        // No FreeTypeFace owns the library yet, so it is freed here.
        FT_Done_FreeType(library);
        return nullptr;
    }
    return std::make_unique<FreeTypeFace>(library, face);
}
