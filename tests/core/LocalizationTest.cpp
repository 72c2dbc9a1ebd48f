/*
 * Checks the Localization class on small made-up folder trees: which folders count as languages,
 * which one is the default, how files are merged into one table, and how plural, random and
 * formatted texts are picked. A tree is written into a MemoryDevice, a language is loaded from it,
 * and the results are read through the object or through free functions. Those free functions
 * depend on an installed main instance, so their fixture installs one and removes it afterwards.
 * Loading also feeds a character set and the global locale folder.
 */
#include "core/Localization.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "core/DataPath.h"
#include "platform/host/CrtRand.h"
#include "support/LogCapture.h"
#include "support/MemoryDevice.h"

namespace {

using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

std::string strings(const std::string& body, const std::string& rootAttributes = "") {
    return "<?xml version=\"1.0\"?>\n<Localization" + rootAttributes + ">\n" + body + "</Localization>\n";
}

// Key and text go in unescaped, so they must not contain characters that are special in XML.
std::string entry(const std::string& key, const std::string& text) {
    return "<String name=\"" + key + "\">" + text + "</String>\n";
}

// Three languages (en, ru, pt), three folders that are no language, a substitution, a game-id
// override on both sides of the listing order, platform-limited files and a links file.
class LocalizationTree : public ::testing::Test {
protected:
    void SetUp() override {
        auto& f = device.dataFiles;
        // The last entry has no target and must be dropped. The others use mixed case on purpose,
        // because codes are compared in upper case.
        f["loc/subst.xml"] =
            "<Substitutions><Substitution from=\"pt-br\" to=\"pt\"/><Substitution from=\"en-US\" to=\"En\"/>"
            "<Substitution from=\"xx\"/></Substitutions>";
        // In this file "\\n" is a backslash followed by an n, which loading turns into a real line
        // break in texts as well as keys.
        f["loc/en/interface.xml"] = strings(entry("HELLO", "Hello") + entry("SHARED", "shared") +
                                            entry("OVERRIDDEN_EARLY", "plain") + entry("PLATFORM_TEXT", "any") +
                                            entry("TWO_LINES", "one\\ntwo") + entry("A\\nB", "key with a break"));
        f["loc/en/a_first.xml"] = strings(entry("DUP", "first"));
        f["loc/en/b_second.xml"] = strings(entry("DUP", "second") + entry("SHARED", "second"));
        // sorts before interface.xml ('Z' < 'i') and after it
        f["loc/en/ZibbleSky.xml"] = strings(entry("OVERRIDDEN_EARLY", "game"));
        f["loc/en/zz_ZibbleSky.xml"] = strings(entry("SHARED", "game"));
        f["loc/en/mac.xml"] = strings(entry("MAC_ONLY", "mac"), " platform=\"mac, linux\"");
        f["loc/en/mac_ZibbleSky.xml"] = strings(entry("MAC_GAME", "read by its name"), " platform=\"mac\"");
        // Uses a semicolon where mac.xml uses a comma; both must separate platform names.
        f["loc/en/windows.xml"] = strings(entry("PLATFORM_TEXT", "windows"), " platform=\"mac;windows\"");
        f["loc/en/empty_platform.xml"] = strings(entry("EMPTY_PLATFORM", "x"), " platform=\"\"");
        // The Links root sends these entries to lookupName instead of the text table.
        f["loc/en/knowledge.xml"] = "<Links><String name=\"Fire\">https://example.org/fire</String></Links>";
        f["loc/en/notes.txt"] = strings(entry("NOT_XML", "x"));
        f["loc/en/other_root.xml"] = "<Texts><String name=\"WRONG_ROOT\">x</String></Texts>";
        f["loc/ru/interface.xml"] = strings(entry("HELLO", "Привет"));
        f["loc/pt/interface.xml"] = strings(entry("HELLO", "Olá"));
        // An empty marker file does not make a language.
        f["loc/de/interface.xml"] = "";
        f["loc/fr/other.xml"] = strings(entry("HELLO", "Bonjour"));
        // The marker here is filled, so it is the folder's name that must rule it out.
        f["loc/old.bak/interface.xml"] = strings(entry("HELLO", "old"));
    }

