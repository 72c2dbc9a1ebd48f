/*
 * Table-driven checks of the small conversions behind layout values: anchor names, angles,
 * colours, rectangles, points and paths. Each test runs rows of input and expected output through
 * one function, and prints the input when a row fails. Many rows sit on an edge, such as a full
 * turn, a touching border or an unreadable text, because that is where the results are easiest to
 * change by accident.
 */
#include "core/LayoutValues.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(LayoutValues, AnchorNamesGiveTheirCodes) {
    struct Row {
        const char* name;
        std::uint32_t code;
    };
    // A trailing "s" changes only the leading digit from 2 to 1, as in NW 0x211 and NWs 0x111. A
    // name that is not in the list gives 0x200, with both lower digits zero.
    const Row rows[] = {
        {"NW", 0x211}, {"NWs", 0x111}, {"N", 0x212},  {"Ns", 0x112},  {"NE", 0x213}, {"NEs", 0x113},
        {"W", 0x221},  {"Ws", 0x121},  {"C", 0x222},  {"Cs", 0x122},  {"E", 0x223},  {"Es", 0x123},
        {"SW", 0x231}, {"SWs", 0x131}, {"S", 0x232},  {"Ss", 0x132},  {"SE", 0x233}, {"SEs", 0x133},
        {"CH", 0x202}, {"CHs", 0x102}, {"CV", 0x220}, {"CVs", 0x120},
        // unknown names, case-sensitive
        {"nw", 0x200}, {"", 0x200},    {"NWS", 0x200}, {"X", 0x200},  {" C", 0x200},
    };
    for (const auto& row : rows) EXPECT_EQ(anchorFromName(row.name), row.code) << row.name;
}

