/*
 * Checks how ofTrueTypeFont loads glyphs, kerns, measures and draws. Fonts come from dejaVu,
 * except in the test of an unreadable file, and widths are compared with sums of the font's own
 * advances and boxes, not with fixed pixel numbers. The drawing tests install a RecordingGraphics
 * first, reload the font so that its textures belong to that backend, clear the recorded calls and
 * then read the vertices that drawString sent.
 */
#include "render/ofTrueTypeFont.h"

#include <gtest/gtest.h>

#include <cmath>

#include "LogCapture.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofGraphics.h"

namespace {

// The map and the scale are set before loadFont, which builds the glyphs from them. A failed load
// is reported but the font is still returned, so a test that cannot go on without it asserts
// isLoaded.
std::unique_ptr<ofTrueTypeFont> dejaVu(std::shared_ptr<CharacterMap> map, float size, float scale = 1.0f) {
    auto font = std::make_unique<ofTrueTypeFont>();
    font->setCharacterMap(std::move(map));
    font->setScale(scale);
    EXPECT_TRUE(font->loadFont(ZS_TEST_FONT, size));
    return font;
}

// The default set plus enough Cyrillic, Greek and Latin-1 letters for `count` characters in all.
std::string charactersUpTo(int count) {
    std::string text = defaultCharacterSet;
    int have = 90;
    for (std::uint32_t c = 0xA1; have < count; ++c) {
        if (c == 0xAD) continue;
        // Writes c as two UTF-8 bytes, which holds for 0x80 to 0x7FF: 0xE9 becomes 0xC3 0xA9. The
        // skipped 0xAD does not add to have, so the text still reaches the asked count.
        char buf[3] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0};
        text += buf;
        ++have;
    }
    return text;
}

}  // namespace

TEST(TrueTypeFont, DefaultMapGivesEverySlotAGlyph) {
    auto font = dejaVu(std::make_shared<CharacterMap>(""), 20);
    ASSERT_TRUE(font->isLoaded());
    EXPECT_EQ(font->characterCount(), 91);
    EXPECT_TRUE(font->texturesValid());
    const CharacterMap& map = *font->characterMap();
    for (const auto& [c, slot] : map.characters()) {
        EXPECT_GT(font->getAdvance(slot), 0) << c;
        if (c != ' ') {
            EXPECT_EQ(font->glyph(slot)->codePoint, c);
        }
    }
    // the space is the letter t, measured but never drawn
    const GlyphInfo* space = font->glyph(map.getSlot(' '));
    EXPECT_EQ(space->codePoint, static_cast<std::uint32_t>('t'));
    EXPECT_EQ(font->getAdvance(map.getSlot(' ')), font->getAdvance(map.getSlot('t')));
    EXPECT_GT(space->width, 0);
}

// The map has one slot more than the characters asked for: 498 characters give 499 slots and
// kerning, 499 give 500 slots and a kerning of 0 for the same pair.
TEST(TrueTypeFont, KerningOnlyBelowFiveHundredSlots) {
    auto below = dejaVu(std::make_shared<CharacterMap>(charactersUpTo(498)), 20);
    EXPECT_EQ(below->characterMap()->getSlotCount(), 499u);
    // no pair is asked of the face before it is drawn or measured; once asked, it is kept
    EXPECT_EQ(below->kerningPairCount(), 0u);
    EXPECT_LT(below->getKerning('A', 'V'), 0.0f);
    EXPECT_EQ(below->kerningPairCount(), 1u);
    // A pair without kerning returns 0 and leaves the count of kept pairs at 1.
    EXPECT_EQ(below->getKerning('A', 'a'), 0.0f);
    EXPECT_LT(below->getKerning('A', 'V'), 0.0f);
    EXPECT_EQ(below->kerningPairCount(), 1u);
    // kerning narrows the pair as drawn and measured
    EXPECT_LT(below->stringWidth("AV"), below->stringWidth("A") + below->getAdvance(below->drawnSlot('V')) + 1);

    auto at = dejaVu(std::make_shared<CharacterMap>(charactersUpTo(499)), 20);
    EXPECT_EQ(at->characterMap()->getSlotCount(), 500u);
    EXPECT_EQ(at->kerningPairCount(), 0u);
    EXPECT_EQ(at->getKerning('A', 'V'), 0.0f);
}

