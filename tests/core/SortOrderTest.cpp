/*
 * Checks how names are ordered by an alphabet file, from the XML up to sorting translated names.
 * `alphabet` builds the XML, a MemoryDevice serves it as a file, and SortOrder and `loadAlphabet`
 * read it into positions and letter replacements. The last fixture puts the parts together:
 * Localization loads both for a language, and once it is installed `localizedNameLess` can
 * translate keys, fold their letters and compare the results. The files must be in the device
 * before anything loads them.
 */
#include "core/SortOrder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/AlphabetTable.h"
#include "core/DataPath.h"
#include "core/Localization.h"
#include "support/LogCapture.h"
#include "support/MemoryDevice.h"

namespace {

using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

// `attributes` goes straight behind the element name, so it has to start with a space. Nothing is
// escaped; the texts must be valid XML already.
std::string alphabet(const std::string& attributes, const std::vector<std::string>& order,
                     const std::string& letters = "") {
    std::string xml = "<Alphabet" + attributes + ">" + letters;
    for (const auto& e : order) xml += "<SortOrder>" + e + "</SortOrder>";
    return xml + "</Alphabet>";
}

// Holds the expected answer for both directions, because false both ways is a result of its own:
// the two names are equivalent.
struct LessCase {
    const char* a;
    const char* b;
    bool aFirst;
    bool bFirst;
};

void expectOrder(const SortOrder& order, const std::vector<LessCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(order.less(c.a, c.b), c.aFirst) << c.a << " < " << c.b;
        EXPECT_EQ(order.less(c.b, c.a), c.bFirst) << c.b << " < " << c.a;
    }
}

class SortOrderFiles : public ::testing::Test {
protected:
    // The device is declared before `scoped`, which takes its address, and so also outlives it.
    MemoryDevice device;
    ScopedDevice scoped{&device};
    SortOrder order;
};

TEST_F(SortOrderFiles, LexicalModeComparesInitialLetters) {
    device.dataFiles["a.xml"] = alphabet("", {"a", "b", "c"});
    order.load("a.xml");
    EXPECT_TRUE(order.isLexical());
    // Listed letters rank by position and an unlisted one comes after them all. Between two
    // unlisted names the original bytes decide: 'Z' is 0x5A and 'y' is 0x79, so "Zebra" comes
    // before "yak" although z follows y. An empty name has no listed letter and goes behind
    // "apple".
    expectOrder(order, {
                           {"banana", "cherry", true, false},
                           {"apple", "banana", true, false},
                           {"Apple", "avocado", false, false},  // same key a: equivalent
                           {"zebra", "cherry", false, true},    // unlisted after listed
                           {"yak", "zebra", true, false},       // both unlisted: byte-wise
                           {"Zebra", "yak", true, false},
                           {"", "apple", false, true},
                       });
}

TEST_F(SortOrderFiles, WholeNameModeComparesLowerCasedNames) {
    device.dataFiles["a.xml"] = alphabet(" lexical_order=\"false\"", {"moon", "sun", "moon"});
    order.load("a.xml");
    EXPECT_FALSE(order.isLexical());
    // Positions count from 0: moon 0, sun 1, moon 2. The last one is kept, which puts sun before
    // moon below.
    EXPECT_EQ(order.entries().at("moon"), 2);  // listed twice: the later position
    expectOrder(order, {
                           {"sun", "moon", true, false},
                           {"Sun", "sun", false, false},
                           {"star", "moon", false, true},
                           {"star", "sky", false, true},
                       });
}

TEST_F(SortOrderFiles, MissingRootOrFileGivesByteOrder) {
    // Lists b before a, so entries left over from this file would show up below as the reverse of
    // byte order.
    device.dataFiles["a.xml"] = alphabet(" lexical_order=\"false\"", {"b", "a"});
    order.load("a.xml");
    device.dataFiles["other.xml"] = "<Letters><SortOrder>z</SortOrder></Letters>";
    // A file without the expected root still empties the entries, but the mode read from a.xml
    // stays until `reset` restores the lexical one.
    order.load("other.xml");
    EXPECT_TRUE(order.entries().empty());
    EXPECT_FALSE(order.isLexical());  // without the root the mode stays
    expectOrder(order, {{"a", "b", true, false}});
    order.reset();
    EXPECT_TRUE(order.isLexical());
    order.load("missing.xml");
    EXPECT_TRUE(order.entries().empty());
}

TEST(SortOrder, KeyIsTheFirstUtf8CharacterLowerCasedPerByte) {
    SortOrder order;
    EXPECT_EQ(order.makeKey("Apple"), "a");
    EXPECT_EQ(order.makeKey("\xD0\x81lka"), "\xD0\x81");  // Ё: two bytes, unchanged by ASCII lower-casing
    // The lead byte 0xE2 announces three bytes, so the key takes those and leaves the "!".
    EXPECT_EQ(order.makeKey("\xE2\x82\xAC!"), "\xE2\x82\xAC");
    EXPECT_EQ(order.makeKey("\xD0"), "\xD0");  // cut short by the end
    EXPECT_EQ(order.makeKey(""), "");
}

TEST(AlphabetSortKey, ReplacesTableLettersAndCopiesTheRest) {
    // A replacement may be longer than its letter or empty. "Öl-Straße" becomes O, l, nothing for
    // the hyphen, Stra, ss, e: "OlStrasse".
    const LetterTable table = {{"Ä", "A"}, {"Ö", "O"}, {"ß", "ss"}, {"-", ""}};
    struct Case {
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"Ärger", "Arger"},   {"Öl-Straße", "OlStrasse"}, {"plain", "plain"},
        {"", ""},             {"a\xC3", "a\xC3"},          // a character cut off by the end stays
    };
    for (const auto& c : cases) EXPECT_EQ(alphabetSortKey(table, c.text), c.want) << c.text;
    EXPECT_EQ(alphabetSortKey(LetterTable{}, "Ärger"), "Ärger");
}

