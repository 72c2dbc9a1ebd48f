// Font files from hostile bytes through FreeType, as the font manager opens them: the face opens
// or is refused, and an opened one sets a few sizes, renders and kerns a few letters (Latin,
// Cyrillic, digits); every rendered glyph's coverage is rows x width.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "kit/ofLog.h"
#include "render/FontFace.h"
#include "render/FreeTypeFace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        char name[] = "/tmp/zs_fuzz_font_XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd >= 0) ::close(fd);
        return std::string(name);
    }();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::unique_ptr<FontFace> face = openFreeTypeFace(path);
    if (!face) return 0;
    for (float pixels : {12.0f, 31.5f, 200.0f}) {
        if (!face->setPixelSize(pixels)) continue;
        (void)face->ascender();
        (void)face->descender();
        unsigned previous = 0;
        for (std::uint32_t code : {0x41u, 0x61u, 0x30u, 0x416u, 0x436u, 0x20u, 0xFFFDu}) {
            const unsigned glyph = face->glyphIndex(code);
            GlyphBitmap bitmap;
            if (face->renderGlyph(glyph, bitmap)) {
                if (bitmap.width < 0 || bitmap.rows < 0 ||
                    bitmap.coverage.size() != static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.rows))
                    std::abort();
            }
            if (previous) (void)face->kerning(previous, glyph);
            previous = glyph;
        }
    }
    return 0;
}
