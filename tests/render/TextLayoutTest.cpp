/*
 * Checks where marked-up text and inline pictures land in a box, and in which colour, by comparing
 * the laid-out pieces with tables of expected ones. A fixed-advance font makes each position
 * simple arithmetic, and a small table of picture sizes stands in for real images. Layout turns
 * the text into pieces, wrapping it first when asked; drawing uses the same layout and returns its
 * pieces. Measurements depend on the shared screen scaler, so tests that measure reset it first.
 */
#include "render/TextLayout.h"

#include <gtest/gtest.h>

#include <map>

#include "FixedAdvanceFace.h"
#include "core/Installed.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofGraphics.h"
#include "render/ScreenScaler.h"

using zs::test::fixedAdvanceFont;

// Found by gtest through the argument's type, so it must stay in the global namespace with
// TextPiece; a failed comparison then prints readable pieces.
inline void PrintTo(const TextPiece& p, std::ostream* os) {
    *os << "{" << p.x << ", " << p.y << ", " << std::hex << p.colour << std::dec << (p.hasColour ? " own" : "") << ", \""
        << p.text << "\", " << p.image << "}";
}

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
// Adds six two-byte Cyrillic letters to the font, so that tests can catch byte offsets being taken
// for character counts.
const std::string kLetters = std::string(defaultCharacterSet) + "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";

// Knows two pictures: "mana", taller than a 20-unit line, and "bolt", lower than one. Drawing
// records names only, as positions are checked on the pieces.
struct TableImages : TextImageSource {
    std::map<std::string, std::pair<float, float>> sizes{{"mana", {30, 40}}, {"bolt", {12, 10}}};
    std::vector<std::string> drawn;
    bool imageSize(const std::string& name, float& w, float& h) override {
        auto it = sizes.find(name);
        // An unknown name returns false and leaves w and h untouched.
        if (it == sizes.end()) return false;
        w = it->second.first;
        h = it->second.second;
        return true;
    }
    void drawImage(const std::string& name, float, float) override { drawn.push_back(name); }
};

// The last argument marks a colour set by a tag; a piece in the default colour leaves it false.
TextPiece text(float x, float y, const std::string& t, std::uint32_t colour = kWhite, bool has = false) {
    return {x, y, colour, has, t, {}};
}
// A picture carries the colour in force around it, but is not marked as having its own.
TextPiece image(float x, float y, const std::string& name, std::uint32_t colour = kWhite) {
    return {x, y, colour, false, {}, name};
}
}  // namespace

// Fixed font: 10 units a character; a text measures to its last glyph's edge (9 for the last);
// line height 20.
TEST(TextLayout, AlignsOneLineInTheBox) {
    ScreenScaler::resetInstance();
    auto font = fixedAdvanceFont(kLetters);
    TableImages images;
    const ofRectangle box(0, 0, 100, 100);
    // The lowest hex digit places the text across (1 left, 2 centre, 3 right) and the middle digit
    // places it down (1 top, 2 centre, 3 bottom). "abc" is 29 wide, so centring gives (100 - 29) /
    // 2 = 35.5; with 1 as the top digit the half is kept, with 2 it is dropped to 35.
    const struct {
        std::uint32_t alignment;
        float x, y;
    } rows[] = {
        {0x211, 0, 0}, {0x222, 35, 40}, {0x122, 35.5f, 40}, {0x233, 71, 80},
        {0x200, 71, 80},  // no horizontal or vertical part: right and bottom
        {0x212, 35, 0}, {0x231, 0, 80},
    };
    for (const auto& r : rows) {
        const auto pieces = layoutMarkupText(*font, r.alignment, box, "abc", false, kWhite, 0, &images);
        EXPECT_EQ(pieces, std::vector<TextPiece>{text(r.x, r.y, "abc")}) << std::hex << r.alignment;
    }
}

TEST(TextLayout, ColoursCarryAcrossLinesUntilClosed) {
    ScreenScaler::resetInstance();
    auto font = fixedAdvanceFont(kLetters);
    TableImages images;
    const ofRectangle box(10, 10, 200, 100);
    // The next piece starts at the last glyph's edge, not a full advance on: "Red" is 29 wide, so
    // " text" starts at 10 + 29 = 39. A newline returns to x = 10 and adds 20 to y while an open
    // colour stays in force.
    const struct {
        std::string text;
        std::vector<TextPiece> pieces;
    } rows[] = {
        {"{{color=ffff0000}}Red{{/color}} text", {text(10, 10, "Red", kRed, true), text(39, 10, " text")}},
        {"{{color=ffff0000}}ab\ncd{{/color}}ef",
         {text(10, 10, "ab", kRed, true), text(10, 30, "cd", kRed, true), text(29, 30, "ef")}},
        {"{{color=ffff0000}}ab{{/color}}\ncd", {text(10, 10, "ab", kRed, true), text(10, 30, "cd")}},
        {"{{color=ffffffff}}ab", {text(10, 10, "ab")}},  // the default colour is no colour of its own
    };
    for (const auto& r : rows)
        EXPECT_EQ(layoutMarkupText(*font, 0x211, box, r.text, false, kWhite, 0, &images), r.pieces) << r.text;
}