TEST(LoadAlphabet, LettersByNameLaterOnesWin) {
    MemoryDevice device;
    ScopedDevice scoped(&device);
    device.dataFiles["alphabet.xml"] = alphabet(
        "", {"a"}, "<Letter name=\"Ё\">Е</Letter><Letter name=\"ё\">е</Letter><Letter name=\"Ё\">E2</Letter>"
                   "<Letter name=\"-\"/><Letter>nameless</Letter>");
    // Filled beforehand to show that loading replaces the table instead of adding to it. A Letter
    // without text maps to the empty string, and one without a name is skipped.
    LetterTable table = {{"stale", "x"}};
    loadAlphabet("alphabet.xml", table);
    EXPECT_EQ(table, (LetterTable{{"-", ""}, {"ё", "е"}, {"Ё", "E2"}}));

    // Captures from here on, so that the loop at the end sees the log of the two failing loads.
    // Both must empty the table without logging an error.
    zs::test::LogCapture log;
    device.dataFiles["wrong.xml"] = "<Letters><Letter name=\"a\">b</Letter></Letters>";
    loadAlphabet("wrong.xml", table);
    EXPECT_TRUE(table.empty());
    table = {{"stale", "x"}};
    loadAlphabet("missing.xml", table);
    EXPECT_TRUE(table.empty());
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("OF_ERROR"), std::string::npos) << line;
}

// The language's letter table folds Ё into Е before its sort order is applied.
class LocalizedNames : public ::testing::Test {
protected:
    void SetUp() override {
        device.dataFiles["loc/ru/interface.xml"] =
            "<Localization><String name=\"Fir\">Ёлка</String><String name=\"Life\">Жизнь</String>"
            "<String name=\"Bread\">Хлеб</String><String name=\"Raccoon\">енот</String>"
            "<String name=\"Robot\">Robot</String><String name=\"Sled\">Сани</String></Localization>";
        // The lower-case "е" needs its own entry because the lower-casing in SortOrder handles
        // ASCII only. Without it "енот" would not fall under the listed capital.
        device.dataFiles["loc/ru/alphabet.xml"] =
            alphabet("", {"Е", "Ж", "С", "Х"}, "<Letter name=\"Ё\">Е</Letter><Letter name=\"е\">Е</Letter>");
        device.dataFiles["loc/en/interface.xml"] = "<Localization><String name=\"A\">a</String></Localization>";
        // Loads only after the files above are in place, and is installed once its letters and
        // order are complete.
        loc.loadLanguage("ru", characters);
        Installed<Localization>::install(&loc);
    }
    void TearDown() override {
        // Taken off in reverse order: first the null that one test installs on top, then `loc`,
        // which is about to be destroyed.
        Installed<Localization>::uninstall(nullptr);  // a test may hide it
        Installed<Localization>::uninstall(&loc);
        setLocaleFolder("");
    }
    std::vector<std::string> sorted(std::vector<std::string> keys) {
        // A stable sort keeps equivalent names in the order given, so the result is fixed for them
        // too.
        std::stable_sort(keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
            return localizedNameLess(loc.sortOrder(), a, b);
        });
        return keys;
    }

    // Built in this order and destroyed in reverse, so the device is in place for the whole life
    // of `loc`.
    MemoryDevice device;
    ScopedDevice scoped{&device};
    CharacterSet characters;
    Localization loc{"loc", "ru"};
};

TEST_F(LocalizedNames, SortByTheLanguagesLettersWithFoldedLetters) {
    EXPECT_EQ(loc.letters().at("Ё"), "Е");
    // Е 0, Ж 1, С 2, Х 3. Fir is Ёлка, folded to Елка, so 0; Life is 1, Sled 2, Bread 3, and Robot
    // has no listed letter and comes last.
    EXPECT_EQ(loc.sortOrder().entries().size(), 4u);
    // Ёлка and енот both fall under Е; Robot's R is not in the Russian alphabet
    EXPECT_EQ(sorted({"Robot", "Bread", "Sled", "Life", "Fir"}), (std::vector<std::string>{"Fir", "Life", "Sled", "Bread", "Robot"}));
    EXPECT_FALSE(localizedNameLess(loc.sortOrder(), "Fir", "Raccoon"));
    EXPECT_FALSE(localizedNameLess(loc.sortOrder(), "Raccoon", "Fir"));
    EXPECT_TRUE(localizedNameLess(loc.sortOrder(), "Raccoon", "Life"));
    EXPECT_EQ(alphabetSortKey(loc, "Ёлка"), "Елка");
}

TEST_F(LocalizedNames, WithoutAMainLocalizationKeysCompareAsTheyAre) {
    Installed<Localization>::install(nullptr);
    // Translated, Fir would come before Bread, as Е precedes Х. The opposite answer shows that the
    // keys themselves were compared, although the Russian order is still passed in.
    EXPECT_TRUE(localizedNameLess(loc.sortOrder(), "Bread", "Fir"));  // byte order of the keys
    EXPECT_FALSE(localizedNameLess(loc.sortOrder(), "Life", "Fir"));
}

TEST_F(LocalizedNames, LoadingAnotherLanguageResetsLettersAndOrder) {
    // English has an interface file here but no alphabet, so letters and order must end up empty
    // instead of staying Russian.
    loc.loadLanguage("en", characters);
    EXPECT_EQ(loc.currentLanguage(), "EN");
    EXPECT_TRUE(loc.letters().empty());
    EXPECT_TRUE(loc.sortOrder().entries().empty());
    EXPECT_TRUE(loc.sortOrder().isLexical());
}

}  // namespace
