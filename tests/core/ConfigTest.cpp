/*
 * Checks how Config stores settings, turns them into numbers and flags, and moves them between
 * memory, files and remote answers. Some tests work on a local Config alone; the fixture puts an
 * in-memory device behind it, whose files a test can fill, inspect or make unwritable. Reads look
 * at stored values first and at defaults after them, while saving writes stored values alone.
 * Changes set a dirty mark that the owner takes before saving, and a failed save sets it again.
 * The last test runs a merging thread against the main one.
 */
#include "core/Config.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/LogCapture.h"
#include "support/MemoryDevice.h"

using zs::test::LogCapture;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

namespace {

const std::string kPlayerFile = "save/default/config.txt";
const std::string kDataFile = "data/config.txt";

// The empty prefix matches every key, so values and defaults come back as one sorted list.
std::vector<std::string> allKeys(const Config& c) {
    std::vector<std::string> keys;
    c.collectKeys(keys, "");
    return keys;
}

class ConfigFile : public ::testing::Test {
protected:
    // The provider reads playerPath when it is called, so a test can switch profiles by assigning
    // the member before reload().
    ConfigFile() : m_scoped(&device) { config.setPlayerPathProvider([this] { return playerPath; }); }

    MemoryDevice device;
    std::string playerPath = kPlayerFile;
    Config config;

private:
    // Declared last, so it is destroyed before the device it points to.
    ScopedDevice m_scoped;
};

}  // namespace

TEST(Config, LineFormatGivesKeyAndValueOrSkipsTheLine) {
    struct Row {
        const char* line;
        const char* key;  // null: the line stores nothing
        const char* value;
    };
    // White space before the key is dropped, the first run of it after the key separates, and
    // white space at the end goes: the second row gives key and "two words". Blanks inside a value
    // stay as written. A # is an ordinary character, as there are no comment lines.
    const Row rows[] = {
        {"key value", "key", "value"},
        {"  key   two words  ", "key", "two words"},
        {"chest_bonuses mana 45 20  hint1 25 1   mana 15 30", "chest_bonuses",
         "mana 45 20  hint1 25 1   mana 15 30"},
        {"key\tvalue\t", "key", "value"},
        {"key \t value", "key", "value"},
        {"key\vvalue", "key", "value"},
        {"key\fvalue", "key", "value"},
        {"# word", "#", "word"},
        {"#comment text", "#comment", "text"},
        {"\xC3\xA9t\xC3\xA9 caf\xC3\xA9", "\xC3\xA9t\xC3\xA9", "caf\xC3\xA9"},  // UTF-8 is never white space
        {"k \xC2\xA0", "k", "\xC2\xA0"},
        {"key", nullptr, nullptr},
        {"key   ", nullptr, nullptr},
        {"   ", nullptr, nullptr},
        {"\t\t", nullptr, nullptr},
    };
    for (const auto& row : rows) {
        // A new Config for each row, so the key list shows the effect of this line alone.
        Config c;
        Config::parseLine(c, row.line);
        auto keys = allKeys(c);
        if (!row.key) {
            EXPECT_TRUE(keys.empty()) << row.line;
            continue;
        }
        ASSERT_EQ(keys.size(), 1u) << row.line;
        EXPECT_EQ(keys[0], row.key) << row.line;
        EXPECT_EQ(c.getString(row.key), row.value) << row.line;
    }
}

TEST(Config, ParseReadsWindowsLineEndsLikeUnixOnes) {
    Config unix, windows;
    Config::parse("a 1\nb two  words\n\n  c x \n", unix, true);
    Config::parse("a 1\r\nb two  words\r\n\r\n  c x \r\n", windows, true);
    EXPECT_EQ(allKeys(unix), allKeys(windows));
    for (const char* key : {"a", "b", "c"}) EXPECT_EQ(unix.getString(key), windows.getString(key)) << key;
    EXPECT_EQ(windows.getString("b"), "two  words");
}

TEST(Config, ParseRemovesCarriageReturnsInsideALine) {
    Config c;
    // The carriage returns go before the line is split. Taken as white space instead, the first
    // one would end the key at ke.
    Config::parse("ke\ry va\rlue", c, false);
    EXPECT_EQ(c.getString("key"), "value");
}