TEST(TrueTypeFont, MeasuresAreInFontUnits) {
    auto map = std::make_shared<CharacterMap>("");
    auto plain = dejaVu(map, 20);
    auto doubled = dejaVu(map, 10, 2.0f);  // rasterised at the same 20 pixels
    // Line heights are set in font units, so 15 at scale 2 covers the same 30 pixels as 30 at
    // scale 1. The 2-pixel border is divided in the same way: 2 / 2 = 1.
    plain->setLineHeight(30);
    doubled->setLineHeight(15);
    EXPECT_FLOAT_EQ(doubled->getScaledLineHeight(), 15);
    EXPECT_FLOAT_EQ(doubled->getBaseline() * 2, plain->getBaseline());
    EXPECT_FLOAT_EQ(doubled->stringWidth("Hello, world") * 2, plain->stringWidth("Hello, world"));
    EXPECT_FLOAT_EQ(doubled->getVisibleBorder(), 1);
}

TEST(TrueTypeFont, BaselineCentresTheFaceInTheLine) {
    auto font = dejaVu(std::make_shared<CharacterMap>(""), 20);
    // a capital sits on the baseline: its box ends there, within a pixel
    const std::uint32_t h = font->drawnSlot('H');
    for (float line : {20.0f, 30.0f, 41.0f}) {
        font->setLineHeight(line);
        const ofRectangle box = font->getGlyphBox(h);
        EXPECT_NEAR(box.y + box.height, font->getBaseline(), 1.0f) << line;
        EXPECT_EQ(font->getBaseline(), std::floor(font->getBaseline())) << line;
    }
    font->setLineHeight(20);
    const float low = font->getBaseline();
    font->setLineHeight(40);
    EXPECT_NEAR(font->getBaseline() - low, 10, 0.5f);  // half of the extra height
}

TEST(TrueTypeFont, BoundingBoxCountsFullLinesAndHoldsTheOrigin) {
    auto font = dejaVu(std::make_shared<CharacterMap>(""), 20);
    font->setLineHeight(24);
    EXPECT_EQ(font->getStringBoundingBox("", 10, 10), ofRectangle(10, 10, 0, 0));

    // The last argument replaces the font's line height of 24, so two lines give 2 * 20 = 40.
    // Without it, as for "ab" below, the 24 counts.
    const ofRectangle two = font->getStringBoundingBox("a\nb", 10, 10, false, 20);
    EXPECT_EQ(two.x, 10);
    EXPECT_EQ(two.y, 10);
    EXPECT_EQ(two.height, 40);
    const ofRectangle bordered = font->getStringBoundingBox("a\nb", 10, 10, true, 20);
    EXPECT_EQ(bordered.height, 44);  // the 2-pixel border on both sides

    const ofRectangle one = font->getStringBoundingBox("ab", 0, 0);
    EXPECT_EQ(one.height, 24);
    const std::uint32_t a = font->drawnSlot('a'), b = font->drawnSlot('b');
    // The last character counts up to the right edge of its box, not by its advance.
    EXPECT_FLOAT_EQ(one.width, font->getAdvance(a) + font->getLeft(b) + font->getWidth(b));
    // trailing spaces widen the box: a space measures like the t it is rendered from
    EXPECT_GT(font->stringWidth("ab "), one.width);
}

TEST(TrueTypeFont, CharacterWidthByAdvanceOrByBox) {
    auto font = dejaVu(std::make_shared<CharacterMap>(""), 20);
    const std::uint32_t w = font->drawnSlot('w');
    // The arguments after the character are the one before it, whether to measure by box instead
    // of advance, and whether to add the border, 2 on both sides.
    EXPECT_EQ(font->getCharacterWidth('\n', 0, false, false), 1);
    EXPECT_EQ(font->getCharacterWidth('w', 0, false, false), font->getAdvance(w));
    EXPECT_EQ(font->getCharacterWidth('w', 0, true, false), font->getLeft(w) + font->getWidth(w));
    EXPECT_EQ(font->getCharacterWidth('w', 0, true, true), font->getLeft(w) + font->getWidth(w) + 4);
    // Kerning is cut to a whole number toward zero before it is added: -1.6 would take 1 off the
    // advance of V, not 2.
    EXPECT_EQ(font->getCharacterWidth('V', 'A', false, false),
              font->getAdvance(font->drawnSlot('V')) + std::trunc(font->getKerning('A', 'V')));
}

