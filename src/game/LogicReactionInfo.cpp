/*
 * Reads reactions from XML or from a CSV table into one map keyed by the source elements. Both
 * readers fill a LogicReactionInfo per entry and pass it to insertReaction, which keeps the first
 * reaction of a source and records its line. Names are held sorted, so sources written in either
 * order give the same list and count as the same reaction.
 */
#include "game/LogicReactionInfo.h"

#include <tinyxml.h>

#include <algorithm>

#include "core/CSVReader.h"
#include "core/Device.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"

ReactionInfoBase::ReactionInfoBase(const std::string& a, const std::string& b) {
    add(a);
    add(b);
}

void ReactionInfoBase::add(const std::string& name) {
    // Inserting after equal names keeps the list sorted and keeps duplicates: an element combined
    // with itself gives two entries, which the check for two sources in readReactionsXml relies
    // on.
    m_names.insert(std::upper_bound(m_names.begin(), m_names.end(), name), name);
}

void ReactionInfoBase::removeAll(const std::string& name) {
    m_names.erase(std::remove(m_names.begin(), m_names.end(), name), m_names.end());
}

bool ReactionInfoBase::contains(const std::string& name) const {
    // The binary search is right only while the list is sorted, so names must enter through add.
    return std::binary_search(m_names.begin(), m_names.end(), name);
}

std::string ReactionInfoBase::toString() const {
    std::string out;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (i) out += ',';
        out += m_names[i];
    }
    return out;
}

bool ReactionResult::getElementFlag(const std::string& name) const {
    auto it = m_flags.find(name);
    return it != m_flags.end() && it->second;
}

// Copies field by field, so a field added to the class has to be added here as well.
LogicReactionInfo& LogicReactionInfo::operator=(const LogicReactionInfo& other) {
    if (this == &other) return *this;
    source = other.source;
    result = other.result;
    m_time = other.getTime();
    propertyChanges = other.propertyChanges;
    return *this;
}

std::string LogicReactionInfo::toString() const { return source.toString() + " = " + result.toString(); }

// The third member holds the element name. An empty third in the returned triple therefore means
// that none was found, while a condition without a blank in its text has only the first two empty.
StringTriple findResultCondition(const std::vector<StringTriple>& conditions, const std::string& name) {
    for (const auto& c : conditions)
        if (c.third == name) return c;
    return {};
}

namespace {
// Keeps the first reaction of a source; logs the repeat.
void insertReaction(ReactionTable& table, LogicReactionInfo&& reaction, const std::string& path, int line,
                    ReactionLines& seenLines, ReactionLines* lines) {
    // Copied before the reaction is moved into the table, because the key is still needed for the
    // log and the line maps.
    auto key = reaction.source;
    auto inserted = table.emplace(key, std::move(reaction));
    if (!inserted.second) {
        ofLogError("Reactions") << path << ":" << line << ": reaction " << key.toString()
                                << " is defined again; the one of line " << seenLines[key] << " is kept";
        return;
    }
    // Kept apart from the caller's map, which may be null, so that a repeat can always name the
    // earlier line.
    seenLines[key] = line;
    if (lines) (*lines)[key] = line;
}

// Reads "prefix0", "prefix1" ... until the first absent or empty attribute.
template <class Side>
void readNumberedAttributes(const TiXmlElement* e, const char* prefix, Side& side) {
    // A gap ends the list: with "e0", "e1" and "e3", only the first two are read.
    for (int i = 0;; ++i) {
        const std::string value = xmlAttrString(e, prefix + std::to_string(i), "");
        if (value.empty()) break;
        side.add(value);
    }
}
}  // namespace

bool readReactionsXml(const std::string& path, ReactionTable& table, ReactionLines* lines) {
    table.clear();
    if (lines) lines->clear();
    TiXmlDocument doc;
    if (!xmlLoadFile(&doc, path)) return false;
    const TiXmlElement* root = doc.FirstChildElement("Reactions");
    if (!root) {
        ofLogError("Reactions") << path << ": no \"Reactions\" at the top level";
        return false;
    }
    ReactionLines seen;
    for (const TiXmlElement* e = root->FirstChildElement("Reaction"); e; e = e->NextSiblingElement("Reaction")) {
        LogicReactionInfo reaction;
        readNumberedAttributes(e, "e", reaction.source);
        readNumberedAttributes(e, "r", reaction.result);
        if (reaction.source.size() < 2 || reaction.result.empty()) {
            ofLogError("Reactions") << path << ":" << e->Row()
                                    << ": a reaction needs two sources and a result; skipped";
            continue;
        }
        insertReaction(table, std::move(reaction), path, e->Row(), seen, lines);
    }
    return true;
}