TEST(Config, LaterLineOfTheSameKeyWins) {
    Config c;
    // Parsing replaces a value stored earlier, which is also how the player's file overrides the
    // data file.
    Config::parse("k first\nother 1\nk second\n", c, true);
    EXPECT_EQ(c.getString("k"), "second");
}

TEST(Config, ParseNeitherTouchesDefaultsNorMarksDirty) {
    Config c;
    c.setDefaultString("k", "default");
    // The parsed text lies over the default as a stored value but sets no dirty mark, so a caller
    // that wants a merge kept on disk has to call save() itself.
    Config::parse("k remote\n", c, true);
    EXPECT_FALSE(c.isDirty());
    EXPECT_EQ(c.getString("k"), "remote");
}

TEST(Config, TypedReadsFollowTheWholeTextRules) {
    struct Row {
        const char* text;
        std::uint32_t u;
        std::int32_t i;
        bool b;
    };
    // The whole text must be one decimal number. White space and a sign may precede it, but
    // anything after it, even a blank, gives 0. Numbers out of range stop at the limit. Unsigned
    // reads take a minus modulo 2^32: -5 gives 4294967296 - 5 = 4294967291. A magnitude beyond 32
    // bits gives 4294967295 whatever its sign. getBool is true for any number but 0, so the words
    // true and yes are false.
    const Row rows[] = {
        {"", 0, 0, false},
        {"0", 0, 0, false},
        {"7", 7, 7, true},
        {" 5", 5, 5, true},
        {"\t+5", 5, 5, true},
        {"5 ", 0, 0, false},
        {"12a", 0, 0, false},
        {"0x10", 0, 0, false},
        {"1.5", 0, 0, false},
        {"true", 0, 0, false},
        {"yes", 0, 0, false},
        {"-", 0, 0, false},
        {"--1", 0, 0, false},
        {"2", 2, 2, true},
        {"-1", 4294967295u, -1, true},
        {"-5", 4294967291u, -5, true},
        {"4294967295", 4294967295u, 2147483647, true},
        {"4294967296", 4294967295u, 2147483647, true},
        {"99999999999999999999999", 4294967295u, 2147483647, true},
        {"2147483648", 2147483648u, 2147483647, true},
        {"-2147483648", 2147483648u, -2147483647 - 1, true},
        {"-2147483649", 2147483647u, -2147483647 - 1, true},
        {"-4294967296", 4294967295u, -2147483647 - 1, true},
    };
    for (const auto& row : rows) {
        Config c;
        // The text goes in directly; in a parsed line the blank behind "5 " would be trimmed
        // before a getter saw it.
        c.setDefaultString("k", row.text);
        EXPECT_EQ(c.getUInt("k"), row.u) << '"' << row.text << '"';
        EXPECT_EQ(c.getInt("k"), row.i) << '"' << row.text << '"';
        EXPECT_EQ(c.getBool("k"), row.b) << '"' << row.text << '"';
    }
}

TEST(Config, PairReadsTwoNumbersOrGivesZeroes) {
    struct Row {
        const char* text;
        std::int32_t a, b;
    };
    // Both numbers count or neither: "5" and "1 b" give 0 and 0, not a half-filled pair. Unlike in
    // the single readers, text after the second number is ignored.
    const Row rows[] = {
        {"60 120", 60, 120},        {"  3\t -4 trailing words", 3, -4}, {"5", 0, 0},
        {"", 0, 0},                 {"a 1", 0, 0},                      {"1 b", 0, 0},
        {"1,2", 0, 0},              {"-2147483648 2147483647", -2147483647 - 1, 2147483647},
    };
    for (const auto& row : rows) {
        Config c;
        c.setDefaultString("k", row.text);
        EXPECT_EQ(c.getLongPair("k"), std::make_pair(row.a, row.b)) << '"' << row.text << '"';
    }
}

