/*
 * Lays glyph bitmaps left to right in rows on a square page and opens a further page when the
 * current one is full. The pen position, row height and empty flag describe the last page only;
 * earlier pages get no more cells. takePages ends the packing, since place needs a page to write
 * to.
 */
#include "render/GlyphPagePacker.h"

#include <algorithm>

// For 100 glyphs of size 20 the wanted area is 20000: side 128 has 16384, so the side becomes 256.
// A negative count is taken as 0 and gives 32.
int GlyphPagePacker::pageSide(int count, int size) {
    const long long want = static_cast<long long>(std::max(count, 0)) * ((static_cast<long long>(size) * size) / 2);
    int side = 16;
    while (static_cast<long long>(side) * side <= want && side < 1024) side *= 2;
    return std::max(side, 32);
}

GlyphPagePacker::GlyphPagePacker(int count, int firstSize, int laterSize) : m_laterSize(laterSize) {
    openPage(pageSide(count, firstSize));
}

void GlyphPagePacker::openPage(int side) {
    GlyphPage page;
    page.side = side;
    page.texels.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 2, 0);
    m_pages.push_back(std::move(page));
    m_x = 1;
    m_y = 1;
    m_rowHeight = 0;
    m_pageEmpty = true;
}

GlyphCell GlyphPagePacker::place(const GlyphBitmap& glyph, int remaining) {
    const int w = glyph.width + 2 * kMargin;
    const int h = glyph.rows + 2 * kMargin;
    int side = m_pages.back().side;
    // Cells start at texel 1 and stop short of the last two columns and rows: a side of 32 takes a
    // cell of at most 29 texels, a glyph of 25.
    if (m_x + w > side - 2) {
        m_x = 1;
        m_y += m_rowHeight;
        m_rowHeight = 0;
    }
    // A page without cells is kept, as a glyph too large for it is refused below.
    if (m_y + h > side - 2 && !m_pageEmpty) {
        openPage(pageSide(remaining, m_laterSize));
        side = m_pages.back().side;
    }
    GlyphCell cell;
    if (m_x + w > side - 2 || m_y + h > side - 2) return cell;  // larger than a whole page

    GlyphPage& page = m_pages.back();
    cell.page = static_cast<int>(m_pages.size()) - 1;
    cell.x = m_x;
    cell.y = m_y;
    cell.width = w;
    cell.height = h;
    for (int row = 0; row < h; ++row) {
        std::uint8_t* texel = &page.texels[(static_cast<std::size_t>(m_y + row) * side + m_x) * 2];
        for (int col = 0; col < w; ++col, texel += 2) {
            const int gx = col - kMargin;
            const int gy = row - kMargin;
            const bool inside = gx >= 0 && gy >= 0 && gx < glyph.width && gy < glyph.rows;
            // The margin is also 255, so linear filtering at a glyph's edge fades the alpha
            // without darkening the colour.
            texel[0] = 255;
            texel[1] = inside && !glyph.coverage.empty()
                           ? glyph.coverage[static_cast<std::size_t>(gy) * glyph.width + gx]
                           : 0;
        }
    }
    m_x += w;
    m_rowHeight = std::max(m_rowHeight, h);
    m_pageEmpty = false;
    return cell;
}

std::vector<GlyphPage> GlyphPagePacker::takePages() {
    std::vector<GlyphPage> pages;
    pages.swap(m_pages);
    return pages;
}
