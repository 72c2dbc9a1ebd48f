// The sample text drawn for real, by OpenGL in a GLUT window under an Xvfb of the test's own,
// checked where the headless layout says each piece lies.
#include <gtest/gtest.h>

#include <algorithm>

#include "Screenshot.h"
#include "TempDir.h"
#include "XvfbServer.h"
#include "render/display/TextDisplaySample.h"
#include "render/TextLayout.h"

using namespace zs::test;

namespace {

// Pixels of the rectangle near the colour, and pixels that are not background at all.
struct Count {
    int matching = 0, lit = 0;
};
Count count(const Screenshot& shot, const ofRectangle& r, const ofColor& colour) {
    const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
    const int x1 = std::min(shot.width(), static_cast<int>(r.x + r.width));
    const int y1 = std::min(shot.height(), static_cast<int>(r.y + r.height));
    if (x1 <= x0 || y1 <= y0) return {};
    const int dark = shot.countNear(x0, y0, x1, y1, ofColor(0, 0, 0), 24);
    return {shot.countNear(x0, y0, x1, y1, colour, 24), (x1 - x0) * (y1 - y0) - dark};
}

}  // namespace

TEST(TextDisplay, WrappedColouredEnglishAndRussianAppearWhereLaidOut) {
    XvfbServer x(800, 600);
    if (!x.running()) GTEST_SKIP() << x.error();
    TempDir dir;
    const std::string png = dir.file("text.png");
    std::string output;
    // Mesa's drivers keep allocations the leak checker would report at exit
    ASSERT_EQ(runProgram({ZS_TEXT_DISPLAY_PROGRAM, png}, {"DISPLAY=" + x.display(), "ASAN_OPTIONS=detect_leaks=0"}, 60000,
                         &output),
              0)
        << output;
    Screenshot shot;
    ASSERT_TRUE(shot.load(png));
    ASSERT_EQ(shot.width(), kTextWindowWidth);

    // the same layout, headless
    SampleFonts sample;
    ScalingFont* font = sample.font;
    ASSERT_NE(font, nullptr);
    const auto pieces = layoutMarkupText(*font, kTextAlignment, kTextBox, kTextSample, true, kTextDefaultColour, 0);

    const ofColor red(255, 0, 0), green(0, 255, 0), white(255, 255, 255), blue(64, 128, 255);
    int lines = 0;
    float lastY = -1;
    bool sawRed = false, sawGreen = false, sawWhite = false, sawBlue = false;
    for (const TextPiece& piece : pieces) {
        ASSERT_TRUE(piece.image.empty());
        if (piece.y != lastY) {
            ++lines;
            lastY = piece.y;
        }
        const ofColor colour = ofColor::fromArgb(piece.hasColour ? piece.colour : kTextDefaultColour);
        const ofRectangle where(piece.x, piece.y, font->stringWidth(piece.text), font->getLineHeight());
        const Count c = count(shot, where, colour);
        // glyph cores are drawn in the piece's colour; nothing of another colour is there
        EXPECT_GT(c.matching, 3 * static_cast<int>(piece.text.size())) << piece.text;
        // edges may meet a neighbouring piece's glyphs: the inside holds none of another colour
        const ofRectangle inside(where.x + 3, where.y + 2, where.width - 6, where.height - 4);
        for (const ofColor& other : {red, green, white, blue}) {
            if (!(other == colour)) {
                EXPECT_EQ(count(shot, inside, other).matching, 0) << piece.text;
            }
        }
        sawRed |= colour == red;
        sawGreen |= colour == green;
        sawWhite |= colour == white;
        sawBlue |= colour == blue;
    }
    EXPECT_TRUE(sawRed && sawGreen && sawWhite && sawBlue);
    EXPECT_GE(lines, 4);  // it wrapped
    // nothing beyond the box's width, nothing above it
    EXPECT_EQ(count(shot, {kTextBox.x + kTextBox.width + 2, 0, 200, 320}, white).lit, 0);
    EXPECT_EQ(count(shot, {0, 0, 480, kTextBox.y - 2}, white).lit, 0);
}
