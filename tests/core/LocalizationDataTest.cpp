// The shipped texts of data/localization, read through an in-memory copy of the folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "core/DataPath.h"
#include "core/Localization.h"
#include "core/Quotes.h"
#include "core/TimeFormat.h"
#include "support/LogCapture.h"
#include "support/MemoryDevice.h"

namespace {

namespace fs = std::filesystem;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

const char kBase[] = "data/localization";

// Reads the tree from the source directory but files it under the relative path, so the keys in
// dataFiles look like "data/localization/EN/element_names.xml".
void copyTree(MemoryDevice& device) { device.addDataTree(zs::test::sourceDir() + "/" + kBase, kBase); }

// Gives each test a fresh device holding the real texts and starts it with no main Localization.
// The characters set is shared by all loads within one test.
class ShippedTexts : public ::testing::Test {
protected:
    void SetUp() override {
        copyTree(device);
        Installed<Localization>::install(nullptr);
    }
    void TearDown() override {
        // Both the last loaded instance and the null one from SetUp are taken out again, and the
        // global locale folder is cleared, so that later tests do not inherit them.
        if (m_installed) Installed<Localization>::uninstall(m_installed);
        Installed<Localization>::uninstall(nullptr);
        setLocaleFolder("");
    }
    // A localization with the language loaded; the main one while it lives.
    std::unique_ptr<Localization> load(const std::string& language) {
        auto loc = std::make_unique<Localization>(kBase, "EN");
        if (m_installed) Installed<Localization>::uninstall(m_installed);
        m_installed = loc.get();
        // Installing comes before loading because only the main instance sets the global locale
        // folder while it loads a language.
        Installed<Localization>::install(m_installed);
        loc->loadLanguage(language, characters);
        return loc;
    }

    MemoryDevice device;
    ScopedDevice scoped{&device};
    CharacterSet characters;
    // Kept so that the next load or TearDown can uninstall it; the unique_ptr returned by load is
    // the owner.
    Localization* m_installed = nullptr;  // not owned: the last one load installed
};

// printf conversions and numbered placeholders of a text, in order
std::string placeholders(const std::string& text) {
    // Flags, width, precision and length are matched as part of a conversion so that its last
    // character is the type letter. A space counts as a flag, as it does in printf, so "5% of"
    // contains the conversion "% o".
    static const std::regex pattern(R"(%[-+ #0]*[0-9]*(\.[0-9]+)?[hlLqjzt]*[a-zA-Z%]|\{[0-9]+\})");
    std::string out;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
        std::string p = it->str();
        // A numbered placeholder is kept whole, while a conversion is reduced to its letter: "%02d
        // of {0}" gives "d {0} ". Translations may therefore change width or padding, but not the
        // type or the order.
        out += p.front() == '{' ? p : std::string(1, p.back());
        out += ' ';
    }
    return out;
}

TEST_F(ShippedTexts, BothLanguagesLoadWithoutErrors) {
    // Created before the first load, so the check at the end covers both languages.
    zs::test::LogCapture log;
    for (const char* language : {"EN", "RU"}) {
        auto loc = load(language);
        EXPECT_TRUE(loc->isLanguageLoaded()) << language;
        EXPECT_EQ(loc->currentLanguage(), language);
        EXPECT_GT(loc->texts().size(), 100u) << language;  // interface and element names
        EXPECT_FALSE(loc->letters().empty()) << language;
        EXPECT_FALSE(loc->sortOrder().entries().empty()) << language;
        // Finding the prefix at position 0 means that the link starts with it.
        EXPECT_EQ(loc->lookupName("Fire").rfind("https://", 0), 0u) << language;
        QuoteTable table;
        loadQuotesAndMessages(loc->currentLanguageFolder(), characters, table);
        // The list under the empty key must offer a choice of entries, while "FireWater" is a
        // message key joined from two element names.
        EXPECT_GT(findQuoteList(table, "").size(), 1u) << language;
        EXPECT_FALSE(findQuoteList(table, "FireWater").empty()) << language;
    }
    // Only lines marked as errors fail the test; other log output is allowed.
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("OF_ERROR"), std::string::npos) << line;
    // The set holds whole characters, so this two-byte UTF-8 sequence is a single entry.
    EXPECT_EQ(characters.count("\xD0\x81"), 1u);  // Ё from the Russian texts
}

