/*
 * Tests the helpers that carry progress from older save formats into the current one: recognising
 * old settings, keeping them aside, copying or adding single entries, and cleaning up element
 * lists and mini-game texts. Most are plain functions from a text or a store to a result, so they
 * run over tables. Recognition also depends on the device's game id, and a Config takes part in it
 * once the check has been installed.
 */
#include "GameFlow/SaveConverter.h"

#include <gtest/gtest.h>

#include "core/Config.h"
#include "core/Dictionary.h"

#include <string>
#include <utility>
#include <vector>
#include "support/MemoryDevice.h"

using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

TEST(SaveConverter, LegacySettingsAreRecognisedByGameId) {
    struct Row {
        const char* gameId;
        const char* text;
        bool legacy;
    };
    const char* zs16 = "max_episode 3\nhas_save_princess 1\npassed_save_princess 0\n";
    // A missing "version" line marks old settings, together with the keys expected for the game:
    // all three for the first id, "max_episode" alone for the second. For the third id even the
    // full set does not count.
    const Row rows[] = {
        {"ZibbleSky", zs16, true},
        {"ZibbleSky", "version 1.6\nmax_episode 3\nhas_save_princess 1\npassed_save_princess 0\n", false},
        {"ZibbleSky", "max_episode 3\nhas_save_princess 1\n", false},
        {"ZibbleSky", "", false},
        {"ZibbleFiend", "max_episode 2\n", true},
        {"ZibbleFiend", "max_episode 2\nversion 1.4\n", false},
        {"ZibbleFiend", "episode 2\n", false},
        {"ZibbleCastles", zs16, false},
    };
    for (const auto& row : rows) {
        MemoryDevice device;
        device.gameId = row.gameId;
        ScopedDevice scoped(&device);
        Config store;
        Config::parse(row.text, store, true);
        EXPECT_EQ(hasLegacyProgress(&store), row.legacy) << row.gameId << ": " << row.text;
    }
    EXPECT_FALSE(hasLegacyProgressZS16x(nullptr));
    EXPECT_FALSE(hasLegacyProgressZF14x(nullptr));
}

TEST(SaveConverter, InstalledCheckKeepsAnOldPlayerFileAside) {
    MemoryDevice device;
    ScopedDevice scoped(&device);
    device.documents["config.txt"] = "max_episode 3\nhas_save_princess 1\npassed_save_princess 1\nsound 0\n";
    Config config;
    installLegacyProgressCheck(config);
    config.setPlayerPathProvider([] { return std::string("config.txt"); });
    config.setDefaults();
    // The check has to be installed by now, as loading is where the old file is set apart. Its
    // values are not merged: "sound 0" leaves options_sound at its default and is found only in
    // the store from makeLegacyConfig().
    config.load();
    EXPECT_FALSE(config.has("max_episode"));
    EXPECT_TRUE(config.getBool("options_sound"));
    auto legacy = config.makeLegacyConfig();
    ASSERT_NE(legacy, nullptr);
    EXPECT_EQ(legacy->getString("sound"), "0");
}

