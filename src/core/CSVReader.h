#pragma once
// Comma-separated values read into a table of rows of cell texts, by a two-state machine.
// Cells are byte strings: UTF-8 passes through unchanged. No input is rejected.
// A reader is used by one thread at a time.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CSVParser;

// One state of the parser's machine; refers to its parser, owns nothing.
class CSVParserState {
public:
    explicit CSVParserState(CSVParser& parser) : m_parser(parser) {}
    virtual ~CSVParserState() = default;
    CSVParserState(const CSVParserState&) = delete;
    CSVParserState& operator=(const CSVParserState&) = delete;

    // Prepares the state before its first character.
    virtual void enter() {}
    // Takes one byte and returns the state that receives the next one.
    virtual CSVParserState* handleChar(unsigned char c) = 0;

protected:
    CSVParser& m_parser;
};

// Between cells: skips white space, makes rows at line feeds and empty cells at delimiters.
class CSVParserStateOutside : public CSVParserState {
public:
    using CSVParserState::CSVParserState;
    CSVParserState* handleChar(unsigned char c) override;
};

// Inside a cell, quoted or not.
class CSVParserStateText : public CSVParserState {
public:
    using CSVParserState::CSVParserState;
    ~CSVParserStateText() override = default;
    void enter() override;
    CSVParserState* handleChar(unsigned char c) override;

private:
    unsigned char m_previous = 0;
    bool m_insideQuotes = false;
    std::string m_text;
};

// The table and the machine.
class CSVParser {
public:
    static constexpr int kStateOutside = 0;
    static constexpr int kStateText = 1;

    CSVParser(char delimiter, char quote);
    ~CSVParser();
    CSVParser(const CSVParser&) = delete;
    CSVParser& operator=(const CSVParser&) = delete;

    std::size_t rowCount() const { return m_rows.size(); }
    // 0 for a row that does not exist.
    std::size_t cellCount(std::uint32_t row) const;
    // The largest cell count of any row, cached until the next reset.
    std::size_t maxCellCount();
    // "" for a row or column past the end.
    std::string cell(std::uint32_t row, std::uint32_t column) const;
    const std::vector<std::vector<std::string>>& rows() const { return m_rows; }

    // Removes every row and returns to the state between cells.
    void reset();
    // Feeds every byte of text and then a final 0, which completes an open cell.
    void feed(const std::string& text);

    // null for an unknown number
    CSVParserState* stateFor(int number) const;
    void newRow();
    // Appends to the last row, making the first row when there is none.
    void addCell(const std::string& text);

    char delimiter() const { return m_delimiter; }
    char quote() const { return m_quote; }

private:
    char m_delimiter;
    char m_quote;
    std::size_t m_maxCellCount = 0;  // 0: not computed since the last reset
    std::vector<std::vector<std::string>> m_rows;
    CSVParserState* m_current = nullptr;  // one of m_states
    std::map<int, std::unique_ptr<CSVParserState>> m_states;
};

// What callers build on the stack: parse once, read cells.
class CSVReader {
public:
    explicit CSVReader(char delimiter = ',', char quote = '"') : m_delimiter(delimiter), m_quote(quote) {}
    ~CSVReader();
    CSVReader(const CSVReader&) = delete;
    CSVReader& operator=(const CSVReader&) = delete;

    // Replaces the table with the one read from text.
    void parseText(const std::string& text);
    // The whole data file read through the device; a file that cannot be read is logged and
    // parses as the empty text (an empty table).
    void parseFile(const std::string& path);

    // "" outside the table or before any parse.
    std::string cell(std::uint32_t row, std::uint32_t column) const;
    // null before the first parse; owned by the reader.
    CSVParser* parser() const { return m_parser.get(); }
    // The parser's counts; 0 before any parse.
    std::size_t rowCount() const { return m_parser ? m_parser->rowCount() : 0; }
    std::size_t cellCount(std::uint32_t row) const { return m_parser ? m_parser->cellCount(row) : 0; }

private:
    char m_delimiter;
    char m_quote;
    std::unique_ptr<CSVParser> m_parser;
};