TEST(Config, TypedWritesUseTheStoredForms) {
    Config c;
    c.setUInt("u", 4294967295u);
    c.setLong("i", -5);
    c.setBool("t", true);
    c.setBool("f", false);
    c.setDefaultUInt("du", 3600);
    c.setDefaultBool("db", true);
    c.setDefaultLongPair("dp", 60, -120);
    // Booleans are kept as 1 and 0, and pairs as two numbers with one blank between them, which
    // are forms the typed reads accept. The word true would read back as false.
    const std::pair<const char*, const char*> expected[] = {
        {"u", "4294967295"}, {"i", "-5"}, {"t", "1"}, {"f", "0"}, {"du", "3600"}, {"db", "1"}, {"dp", "60 -120"},
    };
    for (const auto& [key, text] : expected) EXPECT_EQ(c.getString(key), text) << key;
    EXPECT_EQ(c.getLongPair("dp"), std::make_pair(60, -120));
}

TEST(Config, MissingKeyReadsAsEmptyZeroAndFalse) {
    Config c;
    EXPECT_EQ(c.getString("db_first"), "");
    EXPECT_EQ(c.getUInt("db_first"), 0u);
    EXPECT_EQ(c.getInt("db_first"), 0);
    EXPECT_FALSE(c.getBool("db_first"));
    EXPECT_EQ(c.getLongPair("db_first"), std::make_pair(0, 0));
    // Asked last, so it also shows that reading an absent key does not create it.
    EXPECT_FALSE(c.has("db_first"));
}

// setString compares with what getString returns now, be it a value, a default or the empty text
// of an absent key, and does nothing when they are equal. So the text d is dropped at first, but
// stored at the end, when v is in force.
TEST(Config, SetStringStoresOnlyAChange) {
    Config c;
    c.setDefaultString("k", "d");
    c.setString("k", "d");  // equal to the default: nothing stored
    EXPECT_FALSE(c.isDirty());
    EXPECT_TRUE(allKeys(c) == std::vector<std::string>{"k"});
    c.setString("none", "");  // equal to "" of a missing key
    EXPECT_FALSE(c.isDirty());
    EXPECT_FALSE(c.has("none"));

    c.setString("k", "v");
    EXPECT_TRUE(c.takeDirty());
    c.setString("k", "v");
    EXPECT_FALSE(c.isDirty());
    c.setString("k", "d");  // back to the default's text while a value is stored: stored as a value
    EXPECT_TRUE(c.isDirty());
    EXPECT_EQ(c.getString("k"), "d");
}

TEST(Config, HasCountsValuesAndDefaultsButNotTheEmptyKey) {
    Config c;
    // An entry with an empty text still counts as present; getString alone could not tell it from
    // an absent key.
    c.setDefaultString("empty_default", "");
    c.setString("value", "1");
    EXPECT_TRUE(c.has("empty_default"));
    EXPECT_TRUE(c.has("value"));
    EXPECT_FALSE(c.has("other"));
    EXPECT_FALSE(c.has(""));
}

TEST(Config, CollectKeysListsEachMatchingKeyOnceInOrder) {
    Config c;
    c.setDefaultString("inapp2", "x");
    c.setDefaultString("inapp1", "x");
    c.setString("inapp1", "y");  // in both maps
    c.setString("inapp_made", "1");
    c.setString("in", "1");
    c.setString("zzz", "1");
    // collectKeys appends, so the earlier entry stays in front. The key "in" is shorter than the
    // prefix and does not match, and inapp1 is listed once although it has both a value and a
    // default.
    std::vector<std::string> out{"kept"};
    c.collectKeys(out, "inapp");
    EXPECT_EQ(out, (std::vector<std::string>{"kept", "inapp1", "inapp2", "inapp_made"}));
    EXPECT_EQ(allKeys(c), (std::vector<std::string>{"in", "inapp1", "inapp2", "inapp_made", "zzz"}));
}

