/*
 * Checks a printf-like formatter that fills a placeholder only when its kind fits the argument
 * whose turn it is. A placeholder that does not fit is copied as written and the call still
 * returns a text; the mismatch shows up as a false flag, a log line and a negative answer from
 * formatFits, which takes the same format and arguments.
 */
#include "core/SafeFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/LogCapture.h"

namespace {

struct Case {
    const char* name;
    std::string format;
    std::string want;
    bool matched;
};

// Each case fills one format with the same three arguments the caller has: a text, an int, a double.
TEST(SafeFormat, FillsOnlyPlaceholdersThatFitTheCallersArguments) {
    // Take "%s %s %d %g" with mana, 42 and 2.5: the second %s uses up 42 without printing it, %d
    // then meets 2.5, and %g finds nothing left. A refused form such as %*d uses up no argument,
    // so the placeholders after it still line up.
    const Case cases[] = {
        {"all three in order", "%s got %d at %.1f", "mana got 42 at 2.5", true},
        {"flags and widths", "[%-6s|%05d|%+.2f]", "[mana  |00042|+2.50]", true},
        {"length modifiers are ignored", "%s %ld %Lf", "mana 42 2.500000", true},
        {"percent sign", "%s: 100%% %d %g", "mana: 100% 42 2.5", true},
        {"russian text passes", "\xD0\x9C\xD0\xB0\xD0\xBD\xD0\xB0 %s %d %g",
         "\xD0\x9C\xD0\xB0\xD0\xBD\xD0\xB0 mana 42 2.5", true},
        {"%n never writes", "%s%n %d %g", "mana%n 42 2.5", false},
        // like printf, a placeholder that does not fit still stands for its argument
        {"one %s too many", "%s %s %d %g", "mana %s %d %g", false},
        {"an argument left over", "%s only", "mana only", false},
        {"%d where a text is passed", "%d %d %g", "%d 42 2.5", false},
        {"%s where a number is passed", "%s %s %g", "mana %s 2.5", false},
        {"%f where an int is passed", "%s %f %g", "mana %f 2.5", false},
        {"star width takes nothing", "%*d %s %d %g", "%*d mana 42 2.5", false},
        {"positional form refused", "%1$s %s %d %g", "%1$s mana 42 2.5", false},
        {"huge width refused", "%999999999s %d %g", "%999999999s 42 2.5", false},
        {"pointer refused", "%p %s %d %g", "%p mana 42 2.5", false},
        {"lone percent at the end", "%s %d %g %", "mana 42 2.5 %", false},
        {"unknown conversion", "%s %d %g %y", "mana 42 2.5 %y", false},
        {"empty format", "", "", false},
        // a zero byte after "%" is no conversion, and must not end the C format early
        {"zero byte after percent", std::string("%\0%s %d %g", 10), std::string("%\0mana 42 2.5", 13), false},
        {"zero byte after flags", std::string("%-\0%s %d %g", 11), std::string("%-\0mana 42 2.5", 14), false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected result, so a call that leaves the flag unset
        // fails the check.
        bool matched = !c.matched;
        std::string text = "mana";
        EXPECT_EQ(safeFormat(c.format, {text, 42, 2.5}, &matched), c.want) << c.name;
        EXPECT_EQ(matched, c.matched) << c.name;
        EXPECT_EQ(formatFits(c.format, {text, 42, 2.5}), c.matched) << c.name;
    }
}

TEST(SafeFormat, IntegerKindsKeepTheirValues) {
    EXPECT_EQ(safeFormat("%d %u", {INT_MIN, UINT_MAX}), "-2147483648 4294967295");
    EXPECT_EQ(safeFormat("%x %X %o", {255, 255u, 8}), "ff FF 10");
    EXPECT_EQ(safeFormat("%d", {4294967295u}), "4294967295");  // never shown as negative
    EXPECT_EQ(safeFormat("%lld", {LLONG_MIN}), "-9223372036854775808");
    EXPECT_EQ(safeFormat("%.3f", {1.0f / 3.0f}), "0.333");
}

TEST(SafeFormat, TextPrecisionCountsBytesButKeepsCharactersWhole) {
    // "ЁЖ" is four bytes; three bytes would cut Ж in half, so only Ё stays
    EXPECT_EQ(safeFormat("<%.3s>", {"\xD0\x81\xD0\x96"}), "<\xD0\x81>");
    EXPECT_EQ(safeFormat("<%.2s>", {"abc"}), "<ab>");
    EXPECT_EQ(safeFormat("<%4s>", {"ab"}), "<  ab>");
    // The middle byte is zero, so the lengths are given: three bytes of text plus two brackets
    // make five.
    EXPECT_EQ(safeFormat("<%s>", {std::string("a\0b", 3)}), std::string("<a\0b>", 5));
}

TEST(SafeFormat, VeryLongNumbersAreWrittenWhole) {
    // 1e300 has 301 digits before the point and 99 are asked for after it, 401 characters with the
    // point, so a short fixed buffer would cut the result.
    std::string text = safeFormat("%99.99f", {1e300});
    EXPECT_GT(text.size(), 390u);
    EXPECT_EQ(text.substr(0, 2), "10");
}

TEST(SafeFormat, MismatchIsLoggedWithTheFormat) {
    zs::test::LogCapture log;
    safeFormat("Buy %s for %s?", {"hint"});
    EXPECT_TRUE(log.contains("[Format]"));
    EXPECT_TRUE(log.contains("Buy %s for %s?"));
    // Dropping the earlier lines lets the empty check speak for the matching call alone.
    log.clear();
    safeFormat("Buy %s?", {"hint"});
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
