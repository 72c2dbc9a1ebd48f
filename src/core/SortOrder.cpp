/*
 * Ranks names by a position table read from XML: load fills the table, makeKey turns a name into
 * its lookup key, and less compares the positions found. localizedNameLess feeds translated texts
 * through the same comparison.
 */
#include "core/SortOrder.h"

#include <tinyxml.h>

#include "core/AlphabetTable.h"
#include "core/Localization.h"
#include "core/StringUtils.h"
#include "core/Utf8.h"
#include "core/XmlUtils.h"

void SortOrder::load(const std::string& path) {
    m_order.clear();
    TiXmlDocument document;
    if (!xmlLoadFile(&document, path)) return;  // broken XML is logged with the path
    const TiXmlElement* root = document.FirstChildElement("Alphabet");
    if (!root) return;
    // Only the exact text "true" selects lexical mode; any other value makes whole names the keys.
    m_lexical = xmlAttrString(root, "lexical_order", "true") == "true";
    std::int32_t position = 0;
    // Entries are stored as spelled, while makeKey lower-cases, so they must be lower case to
    // match.
    for (const TiXmlElement* entry = root->FirstChildElement("SortOrder"); entry;
         entry = entry->NextSiblingElement("SortOrder"))
        m_order[xmlText(entry, "")] = position++;
}

void SortOrder::reset() {
    m_lexical = true;
    m_order.clear();
}

std::string SortOrder::makeKey(const std::string& text) const {
    if (!m_lexical) return toLower(text);
    if (text.empty()) return {};
    // substr stops at the end of the text, so a truncated sequence just gives a shorter key.
    std::size_t n = static_cast<std::size_t>(utf8SequenceLength(static_cast<unsigned char>(text[0])));
    return toLower(text.substr(0, n));
}

bool SortOrder::less(const std::string& a, const std::string& b) const {
    auto pa = m_order.find(makeKey(a));
    auto pb = m_order.find(makeKey(b));
    bool foundA = pa != m_order.end();
    bool foundB = pb != m_order.end();
    // Compares the raw texts, not their keys, so case counts: "Zed" sorts before "apple".
    if (!foundA && !foundB) return a < b;
    if (foundA != foundB) return foundA;
    return pa->second < pb->second;
}

bool localizedNameLess(const SortOrder& order, const std::string& keyA, const std::string& keyB) {
    const Localization* localization = mainLocalization();
    if (!localization) return order.less(keyA, keyB);
    return order.less(alphabetSortKey(*localization, localization->localize(keyA)),
                      alphabetSortKey(*localization, localization->localize(keyB)));
}