TEST(Config, ShopBonusKeysFollowTheirNumbers) {
    Config c;
    for (const char* key : {"shop_bonus_10", "shop_bonus_2", "shop_bonus_word", "disabled_shop_bonus3", "shop_bonus_02",
                            "shop_bonus_1x", "shop_bonus_0"})
        c.setDefaultString(key, "{}");
    // Unlike collectKeys, this call replaces the content of the list, so old is gone afterwards.
    // Order is by number, which puts 10 behind 2, and endings that are not plain numbers, such as
    // word or 1x, are left out.
    std::vector<std::string> out{"old"};
    c.shopBonusKeys(out);
    // "shop_bonus_02" sorts before "shop_bonus_2" and so is the one of number 2 that stays.
    EXPECT_EQ(out, (std::vector<std::string>{"shop_bonus_0", "shop_bonus_02", "shop_bonus_10"}));
}

TEST(Config, LineBreakInAValueIsRefusedSoItCannotCreateKeys) {
    MemoryDevice device;
    ScopedDevice scoped(&device);
    LogCapture log;
    Config c;
    c.setPlayerPathProvider([] { return kPlayerFile; });
    c.setString("social_net_FaceBookToken", "old");
    // Clears the mark set by storing old, so isDirty in the loop speaks for the refused values.
    c.takeDirty();
    // Written to the file as it is, the first text would continue on a new line and load as the
    // key options_pin_code. A carriage return is refused as well, and so is a break at the very
    // end; the old value stays each time.
    for (const char* value : {"tok\noptions_pin_code 1234", "tok\roptions_pin_code 1234", "tok\r\n"}) {
        c.setString("social_net_FaceBookToken", value);
        EXPECT_EQ(c.getString("social_net_FaceBookToken"), "old");
        EXPECT_FALSE(c.isDirty());
    }
    EXPECT_TRUE(log.contains("social_net_FaceBookToken"));
    // The key itself is in the log, but its capital Tok does not match, so this search finds
    // nothing but the value.
    EXPECT_FALSE(log.contains("tok")) << "the refused value must not reach the log";
    c.save();
    Config loaded;
    loaded.setPlayerPathProvider([] { return kPlayerFile; });
    loaded.load();
    EXPECT_FALSE(loaded.has("options_pin_code"));
}

TEST(Config, KeyThatTheFileCannotHoldIsRefused) {
    LogCapture log;
    Config c;
    // A key read from a line is never empty and ends at the first white space, so none of these
    // would come back as the key it was stored under.
    for (const char* key : {"", "two words", "tab\tkey", "line\nkey"}) c.setString(key, "v");
    EXPECT_TRUE(allKeys(c).empty());
    EXPECT_FALSE(c.isDirty());
    EXPECT_TRUE(log.contains("refused"));
}

TEST_F(ConfigFile, SaveWritesValuesInKeyOrderAndNoDefaults) {
    config.setDefaultString("default_only", "d");
    config.setString("b", "two  words");
    config.setString("a", "1");
    // Stored first to make the empty text below a change: on an absent key it would equal the
    // current reading, and nothing would be stored.
    config.setString("c", "x");
    config.setString("c", "");  // stored empty: written as the key and a blank
    EXPECT_TRUE(config.save());
    EXPECT_EQ(device.documents[kPlayerFile], "a 1\nb two  words\nc \n");
}

TEST_F(ConfigFile, ValuesSurviveARoundTripThroughTheFile) {
    // With this default in place the empty text is a change and is stored. The file then has the
    // key without a value, a line that loading skips, so the new Config falls back to its default.
    config.setDefaultString("c", "default of c");
    config.setString("a", "1");
    config.setUInt("u", 4294967295u);
    config.setLong("i", -7);
    config.setString("chest_bonuses", "mana 45 20  hint1 25 1");
    config.setString("utf8", "\xD0\x9F\xD1\x80\xD0\xB8");
    config.setString("c", "");
    ASSERT_TRUE(config.save());

    Config loaded;
    loaded.setDefaultString("c", "default of c");
    loaded.setPlayerPathProvider([this] { return playerPath; });
    loaded.load();
    EXPECT_EQ(loaded.getString("a"), "1");
    EXPECT_EQ(loaded.getUInt("u"), 4294967295u);
    EXPECT_EQ(loaded.getInt("i"), -7);
    EXPECT_EQ(loaded.getString("chest_bonuses"), "mana 45 20  hint1 25 1");
    EXPECT_EQ(loaded.getString("utf8"), "\xD0\x9F\xD1\x80\xD0\xB8");
    EXPECT_EQ(loaded.getString("c"), "default of c") << "an empty value reads back as not set";
    EXPECT_FALSE(loaded.isDirty());
}

