/*
 * Checks the small key=value file that holds settings outside the game's own store. Values are
 * written at each change, so an instance opened later on the same path sees them. Files that are
 * missing or malformed read as having no values, and texts that would damage the line format are
 * refused.
 */
#include "platform/win/Win32ExternalCfg.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/LogCapture.h"
#include "support/TempDir.h"

using zs::test::TempDir;

// The value counts as true when its leading number isn't zero: " 7x" gives 7 and is true, "abc"
// gives 0 and is false, and "-1" is true as well.
TEST(Win32ExternalCfg, WindowedReadsAsTheLeadingNumber) {
    TempDir dir;
    const struct {
        const char* stored;  // null: no value
        bool windowed;
    } rows[] = {
        {"1", true}, {"0", false}, {"abc", false}, {"2", true}, {" 7x", true}, {"-1", true}, {nullptr, false},
    };
    for (const auto& r : rows) {
        dir.write("zs.cfg", r.stored ? std::string("Windowed=") + r.stored + "\n" : "Other=1\n");
        Win32ExternalCfg cfg(dir.file("zs.cfg"));
        EXPECT_EQ(cfg.getBool("Windowed"), r.windowed) << (r.stored ? r.stored : "(missing)");
    }
    dir.write("zs.cfg", "Windowed=\n");
    EXPECT_FALSE(Win32ExternalCfg(dir.file("zs.cfg")).getBool("Windowed"));
}

TEST(Win32ExternalCfg, MissingOrBrokenFileReadsAsNoValues) {
    TempDir dir;
    Win32ExternalCfg missing(dir.file("Quenlix/zs.cfg"));
    EXPECT_EQ(missing.getString("Windowed"), "");
    EXPECT_FALSE(missing.getBool("Windowed"));

    // Holds a zero byte, a line with no key and a key with no "=". Taking sizeof minus one keeps
    // the zero byte and drops only the closing one.
    const char broken_bytes[] = "\x00\xff\xfe garbage\n=1\nWindowed";
    dir.write("broken.cfg", std::string(broken_bytes, sizeof broken_bytes - 1));
    Win32ExternalCfg broken(dir.file("broken.cfg"));
    EXPECT_EQ(broken.getString("Windowed"), "");
    EXPECT_FALSE(broken.getBool("Windowed"));
}

TEST(Win32ExternalCfg, SwitchingTwiceRestoresTheFirstValueAcrossInstances) {
    TempDir dir;
    const std::string path = dir.file("conf/Quenlix/zs.cfg");  // folders are made on the first write
    {
        Win32ExternalCfg cfg(path);
        cfg.setBool("Windowed", true);
        cfg.setBool("Windowed", false);
        cfg.setBool("Windowed", true);
    }
    Win32ExternalCfg again(path);
    EXPECT_EQ(again.getString("Windowed"), "1");
    EXPECT_TRUE(again.getBool("Windowed"));
}

TEST(Win32ExternalCfg, UnknownKeysStillStoreOnlyHasKeyTellsThem) {
    TempDir dir;
    Win32ExternalCfg cfg(dir.file("zs.cfg"));
    EXPECT_TRUE(cfg.hasKey("Windowed"));
    EXPECT_TRUE(cfg.hasKey("CustomCursor"));
    // Not a known key, yet it can be stored and read back below; hasKey doesn't guard setString.
    EXPECT_FALSE(cfg.hasKey("ScreenMode"));
    cfg.setString("ScreenMode", "1366x768");
    cfg.setString("Windowed", "1");
    EXPECT_EQ(cfg.getString("ScreenMode"), "1366x768");
    EXPECT_EQ(cfg.getString("Windowed"), "1");
}

TEST(Win32ExternalCfg, EmptyOrUnstorableTextsChangeNothing) {
    TempDir dir;
    Win32ExternalCfg cfg(dir.file("zs.cfg"));
    cfg.setString("Windowed", "1");
    zs::test::LogCapture log;
    cfg.setString("", "1");
    cfg.setString("Windowed", "");
    cfg.setBool("", true);
    // Written as it is, this value would become two lines. An "=" inside a key would likewise be
    // split at the next read, so "a=b" must not turn up as a key "a".
    cfg.setString("Windowed", "0\nCustomCursor=1");  // would add a key at the next read
    cfg.setString("a=b", "1");
    EXPECT_EQ(cfg.getString("Windowed"), "1");
    EXPECT_EQ(cfg.getString("CustomCursor"), "");
    EXPECT_EQ(cfg.getString("a"), "");
    EXPECT_EQ(cfg.getString(""), "");
    EXPECT_FALSE(cfg.getBool(""));
    EXPECT_TRUE(log.contains("refused"));
}

TEST(Win32ExternalCfg, FileLivesUnderTheUsersConfigFolder) {
    EXPECT_EQ(Win32ExternalCfg::filePathFor("/home/p/.config", "zs"), "/home/p/.config/Quenlix/zs.cfg");
    // With no base folder known there is no path at all, rather than one starting at the root.
    EXPECT_EQ(Win32ExternalCfg::filePathFor("", "zs"), "");

    TempDir dir;
    // Set before the shared instance is asked for, so that its file lands in the temporary folder.
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    ExternalConfig& store = ExternalConfig::instance();
    EXPECT_TRUE(Win32ExternalCfg::isAlive());
    store.setBool("Windowed", true);
    EXPECT_EQ(dir.read("Quenlix/zs.cfg"), "Windowed=1\n");
    EXPECT_EQ(&store, &ExternalConfig::instance());
}
