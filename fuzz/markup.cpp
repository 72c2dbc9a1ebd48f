// Marked-up text through the parser, the wrapper and the layout. The first byte picks the wrap
// width; the rest is the text. The wrapper must keep every character that is not a break hint,
// keep its runs inside the text and in order, and break only where the line is full.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "render/FixedAdvanceFace.h"
#include "render/TextLayout.h"
#include "render/TextMarkup.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "markup: %s\n", what);
    std::abort();
}

std::string withoutBreaks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '_' && c != '|' && c != '-' && c != '\n') out += c;
    return out;
}

ScalingFont& font() {
    // Latin, Cyrillic and the price signs; others measure as "?"
    static auto f = zs::test::fixedAdvanceFont(std::string(defaultCharacterSet) +
                                               "\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3\xE2\x82\xBD\xE2\x82\xAC");
    return *f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int width = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const MarkedText marked = parseMarkup(text, 0xFF000000u);
    int widest = 0, lines = 0;
    const MarkedText wrapped = wrapText(font(), width, marked, &widest, &lines);
    if (withoutBreaks(wrapped.text) != withoutBreaks(marked.text)) fail("the wrapper lost or added characters");
    std::uint32_t last = 0;
    for (const MarkupRun& run : wrapped.runs) {
        if (run.position > wrapped.text.size() || run.position < last) fail("a run left the text or its order");
        last = run.position;
    }
    if (width > 0) {
        // lines end at newline characters as the decoder reads them (a lead byte may take the
        // byte after it, newline or not); each is full or holds one character wider than the width
        const std::string& t = wrapped.text;
        std::size_t start = 0, pos = 0;
        while (pos <= t.size()) {
            std::uint32_t c = '\n';
            const std::size_t length = pos < t.size() ? decodeUtf8(t.data() + pos, t.data() + t.size(), c) : 1;
            if (c == '\n') {
                if (pos > start && font().getRangeWidth(t, start, pos, false) > static_cast<float>(width) + 10)
                    fail("a line overflows");
                start = pos + length;
            }
            pos += length;
        }
    }

    int height = 0;
    wrapMarkupText(font(), width, 0, &widest, &height, text);
    layoutMarkupText(font(), 0x222, {0, 0, static_cast<float>(width), 100}, text, true, 0xFFFFFFFFu, 0);
    return 0;
}