TEST_F(ShippedTexts, SystemLanguagesChooseAFolder) {
    struct Case {
        std::vector<std::string> system;
        const char* want;
    };
    // Only the first preference counts: "de" followed by "ru" gives the configured EN, not RU.
    const Case cases[] = {{{"ru-RU"}, "RU"}, {{"ru"}, "RU"}, {{"en-GB"}, "EN"}, {{"de", "ru"}, "EN"}, {{}, "EN"}};
    for (const auto& c : cases) {
        device.languages = c.system;
        // A new object is needed for each row, since an instance works out its default language
        // once and then keeps it.
        Localization loc(kBase, "EN");
        EXPECT_EQ(loc.getLanguages(), (std::vector<std::string>{"EN", "RU"}));
        EXPECT_EQ(loc.defaultLanguage(), c.want) << (c.system.empty() ? "" : c.system[0]);
    }
}

TEST_F(ShippedTexts, TranslationsKeepTheirPlaceholders) {
    auto en = load("EN");
    Localization::Table english = en->texts();
    auto ru = load("RU");
    // A reference is enough here, because ru lives until the end of the test.
    const Localization::Table& russian = ru->texts();
    // "1ELEMENTS", "x1ELEMENTS", "1xELEMENTS": forms of ELEMENTS, which differ by language
    auto isPluralForm = [](const Localization::Table& t, const std::string& key) {
        for (const std::string head : {"x", "1x", ""})
            for (char digit = '0'; digit <= '9'; ++digit) {
                // The forms are x0 to x9, the bare 1x, and 0 to 9. For the 1x head the digit is
                // ignored, so the inner loop merely repeats the same test.
                std::string form = head == "1x" ? head : head + digit;
                // Something must remain after the prefix, and that rest must be a key itself.
                // "x1ELEMENTS" leaves "ELEMENTS" and is a form; a key that merely starts with a
                // digit is still compared like the others.
                if (key.size() > form.size() && key.compare(0, form.size(), form) == 0 &&
                    t.count(key.substr(form.size())))
                    return true;
            }
        return false;
    };
    for (const auto& [key, text] : english) {
        // Plural forms are left out because each language has its own set of them; Russian needs
        // forms for 2 and 4 that English lacks.
        if (isPluralForm(english, key)) continue;
        auto found = russian.find(key);
        if (found == russian.end()) {
            ADD_FAILURE() << key << " has no Russian text";
            // Moves on before found is dereferenced, and lets one run report all the missing keys.
            continue;
        }
        EXPECT_EQ(placeholders(found->second), placeholders(text)) << key;
    }
    for (const auto& [key, text] : russian) {
        if (isPluralForm(russian, key)) continue;
        // The opposite direction finds Russian keys left over after the English one was removed.
        // Placeholders of shared keys were already compared above.
        EXPECT_EQ(english.count(key), 1u) << key << " has no English text";
    }
}

TEST_F(ShippedTexts, PluralFormsOfBothLanguages) {
    struct Case {
        std::int32_t count;
        const char* englishKey;
        const char* english;
        const char* russianKey;
        const char* russian;
    };
    // The key depends on the last two digits of the magnitude and on which forms have a text. For
    // 21, English takes its x1 form, while Russian has none and falls to 1ELEMENTS. For 11,
    // Russian takes 1xELEMENTS instead of the digit form. -24 counts like 24.
    const Case cases[] = {
        {0, "ELEMENTS", "elements", "1xELEMENTS", "элементов"},
        {1, "1ELEMENTS", "element", "1ELEMENTS", "элемент"},
        {2, "ELEMENTS", "elements", "2ELEMENTS", "элемента"},
        {5, "ELEMENTS", "elements", "1xELEMENTS", "элементов"},
        {11, "x1ELEMENTS", "elements", "1xELEMENTS", "элементов"},
        {12, "ELEMENTS", "elements", "1xELEMENTS", "элементов"},
        {21, "x1ELEMENTS", "elements", "1ELEMENTS", "элемент"},
        {22, "ELEMENTS", "elements", "2ELEMENTS", "элемента"},
        {25, "ELEMENTS", "elements", "1xELEMENTS", "элементов"},
        {101, "1ELEMENTS", "element", "1ELEMENTS", "элемент"},  // the rule cannot tell English 101 from 1
        {111, "x1ELEMENTS", "elements", "1xELEMENTS", "элементов"},
        {-1, "1ELEMENTS", "element", "1ELEMENTS", "элемент"},
        {-24, "ELEMENTS", "elements", "4ELEMENTS", "элемента"},
    };
    auto en = load("EN");
    for (const auto& c : cases) {
        EXPECT_EQ(pluralKey(c.count, "ELEMENTS"), c.englishKey) << c.count;
        EXPECT_EQ(localizePlural(c.count, "ELEMENTS"), c.english) << c.count;
    }
    // This also makes the Russian instance the main one. The free functions below read from that
    // one, even though en is still alive.
    auto ru = load("RU");
    for (const auto& c : cases) {
        EXPECT_EQ(pluralKey(c.count, "ELEMENTS"), c.russianKey) << c.count;
        EXPECT_EQ(localizePlural(c.count, "ELEMENTS"), c.russian) << c.count;
    }
}