TEST(TrueTypeFont, ACharacterOutsideTheMapMeasuresAsOneQuestionMark) {
    auto font = dejaVu(std::make_shared<CharacterMap>(""), 20);
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape before it.
    const std::string withMissing = "a\xC3\xA9" "b";  // é is not in the default set
    EXPECT_EQ(font->stringWidth(withMissing), font->stringWidth("a?b"));
    EXPECT_EQ(font->getCharacterWidth(0xE9, 'a', false, false), font->getCharacterWidth('?', 'a', false, false));
    // a sequence cut at the end of the text is one unknown character too
    EXPECT_EQ(font->stringWidth("ab\xD0"), font->stringWidth("ab?"));

    // With no "?" to fall back on, an unknown character takes no width at all.
    auto bare = dejaVu(std::make_shared<CharacterMap>("ab"), 20);  // not even a "?"
    EXPECT_EQ(bare->stringWidth("a\xC3\xA9" "b"), bare->stringWidth("ab"));
    EXPECT_EQ(bare->getCharacterWidth(0xE9, 'a', false, false), 0);
}

TEST(TrueTypeFont, LostTexturesAreRebuiltOnTheNextDrawWithTheLineHeight) {
    auto font = dejaVu(std::make_shared<CharacterMap>(""), 20);
    font->setLineHeight(33);
    const float width = font->stringWidth("Reload");
    // The font keeps its path, size and line height when its textures go, which is what lets
    // drawString load it again by itself. The log capture starts after this, so the message it
    // finds comes from the reload and not from the first load.
    font->unloadTextures();
    EXPECT_FALSE(font->texturesValid());
    zs::test::LogCapture log;
    font->drawString("Reload", 0, 0);
    EXPECT_TRUE(log.contains("Reloading font: loading " ZS_TEST_FONT " of size 20.000000"));
    EXPECT_TRUE(font->isLoaded());
    EXPECT_TRUE(font->texturesValid());
    EXPECT_FLOAT_EQ(font->getScaledLineHeight(), 33);
    EXPECT_EQ(font->stringWidth("Reload"), width);
}

TEST(TrueTypeFont, AFileThatIsNotAFontLeavesItNotLoaded) {
    zs::test::LogCapture log;
    ofTrueTypeFont font;
    font.setCharacterMap(std::make_shared<CharacterMap>(""));
    EXPECT_FALSE(font.loadFont("no/such/font.ttf", 20));
    EXPECT_FALSE(font.isLoaded());
    EXPECT_TRUE(log.contains("ofTrueTypeFont::loadFont: error reading font"));
    font.drawString("x", 0, 0);
    EXPECT_TRUE(log.contains("Error : font not allocated"));
}

// The load still succeeds when a glyph fits no texture page; that glyph gets page -1 and keeps its
// advance. The final drawString has no expectation of its own: it has to get past a glyph without
// a page.
TEST(TrueTypeFont, GlyphsTooLargeForAnyPageAreRefusedNotWritten) {
    zs::test::LogCapture log;
    auto font = dejaVu(std::make_shared<CharacterMap>("Wi"), 1500);
    ASSERT_TRUE(font->isLoaded());
    EXPECT_EQ(font->glyph(font->drawnSlot('W'))->page, -1);
    EXPECT_GT(font->getAdvance(font->drawnSlot('W')), 0);  // still measured
    EXPECT_TRUE(log.contains("larger than a page"));
    font->drawString("Wi", 0, 0);
}

namespace {
std::vector<GraphicsCall> glyphBatches(const RecordingGraphics& rec) { return rec.callsOf(GraphicsCall::Arrays); }
}  // namespace