    MemoryDevice device;
    ScopedDevice scoped{&device};
    CharacterSet characters;
};

TEST_F(LocalizationTree, LanguagesAreFoldersWithANonEmptyMarkerFile) {
    Localization loc("loc", "en");
    EXPECT_EQ(loc.getLanguages(), (std::vector<std::string>{"EN", "PT", "RU"}));
    // Codes are upper case, while the folder keeps its own spelling for building paths.
    EXPECT_EQ(loc.languageFolders(), (Localization::Table{{"EN", "en"}, {"PT", "pt"}, {"RU", "ru"}}));
    EXPECT_EQ(loc.substitutions(), (Localization::Table{{"EN-US", "EN"}, {"PT-BR", "PT"}}));
    EXPECT_EQ(loc.resolveLanguage("ru"), "RU");
    EXPECT_EQ(loc.resolveLanguage("de"), "EN");
    EXPECT_EQ(loc.languageFolder("ru"), "loc/ru");
    EXPECT_EQ(loc.languageFolder("fr"), "loc/en");  // resolved to the default first
}

TEST_F(LocalizationTree, DefaultLanguageFollowsTheDevicesFirstChoice) {
    struct Case {
        std::vector<std::string> system;
        const char* configured;
        const char* want;
    };
    // "en-us" reaches EN through the substitution although "ru" is configured and also listed
    // second. "xx" has a substitution without a target, so it falls to the configured default.
    const Case cases[] = {
        {{"EN"}, "en", "EN"},
        {{"ru"}, "en", "RU"},
        {{"PT-BR"}, "en", "PT"},        // through subst.xml
        {{"en-us", "ru"}, "ru", "EN"},  // substitution codes compare in upper case
        {{"de"}, "en", "EN"},           // no folder, no substitution: the configured default
        {{"de"}, "ru", "RU"},
        {{"xx", "ru"}, "en", "EN"},     // only the first preference counts
        {{}, "pt", "PT"},
    };
    for (const auto& c : cases) {
        device.languages = c.system;
        Localization loc("loc", c.configured);
        EXPECT_EQ(loc.defaultLanguage(), c.want) << c.configured << " / " << (c.system.empty() ? "" : c.system[0]);
        // The device changes after the first query, but the object must keep its earlier answer.
        device.languages = {"ru"};
        EXPECT_EQ(loc.defaultLanguage(), c.want) << "computed once";
    }
}

TEST_F(LocalizationTree, LoadedTextsFollowFileOrderGameIdAndPlatform) {
    Localization loc("loc", "en");
    loc.loadLanguage("en", characters);
    EXPECT_TRUE(loc.isLanguageLoaded());
    EXPECT_EQ(loc.currentLanguage(), "EN");
    EXPECT_EQ(loc.currentLanguageFolder(), "loc/en");
    struct Case {
        const char* key;
        const char* want;
    };
    // Three ranks show here. Among ordinary files the first listed keeps its key, a file limited
    // to the current platform replaces it, and a file with the game id in its name wins wherever
    // it is listed. So SHARED is "game" although interface.xml and b_second.xml were read before.
    const Case cases[] = {
        {"HELLO", "Hello"},
        {"DUP", "first"},                       // ordinary files: the first listed wins
        {"SHARED", "game"},                     // the game-id file listed after the others
        {"OVERRIDDEN_EARLY", "game"},           // ... and before them
        {"PLATFORM_TEXT", "windows"},           // a file for this platform replaces
        {"MAC_ONLY", "MAC_ONLY"},               // other platforms: skipped
        {"MAC_GAME", "read by its name"},       // unless the name carries the game id
        {"EMPTY_PLATFORM", "EMPTY_PLATFORM"},   // an empty list names no platform
        {"TWO_LINES", "one\ntwo"},
        {"A\nB", "key with a break"},
        {"NOT_XML", "NOT_XML"},
        {"WRONG_ROOT", "WRONG_ROOT"},
        {"MISSING", "MISSING"},
    };
    for (const auto& c : cases) EXPECT_EQ(loc.localize(c.key), c.want) << c.key;
    // The second argument asks for an empty string instead of the key when there is no text.
    EXPECT_EQ(loc.localize("MISSING", true), "");
    EXPECT_EQ(loc.localize("HELLO", true), "Hello");
    EXPECT_EQ(loc.lookupName("Fire"), "https://example.org/fire");
    EXPECT_EQ(loc.lookupName("Water"), "");
    EXPECT_EQ(loc.lookupName("HELLO"), "");  // texts are not links
}

TEST_F(LocalizationTree, SwitchingLanguageReplacesTextsAndCollectsCharacters) {
    Localization loc("loc", "en");
    loc.loadLanguage("en", characters);
    EXPECT_EQ(characters.count("H"), 1u);
    EXPECT_EQ(characters.count("\xD0\x9F"), 0u);  // П

    // The file changes while its language is loaded, so the old text below proves that the second
    // load did not read it.
    device.dataFiles["loc/en/interface.xml"] = strings(entry("HELLO", "changed"));
    loc.loadLanguage("EN", characters);  // the current language: nothing is read again
    EXPECT_EQ(loc.localize("HELLO"), "Hello");

    loc.loadLanguage("ru", characters);
    EXPECT_EQ(loc.currentLanguage(), "RU");
    EXPECT_EQ(loc.localize("HELLO"), "Привет");
    // Only the English files have DUP. A key the new language lacks comes back as itself and does
    // not fall back to the previous language.
    EXPECT_EQ(loc.localize("DUP"), "DUP");
    EXPECT_EQ(loc.lookupName("Fire"), "");
    EXPECT_EQ(characters.count("\xD0\x9F"), 1u);
    EXPECT_EQ(characters.count("H"), 1u);  // the set only grows

    loc.loadLanguage("de", characters);  // unknown: the default language
    EXPECT_EQ(loc.currentLanguage(), "EN");
    // Coming back from another language reads the files again, which is why the changed text
    // appears now.
    EXPECT_EQ(loc.localize("HELLO"), "changed");
}

TEST_F(LocalizationTree, BrokenFilesAreLoggedAndSkipped) {
    device.dataFiles["loc/en/broken.xml"] = "<Localization><String name=\"BROKEN\">x";
    device.dataFiles["loc/en/nameless.xml"] = strings("<String>no key</String>\n" + entry("AFTER", "kept"));
    zs::test::LogCapture log;
    Localization loc("loc", "en");
    loc.loadLanguage("en", characters);
    EXPECT_EQ(loc.localize("BROKEN"), "BROKEN");
    EXPECT_EQ(loc.texts().count(""), 0u);
    EXPECT_EQ(loc.localize("AFTER"), "kept");
    EXPECT_TRUE(log.contains("loc/en/broken.xml"));
    EXPECT_TRUE(log.contains("loc/en/nameless.xml:3"));
    EXPECT_TRUE(log.contains("loc/en/other_root.xml"));
    // A fault in one file must not cost the texts of the others.
    EXPECT_EQ(loc.localize("HELLO"), "Hello");
}

TEST_F(LocalizationTree, WithoutLanguageFoldersEveryKeyIsItsOwnText) {
    MemoryDevice empty;
    empty.dataFiles["loc/subst.xml"] = "<Substitutions><Substitution from=\"en-us\" to=\"en\"/></Substitutions>";
    empty.dataFiles["loc/stray.xml"] = strings(entry("HELLO", "not a language"));
    // Covers the fixture's device for this test. It is declared after the device it points to, so
    // it is destroyed first.
    ScopedDevice other(&empty);
    zs::test::LogCapture log;
    Localization loc("loc", "en");
    EXPECT_TRUE(loc.getLanguages().empty());
    // With no folder to match, the configured code is still given back in upper case.
    EXPECT_EQ(loc.defaultLanguage(), "EN");
    loc.loadLanguage("en", characters);
    EXPECT_TRUE(log.contains("loc: no language folder"));
    EXPECT_FALSE(log.contains("subst.xml"));
    EXPECT_FALSE(loc.isLanguageLoaded());
    EXPECT_EQ(loc.localize("HELLO"), "HELLO");
    // There is no default folder to fall back on either, so the path is empty.
    EXPECT_EQ(loc.languageFolder("en"), "");
}

TEST_F(LocalizationTree, MainInstancePointsTheDataPathAtItsFolder) {
    Localization loc("loc", "en");
    // Held by pointer so that the installation can be ended before loc goes out of scope.
    auto installed = std::make_unique<Installed<Localization>::Scope>(&loc);
    loc.loadLanguage("ru", characters);
    // The global value is the folder's name, not its path "loc/ru".
    EXPECT_EQ(getLocaleFolder(), "ru");
    Localization other("loc", "en");
    other.loadLanguage("pt", characters);  // not the main one: leaves it alone
    EXPECT_EQ(getLocaleFolder(), "ru");
    // Uninstalls first and then clears the folder name, which is global and would otherwise reach
    // the next test.
    installed.reset();
    setLocaleFolder("");
}

class MainLocalization : public LocalizationTree {
protected:
    void SetUp() override {
        // The base must run first, since it writes the tree that the main instance will read.
        LocalizationTree::SetUp();
        Installed<Localization>::install(&loc);
    }
    void TearDown() override {
        // Removes the instances in the reverse order of their installation: first the null one a
        // test may have added, then loc.
        Installed<Localization>::uninstall(nullptr);  // a test may hide it
        Installed<Localization>::uninstall(&loc);
        setLocaleFolder("");
    }
    // Replaces only interface.xml; the other English files stay in the tree. Call it once per
    // test, because loading the current language again reads nothing.
    void load(const std::string& body) {
        device.dataFiles["loc/en/interface.xml"] = strings(body);
        loc.loadLanguage("en", characters);
    }