TEST_F(ConfigFile, LoadReadsTheDataFileThenThePlayersFileOverIt) {
    device.dataFiles[kDataFile] = "shared data\nboth data\n";
    device.documents[kPlayerFile] = "both player\nmine player\n";
    config.setDataFilePath(kDataFile);
    // Sets the dirty mark, so the last check shows that load() clears it.
    config.setString("stale", "1");
    config.load();
    EXPECT_EQ(config.getString("shared"), "data");
    // This key is in both files. The data file is read first, so the player's line replaces its
    // value.
    EXPECT_EQ(config.getString("both"), "player");
    EXPECT_EQ(config.getString("mine"), "player");
    EXPECT_FALSE(config.isDirty());
}

// A player file that holds binary bytes is no settings file: kept aside, not merged, logged; the
// next save writes text only.
TEST_F(ConfigFile, ABinaryPlayerFileIsKeptAsideAndTheDefaultsStand) {
    const char raw[] = "a 1\n\x01\x02\xff\x00key\x03 v\nb 2\n";
    // The length is given because the text holds a zero byte, where a string built from the
    // pointer alone would stop. The - 1 leaves out the terminator.
    const std::string binary(raw, sizeof raw - 1);
    device.documents[kPlayerFile] = binary;
    config.setDefaultString("a", "default");
    LogCapture log;
    config.load();
    // The file begins with a readable line for a, but it is set aside as a whole, so the default
    // answers.
    EXPECT_EQ(config.getString("a"), "default");
    EXPECT_FALSE(config.has("b"));
    EXPECT_EQ(device.documents[std::string(kPlayerFile) + ".broken"], binary);
    EXPECT_TRUE(log.contains("is not text"));
    config.setString("c", "3");
    ASSERT_TRUE(config.save());
    EXPECT_EQ(device.documents[kPlayerFile], "c 3\n");
}

TEST_F(ConfigFile, MissingFilesContributeNothing) {
    config.setDataFilePath(kDataFile);
    config.setDefaultString("d", "1");
    // Neither file exists in the device; load() treats that as nothing to read and leaves the
    // defaults as they were.
    config.load();
    EXPECT_EQ(allKeys(config), std::vector<std::string>{"d"});
}

TEST_F(ConfigFile, RemoteMergeReplacesSentKeysAndKeepsTheRest) {
    config.setDefaultUInt("config_update_time", 3600);
    config.setString("kept", "local");
    config.setString("replaced", "local");
    config.takeDirty();
    // Line ends are mixed here, and kept arrives without a value, so its line is skipped like any
    // other of that form.
    const std::string answer = "replaced remote\r\nnew_key a b\nkept\nconfig_update_time 60\n";
    Config::parse(answer, config, true);
    EXPECT_EQ(config.getString("kept"), "local") << "a key without a value cannot empty a setting";
    EXPECT_EQ(config.getString("replaced"), "remote");
    EXPECT_EQ(config.getString("new_key"), "a b");
    EXPECT_EQ(config.getUInt("config_update_time"), 60u);
    // Merging sets no dirty mark, hence the direct save(). The merged values then have to come
    // back from the file in another Config.
    config.save();
    Config fresh;
    fresh.setDefaultUInt("config_update_time", 3600);  // the default itself is unchanged
    EXPECT_EQ(fresh.getUInt("config_update_time"), 3600u);
    fresh.setPlayerPathProvider([this] { return playerPath; });
    fresh.load();
    EXPECT_EQ(fresh.getString("new_key"), "a b");
    EXPECT_EQ(fresh.getUInt("config_update_time"), 60u);
}

