/*
 * Checks the loading of quote and message files into a table of text triples, and random picks
 * from it. The loaders read through the installed in-memory device, fill the table by key and
 * collect the characters of texts and authors in a set. Rows with an empty key serve as general
 * entries, which the picks fall back to when a key has none. Loading a language folder drops what
 * the table held before, then lets files with a longer name replace rows key by key.
 */
#include "core/Quotes.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/host/CrtRand.h"
#include "support/MemoryDevice.h"

namespace {

using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

class QuoteFiles : public ::testing::Test {
protected:
    MemoryDevice device;
    ScopedDevice scoped{&device};
    CharacterSet characters;
    QuoteTable table;
};

TEST_F(QuoteFiles, QuoteRowsNeedKeyAndText) {
    device.dataFiles["q.txt"] =
        "Fire,\"Warm, bright\",\"Aunt Wren\"\n"
        "Water,\"One\\ntwo\",\"Line\\nkept\",extra cell\n"
        "Lonely\n"
        ",\"General\"\n";
    loadQuotesFile("q.txt", characters, table, false);
    EXPECT_EQ(findQuoteList(table, "Fire"), (QuoteList{{"Fire", "Warm, bright", "Aunt Wren"}}));
    // the line break is expanded in the text only
    EXPECT_EQ(findQuoteList(table, "Water"), (QuoteList{{"Water", "One\ntwo", "Line\\nkept"}}));
    EXPECT_TRUE(findQuoteList(table, "Lonely").empty());
    EXPECT_EQ(table.count("Lonely"), 0u);
    // One comma before the text is enough: an empty key is still a key, and the missing author
    // becomes an empty string.
    EXPECT_EQ(findQuoteList(table, ""), (QuoteList{{"", "General", ""}}));
    EXPECT_TRUE(findQuoteList(table, "Unknown").empty());
    EXPECT_EQ(table.count("Unknown"), 0u);  // asking inserts nothing
    // The A occurs only in an author, so authors count as shown text too; the line break comes
    // from the expanded escape in the Water row.
    for (const char* c : {"W", ",", "A", "\n", "G"}) EXPECT_EQ(characters.count(c), 1u) << c;
    EXPECT_EQ(characters.count("F"), 0u);  // keys are not shown, their characters are not collected
}

TEST_F(QuoteFiles, MessagesAreStoredUnderBothNameOrders) {
    // The second row has no text and adds nothing, while air with air makes the same key in both
    // orders and so is stored twice.
    device.dataFiles["m.txt"] = "fire,water,\"Hiss!\\nSteam\",Author\nfire,water\nair,air,\"Whoosh\"\n";
    loadMessagesFile("m.txt", characters, table, false);
    const StringTriple hiss{"firewater", "Hiss!\nSteam", "Author"};
    EXPECT_EQ(findQuoteList(table, "firewater"), QuoteList{hiss});
    EXPECT_EQ(findQuoteList(table, "waterfire"), (QuoteList{{"waterfire", "Hiss!\nSteam", "Author"}}));
    EXPECT_EQ(findQuoteList(table, "airair").size(), 2u);  // a pair of one element: both entries
    EXPECT_EQ(characters.count("H"), 1u);
}

TEST_F(QuoteFiles, LanguageFolderLoadsSuffixFilesWithReplace) {
    device.dataFiles["lang/quotes.txt"] = "Fire,one\nFire,two\nWater,wet\n";
    device.dataFiles["lang/messages.txt"] = "fire,water,hiss\nair,earth,dust\n";
    device.dataFiles["lang/holiday_quotes.txt"] = "Fire,festive\n";
    device.dataFiles["lang/holiday_messages.txt"] = "water,fire,festive hiss\n";
    device.dataFiles["lang/_quotes.txt"] = "Water,not a suffix file\n";  // the name must be longer
    device.dataFiles["lang/notes.txt"] = "Water,ignored\n";
    table["Stale"].push_back({"Stale", "old", ""});
    loadQuotesAndMessages("lang", characters, table);
    EXPECT_EQ(table.count("Stale"), 0u);
    EXPECT_EQ(findQuoteList(table, "Fire"), (QuoteList{{"Fire", "festive", ""}}));
    EXPECT_EQ(findQuoteList(table, "Water"), (QuoteList{{"Water", "wet", ""}}));
    // The holiday row names the pair as water, fire, yet it replaces the entries of both orders;
    // the air and earth pair has no holiday row and stays.
    EXPECT_EQ(findQuoteList(table, "firewater"), (QuoteList{{"firewater", "festive hiss", ""}}));
    EXPECT_EQ(findQuoteList(table, "waterfire"), (QuoteList{{"waterfire", "festive hiss", ""}}));
    EXPECT_EQ(findQuoteList(table, "airearth").size(), 1u);
}

// Without a language folder (no language was found) there are no quote files; the loader must not
// turn the empty folder into files at the file system's root.
TEST_F(QuoteFiles, NoLanguageFolderReadsNoFileAtTheRoot) {
    device.dataFiles["/quotes.txt"] = "Fire,from the root\n";
    device.dataFiles["/messages.txt"] = "fire,water,from the root\n";
    device.dataFiles["/x_quotes.txt"] = "Water,from the root\n";
    table["Stale"].push_back({"Stale", "old", ""});
    loadQuotesAndMessages("", characters, table);
    EXPECT_TRUE(table.empty());
}

TEST_F(QuoteFiles, MissingFilesGiveNothing) {
    loadQuotesAndMessages("nowhere", characters, table);
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(pickRandomQuote(table, "Fire"), StringTriple{});
    EXPECT_EQ(pickRandomQuoteForKeys(table, {}), StringTriple{});
}

TEST_F(QuoteFiles, PicksFallBackToGeneralEntries) {
    device.dataFiles["q.txt"] = "Fire,hot\nFire,warm\n,general one\n,general two\n";
    loadQuotesFile("q.txt", characters, table, false);
    host::crtSrand(3);
    std::set<std::string> fire, other, any;
    // With two entries to choose from, 100 draws make it all but certain that both turn up.
    for (int i = 0; i < 100; ++i) {
        fire.insert(pickRandomQuote(table, "Fire").second);
        other.insert(pickRandomQuote(table, "Water").second);
        any.insert(pickRandomQuoteForKeys(table, {"Fire", "Water"}).second);
    }
    EXPECT_EQ(fire, (std::set<std::string>{"hot", "warm"}));
    EXPECT_EQ(other, (std::set<std::string>{"general one", "general two"}));
    // Hot and warm plus both general lines: a key list in which one key has no rows reaches the
    // general entries as well.
    EXPECT_EQ(any.size(), 4u);

    QuoteTable onlyKeys;
    onlyKeys["Fire"].push_back({"Fire", "hot", ""});
    // No general entries exist here, so the fallback ends in an empty triple.
    EXPECT_EQ(pickRandomQuote(onlyKeys, "Water"), StringTriple{});
}

}  // namespace
