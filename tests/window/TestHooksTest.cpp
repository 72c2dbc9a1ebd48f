#include "platform/win/window/TestHooks.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

TEST(TestHooks, OptionsAreTakenOutOfTheArguments) {
    zs::test::LogCapture log;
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

    std::vector<std::string> none = {"a", "b"};
    TestHookOptions plain = takeTestHookOptions(none);
    EXPECT_FALSE(plain.any());
    EXPECT_FALSE(plain.afterSplash);
    EXPECT_FALSE(plain.inputByFrame);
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
    ASSERT_EQ(events.size(), 8u);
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