TEST_F(ConfigFile, FailedSaveMarksDirtyAgainAndLogsNoValue) {
    LogCapture log;
    config.setString("social_net_TwitterSecret", "s3cr3t-value");
    // Takes the mark as an owner does before saving, so the mark seen after the failure was set by
    // save().
    ASSERT_TRUE(config.takeDirty());
    device.failWrites = true;
    EXPECT_FALSE(config.save());
    EXPECT_TRUE(config.isDirty()) << "the owner's next check retries the write";
    EXPECT_TRUE(log.contains("config.txt"));
    EXPECT_FALSE(log.contains("s3cr3t-value"));
    // Emptied, so the next check covers the second failure alone.
    log.clear();
    EXPECT_FALSE(config.save());
    EXPECT_FALSE(log.contains("config.txt")) << "a run of failures is logged once";

    device.failWrites = false;
    ASSERT_TRUE(config.takeDirty());
    EXPECT_TRUE(config.save());
    EXPECT_FALSE(config.isDirty());
    EXPECT_EQ(device.documents[kPlayerFile], "social_net_TwitterSecret s3cr3t-value\n");
}

TEST_F(ConfigFile, TakeDirtyClearsInOneStepAndMissesNoLaterChange) {
    config.setString("a", "1");
    EXPECT_TRUE(config.takeDirty());
    EXPECT_FALSE(config.takeDirty());
    config.setString("a", "2");  // a change after the take, before the save
    // save() does not clear the mark: the file is up to date now, yet the next take still returns
    // true. That costs one repeated write, while clearing it in save() could lose a change made
    // during the write.
    config.save();
    EXPECT_TRUE(config.takeDirty()) << "the change is written at the next check";
}

TEST_F(ConfigFile, SaveIfDirtyWritesOncePerChangeAndRetriesAFailure) {
    // false means either that there was nothing to write or that the write failed; true means that
    // a write went through.
    EXPECT_FALSE(config.saveIfDirty());
    // count() is used because indexing the map would create the entry it looks for.
    EXPECT_EQ(device.documents.count(kPlayerFile), 0u) << "nothing changed, nothing written";
    config.setString("a", "1");
    device.failWrites = true;
    EXPECT_FALSE(config.saveIfDirty());
    device.failWrites = false;
    EXPECT_TRUE(config.saveIfDirty()) << "the failed write is tried again";
    EXPECT_EQ(device.documents[kPlayerFile], "a 1\n");
    EXPECT_FALSE(config.saveIfDirty());
}

TEST_F(ConfigFile, LegacyPlayerFileIsSetAsideNotMerged) {
    // A file counts as old here when it has max_episode but no version. On a yes, load() keeps the
    // player's text unchanged in legacyText() instead of merging it, while the data file is still
    // read.
    config.setLegacyDetector([](const Config& c) { return !c.has("version") && c.has("max_episode"); });
    device.dataFiles[kDataFile] = "from_data 1\n";
    device.documents[kPlayerFile] = "max_episode 4\nhas_save_princess 1\n";
    config.setDataFilePath(kDataFile);
    config.load();
    EXPECT_FALSE(config.has("max_episode"));
    EXPECT_EQ(config.getString("from_data"), "1");
    EXPECT_EQ(config.legacyText(), "max_episode 4\nhas_save_princess 1\n");

    auto legacy = config.makeLegacyConfig();
    ASSERT_NE(legacy, nullptr);
    // The separate Config is built from the old text alone, so from_data is not in it.
    EXPECT_EQ(allKeys(*legacy), (std::vector<std::string>{"has_save_princess", "max_episode"}));
    EXPECT_EQ(legacy->getUInt("max_episode"), 4u);

    config.clearLegacyText();
    // Null tells the caller that there is nothing to convert, so clearing the text keeps a
    // conversion from running twice.
    EXPECT_EQ(config.makeLegacyConfig(), nullptr);
}

TEST_F(ConfigFile, ReloadOfAnotherProfileDropsTheEarlierLegacyText) {
    config.setLegacyDetector([](const Config& c) { return !c.has("version") && c.has("max_episode"); });
    device.documents[kPlayerFile] = "max_episode 4\n";
    device.documents["save/second/config.txt"] = "version 3.1.58\nmax_episode 1\n";
    config.load();
    ASSERT_FALSE(config.legacyText().empty());
    playerPath = "save/second/config.txt";
    config.reload();
    // The second file has a version and is merged, so any text found here could come only from the
    // first load.
    EXPECT_TRUE(config.legacyText().empty()) << "the first profile's old settings must not convert into the second";
    EXPECT_EQ(config.makeLegacyConfig(), nullptr);
    EXPECT_EQ(config.getUInt("max_episode"), 1u);
}

