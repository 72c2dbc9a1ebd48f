#include "render/TextMarkup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>

#include "FixedAdvanceFace.h"
#include "XvfbServer.h"
#include "render/ScreenScaler.h"

using zs::test::fixedAdvanceFont;

inline void PrintTo(const MarkupRun& r, std::ostream* os) {
    *os << "{" << r.position << ", " << std::hex << r.colour << std::dec << ", " << r.image << (r.closing ? ", close}" : "}");
}

namespace {
const std::string kCyrillic = "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\xD0\xBC";  // приветм
const std::string kLetters = std::string(defaultCharacterSet) + kCyrillic;
}  // namespace

TEST(TextMarkup, TagsAreRemovedAndGiveRuns) {
    const std::uint32_t close = 0x11223344;
    const struct {
        const char* text;
        const char* stripped;
        std::vector<MarkupRun> runs;
    } rows[] = {
        {"{{color=ffff0000}}Red{{/color}} text", "Red text", {{0, 0xFFFF0000, "", false}, {3, close, "", true}}},
        {"a{{color=zz}}b", "ab", {}},
        {"a{{color=}}b", "ab", {{1, 0, "", false}}},
        {"{{color= 0XfF}}x", "x", {{0, 0xFF, "", false}}},
        {"{{color=-1}}x", "x", {{0, 0xFFFFFFFF, "", false}}},
        {"{{color=1ffffffff}}x", "x", {{0, 0xFFFFFFFF, "", false}}},
        {"a{{img=mana}}b{{img=}}c", "abc", {{1, 0, "mana", false}}},
        {"a{{bold}}b{{/colored}}c{{/colour}}", "abc", {{2, close, "", true}}},
        {"keep {{ this", "keep {{ this", {}},
        {"a{{x}}b{{ open", "ab{{ open", {}},
        {"{{{x}}}", "}", {}},
        {"", "", {}},
    };
    for (const auto& r : rows) {
        const MarkedText m = parseMarkup(r.text, close);
        EXPECT_EQ(m.text, r.stripped) << r.text;
        EXPECT_EQ(m.runs, r.runs) << r.text;
    }
    // the wrapper's parser closes with white and drops images
    const MarkedText c = parseColorMarkup("a{{img=mana}}b{{/color}}");
    EXPECT_EQ(c.text, "ab");
    EXPECT_EQ(c.runs, (std::vector<MarkupRun>{{2, 0xFFFFFFFF, "", true}}));
}

TEST(TextMarkup, WrapsAtBreakPointsHyphensAndForcedBreaks) {
    ScreenScaler::resetInstance();
    auto font = fixedAdvanceFont(kLetters);  // 10 units a character, a last glyph counts 9
    const struct {
        int width;
        std::string text;
        std::string wrapped;
        int lines;
    } rows[] = {
        {50, "abc def", "abc\ndef", 2},
        {35, "abcdefgh", "abc\ndef\ngh", 3},               // no break point: before what does not fit
        {30, "ab_cd", "ab\ncd", 2},                        // "_" breaks and is not shown
        {100, "ab_cd", "ab_cd", 1},                        // unbroken it shows
        {60, "very|long|word", "very-\nlong-\nword", 3},
        {80, "very|long|word", "very-\nlongword", 2},     // the other "|" is not shown
        {55, "ab cd|efgh", "ab\ncd-\nefgh", 3},            // "ab cd-" does not fit: back to the space
        {60, "ab cd|efgh", "ab cd-\nefgh", 2},
        {5, "abc", "a\nb\nc", 3},                          // wider than the line: one to a line
        {5, "a b", "a\nb", 2},
        {100, "a\nb", "a\nb", 2},
        {100, "a\n", "a\n", 1},
        {100, "", "", 0},
        {60, "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80",
         "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\n\xD0\xBC\xD0\xB8\xD1\x80", 2},
        {20, kCyrillic.substr(0, 6), "\xD0\xBF\xD1\x80\n\xD0\xB8", 2},  // whole characters only
        {30, "a\xC3\xA9" "bc", "a\xC3\xA9" "b\nc", 2},  // é is not in the map: one "?" wide
    };
    for (const auto& r : rows) {
        int widest = -1, height = -1;
        EXPECT_EQ(wrapMarkupText(*font, r.width, 0, &widest, &height, r.text), r.wrapped) << r.width << " " << r.text;
        EXPECT_EQ(height, r.lines * 20) << r.text;
    }
}

TEST(TextMarkup, WidestLineCountsToTheLastGlyphWithItsBorder) {
    ScreenScaler::resetInstance();
    auto font = fixedAdvanceFont(kLetters);
    int widest = 0, height = 0;
    wrapMarkupText(*font, 50, 17, &widest, &height, "ab cdef");
    EXPECT_EQ(widest, 10 * 3 + 9 + 4);  // "cdef": three advances, the last box, the border
    EXPECT_EQ(height, 2 * 17);
}

TEST(TextMarkup, WidthZeroChangesNothing) {
    auto font = fixedAdvanceFont(kLetters);
    int widest = 7, height = 9;
    EXPECT_EQ(wrapMarkupText(*font, 0, 0, &widest, &height, "{{color=ff00ff00}}a b|c"), "{{color=ff00ff00}}a b|c");
    EXPECT_EQ(widest, 7);
    EXPECT_EQ(height, 9);
}

