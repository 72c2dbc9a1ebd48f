#pragma once
// Alphabetical order of one language, read from the "SortOrder" entries of its "alphabet.xml":
//   <Alphabet lexical_order="true"> <SortOrder>а</SortOrder> <SortOrder>б</SortOrder> ... </Alphabet>
// In lexical mode (the default) names sort by the position of their lower-cased first character;
// with lexical_order="false" the entries are whole lower-cased names, for scripts without a small
// alphabet. Names whose key is not listed sort after all listed ones, byte-wise among themselves.

#include <cstdint>
#include <map>
#include <string>

class SortOrder {
public:
    // Empties the order and reads it from the file (through the device). Without an "Alphabet"
    // root the mode stays as it is; a missing file gives an empty order without a message.
    void load(const std::string& path);
    // Lexical mode, no entries.
    void reset();

    // Lexical mode: the first UTF-8 character, lower-cased per byte ("" for ""); otherwise the whole
    // text lower-cased.
    std::string makeKey(const std::string& text) const;
    // True when a sorts before b. Names with the same listed key are equivalent (neither is less),
    // so this is a strict weak order fit for std::sort.
    bool less(const std::string& a, const std::string& b) const;

    bool isLexical() const { return m_lexical; }
    // key -> position in the file; an entry listed twice keeps its later position
    const std::map<std::string, std::int32_t>& entries() const { return m_order; }

private:
    bool m_lexical = true;
    std::map<std::string, std::int32_t> m_order;
};

// Compares two localization keys (element names) by their texts in the main localization, turned
// into sort keys with its letter table; without a main localization the keys as they are, byte-wise.
bool localizedNameLess(const SortOrder& order, const std::string& keyA, const std::string& keyB);