TEST(LayoutValues, AnglesAreBroughtIntoOneTurn) {
    // The range includes 0 but not 360. For -1e-8, adding 360 in float rounds to exactly 360,
    // because neighbouring floats there are about 0.00003 apart, so that result has to be turned
    // into 0.
    const float cases[][2] = {{-30, 330}, {720, 0},   {-360, 0},   {359.5f, 359.5f}, {0, 0},
                              {360, 0},   {725, 5},   {-725, 355}, {90, 90},         {-1e-8f, 0}};
    for (const auto& c : cases) {
        float a = c[0];
        normalizeAngle(a);
        EXPECT_FLOAT_EQ(a, c[1]) << c[0];
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
}

TEST(LayoutValues, HugeAnglesStillLandInOneTurn) {
    // Around 1e10 neighbouring floats are 1024 apart, so subtracting 360 gives the same number
    // again. Bringing such an angle down by repeated steps would never end; a remainder is needed.
    const float angles[] = {1e10f, -1e10f, 3.4e38f, -3.4e38f, 16777217.0f, -16777217.0f, 1e7f + 0.5f, -123456.7f};
    for (float angle : angles) {
        float a = angle;
        normalizeAngle(a);
        EXPECT_GE(a, 0.0f) << angle;
        EXPECT_LT(a, 360.0f) << angle;
        // the same direction: an exact remainder of whole turns
        double expected = std::fmod(static_cast<double>(angle), 360.0);
        // fmod keeps the sign of its first argument: -123456.7 leaves about -336.7, which becomes
        // 23.3 after one more turn.
        if (expected < 0) expected += 360.0;
        EXPECT_NEAR(a, expected, 1e-3) << angle;
    }
}

TEST(LayoutValues, DirectionIsTheUnitVectorOfTheAngle) {
    // Each row is an angle in degrees with the x and y it must give: the cosine and the sine, so
    // 90 points along positive y.
    const float cases[][3] = {{0, 1, 0}, {90, 0, 1}, {180, -1, 0}, {270, 0, -1}, {45, 0.70710678f, 0.70710678f}};
    for (const auto& c : cases) {
        const ofPoint d = directionFromAngle(c[0]);
        EXPECT_NEAR(d.x, c[1], 1e-6) << c[0];
        EXPECT_NEAR(d.y, c[2], 1e-6) << c[0];
        EXPECT_EQ(d.z, 0.0f);
    }
}

TEST(LayoutValues, HexColoursKeepAlphaInTheTopByte) {
    struct Row {
        const char* text;
        std::uint32_t value;
    };
    // Six digits leave the top byte at zero instead of making the colour opaque. A text that is
    // empty or not hexadecimal to its end gives the caller's fallback, so "ff00zz00" does not
    // yield its readable first half.
    const Row rows[] = {
        {"ffff0000", 0xffff0000u}, {"ff000000", 0xff000000u}, {"00ff00", 0x0000ff00u},
        {"0x80FFFFFF", 0x80ffffffu}, {"", 0x12345678u},       {"red", 0x12345678u},
        {"ff00zz00", 0x12345678u},
    };
    for (const auto& row : rows) EXPECT_EQ(parseHexColor(row.text, 0x12345678u), row.value) << row.text;
}

TEST(LayoutValues, ColourChannelsBlendSeparately) {
    struct Row {
        std::uint32_t a, b;
        float t;
        std::uint32_t expected;
    };
    // Each byte is blended on its own and truncated. In the fourth row the top byte falls from 255
    // to 127.5 while the next rises from 0 to 127.5, and both end as 0x7f without borrowing from
    // each other.
    const Row rows[] = {
        {0x00000000u, 0xffffffffu, 0.0f, 0x00000000u},
        {0x00000000u, 0xffffffffu, 1.0f, 0xffffffffu},
        {0x00000000u, 0xffffffffu, 0.5f, 0x7f7f7f7fu},  // 127.5 truncated
        {0xff000000u, 0x00ff0000u, 0.5f, 0x7f7f0000u},  // a falling channel beside a rising one
        {0x10203040u, 0x10203040u, 0.3f, 0x10203040u},
        {0x000000ffu, 0x00000000u, 0.25f, 0x000000bfu},  // 255 - 63.75 = 191.25
    };
    for (const auto& row : rows) EXPECT_EQ(lerpColor(row.a, row.b, row.t), row.expected) << std::hex << row.a;
    // Extreme factors stay within their channel instead of spilling into the next one.
    EXPECT_EQ(lerpColor(0x00000000u, 0x00000001u, 1e20f) & 0xffffff00u, 0u);
}

TEST(LayoutValues, RectanglesThatOnlyTouchDoNotIntersect) {
    struct Row {
        ofRectangle a, b;
        bool intersect;
    };
    // Rectangles are x, y, width, height. The last row overlaps by a strip half a unit wide, from
    // 9.5 to 10, though none of the second rectangle's corners lies inside the first.
    const Row rows[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true},
        {{0, 0, 10, 10}, {10, 0, 10, 10}, false},  // touching edges
        {{0, 0, 10, 10}, {0, 10, 10, 10}, false},
        {{0, 0, 10, 10}, {2, 2, 2, 2}, true},      // inside
        {{0, 0, 10, 10}, {20, 20, 1, 1}, false},
        {{0, 0, 10, 10}, {9.5f, -5, 1, 30}, true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(rectsIntersect(row.a, row.b), row.intersect) << row.b.x << "," << row.b.y;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(rectsIntersect(row.b, row.a), row.intersect);
    }
}

TEST(LayoutValues, PointTextFillsUpToThreeComponents) {
    struct Row {
        const char* text;
        ofPoint expected;
    };
    // Components that are not given keep the defaults 1, 2, 3, while one that is given but
    // unreadable becomes 0, as in "a,6". Adjacent separators count as one, so the 2 in "-1.5,,2"
    // is y rather than z. A fourth number is ignored.
    const Row rows[] = {
        {"", {1, 2, 3}},       {"5", {5, 2, 3}},        {"5 6", {5, 6, 3}},
        {"5,6,7", {5, 6, 7}},  {" 5 , 6 ,7,8", {5, 6, 7}}, {"a,6", {0, 6, 3}},
        {"-1.5,,2", {-1.5f, 2, 3}},
    };
    for (const auto& row : rows) EXPECT_EQ(parsePoint(row.text, 1, 2, 3), row.expected) << row.text;
}

TEST(LayoutValues, PathsSplitAtSlashesWithoutEmptyParts) {
    struct Row {
        const char* path;
        std::vector<std::string> parts;
    };
    // Only empty parts are dropped. "*" and ".." come through as ordinary parts, and it is left to
    // the caller to give them a meaning.
    const Row rows[] = {
        {"", {}},
        {"/", {}},
        {"a", {"a"}},
        {"root/*/button", {"root", "*", "button"}},
        {"//a//b/", {"a", "b"}},
        {"../x", {"..", "x"}},
    };
    for (const auto& row : rows) EXPECT_EQ(splitPath(row.path), row.parts) << row.path;
}
