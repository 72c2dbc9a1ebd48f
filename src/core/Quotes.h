#pragma once
// Quotations of elements and messages of element pairs, from comma-separated files of the current
// language, in one table: key -> entries in reading order. Screens pick an entry at random.
//   quotes:   key, text [, author]            (rows of fewer than 2 cells are ignored)
//   messages: first name, second name, text [, author]   stored under both name orders
// In a text cell the two characters backslash and n stand for a line break. The empty key holds
// the general entries, used for a key that has none. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "core/StringTriple.h"
#include "core/Utf8.h"

// A quote entry: first the key it is stored under, second the text, third the author ("" when
// the row has none).
using QuoteList = std::vector<StringTriple>;
using QuoteTable = std::map<std::string, QuoteList>;

// Read a file into the table and add the characters of every text and author to `characters`.
// With `replace`, every key the file writes is emptied first, so its rows replace what earlier
// files gave for those keys. A file that cannot be read adds nothing.
void loadQuotesFile(const std::string& path, CharacterSet& characters, QuoteTable& table, bool replace);
void loadMessagesFile(const std::string& path, CharacterSet& characters, QuoteTable& table, bool replace);

// Empties the table and loads a language folder: "quotes.txt" and "messages.txt", then, in name
// order, every "<something>_quotes.txt" and "<something>_messages.txt" with replace. An empty
// folder (no language found) loads nothing.
void loadQuotesAndMessages(const std::string& languageFolder, CharacterSet& characters, QuoteTable& table);

// The key's entries, or a shared empty list (nothing is inserted).
const QuoteList& findQuoteList(const QuoteTable& table, const std::string& key);
// A random entry of the key (run-time generator), else a random general entry, else three empty texts.
StringTriple pickRandomQuote(const QuoteTable& table, const std::string& key);
// pickRandomQuote of one of the keys, each about equally likely; three empty texts for no keys.
StringTriple pickRandomQuoteForKeys(const QuoteTable& table, const std::vector<std::string>& keys);
