/*
 * Checks the settings that Config::setDefaults installs, from their texts and typed readings to
 * what ends up in the player's file. The fixture puts an in-memory device behind Config and seeds
 * the random numbers, so tests can load and save without touching the disk. Two kinds of entry run
 * through the tests: plain defaults, which are not written, and starting values, which are stored
 * like changes and reach the file. Encrypted settings are compared with text encrypted by openssl,
 * once live through a child process. JSON settings pass through a small strict parser as well as
 * JsonDocument.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdio>
#include <map>
#include <set>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "platform/host/CrtRand.h"
#include "support/LogCapture.h"
#include "support/MemoryDevice.h"

// POSIX leaves this declaration to the program; runOpenssl hands it to the child as its
// environment.
extern char** environ;

using zs::test::LogCapture;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

namespace {

const std::string kPlayerFile = "save/default/config.txt";

class ConfigDefaults : public ::testing::Test {
protected:
    ConfigDefaults() : m_scoped(&device) {
        // The fixed seed makes the random draw in setDefaults repeat from run to run.
        host::crtSrand(7);
        config.setPlayerPathProvider([] { return kPlayerFile; });
    }

    // Reads back every key that has a value or a default, since the empty prefix matches them all.
    // The sorted map lets two states be compared with one EXPECT_EQ.
    std::map<std::string, std::string> snapshot() const {
        std::vector<std::string> keys;
        config.collectKeys(keys, "");
        std::map<std::string, std::string> out;
        for (const auto& k : keys) out[k] = config.getString(k);
        return out;
    }

    MemoryDevice device;
    Config config;

private:
    // Declared last, so it is built after device, whose address it takes, and destroyed before it.
    ScopedDevice m_scoped;
};

}  // namespace

TEST_F(ConfigDefaults, SpotCheckAcrossAreas) {
    config.setDefaults();
    // Pairs of a key and its exact text. has() is checked too, because an empty default such as
    // shop_bonus_1 would read the same if it had not been installed.
    const std::pair<const char*, const char*> rows[] = {
        // options and start-up
        {cfg::kOptionsSound, "1"},
        {cfg::kOptionsKidsSafe, "0"},
        {cfg::kOptionsLanguage, "AUTO"},
        {cfg::kConfigUpdateTime, "3600"},
        {cfg::kConfigWhenSuggestRateAndReview, "{20, 60, 120}"},
        {cfg::kScrollMovedMult, "1.0"},
        {cfg::kVersionType, ""},
        // goods: mana and hints
        {cfg::kInitgameParamsMana, "1000"},
        {cfg::kInitgameParamsManaBuy, "0"},
        {cfg::kInitgameParamsHint1, "5"},
        {cfg::kInitgameParamsHint2, "3"},
        {cfg::kInitgameParamsHint3, "1"},
        {cfg::kInitgameParamsHaShowEleBuy, "3"},
        {cfg::kInitgameParamsGold, "100"},
        {cfg::kPriceShopHint3, "1000"},
        {cfg::kCommodityHint3ReloadTime, "86400"},
        // light
        {cfg::kInitgameParamsLightType, "1"},
        {cfg::kInitgameParamsLightPower, "80"},
        {cfg::kLightpowerMaxPower, "100"},
        {cfg::kLightpowerIncByAdvancedNew, "5"},
        {cfg::kPriceShopLight3, "3500"},
        // update intervals and promotion timeouts
        {cfg::kChestShownTimeInterval, "86400"},
        {cfg::kFortuneFreeSpinCooldown, "7200"},
        {cfg::kConfigCloudSaveCheckTimeout, "1800"},
        {cfg::kPromoUniverseButtonTimeout, "1209600"},
        {cfg::kPromoUniverseShowtime, "30 40"},
        {cfg::kSocialNetLastAdShowTimeout, "1800"},
        {cfg::kSocialNetStarterKitTimeout, "172800"},
        {cfg::kSocialNetActionEndsAtTime, "1354384263"},
        // in-app products and prices, written out instead of constants
        {"inapp1", R"({"id": "mana200", "what": "mana200"})"},
        {"inapp8", R"({"id": "mana_unlimited_sale", "what": "mana_unlimited", "consumable": false})"},
        {"inappStarterKit", R"({"id": "inappStarterKit", "what": "starterKit", "bonus": "starterKitBonus"})"},
        {"inapp4_afterInApp", R"({"id": "bonus_mana3000", "what": "bonus_mana3000_plus"})"},
        {"price_mana_unlimited", "9999"},
        {"price_inappStarterKit", "199"},
        {"price_unlock_def", "50"},
        {"price_fifty_fifty", "150"},
        {"price_show_group", "60"},
        {"price_show_ele", "210"},
        {"shop_bonus_1", ""},
        // texts
        {cfg::kChestBonuses, "mana 45 20  hint1 25 1   mana 15 30   mana 10 50    hint2 5 1"},
        {cfg::kChestFirstTimeBonus, "mana 100"},
        {cfg::kSocialNetFaceBookmail, "null"},
        {cfg::kSocialNerAdvertisersWeight, "{}"},
        {cfg::kAdBannersTags, "quad,wide,tall,banner,interstitial"},
        {cfg::kSocialNetAdditionalCommodity, "add_bonuspack"},
        // starting values
        {cfg::kMissionRewardTokens, "1"},
        {cfg::kSteamInappEnable, "0"},
        {cfg::kSteamDottedEnableAfter, "60"},
        {cfg::kIncrementManaForNewElement, "10"},
        {cfg::kVersion, "3.1.58"},
    };
    for (const auto& [key, expected] : rows) {
        EXPECT_TRUE(config.has(key)) << key;
        EXPECT_EQ(config.getString(key), expected) << key;
    }
    // The typed getters parse the stored text, so a value with a stray character behind the number
    // would read as 0 here although the text comparison is made on strings.
    EXPECT_EQ(config.getUInt(cfg::kInitgameParamsMana), 1000u);
    EXPECT_TRUE(config.getBool(cfg::kOptionsSound));
    EXPECT_EQ(config.getLongPair(cfg::kPromoUniverseTimeout), std::make_pair(60, 120));
    // The two key constants differ in one letter and name separate settings; the table above gives
    // {} to the second.
    EXPECT_NE(config.getString(cfg::kSocialNetAdvertisersWeight), config.getString(cfg::kSocialNerAdvertisersWeight));
}

TEST_F(ConfigDefaults, KeysWithoutDefaultReadAsEmpty) {
    config.setDefaults();
    // These keys get no default, so has() can tell that nothing was stored yet, while the getters
    // fall back to empty, 0 and false.
    for (const char* key : {cfg::kDbFirst, cfg::kNotifyFirstRunTime, cfg::kInitgameParamsLuckBuy,
                            cfg::kInitgameParamsKeyBuy, cfg::kFortuneSpinCount, cfg::kSocialNetPushToken}) {
        EXPECT_FALSE(config.has(key)) << key;
        EXPECT_EQ(config.getString(key), "") << key;
        EXPECT_EQ(config.getUInt(key), 0u) << key;
        EXPECT_FALSE(config.getBool(key)) << key;
    }
}

TEST_F(ConfigDefaults, EveryEntryFitsTheFileFormat) {
    config.setDefaults();
    // The file holds one entry per line and ends the key at the first white space. A blank in a
    // key would move its tail into the value, and a line break in a value would start another
    // entry.
    for (const auto& [key, value] : snapshot()) {
        EXPECT_EQ(key.find_first_of(" \t\r\n\v\f"), std::string::npos) << key;
        EXPECT_EQ(value.find_first_of("\r\n"), std::string::npos) << key;
    }
}

TEST_F(ConfigDefaults, VoiceCountIsDrawnFrom5To14OnEveryRun) {
    // The count is drawn again on each setDefaults call. Both limits are included, which makes 14
    // - 5 + 1 = 10 different counts, and the 200 seeded draws have to bring up all ten.
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 200; ++i) {
        config.setDefaults();
        std::uint32_t n = config.getUInt(cfg::kVoiceNoCount);
        EXPECT_GE(n, 5u);
        EXPECT_LE(n, 14u);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 10u) << "every count from 5 to 14 comes up";
}

TEST_F(ConfigDefaults, RunningTwiceChangesOnlyTheVoiceCount) {
    config.setDefaults();
    auto first = snapshot();
    // Clears the mark left by the first run's starting values, so isDirty below speaks for the
    // second run alone. Storing a text that is already there must not set it again.
    config.takeDirty();
    config.setDefaults();
    auto second = snapshot();
    // This count may differ between the runs, so it is left out of the comparison on both sides.
    first.erase(cfg::kVoiceNoCount);
    second.erase(cfg::kVoiceNoCount);
    EXPECT_EQ(first, second);
    EXPECT_FALSE(config.isDirty()) << "the starting values are already stored";
}

TEST_F(ConfigDefaults, DefaultInstalledElsewhereSurvives) {
    // setDefaults adds to the defaults already present instead of emptying them. reload() depends
    // on this, as it runs setDefaults again on a Config that other code has added defaults to.
    config.setDefaultString("video_ads_provider_weight", "3");
    config.setDefaults();
    EXPECT_EQ(config.getString("video_ads_provider_weight"), "3");
}

TEST_F(ConfigDefaults, StartingValuesReachAnEmptyPlayerFile) {
    config.setDefaults();
    // The player's file does not exist yet, so load() adds nothing, and the starting values are
    // still there for save() to write.
    config.load();
    config.save();
    const std::string& file = device.documents[kPlayerFile];
    for (const char* line : {"version 3.1.58\n", "complete_mission_count 0\n", "missionRewardTokens 1\n",
                             "steam_inapp_enable 0\n", "canFeedback 1\n", "hasKidsSafe 1\n", "show_credits_product_id 1\n",
                             "session_num 0\n", "reactions_count 0\n", "increment_mana_for_new_element 10\n",
                             "steam_disable_repetition_enable_after 20\n", "steam_show_final_enable_after 40\n",
                             "steam_dotted_enable_after 60\n", "art_hint1_timeout 120\n", "art_hint2_timeout 120\n",
                             "chest_first_time_bonus mana 100\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
    // options_sound reads as 1 in this state, but that comes from a default. The decryption key is
    // a default too and must stay out of the file in the same way.
    EXPECT_EQ(file.find("options_sound"), std::string::npos) << "defaults are never written";
    EXPECT_EQ(file.find(cfg::kConfigDecryptionKey), std::string::npos);
}

TEST_F(ConfigDefaults, PlayerFileLinesWinOverStartingValues) {
    // The file beats both kinds of entry: chest_bonuses replaces a default, version and
    // session_num replace starting values. load() also ends with the dirty mark clear, although
    // setDefaults had stored values before it.
    device.documents[kPlayerFile] = "chest_bonuses mana 1 1\nversion 2.0.0\nsession_num 41\n";
    config.setDefaults();
    config.load();
    EXPECT_EQ(config.getString(cfg::kChestBonuses), "mana 1 1");
    EXPECT_EQ(config.getString(cfg::kVersion), "2.0.0");
    EXPECT_EQ(config.getUInt(cfg::kSessionNum), 41u);
    EXPECT_FALSE(config.isDirty());
}

TEST_F(ConfigDefaults, InappPrefixListsTheProductsAndThePlainSettings) {
    config.setDefaults();
    std::vector<std::string> keys;
    config.collectKeys(keys, cfg::kInappPrefix);
    // Keys come in byte order, where digits precede capitals and capitals precede the underscore:
    // inapp8, inappFortumo, inapp_bonuspack. Plain settings such as inapp_made match the prefix as
    // well, so a caller that wants products has to tell them apart itself.
    const std::vector<std::string> expected = {
        "inapp1", "inapp2", "inapp3", "inapp3_afterInApp", "inapp3_x2", "inapp4", "inapp4_afterInApp", "inapp4_x2",
        "inapp5", "inapp6", "inapp7",
        "inapp8", "inappFortumo", "inappHint3", "inappNoAds", "inappStarterKit",
        "inapp_bonuspack", "inapp_divx2_bonuses_enabled", "inapp_hint3", "inapp_made", "inapp_mulx2_bonuses_enabled",
        "inapp_pentagram", "inapp_pressed", "inapp_pressed_ad_time", "inapp_unlimited_mana_replace",
    };
    EXPECT_EQ(keys, expected);
}

TEST_F(ConfigDefaults, ShopBonusesInNumberOrder) {
    config.setDefaults();
    std::vector<std::string> keys;
    config.shopBonusKeys(keys);
    // Number 3 is absent because its key starts with disabled_ and so falls outside the shop bonus
    // names, though it is still a setting.
    EXPECT_EQ(keys, (std::vector<std::string>{"shop_bonus_0", "shop_bonus_1", "shop_bonus_2", "shop_bonus_4",
                                              "shop_bonus_5", "shop_bonus_6"}));
    EXPECT_TRUE(config.has("disabled_shop_bonus3"));
}

TEST_F(ConfigDefaults, CloudTableValuesByGameId) {
    // gameId goes into the key and tablesOf into the decrypted text, and the two can differ:
    // ZibbleSkyPlanet has keys under its own name whose text points to the ZibbleSky tables.
    struct Row {
        const char* gameId;
        const char* tablesOf;  // null: no tables
    };
    const Row rows[] = {
        {"ZibbleSky", "ZibbleSky"},         {"ZibbleFiend", "ZibbleFiend"}, {"ZibbleCastles", "ZibbleCastles"},
        {"ZibbleMenagerie", "ZibbleMenagerie"}, {"ZibbleSkyPlanet", "ZibbleSky"}, {"ZibbleOther", nullptr},
        {"", nullptr},
    };
    for (const auto& row : rows) {
        device.gameId = row.gameId;
        // A new Config for each row, because defaults stay once installed and the tables of an
        // earlier game would be listed too. The game id comes from the device, so it has to be set
        // before setDefaults runs.
        Config c;
        c.setDefaults();
        std::vector<std::string> keys;
        c.collectKeys(keys, cfg::kSocialNetCloudSasPrefix);
        const std::string prefix = std::string(cfg::kSocialNetCloudSasPrefix) + row.gameId;
        if (!row.tablesOf) {
            EXPECT_TRUE(keys.empty()) << row.gameId;
            EXPECT_EQ(c.getDecrypted(prefix + "DebugSaves"), "") << row.gameId;
            continue;
        }
        ASSERT_EQ(keys, (std::vector<std::string>{prefix + "DebugSaves", prefix + "FacebookSaves"})) << row.gameId;
        for (const char* table : {"DebugSaves", "FacebookSaves"}) {
            // 216 base64 characters hold at most 162 bytes; with AES blocks of 16 bytes that means
            // 160, or ten blocks.
            EXPECT_EQ(c.getString(prefix + table).size(), 216u) << row.gameId << table;
            const std::string plain = c.getDecrypted(prefix + table);
            EXPECT_EQ(plain.rfind("sv=", 0), 0u) << row.gameId << table << ": " << plain;
            EXPECT_NE(plain.find(std::string("&tn=") + row.tablesOf + table + "&"), std::string::npos)
                << row.gameId << table << ": " << plain;
        }
    }
}

TEST_F(ConfigDefaults, DecryptedValueOfAMissingKeyIsEmpty) {
    config.setDefaults();
    EXPECT_EQ(config.getDecrypted("social_net_cloud_sas_NoSuchTable"), "");
}

// Made outside the program with the built-in key, a zero initialisation vector and the plain
// text padded with zero bytes to 32:
//   openssl enc -aes-128-cbc -nopad -K 5471376d507a4c6f33764e7738794873
//       -iv 00000000000000000000000000000000 -in padded.bin | base64 -w0
TEST_F(ConfigDefaults, ValueEncryptedByOpensslDecrypts) {
    config.setDefaults();
    // The plain text is 21 bytes long, so eleven zero bytes fill it up to two AES blocks.
    // getDecrypted has to drop them again, or the comparison with the bare text would fail.
    config.setString("encrypted", "Jg3zi0eZXLUjpWxD01ZQ/Rum65wcutLViuRQJ1Z+jGc=");
    EXPECT_EQ(config.getDecrypted("encrypted"), "Table access: zs-7f3a");
    Config bare;  // without defaults the built-in key still applies
    bare.setString("encrypted", "Jg3zi0eZXLUjpWxD01ZQ/Rum65wcutLViuRQJ1Z+jGc=");
    EXPECT_EQ(bare.getDecrypted("encrypted"), "Table access: zs-7f3a");
}

// The same key written as 32 characters (AES-256), as a remote configuration could send it:
//   openssl enc -aes-256-cbc -nopad
//       -K 3031323334353637383961626364656630313233343536373839414243444546
//       -iv 00000000000000000000000000000000 -in padded.bin | base64 -w0
TEST_F(ConfigDefaults, DecryptionKeyIsASetting) {
    config.setDefaults();
    // The built-in key is installed as an ordinary default, which is why a parsed line can replace
    // it.
    EXPECT_EQ(config.getString(cfg::kConfigDecryptionKey), Config::kBuiltInDecryptionKey);
    Config::parse("config_decryption_key 0123456789abcdef0123456789ABCDEF\n"
                  "encrypted fqUbelyTYYR4ppUZT2XLsf7BeULNA+eTM78Hdr+Toh4=\n",
                  config, true);
    // getDecrypted uses the key in force at the time of the call, and the key's length picks the
    // cipher: 16 characters for AES-128, the 32 parsed above for AES-256.
    EXPECT_EQ(config.getDecrypted("encrypted"), "rotated key works");

    LogCapture log;
    // Eleven characters are no AES key length (16, 24 or 32 bytes), so nothing is decrypted: the
    // result is empty and the log names the setting, not its value.
    config.setString(cfg::kConfigDecryptionKey, "short-key-9");
    EXPECT_EQ(config.getDecrypted("encrypted"), "");
    EXPECT_TRUE(log.contains(cfg::kConfigDecryptionKey));
    EXPECT_FALSE(log.contains("short-key-9")) << "the key is never logged";
}

namespace {

// A strict reader of standard JSON (RFC 8259), to show that the defaults need nothing more.
class StrictJson {
public:
    explicit StrictJson(const std::string& text) : m_s(text) {}
    // Parses one value from the start and must then be at the end of the text, so {} followed by
    // another word is rejected. Resetting m_i allows a second call.
    bool valid() {
        m_i = 0;
        return value(0) && (space(), m_i == m_s.size());
    }

private:
    // Takes just the four characters JSON allows between tokens; isspace would also accept a
    // vertical tab and a form feed.
    void space() {
        while (m_i < m_s.size() && (m_s[m_i] == ' ' || m_s[m_i] == '\t' || m_s[m_i] == '\r' || m_s[m_i] == '\n'))
            ++m_i;
    }
    // Skips white space before comparing. On a mismatch m_i stays on the character that did not
    // fit, so the caller can try something else there.
    bool eat(char c) {
        space();
        if (m_i < m_s.size() && m_s[m_i] == c) return ++m_i, true;
        return false;
    }
    bool literal(const char* word) {
        std::size_t n = std::strlen(word);
        if (m_s.compare(m_i, n, word) != 0) return false;
        m_i += n;
        return true;
    }
    // Moves to just behind the closing quote. A backslash and the character after it are passed
    // together, so an escaped quote does not end the string. If the text ends first, m_i is no
    // longer below the size and the result is false.
    bool string() {
        if (!eat('"')) return false;
        while (m_i < m_s.size() && m_s[m_i] != '"') {
            // Without the cast, UTF-8 bytes would be negative where char is signed and would be
            // refused as control characters.
            if (static_cast<unsigned char>(m_s[m_i]) < 0x20) return false;
            if (m_s[m_i] == '\\' && ++m_i < m_s.size() && !std::strchr("\"\\/bfnrtu", m_s[m_i])) return false;
            ++m_i;
        }
        return m_i++ < m_s.size();
    }
    bool digits() {
        std::size_t start = m_i;
        while (m_i < m_s.size() && std::isdigit(static_cast<unsigned char>(m_s[m_i]))) ++m_i;
        return m_i > start;
    }
    // A leading 0 stands alone: for 012 this reads the 0 and succeeds, and the caller then fails
    // on the 1, where it needs a comma, a bracket or the end. A point or an exponent must be
    // followed by a digit.
    bool number() {
        if (m_i < m_s.size() && m_s[m_i] == '-') ++m_i;
        if (m_i < m_s.size() && m_s[m_i] == '0') {
            ++m_i;
        } else if (!digits()) {
            return false;
        }
        if (m_i < m_s.size() && m_s[m_i] == '.' && (++m_i, !digits())) return false;
        if (m_i < m_s.size() && (m_s[m_i] == 'e' || m_s[m_i] == 'E')) {
            ++m_i;
            if (m_i < m_s.size() && (m_s[m_i] == '+' || m_s[m_i] == '-')) ++m_i;
            if (!digits()) return false;
        }
        return true;
    }
    // Recursive descent, steered by the first character. depth is 0 for the outermost value and
    // grows by one per array or object, so deep nesting is refused before it can use up the stack.
    bool value(int depth) {
        space();
        if (m_i >= m_s.size() || depth > 64) return false;
        char c = m_s[m_i];
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++m_i;
            // An empty container ends here. Past this point a comma must be followed by another
            // member, so [1,] fails when value() meets the bracket.
            if (eat(close)) return true;
            do {
                if (c == '{' && !(string() && eat(':'))) return false;
                if (!value(depth + 1)) return false;
            } while (eat(','));
            return eat(close);
        }
        if (c == '"') return string();
        if (c == 't') return literal("true");
        if (c == 'f') return literal("false");
        if (c == 'n') return literal("null");
        // Whatever is left is tried as a number, which fails unless it starts with a minus or a
        // digit.
        return number();
    }

    // A reference, so the text must outlive the reader. A temporary string lasts until the end of
    // the full expression, which is enough for StrictJson(...).valid().
    const std::string& m_s;
    std::size_t m_i = 0;
};

// Runs openssl with the arguments, feeding input on its standard input; false when it cannot run.
bool runOpenssl(const std::vector<std::string>& args, const std::string& input, std::string& output) {
    // Index 0 is the reading end of a pipe and 1 the writing end: in feeds the child, out brings
    // its output back. Each return path closes the ends still open at that point.
    int in[2], out[2];
    if (pipe(in) != 0) return false;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // If the child kept the writing end of its own input, it would never see that input end and
    // would wait forever.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends. While it held out[1] itself, the read loop below would
    // not get the 0 that ends it.
    close(in[0]);
    close(out[1]);
    if (rc != 0) {
        close(in[1]);
        close(out[0]);
        return false;
    }
    // The whole input is written before any output is read, so it must fit into the pipe buffers;
    // the caller sends 64 bytes. Closing in[1] then tells openssl that the input is complete.
    bool wrote = write(in[1], input.data(), input.size()) == static_cast<ssize_t>(input.size());
    close(in[1]);
    char buf[512];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) output.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    // Collects the child, which would otherwise remain as a zombie. A program that could not be
    // started may also show up here, as exit status 127.
    waitpid(pid, &status, 0);
    return wrote && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST_F(ConfigDefaults, ValueEncryptedByOpensslNowDecrypts) {
    std::string plain = "sv=2015-04-05&tn=ZibbleSkyDebugSaves&sig=\xD0\x9F-freshly-made";
    // -nopad needs whole blocks, so the 56 bytes of text get 8 zero bytes to make 64. The text
    // must not grow beyond 64, because the unsigned subtraction would wrap.
    std::string padded = plain + std::string(64 - plain.size(), '\0');
    std::string base64;
    if (!runOpenssl({"openssl", "enc", "-aes-128-cbc", "-nopad", "-K", "5471376d507a4c6f33764e7738794873", "-iv",
                     "00000000000000000000000000000000", "-a", "-A"},
                    padded, base64))
        GTEST_SKIP() << "openssl is not available";
    while (!base64.empty() && (base64.back() == '\n' || base64.back() == '\r')) base64.pop_back();
    config.setDefaults();
    config.setString("encrypted", base64);
    EXPECT_EQ(config.getDecrypted("encrypted"), plain);
}

TEST_F(ConfigDefaults, JsonValuedDefaultsAreStandardJson) {
    config.setDefaults();
    int checked = 0;
    for (const auto& [key, value] : snapshot()) {
        // The first character alone decides which settings are taken for JSON.
        if (value.empty() || (value[0] != '{' && value[0] != '[')) continue;
        if (key == cfg::kConfigWhenSuggestRateAndReview) continue;  // a list of its own form, "{20, 60, 120}"
        ++checked;
        EXPECT_TRUE(StrictJson(value).valid()) << key << ": " << value;
        JsonDocument doc(value);
        EXPECT_FALSE(doc.failed()) << key << ": " << (doc.errorDescription() ? doc.errorDescription() : "");
    }
    // The lower bound keeps the test from passing when the loop found nothing to check.
    EXPECT_GE(checked, 40);
    EXPECT_FALSE(StrictJson("{20, 60, 120}").valid()) << "the strict reader rejects what is not JSON";
}

TEST_F(ConfigDefaults, JsonValuedDefaultsHoldTheirMembers) {
    config.setDefaults();
    JsonDocument glow(config.getString(cfg::kDivineGlowConfig));
    EXPECT_EQ(glow.child("reload_time").getInt(), 10800);
    EXPECT_EQ(glow.child("reload_time_after_updatable").getInt(), 3600);
    JsonDocument pentagram(config.getString(cfg::kMessageBoxPentagramConfig2));
    EXPECT_EQ(pentagram.child("button_2-mana").getInt(), 200);
    EXPECT_EQ(pentagram.child("button_4_offer").getString(), "Supersonic");
    JsonDocument hints(config.getString(cfg::kAdHintsConfig));
    EXPECT_EQ(hints.child("hint1").child("enabled").getInt(), 1);
    EXPECT_EQ(hints.child("hint3").child("enabled").getInt(), 0);
    JsonDocument iad(config.getString(cfg::kSocialNetIad));
    EXPECT_EQ(iad.rootNode().childCount(), 11);
    EXPECT_EQ(iad.rootNode().at(10).getString(), "JP");
    JsonDocument pack(config.getString("bonus_pack_1"));
    EXPECT_EQ(pack.child("items").at(0).child("amount").getInt(), 2);
    JsonDocument product(config.getString("inapp7"));
    // true is the fallback, so false shows that the member is present and was read.
    EXPECT_FALSE(product.child("consumable").asBool(true));
    JsonDocument boss(config.getString(cfg::kPriceBossAttack));
    EXPECT_EQ(boss.child("currency").getString(), "gold");
    EXPECT_EQ(boss.child("value").getInt(), 80);
}

TEST_F(ConfigDefaults, FortuneWheelSlotsKeepTheirOrderAndRepeatedNames) {
    config.setDefaults();
    JsonDocument wheel(config.getString(cfg::kFortuneWheelSlots));
    struct Slot {
        const char* name;
        int quantity;  // -1: none
        int appear, choose;
    };
    const Slot slots[] = {
        {"mana", 30, 100, 2500},    {"mana", 100, 100, 1000},  {"mana", 1000, 0, 0},   {"mana", 10000, 0, 0},
        {"dotted", 12, 0, 0},       {"gray", 12, 100, 1000},   {"disable_repetitions", -1, 100, 1000},
        {"hint1", 5, 100, 2000},    {"hint2", 5, 0, 0},        {"hint3", 5, 0, 0},     {"_JACKPOT_", -1, 100, 500},
        {"_CHEST_", -1, 100, 1000}, {"_SPIN_", -1, 100, 1000},
    };
    std::vector<JsonNode> nodes;
    // Names repeat, mana four times, so the slots are walked by position; a lookup by name could
    // not tell the four apart.
    for (JsonNode slot : wheel.rootNode().children()) nodes.push_back(slot);
    ASSERT_EQ(nodes.size(), 13u);
    int i = 0;
    for (JsonNode slot : nodes) {
        // The size check above keeps i inside slots. i is raised here, so failure messages count
        // the slots from 1.
        const Slot& s = slots[i++];
        EXPECT_EQ(slot.name(), s.name) << i;
        EXPECT_EQ(slot.child("quantity").asInt(-1), s.quantity) << i;
        EXPECT_EQ(slot.child("appear_prob").getInt(), s.appear) << i;
        EXPECT_EQ(slot.child("choose_prob").getInt(), s.choose) << i;
    }
    // Index 10 is _JACKPOT_ and 11 is _CHEST_ in the table above, two slots that have no quantity
    // but a member of another kind.
    EXPECT_EQ(nodes[10].child("mana3").getInt(), 4800);
    EXPECT_EQ(nodes[11].child("bonus_pack").getString(), "action_pack3");
}
