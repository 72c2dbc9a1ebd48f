/*
 * Turns the quote and message files of one language into a single table and gathers the characters
 * their texts and authors use. The two plain files are loaded first; the suffixed ones follow and
 * replace the lists of the keys they mention, so a later file wins. Picking goes through
 * findQuoteList and falls back to the list under the empty key.
 */
#include "core/Quotes.h"

#include "core/CSVReader.h"
#include "core/Device.h"
#include "core/Localization.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The file's rows; none when it cannot be read (a language may leave out either file).
Rows readRows(const std::string& path) {
    Device* device = getDevice();
    std::string content;
    if (!device || !device->readDataFile(path, content)) return {};
    CSVReader reader(',', '"');
    reader.parseText(content);
    return reader.parser() ? reader.parser()->rows() : Rows{};
}

void store(QuoteTable& table, CharacterSet& characters, const std::string& key, const std::string& text,
           const std::string& author) {
    table[key].push_back(StringTriple{key, text, author});
    // Characters are only added; those of an entry that is replaced later stay in the set.
    addUtf8Characters(characters, text);
    addUtf8Characters(characters, author);
}

// The name must be longer, not equal: "x_quotes.txt" (12 bytes) matches the 11-byte suffix
// "_quotes.txt", but a file named just "_quotes.txt" does not.
bool endsWithLonger(const std::string& name, const std::string& suffix) {
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

void loadQuotesFile(const std::string& path, CharacterSet& characters, QuoteTable& table, bool replace) {
    Rows rows = readRows(path);
    // The keys are emptied before any row is stored. Clearing inside the second loop would drop a
    // key's first row as soon as its second row came.
    if (replace)
        for (const auto& row : rows)
            if (row.size() >= 2) table[row[0]].clear();
    for (const auto& row : rows) {
        if (row.size() < 2) continue;
        store(table, characters, row[0], expandLineBreaks(row[1]), row.size() > 2 ? row[2] : std::string());
    }
}

void loadMessagesFile(const std::string& path, CharacterSet& characters, QuoteTable& table, bool replace) {
    Rows rows = readRows(path);
    if (replace)
        for (const auto& row : rows)
            if (row.size() >= 3) {
                table[row[0] + row[1]].clear();
                table[row[1] + row[0]].clear();
            }
    for (const auto& row : rows) {
        if (row.size() < 3) continue;
        std::string text = expandLineBreaks(row[2]);
        std::string author = row.size() > 3 ? row[3] : std::string();
        // A row for "fire" and "water" is stored under "firewater" and "waterfire", so a caller
        // may join the names in either order.
        store(table, characters, row[0] + row[1], text, author);
        store(table, characters, row[1] + row[0], text, author);
    }
}

void loadQuotesAndMessages(const std::string& languageFolder, CharacterSet& characters, QuoteTable& table) {
    table.clear();
    if (languageFolder.empty()) return;  // no language folder: "/quotes.txt" would be the root's
    loadQuotesFile(languageFolder + "/quotes.txt", characters, table, false);
    loadMessagesFile(languageFolder + "/messages.txt", characters, table, false);
    for (const FolderEntry& entry : listFolderByName(languageFolder)) {
        if (entry.isFolder) continue;
        if (endsWithLonger(entry.name, "_quotes.txt"))
            loadQuotesFile(languageFolder + "/" + entry.name, characters, table, true);
        else if (endsWithLonger(entry.name, "_messages.txt"))
            loadMessagesFile(languageFolder + "/" + entry.name, characters, table, true);
    }
}

const QuoteList& findQuoteList(const QuoteTable& table, const std::string& key) {
    // Static, so that the returned reference stays valid after the call.
    static const QuoteList empty;
    auto found = table.find(key);
    return found != table.end() ? found->second : empty;
}

StringTriple pickRandomQuote(const QuoteTable& table, const std::string& key) {
    const QuoteList& list = findQuoteList(table, key);
    if (!list.empty()) return list[randomIndexBelow(list.size())];
    // Recurses at most once, since the second call has the empty key.
    if (!key.empty()) return pickRandomQuote(table, std::string());
    return {};
}

StringTriple pickRandomQuoteForKeys(const QuoteTable& table, const std::vector<std::string>& keys) {
    if (keys.empty()) return {};
    // The key is drawn first, not the entry: between lists of 1 and 9 entries, the single one
    // comes up about half the time.
    return pickRandomQuote(table, keys[randomIndexBelow(keys.size())]);
}