TEST(TextLayout, ImagesSitBetweenTheWordsAndRaiseTheirLine) {
    ScreenScaler::resetInstance();
    auto font = fixedAdvanceFont(kLetters);
    TableImages images;
    const ofRectangle box(0, 0, 300, 200);
    // A line is as high as the larger of the text's 20 and 0.8 of the picture's height. "bolt"
    // gives 8, so the line stays at 20 and the picture sits at (20 - 10) / 2 = 5; "b" follows at 9
    // + 12 = 21. An unknown picture takes no room but still splits the text, which puts "b" at 9
    // and not at 10.
    const struct {
        std::string text;
        std::vector<TextPiece> pieces;
    } rows[] = {
        // alone on a line: the line is 0.8 x 40 = 32 high; the image centred in it
        {"{{img=mana}}\nab", {image(0, -4, "mana"), text(0, 32, "ab")}},
        {"a{{img=bolt}}b", {text(0, 0, "a"), image(9, 5, "bolt"), text(21, 0, "b")}},
        {"a{{img=nothere}}b", {text(0, 0, "a"), text(9, 0, "b")}},  // no such picture: nothing
        {"{{color=ffff0000}}a{{img=bolt}}b", {text(0, 0, "a", kRed, true), image(9, 5, "bolt", kRed),
                                              text(21, 0, "b", kRed, true)}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(layoutMarkupText(*font, 0x111, box, r.text, false, kWhite, 0, &images), r.pieces) << r.text;

    // Drawing skips the unknown picture too, so the source is asked to draw just the one it has.
    drawMarkupText(*font, 0x111, box, "a{{img=bolt}}b{{img=nothere}}", false, kWhite, 0, &images);
    EXPECT_EQ(images.drawn, std::vector<std::string>{"bolt"});
}

TEST(TextLayout, WithoutAnImageSourceImagesAreNothing) {
    ScreenScaler::resetInstance();
    auto font = fixedAdvanceFont(kLetters);
    // The image source is left to its default argument here; the tag still splits the text in two.
    EXPECT_EQ(layoutMarkupText(*font, 0x111, {0, 0, 100, 100}, "a{{img=mana}}b", false, kWhite, 0),
              (std::vector<TextPiece>{text(0, 0, "a"), text(9, 0, "b")}));
}

TEST(TextLayout, WrappedRunsStayWithTheirCharacters) {
    ScreenScaler::resetInstance();
    auto font = fixedAdvanceFont(kLetters);
    TableImages images;
    // Wrapping drops "|" and adds newlines, so tag positions have to move with the characters. In
    // the first row the dropped "|" must not shift the red onto "d" or off "e". In the second,
    // "abcd" fills 39 of 40 units, and the break falls exactly where the colour starts. In the
    // last, the picture goes down with the word after it, to y = 20 + 5.
    const struct {
        float width;
        std::string text;
        std::vector<TextPiece> pieces;
    } rows[] = {
        {100, "ab|cd{{color=ffff0000}}ef", {text(0, 0, "abcd"), text(39, 0, "ef", kRed, true)}},
        {40, "abcd{{color=ffff0000}}ef", {text(0, 0, "abcd"), text(0, 20, "ef", kRed, true)}},
        {100, "\xD0\xBF|\xD1\x80\xD0\xB8{{color=ffff0000}}\xD0\xB2\xD0\xB5\xD1\x82",
         {text(0, 0, "\xD0\xBF\xD1\x80\xD0\xB8"), text(29, 0, "\xD0\xB2\xD0\xB5\xD1\x82", kRed, true)}},
        {50, "abc {{img=bolt}}def", {text(0, 0, "abc"), image(0, 25, "bolt"), text(12, 20, "def")}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(layoutMarkupText(*font, 0x111, {0, 0, r.width, 100}, r.text, true, kWhite, 0, &images), r.pieces)
            << r.text;
}

TEST(TextLayout, ScaledDesignUnits) {
    ScreenScaler::resetInstance();
    auto font = fixedAdvanceFont(kLetters);
    ScreenScaler::instance().scaleFactor = 2;  // a font unit is half a design unit
    TableImages images;
    EXPECT_FLOAT_EQ(font->stringWidth("abc"), 14.5f);
    EXPECT_FLOAT_EQ(font->getLineHeight(), 10);
    EXPECT_EQ(layoutMarkupText(*font, 0x211, {0, 0, 30, 100}, "abc abc", true, kWhite, 0, &images),
              (std::vector<TextPiece>{text(0, 0, "abc"), text(0, 10, "abc")}));
    // The scaler is shared by the whole process, so the factor of 2 must not reach later tests.
    ScreenScaler::resetInstance();
}

TEST(TextLayout, RemovesImagePieces) {
    std::vector<TextPiece> pieces{text(0, 0, "a"), image(1, 1, "x"), text(2, 2, "b")};
    // Works in place: the remaining pieces keep their order and positions, and the gap is not
    // closed.
    removeImagePieces(pieces);
    EXPECT_EQ(pieces, (std::vector<TextPiece>{text(0, 0, "a"), text(2, 2, "b")}));
}

TEST(TextLayout, DrawsEachPieceInItsColourAndLeavesWhite) {
    ScreenScaler::resetInstance();
    auto font = fixedAdvanceFont(kLetters);
    RecordingGraphics rec;
    ScopedGraphics scope(&rec);
    TableImages images;
    // Colours are ARGB with alpha first, so 80ff0000 is red at alpha 128. The closing tag returns
    // to the green passed as default, not to white.
    const auto pieces =
        drawMarkupText(*font, 0x111, {0, 0, 200, 50}, "a{{color=80ff0000}}b{{/color}}c", false, 0xFF00FF00, 0, &images);
    ASSERT_EQ(pieces.size(), 3u);
    const auto calls = rec.callsOf(GraphicsCall::Arrays);
    // One draw call for each piece; the assertion guards the indexing below.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].color, ofColor(0, 255, 0, 255));
    EXPECT_EQ(calls[1].color, ofColor(255, 0, 0, 128));
    EXPECT_EQ(calls[2].color, ofColor(0, 255, 0, 255));
    // The style colour ends as white, so whatever is drawn next is not tinted by the last piece.
    EXPECT_EQ(ofGetStyle().color, ofColor(255, 255, 255, 255));
}

TEST(TextLayout, APictureThatDoesNotFitBesideWrappedTextIsLeftOutButColoursStay) {
    ScreenScaler::resetInstance();
    auto font = fixedAdvanceFont(kLetters);
    TableImages images;
    // Text is wrapped without regard to pictures, then each picture is tried on its line. "mana"
    // beside "cd" needs 30 + 19 = 49 of 40 units, so it goes and "cd" starts at 0. In the second
    // row the colour opened before the lost picture still applies. In the last row the text stays
    // one piece, unlike around an unknown picture in unwrapped text.
    const struct {
        std::string text;
        std::vector<TextPiece> pieces;
    } rows[] = {
        {"ab {{img=mana}}cd", {text(0, 0, "ab"), text(0, 20, "cd")}},
        {"ab {{color=ffff0000}}{{img=mana}}cd", {text(0, 0, "ab"), text(0, 20, "cd", kRed, true)}},
        {"abc {{img=bolt}}d", {text(0, 0, "abc"), image(0, 25, "bolt"), text(12, 20, "d")}},  // 12 + 9 fits in 40
        {"ab {{img=bolt}}c", {text(0, 0, "ab c")}},  // the wrapper leaves "ab c" on a line: 39 + 12 does not fit
    };
    for (const auto& r : rows)
        EXPECT_EQ(layoutMarkupText(*font, 0x111, {0, 0, 40, 100}, r.text, true, kWhite, 0, &images), r.pieces) << r.text;
}

TEST(TextLayout, APictureLineIsCentredAsAWhole) {
    ScreenScaler::resetInstance();
    auto font = fixedAdvanceFont(kLetters);
    TableImages images;
    // the text's box is empty: the line starts at the middle, and moves up by half its 32 units
    EXPECT_EQ(layoutMarkupText(*font, 0x121, {0, 0, 100, 100}, "{{img=mana}}", false, kWhite, 0, &images),
              std::vector<TextPiece>{image(0, 50 + (32 - 40) / 2 - 16, "mana")});
}
