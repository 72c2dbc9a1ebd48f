/*
 * Checks the text of log lines and the filtering by level, reading the lines back through a
 * LogCapture.
 */
#include "kit/ofLog.h"

#include <gtest/gtest.h>

#include <regex>

#include "support/FakeClock.h"
#include "support/LogCapture.h"

TEST(ofLog, LineHasTimestampLevelPrefixAndModule) {
    // The clock counts in milliseconds, so the line must end its time in .123. The pattern leaves
    // the other digits open.
    zs::test::FakeClock clock(1'700'000'000'123);
    zs::test::LogCapture log;
    ofLogError("Config") << "cannot parse " << 42;
    ofLogf(OF_LOG_WARNING, "%s=%d", "x", 7);
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.123 OF_ERROR: \[Config\] cannot parse 42)")))
        << lines[0];
    EXPECT_NE(lines[1].find("OF_WARNING: x=7"), std::string::npos);
}

TEST(ofLog, LinesBelowTheLevelAndAtSilentAreDropped) {
    zs::test::LogCapture log;
    ofSetLogLevel(OF_LOG_ERROR);
    ofLog(OF_LOG_WARNING, "dropped");
    ofLog(OF_LOG_ERROR, "kept");
    // At the silent level even a fatal error is dropped, leaving one line in all.
    ofSetLogLevel(OF_LOG_SILENT);
    ofLog(OF_LOG_FATAL_ERROR, "silent");
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("kept"), std::string::npos);
}