namespace {
// Bytes of the UTF-8 character that starts at pos: the lead byte and the continuation bytes it
// announces, 1 for a byte that starts no complete character.
std::size_t utf8CharLength(const std::string& text, std::size_t pos) {
    // Without the cast a signed char would make lead bytes negative and the comparisons below
    // would fail.
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 1;
    if (lead >= 0xC0 && lead < 0xE0) length = 2;
    else if (lead >= 0xE0 && lead < 0xF0) length = 3;
    else if (lead >= 0xF0 && lead < 0xF8) length = 4;
    // A character cut off by the end of the text counts as one byte, which keeps the caller's
    // substr within the cell.
    if (length == 1 || pos + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    return length;
}
}  // namespace

// A cell is either a property change or a result element with optional conditions. "$score=+5"
// gives the change "score", "+", "5", and "Ash(has Fire)" gives the element "Ash" with the
// condition "has", "Fire", "Ash". A "$" cell without "=" is taken as an element.
void parseReactionCell(const std::string& cell, LogicReactionInfo& reaction) {
    const auto eq = cell.find('=');
    if (!cell.empty() && cell[0] == '$' && eq != std::string::npos) {
        StringTriple change;
        change.first = cell.substr(1, eq - 1);
        if (eq + 1 < cell.size()) {
            // The second part is one whole character, so a sign of several bytes is not split.
            const std::size_t length = utf8CharLength(cell, eq + 1);
            change.second = cell.substr(eq + 1, length);
            change.third = cell.substr(eq + 1 + length);
        }
        reaction.propertyChanges.push_back(change);
        return;
    }
    const auto open = cell.find('(');
    const std::string element = cell.substr(0, open);
    if (open != std::string::npos) {
        // Parts run up to the next ")"; text between a ")" and the next "(" is skipped. A part that
        // meets a "(" before its ")" ends there and the next part starts after that "(".
        std::size_t pos = open + 1;
        while (true) {
            const auto close = cell.find(')', pos);
            const auto nextOpen = cell.find('(', pos);
            // npos is the largest value, so min picks the bracket that was found, and gives npos
            // only when there is neither.
            std::size_t end = std::min(close, nextOpen);
            const std::string part = cell.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            StringTriple condition;
            // Split at the first blank only: "count gold 5" gives "count" and "gold 5".
            const auto blank = part.find(' ');
            if (blank != std::string::npos) {
                condition.first = part.substr(0, blank);
                condition.second = part.substr(blank + 1);
            }
            condition.third = element;
            reaction.result.addCondition(condition);
            // Must come before the next test: with no bracket left, end equals nextOpen too, and
            // pos would wrap round to 0 and start the scan again.
            if (end == std::string::npos) break;
            // In "Ash(a b(c d)" the first part stops at the second "(" and gives "a b"; the next
            // one gives "c d".
            if (end == nextOpen) {
                pos = nextOpen + 1;
                continue;
            }
            const auto following = cell.find('(', close);
            if (following == std::string::npos) break;
            pos = following + 1;
        }
    }
    // Added once per cell, however many conditions it has.
    reaction.result.add(element);
}

bool readReactionsTable(const std::string& path, ReactionTable& table, ReactionLines* lines) {
    table.clear();
    if (lines) lines->clear();
    Device* device = getDevice();
    std::string content;
    if (!device || !device->readDataFile(path, content)) {
        ofLogError("Reactions") << path << ": cannot be read";
        return false;
    }
    CSVReader reader(',', '"');
    reader.parseText(content);
    ReactionLines seen;
    for (std::uint32_t row = 0; row < reader.rowCount(); ++row) {
        const std::size_t cells = reader.cellCount(row);
        const int line = static_cast<int>(row) + 1;  // rows follow lines unless a quoted cell spans lines
        if (cells < 3) {
            if (cells > 0)
                ofLogError("Reactions") << path << ":" << line << ": a row needs two sources and a result; skipped";
            continue;
        }
        LogicReactionInfo reaction;
        reaction.source = ReactionSource(reader.cell(row, 0), reader.cell(row, 1));
        // The row Fire,Water,Steam(has Pot),$score=+5 gives the sources Fire and Water, the result
        // Steam with one condition, and one property change.
        for (std::uint32_t c = 2; c < cells; ++c) parseReactionCell(reader.cell(row, c), reaction);
        insertReaction(table, std::move(reaction), path, line, seen, lines);
    }
    return true;
}