TEST(TextMarkup, ColourTagsFollowTheWrappedText) {
    ScreenScaler::resetInstance();
    auto font = fixedAdvanceFont(kLetters);
    const struct {
        int width;
        std::string text;
        std::string wrapped;
    } rows[] = {
        {50, "{{color=ffff0000}}abc def{{/color}} x", "{{color=ffff0000}}abc\ndef{{/color}} x"},
        {40, "abcd{{color=ff00ff00}}ef", "abcd\n{{color=ff00ff00}}ef"},    // after a forced break
        {100, "ab|cd{{color=ff0000ff}}ef", "abcd{{color=ff0000ff}}ef"},    // after a dropped "|"
        {40, "ab|cd{{color=ff0000ff}}ef", "ab-\ncd{{color=ff0000ff}}ef"},  // after a hyphen break
        {20, "\xD0\xBF\xD1\x80\xD0\xB8{{color=ff112233}}\xD0\xB2",
         "\xD0\xBF\xD1\x80\n\xD0\xB8{{color=ff112233}}\xD0\xB2"},
        {100, "{{color=ff0000ff}}a{{color=ff00ff00}}b{{/color}}c", "{{color=ff0000ff}}a{{color=ff00ff00}}b{{/color}}c"},
        {100, "ab{{color=ff0000ff}}", "ab"},  // nothing after it: not written
    };
    for (const auto& r : rows)
        EXPECT_EQ(wrapMarkupText(*font, r.width, 0, nullptr, nullptr, r.text), r.wrapped) << r.width << " " << r.text;
}

TEST(TextMarkup, LongTextsWrapWhole) {
    ScreenScaler::resetInstance();
    auto font = fixedAdvanceFont(kLetters);
    std::string text;
    for (int i = 0; i < 400; ++i) text += i % 7 == 0 ? "{{color=ff00ff00}}word|long{{/color}} " : "w_rd ";
    int height = 0;
    const std::string wrapped = wrapMarkupText(*font, 95, 0, nullptr, &height, text);
    EXPECT_GT(wrapped.size(), 1500u);
    const MarkedText plain = parseColorMarkup(wrapped);
    std::size_t start = 0, lines = 0;
    while (start < plain.text.size()) {  // every line fits
        std::size_t end = plain.text.find('\n', start);
        if (end == std::string::npos) end = plain.text.size();
        EXPECT_LE(font->getRangeWidth(plain.text, start, end, false), 95) << plain.text.substr(start, end - start);
        start = end + 1;
        ++lines;
    }
    EXPECT_EQ(height, static_cast<int>(lines) * 20);
    EXPECT_EQ(plain.runs.size(), parseColorMarkup(text).runs.size());
}

// Texts of megabytes: a paragraph repeated wraps to that paragraph's lines repeated, and a line of
// millions of soft hyphens, none of which may break it, is measured once and not once for each.
TEST(TextMarkup, TextsOfMegabytesWrapToTheLinesOfTheirParagraphs) {
    ScreenScaler::resetInstance();
    auto font = fixedAdvanceFont(kLetters);
    const std::string paragraph =
        "{{color=ff00ff00}}Mana{{/color}} flows in|to the sky, long_word and an unbreakable_wordwordword " +
        kCyrillic + " w|o|r|d|s";
    const struct {
        const char* name;
        int width;
        std::string unit;           // wrapped alone
        std::string unitWrapped;    // what the unit alone wraps to
        std::size_t repeats;
    } rows[] = {
        {"prose", 95, paragraph + "\n", wrapMarkupText(*font, 95, 0, nullptr, nullptr, paragraph + "\n"), 40000},
        // 30 letters fill the line; "-" would not fit after them, so no "|" may break it
        {"soft hyphens", 300, std::string(30, 'a') + std::string(3000000, '|') + "b\n", std::string(30, 'a') + "\nb\n", 1},
    };
    for (const auto& r : rows) {
        std::string text, expected;
        for (std::size_t i = 0; i < r.repeats; ++i) text += r.unit, expected += r.unitWrapped;
        auto wrapping = std::async(std::launch::async, [&] {
            int height = 0;
            std::string wrapped = wrapMarkupText(*font, r.width, 0, nullptr, &height, text);
            return std::make_pair(wrapped, height);
        });
        // a hang guard: each wrap takes seconds in the sanitized build
        if (wrapping.wait_for(std::chrono::seconds(static_cast<int>(120 * zs::test::testTimeScale()))) !=
            std::future_status::ready) {
            ADD_FAILURE() << r.name << ": the wrap of " << text.size() << " bytes does not end";
            std::_Exit(1);  // the wrap's thread cannot be stopped
        }
        const auto [wrapped, height] = wrapping.get();
        EXPECT_GT(text.size(), 3000000u) << r.name;
        EXPECT_TRUE(wrapped == expected) << r.name << ": " << wrapped.substr(0, 200);
        EXPECT_EQ(height, static_cast<int>(std::count(expected.begin(), expected.end(), '\n')) * 20) << r.name;
    }
}
