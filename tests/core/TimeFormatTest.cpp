/*
 * Checks how durations become text. formatPlaceholders fills numbered groups in a pattern;
 * formatTimeSpan picks a pattern key by the size of the duration, takes its text from the
 * installed Localization and fills in days, hours, minutes and seconds as {1} to {4}. The fixture
 * supplies those texts from an in-memory language file and installs the Localization around each
 * test. The last test has none installed, so the keys themselves serve as patterns.
 */
#include "core/TimeFormat.h"

#include <gtest/gtest.h>

#include "core/Localization.h"
#include "support/MemoryDevice.h"

namespace {

using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

// A group counts when digits alone stand between the braces and their value, counted from 1, names
// an argument: {01} gives "A", while {0} and, with three arguments, {4} stay as written.
TEST(FormatPlaceholders, ReplacesNumberedBraceGroupsOnly) {
    const std::vector<std::string> args = {"A", "B", "{1}"};
    struct Case {
        const char* pattern;
        const char* want;
    };
    const Case cases[] = {
        {"{1}-{2}", "A-B"},
        {"{2} before {1}", "B before A"},
        {"{1}{1}", "AA"},
        {"{3}", "{1}"},                // inserted texts are not scanned again
        {"{4} {0} {} {x} {01}", "{4} {0} {} {x} A"},
        {"{ 1} {1 } {+1} {-1}", "{ 1} {1 } {+1} {-1}"},
        {"{{1}}", "{{1}}"},            // the candidate is "{1" up to the first "}"
        {"{a{1}", "{a{1}"},
        {"open {1", "open {1"},
        {"close 1}", "close 1}"},
        {"{99999999999}", "{99999999999}"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(formatPlaceholders(c.pattern, args), c.want) << c.pattern;
    EXPECT_EQ(formatPlaceholders("{1}|{2}", {}), "{1}|{2}");
}

class DurationTexts : public ::testing::Test {
protected:
    void SetUp() override {
        // A part keeps its number in every pattern, so hours and minutes are {2} and {3} even
        // where no days are shown.
        device.dataFiles["loc/en/interface.xml"] =
            "<Localization>"
            "<String name=\"FORMAT_TIME_DAYS_HOURS\">{1} d {2} h</String>"
            "<String name=\"FORMAT_TIME_HOURS_MINUTES\">{2}:{3}</String>"
            "<String name=\"FORMAT_TIME_MINUTES_SECONDS\">{3}:{4}:end</String>"
            "<String name=\"FORMAT_TIME_SECONDS\">{4} s</String>"
            "<String name=\"FORMAT_TIME_SECONDS_LEFT\">{4} s left</String>"
            "</Localization>";
        loc.loadLanguage("en", characters);
        Installed<Localization>::install(&loc);
    }
    void TearDown() override { Installed<Localization>::uninstall(&loc); }

    // Order matters: the device is in place before loc exists and outlives the ScopedDevice that
    // points to it.
    MemoryDevice device;
    ScopedDevice scoped{&device};
    CharacterSet characters;
    Localization loc{"loc", "en"};
    Localization* previous = nullptr;
};

TEST_F(DurationTexts, SizeChoosesThePatternAndFillsTheParts) {
    struct Case {
        std::int64_t seconds;
        const char* want;
    };
    // The largest part that is not zero picks the pattern. 90061 seconds are 1 day, 1 hour, 1
    // minute and 1 second, so the days pattern is used and the minutes and seconds drop out.
    const Case cases[] = {
        {86400 + 3600 + 60 + 1, "1 d 01 h"},
        {3 * 86400 + 23 * 3600 + 59 * 60, "3 d 23 h"},
        {3599, "59:59:end"},
        {3600, "1:00"},
        {3600 + 5 * 60 + 7, "1:05"},  // a part below a larger one has two digits
        {60, "1:00:end"},
        {59, "59 s"},
        {0, "0 s"},
        {-30, "0 s"},  // negative durations count as none
        {400LL * 86400, "400 d 00 h"},
        {10 * 60 + 4, "10:04:end"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatTimeSpan(standardTimeFormat(), c.seconds), c.want) << c.seconds;
    EXPECT_EQ(formatTimeSpan(timeLeftFormat(), 9), "9 s left");
    EXPECT_EQ(formatTimeSpan(timeLeftFormat(), 90), "FORMAT_TIME_MINUTES_SECONDS_LEFT");  // key without a text
}

TEST_F(DurationTexts, FirstColonBlinksWithTheSecondsInTheGivenColour) {
    struct Case {
        std::int64_t seconds;
        std::uint32_t colour;
        const char* want;
    };
    // The parity comes from the seconds part even where the pattern does not show it: 3660 seconds
    // print as hours and minutes, and their seconds part 0 hides the colon.
    const Case cases[] = {
        {65, 0x123456, "1{{color=ff123456}}:{{/color}}05:end"},    // odd: shown; second colon untouched
        {64, 0x123456, "1{{color=00123456}}:{{/color}}04:end"},    // even: hidden
        {65, 0x80abcdef, "1{{color=ffabcdef}}:{{/color}}05:end"},  // the given alpha never shows
        {3600 + 60, 0xffffff, "1{{color=00ffffff}}:{{/color}}01"},  // seconds part 0 is even
        {5, 0x123456, "5 s"},                                      // no colon, no markup
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatTimeSpan(standardTimeFormat(), c.seconds, c.colour), c.want) << c.seconds;
    EXPECT_EQ(formatTimeSpan(standardTimeFormat(), 65), "1:05:end");  // without a colour, plain
}

TEST(DurationTextsWithoutLocalization, TheKeyIsThePattern) {
    Installed<Localization>::Scope none(nullptr);
    EXPECT_EQ(formatTimeSpan(standardTimeFormat(), 5), "FORMAT_TIME_SECONDS");
    EXPECT_EQ(formatTimeSpan(standardTimeFormat(), 90000, 0xffffff), "FORMAT_TIME_DAYS_HOURS");
    // The four arguments are the keys for days, hours, minutes and seconds. 90061 seconds take the
    // first; the seconds part is 1, so the colon is shown with alpha ff.
    TimeFormat custom("D {1}:{2}", "H", "M", "S");
    EXPECT_EQ(formatTimeSpan(custom, 90061, 0x010203), "D 1{{color=ff010203}}:{{/color}}01");
}

}  // namespace