    // Constructed before SetUp writes the files, so folders have to be read on first use and not
    // in the constructor.
    Localization loc{"loc", "en"};
    Localization* previous = nullptr;
};

TEST_F(MainLocalization, PluralFormsPickTheFirstKeyWithAText) {
    load(entry("1ITEMS", "one") + entry("2ITEMS", "two") + entry("ITEMS", "many") + entry("1xSAME", "1xSAME"));
    struct Case {
        std::int32_t count;
        const char* want;
    };
    // 22 ends in 2 and takes 2ITEMS, while 12 is a teen and falls to the plain key. For INT_MIN
    // the magnitude is 2147483648, whose last digits 48 have no form of their own here.
    const Case cases[] = {
        {1, "one"},   {21, "one"},  {2, "two"},    {22, "two"},  {11, "many"}, {12, "many"},
        {15, "many"}, {0, "many"},  {-1, "one"},   {-22, "two"}, {101, "one"}, {111, "many"},
        {INT_MIN, "many"},  // its magnitude does not fit 32 bits
    };
    for (const auto& c : cases) EXPECT_EQ(localizePlural(c.count, "ITEMS"), c.want) << c.count;
    EXPECT_EQ(localizePlural(5, "SAME"), "SAME");  // a text equal to its key counts as missing
    EXPECT_EQ(localizePlural(5, "NOTHING"), "NOTHING");
}

TEST_F(MainLocalization, TeenFormsAreTriedBeforeTheDigitForm) {
    load(entry("x1W", "teen-one") + entry("1W", "one") + entry("1xW", "other") + entry("W", "plain"));
    EXPECT_EQ(localizePlural(11, "W"), "teen-one");
    EXPECT_EQ(localizePlural(21, "W"), "teen-one");  // r = 21 >= 10 tries x1W first
    EXPECT_EQ(localizePlural(1, "W"), "one");
    EXPECT_EQ(localizePlural(101, "W"), "one");
    // 12 has no x2W, so the general teen form 1xW is used before the plain key.
    EXPECT_EQ(localizePlural(12, "W"), "other");
    EXPECT_EQ(localizePlural(0, "W"), "other");
    EXPECT_EQ(localizePlural(2, "W"), "plain");  // 1 and 2 never take the 1x form
}

TEST_F(MainLocalization, RandomVariantsComeUpAlike) {
    load(entry("EXIT", "a") + entry("EXIT_2", "b") + entry("EXIT_3", "c") + entry("EXITS", "d") + entry("EXHAUST", "x"));
    // A fixed seed makes the counts the same on each run.
    host::crtSrand(7);
    std::map<std::string, int> seen;
    // Four keys start with "EXIT", including EXITS, while EXHAUST does not. An even pick gives
    // each about 200 of 800, so the bound of 120 leaves room for chance.
    for (int i = 0; i < 800; ++i) ++seen[localizeRandom("EXIT")];
    EXPECT_EQ(seen.size(), 4u);
    for (const auto& [text, n] : seen) EXPECT_GT(n, 120) << text;
    EXPECT_EQ(loc.randomKeyWithPrefix("NOPE"), "");
    EXPECT_EQ(localizeRandom("NOPE"), "");
}

TEST_F(MainLocalization, FreeFunctionsWithoutAMainInstanceUseTheKey) {
    load(entry("ITEMS", "many") + entry("GREETING", "Hello, %s!"));
    EXPECT_EQ(localizeOrKey("ITEMS"), "many");
    EXPECT_EQ(localizeFormat("GREETING", {"Mira"}), "Hello, Mira!");
    // Hides the loaded instance; the same calls must now manage without texts.
    Installed<Localization>::install(nullptr);
    EXPECT_EQ(localizeOrKey("ITEMS"), "ITEMS");
    EXPECT_EQ(localizeOrKey("ITEMS", true), "ITEMS");  // no texts at all: the key is all there is
    EXPECT_EQ(localizePlural(5, "ITEMS"), "ITEMS");
    EXPECT_EQ(localizeRandom("IT"), "");
    // The key itself becomes the format, and the arguments are still filled in.
    EXPECT_EQ(localizeFormat("GREETING %s", {"Mira"}), "GREETING Mira");
}

TEST_F(MainLocalization, TranslatedFormatsCannotMisreadArguments) {
    load(entry("BUY", "Buy %s for %d mana?") + entry("BAD_COUNT", "Buy %s for %s mana?") +
         entry("BAD_N", "Bought %s%n"));
    EXPECT_EQ(localizeFormat("BUY", {"a hint", 30}), "Buy a hint for 30 mana?");
    // The second %s meets a number, so the conversion is left in the text as written instead of
    // reading the integer as a string.
    EXPECT_EQ(localizeFormat("BAD_COUNT", {"a hint", 30}), "Buy a hint for %s mana?");
    // %n is not carried out either and stays visible.
    EXPECT_EQ(localizeFormat("BAD_N", {"a hint"}), "Bought a hint%n");
}

TEST(Localization, StripVerticalBars) {
    EXPECT_EQ(stripVerticalBars("a|b|c|"), "abc");
    // The bar is a single ASCII byte, which never occurs inside a multi-byte UTF-8 character, so
    // removing it leaves the Cyrillic letters whole.
    EXPECT_EQ(stripVerticalBars("Снего|вик"), "Снеговик");
    EXPECT_EQ(stripVerticalBars(""), "");
}

TEST(Localization, PriceInstanceScansItsOwnFolderForItsMarker) {
    MemoryDevice device;
    ScopedDevice scoped(&device);
    device.dataFiles["prices/usd/prices.xml"] = "<Substitutions/>";
    device.dataFiles["prices/eur/prices.xml"] = "<Substitutions/>";
    device.dataFiles["prices/rub/interface.xml"] = strings(entry("A", "b"));
    // A reference to the shared price object: resetPriceFormats below changes what it reports.
    Localization& prices = priceLocalization();
    prices.setMarkerFile("prices.xml");
    resetPriceFormats("prices");
    // "rub" has only interface.xml, which does not count while the marker is prices.xml.
    EXPECT_EQ(prices.getLanguages(), (std::vector<std::string>{"EUR", "USD"}));
    EXPECT_EQ(prices.languageFolder("usd"), "prices/usd");
    device.dataFiles["prices/rub/prices.xml"] = "<Substitutions/>";
    // The folder scan is remembered, so the new marker file is seen only after a reset.
    resetPriceFormats("prices");
    EXPECT_EQ(prices.getLanguages().size(), 3u);
    // The shared object outlives this test, so its marker must not stay at prices.xml.
    prices.setMarkerFile("interface.xml");
}

}  // namespace