TEST_F(ConfigFile, CurrentPlayerFileIsMergedWhenTheDetectorSaysNo) {
    config.setLegacyDetector([](const Config& c) { return !c.has("version") && c.has("max_episode"); });
    // The max_episode line is the same as in the legacy tests; the version line alone turns the
    // answer to no.
    device.documents[kPlayerFile] = "version 3.1.58\nmax_episode 4\n";
    config.load();
    EXPECT_EQ(config.getUInt("max_episode"), 4u);
    EXPECT_TRUE(config.legacyText().empty());
    EXPECT_EQ(config.makeLegacyConfig(), nullptr);
}

TEST_F(ConfigFile, ReloadReadsTheNewProfilesFileAndKeepsOthersDefaults) {
    device.documents[kPlayerFile] = "who first\nonly_first 1\n";
    device.documents["save/second/config.txt"] = "who second\n";
    config.load();
    config.setDefaultString("installed_elsewhere", "kept");
    int requests = 0;
    // Set after load(), so the count covers reload() alone.
    config.setRemoteConfigRequest([&] { ++requests; });

    playerPath = "save/second/config.txt";
    config.reload();
    EXPECT_EQ(config.getString("who"), "second");
    // reload() drops the stored values before it reads the new file; merged over them, the first
    // profile's key would still be there.
    EXPECT_FALSE(config.has("only_first"));
    EXPECT_EQ(config.getString("installed_elsewhere"), "kept");
    // Neither file has a version and the test does not call setDefaults itself, so this value
    // comes from reload().
    EXPECT_EQ(config.getString("version"), device.version) << "the defaults ran again";
    EXPECT_EQ(requests, 1);
}

// Run under ThreadSanitizer (see ARCHITECTURE.md) to see the lock at work:
//   cmake -S . -B build/tsan -G Ninja -DZS_TSAN=ON -DCMAKE_BUILD_TYPE=Debug && cmake --build build/tsan
//   ctest --test-dir build/tsan -L core -R Config
TEST(Config, WorkerMergingWhileTheMainThreadReadsAndWrites) {
    Config c;
    c.setDefaultUInt("counter", 0);
    constexpr int kRounds = 2000;
    // Both threads count this up and spin until it reaches 2, so that their loops start together
    // and overlap.
    std::atomic<int> started{0};
    std::thread worker([&] {
        ++started;
        while (started < 2) {
        }
        for (int i = 0; i < kRounds; ++i) {
            Config::parse("remote_a " + std::to_string(i) + "\nremote_b x\r\n", c, true);
            // reward is written by the worker and counter by the main thread. With one writer per
            // key, a thread can rely on reading back its own last write.
            c.setUInt("reward", static_cast<std::uint32_t>(i));
        }
    });
    ++started;
    while (started < 2) {
    }
    for (std::uint32_t n = 1; n <= kRounds; ++n) {
        c.setUInt("counter", n);
        EXPECT_EQ(c.getUInt("counter"), n);
        // The value depends on timing, so it is not compared; the call is there to read while the
        // worker merges.
        c.getString("remote_a");
        std::vector<std::string> keys;
        c.collectKeys(keys, "remote_");
        // None, one or both of the worker's remote keys may be present by now.
        EXPECT_LE(keys.size(), 2u);
        c.has("remote_b");
        c.takeDirty();
    }
    // No writer is left after the join, so the checks below must find the last round, 1999.
    worker.join();
    EXPECT_EQ(c.getUInt("remote_a"), static_cast<std::uint32_t>(kRounds - 1));
    EXPECT_EQ(c.getUInt("reward"), static_cast<std::uint32_t>(kRounds - 1));
    EXPECT_EQ(c.getString("remote_b"), "x");
}