TEST(SaveConverter, LegacySettingsAreCopiedAndAddedOnlyWhenPresent) {
    Config store;
    Config legacy;
    Config::parse("sound 0\nsession_count 7\ntap 12 30\nbad_count 7x\nzero 0\n", legacy, true);
    store.setString("options_sound", "1");
    store.setString("options_voice", "1");
    store.setString("social_net_session_number", "5");

    copyLegacySetting(store, legacy, "sound", "options_sound");
    copyLegacySetting(store, legacy, "voice", "options_voice");
    // The value is everything after the key, so the inner space of "12 30" survives.
    copyLegacySetting(store, legacy, "tap", "tap_points");
    EXPECT_EQ(store.getString("options_sound"), "0");
    EXPECT_EQ(store.getString("options_voice"), "1") << "an absent old key leaves the new entry";
    EXPECT_EQ(store.getString("tap_points"), "12 30");

    struct Row {
        const char* before;  // "" for no entry
        const char* oldKey;
        const char* after;
    };
    // 5 + 7 = 12. An existing entry that is no unsigned number, "abc" or "-3", counts as 0, while
    // an old value such as "7x" adds nothing. 4294967290 + 7 would pass 32 bits and stops at
    // 4294967295.
    const Row rows[] = {
        {"5", "session_count", "12"},  {"", "session_count", "7"},      {"abc", "session_count", "7"},
        {"5", "bad_count", "5"},       {"5", "missing", "5"},           {"4294967290", "session_count", "4294967295"},
        {"-3", "session_count", "7"},
    };
    for (const auto& row : rows) {
        Config target;
        if (*row.before) target.setString("n", row.before);
        addLegacySetting(target, legacy, row.oldKey, "n");
        EXPECT_EQ(target.getString("n"), row.after) << row.before << " + " << row.oldKey;
    }
    EXPECT_EQ(legacy.getString("session_count"), "7") << "the legacy store is only read";
}

TEST(SaveConverter, LegacyFlagsAndHintGrants) {
    struct FlagRow {
        const char* text;
        bool flag;
    };
    // The whole text must be a number other than 0: "12" and "-1" pass, "1x" fails for its tail
    // and "00" for its value.
    const FlagRow flags[] = {{"1", true}, {"12", true}, {"-1", true}, {"0", false}, {"true", false},
                             {"", false}, {"1x", false}, {"00", false}};
    for (const auto& row : flags) EXPECT_EQ(isLegacyFlag(row.text), row.flag) << '"' << row.text << '"';

    // Half of `extra`, rounded down, but at least 1 unless it is 0: 7 gives 3, while 1 and the
    // negative numbers give 1.
    const std::pair<int, int> grants[] = {{0, 0}, {1, 1}, {2, 1}, {7, 3}, {8, 4}, {-1, 1}, {-9, 1}};
    for (const auto& [extra, grant] : grants) EXPECT_EQ(legacyHintGrant(extra), grant) << extra;
}

TEST(SaveConverter, FoundElementFilesReadTheSameWithCrLfAndBlankLines) {
    const std::vector<std::string> expected{"Water", "Fire", "Hot Air", "Ice"};
    // Spaces around a name are trimmed but the one inside "Hot Air" stays, and the last name
    // counts even without a line end.
    const char* texts[] = {
        "Water\nFire\nHot Air\nIce\n",
        "Water\r\nFire\r\n\r\nHot Air\r\n  Ice  \r\n",
        "\n\nWater\n \t\nFire\nHot Air\r\nIce",
    };
    for (const char* text : texts) EXPECT_EQ(parseFoundElements(text), expected) << text;
    EXPECT_TRUE(parseFoundElements("\r\n\n  \n").empty());
}

TEST(SaveConverter, MiniGameTextsLoseCrLfAndGainRenamedKeys) {
    EXPECT_EQ(removeCrLf("a=1;\r\nb=2;\r\n"), "a=1;b=2;");
    EXPECT_EQ(removeCrLf("a\rb\nc"), "a\rb\nc") << "only the pair goes";

    // The new key is added beside the old one with the same value. An old key that is absent adds
    // nothing, hence no "score" or "scores" below.
    Dictionary renamed(renameVuvurIzedKeys("formatVersion=3;curLevel=5;other=x;"));
    EXPECT_EQ(renamed.getString("formatVersion", ""), "3");
    EXPECT_EQ(renamed.getString("version", ""), "3");
    EXPECT_EQ(renamed.getString("curLevel", ""), "5");
    EXPECT_EQ(renamed.getString("level", ""), "5");
    EXPECT_EQ(renamed.getString("other", ""), "x");
    EXPECT_FALSE(renamed.has("score"));
    EXPECT_FALSE(renamed.has("scores"));
}
