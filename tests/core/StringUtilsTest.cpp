/*
 * Pins down the text helpers: trimming and splitting, number parsing and formatting, path joining,
 * geometry, letter case and URL encoding. Most tests are tables of an input with its exact result,
 * edge cases included. Parsers with a flag report whether the text was read as required and still
 * return a value when it was not, so value and flag are checked separately.
 */
#include "core/StringUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

using Pieces = std::vector<std::string>;

TEST(StringUtils, TrimRemovesCWhiteSpaceOnly) {
    EXPECT_EQ(trim(" \t\n\v\f\rab c\r\n "), "ab c");
    EXPECT_EQ(trim(" \t \n"), "");
    EXPECT_EQ(trim(""), "");
    // bytes of UTF-8 sequences (0xA0 included) are not white space
    EXPECT_EQ(trim("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0");

    // The blank trimmers work in place and know only space and tab, so the line feed at the end
    // shields the tab before it.
    std::string s = " \t a b \t\n";
    trimBlanksLeft(s);
    EXPECT_EQ(s, "a b \t\n");
    trimBlanksRight(s);
    EXPECT_EQ(s, "a b \t\n");  // the line feed stops it
    s = "x \t ";
    trimBlanksRight(s);
    EXPECT_EQ(s, "x");
    s = " \t";
    trimBlanksLeft(s);
    EXPECT_EQ(s, "");
}

TEST(StringUtils, SplitCutsAtAnyDelimiterAndTrimsPieces) {
    struct Case {
        const char* text;
        const char* delims;
        // Drops pieces that are empty after trimming, so the lone space in "a, ,b" goes too.
        // Without it, empty text gives one empty piece, and a delimiter at the end gives an empty
        // last piece.
        bool skip;
        Pieces want;
    };
    const Case cases[] = {
        {"a, ,b", ",", false, {"a", "", "b"}},
        {"a, ,b", ",", true, {"a", "b"}},
        {"abc", ",", false, {"abc"}},
        {"", ",", false, {""}},
        {"", ",", true, {}},
        {" a ;\tb\t,c,", ",;", false, {"a", "b", "c", ""}},
        {"1 2,,3", " ,;", true, {"1", "2", "3"}},
        {"\xD0\x96,\xD0\xAF", ",", false, {"\xD0\x96", "\xD0\xAF"}},
        {" x\n,y", ",", false, {"x\n", "y"}},  // only blanks and tabs are trimmed
    };
    for (const auto& c : cases) {
        // A leftover entry shows that `split` clears its output first.
        Pieces out = {"stale"};
        split(out, c.text, c.delims, c.skip);
        EXPECT_EQ(out, c.want) << '"' << c.text << "\" skip=" << c.skip;
    }
}

TEST(StringUtils, ParseListsFillSlotsInOrderAndKeepTheRest) {
    int ints[4] = {9, 9, 9, 9};
    // Space, comma and semicolon all separate. The piece "x" still uses up its slot, as 0, so 7
    // lands in the fourth.
    EXPECT_TRUE(parseInts4("1, -2;x 7abc", ints));
    EXPECT_EQ(ints[0], 1);
    EXPECT_EQ(ints[1], -2);
    EXPECT_EQ(ints[2], 0);  // a piece without a leading number
    EXPECT_EQ(ints[3], 7);
    int few[4] = {5, 6, 7, 8};
    EXPECT_TRUE(parseInts4("3", few));
    // Slots without a piece keep what they held.
    EXPECT_EQ(few[0], 3);
    EXPECT_EQ(few[1], 6);
    EXPECT_EQ(few[3], 8);
    // A null target is accepted and still reports true.
    EXPECT_TRUE(parseInts4("1 2", nullptr));

    float two[2] = {4, 4};
    EXPECT_TRUE(parseFloats2("0.5;", two));
    EXPECT_FLOAT_EQ(two[0], 0.5f);
    EXPECT_FLOAT_EQ(two[1], 4.0f);
    // The third number has no slot and is dropped without an error.
    EXPECT_TRUE(parseFloats2("1.5 -2e1 99", two));
    EXPECT_FLOAT_EQ(two[1], -20.0f);

    // Unlike `split`, this one appends: the 1.0 already there stays in front.
    std::vector<float> list = {1.0f};
    EXPECT_TRUE(parseFloatList(list, "2.5, q ;3"));
    EXPECT_EQ(list, (std::vector<float>{1.0f, 2.5f, 0.0f, 3.0f}));
}

TEST(StringUtils, JoinPathUsesExactlyOneSlash) {
    EXPECT_EQ(joinPath("data/", "/x"), "data/x");
    EXPECT_EQ(joinPath("data///", "x"), "data/x");
    EXPECT_EQ(joinPath("data", "x/y"), "data/x/y");
    // The slash is added even when one side is empty, so an empty directory turns a relative name
    // into one from the root.
    EXPECT_EQ(joinPath("", "x"), "/x");
    EXPECT_EQ(joinPath("a", ""), "a/");
}

TEST(StringUtils, ResolveRelativePathFollowsTheReferencingFile) {
    struct Case {
        const char* file;
        const char* name;
        const char* want;
    };
    // The name is put behind the directory of the file, then each ".." removes the directory
    // before it: layouts/menu/../images/a.png becomes layouts/images/a.png. A name starting with a
    // slash only loses that slash. A ".." with no directory left to remove stays: in "a/../../x"
    // the first one removes a, the second remains.
    const Case cases[] = {
        {"layouts/menu/main.xml", "../images/a.png", "layouts/images/a.png"},
        {"layouts/menu/main.xml", "/images/a.png", "images/a.png"},
        {"layouts/menu/main.xml", "/a/../b.png", "a/../b.png"},  // from the root: untouched
        {"layouts/menu/main.xml", "b.png", "layouts/menu/b.png"},
        {"layouts/menu/main.xml", "../../b.png", "b.png"},
        {"main.xml", "b/../c", "c"},
        {"main.xml", "a/b/../c", "a/c"},
        {"main.xml", "img.png", "img.png"},
        {"x/main.xml", "a/b/..", "x/a/"},
        {"/main.xml", "../a", "a"},
        {"main.xml", "a/b/../../c", "c"},
        {"main.xml", "../x", "../x"},       // nothing to climb out of
        {"main.xml", "a/../../x", "../x"},
        {"main.xml", "a/..b/c", "a/..b/c"}, // ".." only as a whole name
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveRelativePath(c.file, c.name), c.want) << c.file << " + " << c.name;
}

TEST(StringUtils, NumberParsersReportWhetherTheWholeTextWasRead) {
    // Each text goes through all three parsers. Out-of-range numbers are clamped and still count
    // as read; text left over at the end clears the flag but keeps the value so far. Unsigned
    // parsing wraps a negative: -2147483649 gives 4294967296 - 2147483649 = 2147483647. Read as
    // hex, "2147483647" has ten digits, too many for 32 bits, and is clamped as well.
    struct Case {
        const char* text;
        int i;
        bool iOk;
        unsigned u;
        bool uOk;
        unsigned hex;
        bool hexOk;
    };
    const Case cases[] = {
        {"12", 12, true, 12u, true, 0x12u, true},
        {" 12", 12, true, 12u, true, 0x12u, true},
        {"12 ", 12, false, 12u, false, 0x12u, false},
        {"", 0, true, 0u, true, 0u, true},
        {"1a", 1, false, 1u, false, 0x1Au, true},
        {"+7", 7, true, 7u, true, 7u, true},
        {"-1", -1, true, 0xFFFFFFFFu, true, 0xFFFFFFFFu, true},
        {"-", 0, false, 0u, false, 0u, false},
        {" ", 0, false, 0u, false, 0u, false},
        {"x", 0, false, 0u, false, 0u, false},
        {"--1", 0, false, 0u, false, 0u, false},
        {"2147483647", INT_MAX, true, 2147483647u, true, 0xFFFFFFFFu, true},
        {"2147483648", INT_MAX, true, 2147483648u, true, 0xFFFFFFFFu, true},
        {"-2147483648", INT_MIN, true, 2147483648u, true, 0xFFFFFFFFu, true},
        {"-2147483649", INT_MIN, true, 2147483647u, true, 0xFFFFFFFFu, true},
        {"4294967295", INT_MAX, true, 4294967295u, true, 0xFFFFFFFFu, true},
        {"4294967296", INT_MAX, true, 0xFFFFFFFFu, true, 0xFFFFFFFFu, true},
        {"-4294967296", INT_MIN, true, 0xFFFFFFFFu, true, 0xFFFFFFFFu, true},
        {"99999999999999999999999999", INT_MAX, true, 0xFFFFFFFFu, true, 0xFFFFFFFFu, true},
        {"0x1F", 0, false, 0u, false, 0x1Fu, true},
        {"0X1f", 0, false, 0u, false, 0x1Fu, true},
        {"0x", 0, false, 0u, false, 0u, false},
        {"ff", 0, false, 0u, false, 0xFFu, true},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        // Preset to the opposite of the expected flag, so a parser that leaves it untouched fails.
        bool ok = !c.iOk;
        EXPECT_EQ(parseInt(text, &ok), c.i) << '"' << c.text << '"';
        EXPECT_EQ(ok, c.iOk) << "parseInt \"" << c.text << '"';
        ok = !c.uOk;
        EXPECT_EQ(parseUInt(text, &ok), c.u) << '"' << c.text << '"';
        EXPECT_EQ(ok, c.uOk) << "parseUInt \"" << c.text << '"';
        ok = !c.hexOk;
        EXPECT_EQ(parseHex(text, &ok), c.hex) << '"' << c.text << '"';
        EXPECT_EQ(ok, c.hexOk) << "parseHex \"" << c.text << '"';
    }
    EXPECT_EQ(parseInt("5"), 5);  // the flag is optional
    bool ok = true;
    // The literal is split because "\02" would be read as a single octal escape. The length 3
    // keeps the zero byte and the 2 behind it in the string.
    EXPECT_EQ(parseInt(std::string("1\0" "2", 3), &ok), 1);
    EXPECT_FALSE(ok) << "a zero byte is part of the text, not its end";
}

TEST(StringUtils, ParseBoolIsAnyNonZeroUnsigned) {
    struct Case {
        const char* text;
        bool value;
        bool ok;
    };
    // Only numbers count, so "true" is false and not read. "1 " gives true from its leading 1, but
    // the trailing space clears the flag.
    const Case cases[] = {
        {"1", true, true}, {"0", false, true}, {"2", true, true},   {"-1", true, true},
        {"true", false, false}, {"", false, true}, {"1 ", true, false},
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(parseBool(c.text, &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(StringUtils, ParsePairNeedsBothNumbers) {
    struct Case {
        const char* text;
        long first, second;
        bool ok;
    };
    // The second number starts where the first one ends, so "1-2" is 1 and -2, and text after it
    // is ignored. If the second is missing, the first is kept with 0 beside it; if the first
    // fails, both are 0. The last row needs a 64-bit long.
    const Case cases[] = {
        {"3 4", 3, 4, true},
        {"  -3\t\n40 tail", -3, 40, true},
        {"1-2", 1, -2, true},
        {"17", 17, 0, false},
        {"", 0, 0, false},
        {"x 4", 0, 0, false},
        {"1700000000123 -5", 1700000000123L, -5, true},
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        auto p = parsePair(c.text, &ok);
        EXPECT_EQ(p.first, c.first) << c.text;
        EXPECT_EQ(p.second, c.second) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(StringUtils, LeadingNumbersReadLikeTheCRuntime) {
    EXPECT_EQ(leadingInt("7 apples"), 7);
    EXPECT_EQ(leadingInt(" -3"), -3);
    EXPECT_EQ(leadingInt("apples"), 0);
    // Clamped to the range of int, with no flag to tell.
    EXPECT_EQ(leadingInt("99999999999"), INT_MAX);
    EXPECT_DOUBLE_EQ(leadingDouble("2.5x"), 2.5);
    EXPECT_DOUBLE_EQ(leadingDouble(" +1e2"), 100.0);
    EXPECT_DOUBLE_EQ(leadingDouble("-.5"), -0.5);
    EXPECT_DOUBLE_EQ(leadingDouble("."), 0.0);
    // Only one sign is accepted, so no number starts here. Too small an exponent gives 0, too
    // large a one infinity.
    EXPECT_DOUBLE_EQ(leadingDouble("+-1"), 0.0);
    EXPECT_DOUBLE_EQ(leadingDouble("1e-400"), 0.0);
    EXPECT_TRUE(std::isinf(leadingDouble("1e400")));
}

TEST(StringUtils, NumberFormats) {
    EXPECT_EQ(longToString(-42), "-42");
    EXPECT_EQ(longToString(1700000000123L), "1700000000123");
    // The width is a minimum filled with zeros; longer numbers are not cut.
    EXPECT_EQ(uintToString(7, 3), "007");
    EXPECT_EQ(uintToString(7, 0), "7");
    EXPECT_EQ(uintToString(12345, 3), "12345");
    EXPECT_EQ(uintToString(4294967295UL), "4294967295");
    EXPECT_EQ(uintToString(1, 70), std::string(69, '0') + "1");
    EXPECT_EQ(boolToString(true), "1");
    EXPECT_EQ(boolToString(false), "0");
    EXPECT_EQ(pairToString(-1, 20), "-1 20");
}

TEST(StringUtils, PointsAndRectangles) {
    // A single number is used for both coordinates. `parseRect` does not do this: its missing or
    // blank parts become 0.
    EXPECT_EQ(parsePoint2("2.5"), ofPoint(2.5f, 2.5f, 0));
    EXPECT_EQ(parsePoint2("1,-3.5"), ofPoint(1, -3.5f, 0));
    EXPECT_EQ(parsePoint2("x,4"), ofPoint(0, 4, 0));
    EXPECT_EQ(parsePoint2(""), ofPoint(0, 0, 0));

    EXPECT_EQ(parseRect("1,2,30.5,40"), ofRectangle(1, 2, 30.5f, 40));
    EXPECT_EQ(parseRect("1,2"), ofRectangle(1, 2, 0, 0));
    EXPECT_EQ(parseRect(" 5 , ,7"), ofRectangle(5, 0, 7, 0));
    EXPECT_EQ(parseRect(""), ofRectangle(0, 0, 0, 0));

    // Seven decimals each. The round trip below is exact because 3.25 and the whole numbers have
    // exact binary forms.
    EXPECT_EQ(rectToString(ofRectangle(1, -2.5f, 0, 100)), "1.0000000,-2.5000000,0.0000000,100.0000000");
    EXPECT_EQ(parseRect(rectToString(ofRectangle(3.25f, 4, 5, 6))), ofRectangle(3.25f, 4, 5, 6));
    // 39 digits, the point and 7 decimals make 47 characters. The digits are those of the float
    // nearest to 3e38.
    EXPECT_EQ(rectToString(ofRectangle(3e38f, 0, 0, 0)).substr(0, 47),
              "300000000549775575777803994281145270272.0000000");  // large values fit whole
}

TEST(StringUtils, CaseAndUrlEncoding) {
    // Only ASCII letters change; the two bytes of a non-ASCII letter pass through.
    EXPECT_EQ(toUpper("en-us \xD0\xB6z"), "EN-US \xD0\xB6Z");
    EXPECT_EQ(toLower("RU_ru \xC3\x80Z"), "ru_ru \xC3\x80z");
    EXPECT_EQ(urlEncode(" "), "%20");
    EXPECT_EQ(urlEncode("~"), "~");
    EXPECT_EQ(urlEncode("\xC3"), "%C3");
    EXPECT_EQ(urlEncode("aZ09-._~"), "aZ09-._~");
    // Works byte by byte: letters, digits and - . _ ~ stay, any other byte here becomes % and two
    // upper-case hex digits, so 0x01 is "%01".
    EXPECT_EQ(urlEncode("a+b=c&d/\x01"), "a%2Bb%3Dc%26d%2F%01");
    // The explicit length keeps the leading zero byte, which would otherwise end the string at
    // once.
    EXPECT_EQ(urlEncode(std::string("\0\xFF", 2)), "%00%FF");
    EXPECT_EQ(urlEncode(""), "");
}

}  // namespace
