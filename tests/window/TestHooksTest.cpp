/*
 * Covers the three steps by which options steer a test run: they are taken out of the argument
 * list into a TestHookOptions, a TestHooks built from that may install a clock of its own, and a
 * script text becomes events sorted by pass. Unusable input is passed over rather than ending the
 * run, so the captured log is checked along with the results. The installed clock is process-wide
 * state reached through host::clock(), and here each TestHooks is destroyed before the FakeClock
 * beneath it.
 */
#include "platform/win/window/TestHooks.h"

#include <gtest/gtest.h>

#include "platform/host/Clock.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"

TEST(TestHooks, OptionsAreTakenOutOfTheArguments) {
    zs::test::LogCapture log;
    // A malformed value still leaves the list together with its option: x and nocolon are gone
    // afterwards and keep stands alone. The last --test-input has nothing after it, which must be
    // reported without wiping out the s.txt read earlier.
    std::vector<std::string> args = {"--test-after-splash", "--test-input-frames", "--test-frames", "30",  "keep",         "--test-screenshot", "5:/tmp/a.png",
                                     "--test-input",  "s.txt", "--test-report", "r.txt", "--test-frame-rate", "60",           "--test-frames",
                                     "x",             "--test-screenshot", "nocolon", "--test-input"};
    TestHookOptions o = takeTestHookOptions(args);
    EXPECT_EQ(args, (std::vector<std::string>{"keep"}));
    EXPECT_EQ(o.frameLimit, 30);  // the malformed second one is ignored
    ASSERT_EQ(o.screenshots.size(), 1u);
    EXPECT_EQ(o.screenshots[0], std::make_pair(5, std::string("/tmp/a.png")));
    EXPECT_EQ(o.inputFile, "s.txt");
    EXPECT_EQ(o.reportFile, "r.txt");
    EXPECT_EQ(o.frameRate, 60);
    EXPECT_TRUE(o.afterSplash);
    EXPECT_TRUE(o.inputByFrame);
    EXPECT_TRUE(o.any());
    EXPECT_TRUE(log.contains("nocolon"));
    EXPECT_TRUE(log.contains("--test-input needs a value"));

    std::vector<std::string> timesOnly = {"--test-frame-times", "t.txt"};
    TestHookOptions times = takeTestHookOptions(timesOnly);
    EXPECT_EQ(times.frameTimesFile, "t.txt");
    EXPECT_TRUE(times.any()) << "frame times alone install the hooks";
    EXPECT_TRUE(timesOnly.empty());

    std::vector<std::string> musicOnly = {"--test-music-log", "m.txt", "--test-frames", "5"};
    EXPECT_EQ(takeTestHookOptions(musicOnly).musicLogFile, "m.txt");

    // This option takes no value, so the word after it has to stay in the arguments.
    std::vector<std::string> clockOnly = {"--test-frame-clock", "keep"};
    TestHookOptions clock = takeTestHookOptions(clockOnly);
    EXPECT_TRUE(clock.frameClock);
    EXPECT_TRUE(clock.any()) << "the frame clock alone installs the hooks";
    EXPECT_EQ(clockOnly, std::vector<std::string>{"keep"});

    std::vector<std::string> none = {"a", "b"};
    TestHookOptions plain = takeTestHookOptions(none);
    EXPECT_FALSE(plain.any());
    EXPECT_FALSE(plain.afterSplash);
    EXPECT_FALSE(plain.inputByFrame);
    EXPECT_FALSE(plain.frameClock);
}

