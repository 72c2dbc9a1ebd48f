// The real program with its application, under an Xvfb of the test's own.

#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"
#include "support/XvfbServer.h"

namespace {

TEST(ApplicationDisplay, TheWindowRunsTheApplicationToTheEndOfItsFrames) {
    zs::test::XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::ProgramRun program;
    program.storeWindowed("1");
    // Escape and a click reach the application without harm
    program.writeScript("4 press 300 400 0\n5 release 300 400 0\n6 key 27\n7 keyup 27\n");
    ASSERT_EQ(program.run(x, {"--test-frames", "12", "--test-input", program.scriptFile()}), 0) << program.output();
    auto r = program.report();
    EXPECT_EQ(r["frames"], 12);
    EXPECT_EQ(r["width"], 1366);
    EXPECT_EQ(program.output().find("worker threads still run"), std::string::npos) << program.output();
}

}  // namespace
