#pragma once
// Packs glyph cells into square luminance-alpha pages in rows (shelves). A cell is the glyph's
// coverage bitmap with a 2-texel transparent margin on every side; every texel of a cell has
// luminance 255, its alpha is the coverage (0 in the margin). Texels outside all cells are 0.

#include <cstdint>
#include <vector>

#include "render/FontFace.h"

struct GlyphPage {
    int side = 0;                      // texels, a power of two
    std::vector<std::uint8_t> texels;  // side x side x (luminance, alpha)
};

struct GlyphCell {
    int page = -1;  // -1: refused, the glyph has no cell
    int x = 0, y = 0, width = 0, height = 0;  // texels inside the page
};

class GlyphPagePacker {
public:
    static constexpr int kMargin = 2;

    // Side of a page for `count` glyphs of about `size` pixels: doubled from 16 while its area
    // is at most count x (size^2 / 2) and it is below 1024; never below 32.
    static int pageSide(int count, int size);

    // The first page is sized for `count` glyphs of `firstSize`; pages opened later for the
    // glyphs still to come at `laterSize`.
    GlyphPagePacker(int count, int firstSize, int laterSize);

    // Places the next glyph's cell; `remaining` counts it and the glyphs after it. A cell that
    // cannot fit a page, even an empty one, is refused (page -1) and nothing is written.
    GlyphCell place(const GlyphBitmap& glyph, int remaining);

    // The pages filled so far (the current one last); the packer is empty afterwards.
    std::vector<GlyphPage> takePages();

private:
    void openPage(int side);

    int m_laterSize;
    std::vector<GlyphPage> m_pages;
    int m_x = 1, m_y = 1, m_rowHeight = 0;
    bool m_pageEmpty = true;
};