TEST(TrueTypeFontDrawing, LongTextsGoOutInBatchesOf127Quads) {
    auto font = dejaVu(std::make_shared<CharacterMap>(""), 20);
    RecordingGraphics rec;
    ScopedGraphics scope(&rec);
    font->reload();  // textures of this backend
    rec.clearCalls();
    font->drawString(std::string(200, 'x'), 0, 0);
    const auto batches = glyphBatches(rec);
    ASSERT_EQ(batches.size(), 2u);
    // A quad is six vertices, two triangles, so 200 letters go out as 127 * 6 = 762 points and 73
    // * 6 = 438.
    EXPECT_EQ(batches[0].points.size(), 127u * 6);
    EXPECT_EQ(batches[1].points.size(), 73u * 6);
    EXPECT_EQ(batches[0].blend, OF_BLENDMODE_ALPHA);
    EXPECT_NE(batches[0].texture, 0u);
    EXPECT_EQ(ofGetStyle().blendMode, OF_BLENDMODE_DISABLED);  // the style is restored after
}

TEST(TrueTypeFontDrawing, SpacesAdvanceOnlyAndMissingCharactersShowOneQuestionMark) {
    auto font = dejaVu(std::make_shared<CharacterMap>(""), 20);
    font->setLineHeight(24);
    RecordingGraphics rec;
    ScopedGraphics scope(&rec);
    font->reload();
    // Returns one x per quad in drawing order, taking point 4 of the six as a corner on the left
    // side.
    auto quadLefts = [&](const std::string& text) {
        rec.clearCalls();
        font->drawString(text, 100, 50);
        std::vector<float> lefts;
        for (const auto& call : glyphBatches(rec))
            for (std::size_t q = 0; q + 6 <= call.points.size(); q += 6) lefts.push_back(call.points[q + 4].x);
        return lefts;
    };
    const CharacterMap& map = *font->characterMap();
    const float border = font->getVisibleBorder();
    const auto ab = quadLefts("a b");
    ASSERT_EQ(ab.size(), 2u);  // no quad for the space
    // The pen starts at 100 less the border and moves by the advances of a and of t, which stands
    // in for the space. The left offset of b is then added and the sum rounded up, so 112.3 would
    // put the quad at 113.
    const float penB = 100 - border + font->getAdvance(map.getSlot('a')) + font->getAdvance(map.getSlot('t'));
    EXPECT_FLOAT_EQ(ab[1], std::ceil(penB + font->getLeft(map.getSlot('b'))));

    const auto missing = quadLefts("a\xC3\xA9" "b");
    EXPECT_EQ(missing, quadLefts("a?b"));  // one "?" for the two bytes of é
    EXPECT_EQ(quadLefts("ab\xE2\x82"), quadLefts("ab?"));  // cut short at the end

    // a second line starts at the left again, one line height down
    rec.clearCalls();
    font->drawString("a\na", 100, 50);
    const auto calls = glyphBatches(rec);
    ASSERT_EQ(calls.size(), 1u);
    // Points 4 and 10 are the same corner of the first and the second quad, since 10 = 6 + 4.
    EXPECT_EQ(calls[0].points[4].x, calls[0].points[10].x);
    EXPECT_FLOAT_EQ(calls[0].points[10].y - calls[0].points[4].y, 24);
}

TEST(TrueTypeFontDrawing, ALostContextIsRebuiltByTheNextDraw) {
    auto font = dejaVu(std::make_shared<CharacterMap>(""), 20);
    font->setLineHeight(30);
    RecordingGraphics rec;
    ScopedGraphics scope(&rec);
    font->reload();
    // The textures vanish on the backend's side without a call on the font, so texturesValid has
    // to find that out itself. The next draw must both rebuild them and send its text: three
    // letters, 3 * 6 = 18 points.
    rec.loseTextures();
    EXPECT_FALSE(font->texturesValid());
    rec.clearCalls();
    font->drawString("abc", 0, 0);
    EXPECT_TRUE(font->texturesValid());
    EXPECT_EQ(glyphBatches(rec).size(), 1u);
    EXPECT_EQ(glyphBatches(rec)[0].points.size(), 18u);
    EXPECT_FLOAT_EQ(font->getScaledLineHeight(), 30);
}