// A drawn frame is worth 1000 / rate ms, a hidden pass after the first frame 100 ms. Without a
// rate, three frames make 3 * 1000 / 60 = 50 ms, and two hidden passes bring that to 250. Adding a
// truncated 16 ms per frame would end at 48, so fractions must not get lost.
TEST(TestHooks, TheFrameClockMovesByDrawnFramesAndHiddenPassesOnly) {
    const struct {
        int rate;  // --test-frame-rate; 0 without it (60 a second)
        int frames;
        int passesAfter;  // passes after the last frame
        bool focused;     // during those passes
        std::uint64_t ms;
    } cases[] = {
        {0, 3, 0, false, 50},   {60, 60, 0, false, 1000}, {30, 3, 0, false, 100},
        {0, 3, 2, false, 250},  // a hidden pass sleeps 100 ms instead of drawing
        {0, 3, 2, true, 50},    // a shown pass draws a frame, which counts its own time
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.rate) + "/" + std::to_string(c.frames) + "/" + std::to_string(c.passesAfter);
        zs::test::FakeClock fake(5'000, 10);
        ofAppGlutWindow window;
        TestHookOptions options;
        options.frameClock = true;
        options.frameRate = c.rate;
        {
            // The inner block ends before the last check of the round, because destroying the
            // hooks is what puts the fake clock back.
            TestHooks hooks(options);
            EXPECT_NE(&host::clock(), &fake) << name;
            hooks.beforePass(window);  // hidden before the first frame: the window is not mapped yet
            fake.advanceMillis(10'000);
            // The new clock starts from the fake's reading of 10 ms; the pass before the first
            // frame adds nothing to it.
            EXPECT_EQ(host::clock().monotonicMillis(), 10u) << name << ": only frames move it";
            for (int frame = 1; frame <= c.frames; ++frame) hooks.afterDraw(window, frame);
            // Without this call the window counts as hidden and the passes below add 100 ms each.
            if (c.focused) window.notifyFocus(1);
            for (int pass = 0; pass < c.passesAfter; ++pass) hooks.beforePass(window);
            EXPECT_EQ(host::clock().monotonicMillis(), 10 + c.ms) << name;
            EXPECT_EQ(host::clock().wallMillis(), 5'000 + static_cast<std::int64_t>(c.ms)) << name;
        }
        EXPECT_EQ(&host::clock(), &fake) << name << ": the clock before it is back";
    }
    zs::test::FakeClock fake;
    TestHooks plain(TestHookOptions{});
    EXPECT_EQ(&host::clock(), &fake) << "no option, no clock of its own";
}

TEST(TestHooks, ScriptLinesBecomeEventsOrderedByPass) {
    zs::test::LogCapture log;
    auto events = parseInputScript(
        "# pointer\n"
        "12 press 100 200\n"
        "3 move 5 6   # comment\n"
        "12 release 100 200 2\n"
        "4 key q\n"
        "4 keyup 27\n"
        "5 special 116\n"
        "6 wheel 1 30 40\n"
        "7 iconify\n"
        "\n"
        "x move 1 1\n"       // bad pass
        "0 move 1 1\n"       // passes start at 1
        "8 jump 1\n"         // unknown command
        "9 move 1\n"         // too few numbers
        "9 press 1 2 3 4\n"  // too many
        "9 move a b\n");     // not numbers
    // The loop below indexes the expected rows by the number of events, so a larger count has to
    // stop the test here.
    ASSERT_EQ(events.size(), 8u);
    // Events of one pass keep their order in the script: press before release in 12, key before
    // keyup in 4. A key may be written as a character or a number, so q arrives as 113 and 27 as
    // itself.
    const struct {
        int pass;
        const char* command;
        std::vector<int> args;
    } expected[] = {
        {3, "move", {5, 6}},    {4, "key", {'q'}},       {4, "keyup", {27}},
        {5, "special", {116}},  {6, "wheel", {1, 30, 40}}, {7, "iconify", {}},
        {12, "press", {100, 200}}, {12, "release", {100, 200, 2}},
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].pass, expected[i].pass) << i;
        EXPECT_EQ(events[i].command, expected[i].command) << i;
        EXPECT_EQ(events[i].args, expected[i].args) << i;
    }
    for (int line : {11, 12, 13, 14, 15, 16}) EXPECT_TRUE(log.contains("line " + std::to_string(line) + " skipped")) << line;
}