TEST_F(ShippedTexts, DurationsOfBothLanguages) {
    auto en = load("EN");
    EXPECT_EQ(formatTimeSpan(standardTimeFormat(), 65), "1m:05s");
    // Two units are shown, the second padded to two digits: 2 days and 3 hours become 2d:03h.
    EXPECT_EQ(formatTimeSpan(timeLeftFormat(), 2 * 86400 + 3 * 3600), "2d:03h left");
    auto ru = load("RU");
    // The formats are asked for again after the load, since their unit letters come from the main
    // language. The colour argument puts the separator between colour tags, written with eight hex
    // digits.
    EXPECT_EQ(formatTimeSpan(standardTimeFormat(), 3600 + 120, 0xffffff), "1ч{{color=00ffffff}}:{{/color}}02мин");
    // Below a minute a single unit is left, and it is not padded.
    EXPECT_EQ(formatTimeSpan(timeLeftFormat(), 7), "Осталось 7с");
}

TEST_F(ShippedTexts, EveryElementNameHasAListedInitialLetter) {
    for (const char* language : {"EN", "RU"}) {
        auto loc = load(language);
        // The keys are taken from the raw file because texts() mixes element names with interface
        // texts, which need no sort letter.
        std::string names = device.dataFiles.at(std::string(kBase) + "/" + language + "/element_names.xml");
        static const std::regex entry("<String name=\"([^\"]+)\"");
        int checked = 0;
        for (std::sregex_iterator it(names.begin(), names.end(), entry), end; it != end; ++it, ++checked) {
            std::string key = (*it)[1].str();
            std::string sortKey = alphabetSortKey(*loc, loc->localize(key));
            // The key built from the name's beginning must be an entry of the language's sort
            // order; a letter missing there shows up here together with the name.
            EXPECT_EQ(loc->sortOrder().entries().count(loc->sortOrder().makeKey(sortKey)), 1u)
                << language << ": " << key << " = " << loc->localize(key);
        }
        // Guards against a pattern that matches nothing, which would let the loop pass without
        // checking a single name.
        EXPECT_GT(checked, 50) << language;
    }
}

TEST_F(ShippedTexts, QuotesAndMessagesNameExistingElements) {
    for (const char* language : {"EN", "RU"}) {
        auto loc = load(language);
        QuoteTable table;
        loadQuotesAndMessages(loc->currentLanguageFolder(), characters, table);
        for (const auto& [key, list] : table) {
            if (key.empty()) continue;
            for (const auto& entry : list) EXPECT_FALSE(entry.second.empty()) << key;
            // a quote key is an element name; a message key is two of them
            bool known = loc->texts().count(key) != 0;
            // Tries each cut that leaves two non-empty halves. "FireWater" is accepted at cut 4,
            // where both "Fire" and "Water" are keys.
            for (std::size_t cut = 1; !known && cut < key.size(); ++cut)
                known = loc->texts().count(key.substr(0, cut)) && loc->texts().count(key.substr(cut));
            EXPECT_TRUE(known) << language << ": " << key;
        }
    }
}

}  // namespace
