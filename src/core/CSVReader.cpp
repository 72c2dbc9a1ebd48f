/*
 * Splits delimited text into rows of cells, byte by byte. The parser hands each byte to its
 * current state, which writes finished cells and rows back into the parser and returns the state
 * for the next byte. The parser owns both state objects and reuses them for every cell, so the
 * text state must be entered anew each time. The reader on top creates its parser at the first
 * parse and keeps it for later ones.
 */
#include "core/CSVReader.h"

#include <algorithm>

#include "core/Device.h"
#include "kit/ofLog.h"

CSVParserState* CSVParserStateOutside::handleChar(unsigned char c) {
    switch (c) {
    // The row is opened as soon as the line feed is seen, so "a" followed by a line feed gives two
    // rows, the second without cells.
    case '\n': m_parser.newRow(); return this;
    case ' ':
    case '\t':
    case '\v':
    case '\f':
    case '\r':
    case 0: return this;
    default: break;
    }
    if (c == static_cast<unsigned char>(m_parser.delimiter())) {
        // A delimiter met here has no text before it: in "a,,b" the first one ends "a" in the text
        // state and the second adds the empty cell.
        m_parser.addCell({});
        return this;
    }
    CSVParserState* text = m_parser.stateFor(CSVParser::kStateText);
    text->enter();
    // This byte already belongs to the cell, so it is handed on at once; otherwise the first
    // character or opening quote would be lost.
    return text->handleChar(c);
}

void CSVParserStateText::enter() {
    m_text.clear();
    m_previous = 0;
    m_insideQuotes = false;
}

CSVParserState* CSVParserStateText::handleChar(unsigned char c) {
    const auto quote = static_cast<unsigned char>(m_parser.quote());
    const auto delimiter = static_cast<unsigned char>(m_parser.delimiter());
    const unsigned char previous = m_previous;
    // Recorded before any branch returns, so the next call sees the byte just before it, whatever
    // became of that byte.
    m_previous = c;
    if (c == quote) {
        // Every quote toggles the flag. In "a""b" the doubled pair switches it off and on again,
        // and the second of the pair adds one quote, giving a"b.
        m_insideQuotes = !m_insideQuotes;
        // A doubled quote inside quotes stands for one quote character.
        if (previous == quote && m_insideQuotes) m_text += static_cast<char>(c);
        return this;
    }
    if (c == delimiter) {
        if (m_insideQuotes) {
            m_text += static_cast<char>(c);
            return this;
        }
        m_parser.addCell(m_text);
        return m_parser.stateFor(CSVParser::kStateOutside);
    }
    // Dropped even inside quotes, so both line ending styles give the same cells.
    if (c == '\r') return this;
    if (c == '\n') {
        if (m_insideQuotes) {
            m_text += '\n';
            return this;
        }
        m_parser.addCell(m_text);
        m_parser.newRow();
        return m_parser.stateFor(CSVParser::kStateOutside);
    }
    // Ends the cell even while a quote is open, so the final 0 from the parser's feed completes
    // the last cell.
    if (c == 0) {
        m_parser.addCell(m_text);
        return m_parser.stateFor(CSVParser::kStateOutside);
    }
    m_text += static_cast<char>(c);
    return this;
}

CSVParser::CSVParser(char delimiter, char quote) : m_delimiter(delimiter), m_quote(quote) {
    m_states[kStateOutside] = std::make_unique<CSVParserStateOutside>(*this);
    m_states[kStateText] = std::make_unique<CSVParserStateText>(*this);
    m_current = m_states[kStateOutside].get();
}

CSVParser::~CSVParser() = default;

std::size_t CSVParser::cellCount(std::uint32_t row) const { return row < m_rows.size() ? m_rows[row].size() : 0; }

std::size_t CSVParser::maxCellCount() {
    // Zero also means not computed, so a table without cells is scanned again on each call.
    if (m_maxCellCount == 0) {
        for (const auto& r : m_rows) m_maxCellCount = std::max(m_maxCellCount, r.size());
    }
    return m_maxCellCount;
}

std::string CSVParser::cell(std::uint32_t row, std::uint32_t column) const {
    if (row >= m_rows.size() || column >= m_rows[row].size()) return {};
    return m_rows[row][column];
}

void CSVParser::reset() {
    m_maxCellCount = 0;
    m_rows.clear();
    m_current = stateFor(kStateOutside);
}

void CSVParser::feed(const std::string& text) {
    reset();
    for (char c : text) m_current = m_current->handleChar(static_cast<unsigned char>(c));
    m_current = m_current->handleChar(0);
}

CSVParserState* CSVParser::stateFor(int number) const {
    auto it = m_states.find(number);
    return it == m_states.end() ? nullptr : it->second.get();
}

void CSVParser::newRow() { m_rows.emplace_back(); }

void CSVParser::addCell(const std::string& text) {
    if (m_rows.empty()) newRow();
    m_rows.back().push_back(text);
}

CSVReader::~CSVReader() = default;

void CSVReader::parseText(const std::string& text) {
    if (!m_parser) m_parser = std::make_unique<CSVParser>(m_delimiter, m_quote);
    m_parser->feed(text);
}

void CSVReader::parseFile(const std::string& path) {
    std::string content;
    Device* device = getDevice();
    if (!device || !device->readDataFile(path, content)) {
        ofLogError("CSV") << path << ": cannot be read";
    }
    // Runs after a failed read too, so the table of an earlier parse does not remain.
    parseText(content);
}

std::string CSVReader::cell(std::uint32_t row, std::uint32_t column) const {
    return m_parser ? m_parser->cell(row, column) : std::string();
}
