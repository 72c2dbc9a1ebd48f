/*
 * Reads letter replacements from XML and uses them to turn texts into sort keys, one UTF-8
 * character at a time. The overload for a localization only supplies its table.
 */
#include "core/AlphabetTable.h"

#include <tinyxml.h>

#include "core/Localization.h"
#include "core/Utf8.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"

void loadAlphabet(const std::string& path, LetterTable& table) {
    table.clear();
    TiXmlDocument document;
    if (!xmlLoadFile(&document, path)) return;  // broken XML is logged with the path
    const TiXmlElement* root = document.FirstChildElement("Alphabet");
    if (!root) return;
    for (const TiXmlElement* letter = root->FirstChildElement("Letter"); letter;
         letter = letter->NextSiblingElement("Letter")) {
        std::string name = xmlAttrString(letter, "name", "");
        if (name.empty()) {
            ofLogError("Localization") << path << ":" << letter->Row() << ": a Letter without a name is skipped";
            continue;
        }
        table[name] = xmlText(letter, "");
    }
}

std::string alphabetSortKey(const LetterTable& table, const std::string& text) {
    if (table.empty()) return text;
    std::string key;
    key.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // The length must be at least 1, or the loop would not advance.
        std::size_t n = static_cast<std::size_t>(utf8SequenceLength(static_cast<unsigned char>(text[i])));
        std::string character = text.substr(i, n);
        auto found = table.find(character);
        // A replacement goes into the key as it is and is not looked up again, so entries do not
        // chain. With Ä mapped to A, "Äb" gives "Ab" even if A has an entry too.
        key += found != table.end() ? found->second : character;
        i += n;
    }
    return key;
}

std::string alphabetSortKey(const Localization& localization, const std::string& text) {
    return alphabetSortKey(localization.letters(), text);
}
