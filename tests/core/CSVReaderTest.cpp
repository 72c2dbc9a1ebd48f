#include "core/CSVReader.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/MemoryDevice.h"

using Table = std::vector<std::vector<std::string>>;
using namespace std::string_literals;

TEST(CSVReader, TextGivesRowsAndCells) {
    struct Row {
        std::string text;
        Table table;
    };
    const Row rows[] = {
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d\n", {{"a", "b"}, {"c", "d"}, {}}},           // a final line feed leaves an empty row
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}, {}}},       // CR-LF reads as LF
        {"a,,b", {{"a", "", "b"}}},
        {",a", {{"", "a"}}},
        {"a,b,", {{"a", "b"}}},                                  // no trailing empty cell
        {"a,b,\n", {{"a", "b"}, {}}},
        {"  a ,b", {{"a ", "b"}}},                               // leading blanks go, trailing stay
        {"\t\"q\" ,b", {{"q ", "b"}}},
        {"\"x,\n\"\"y\"\"\",z", {{"x,\n\"y\"", "z"}}},           // quoted comma, line feed, doubled quote
        {"\"\",b", {{"", "b"}}},
        {"ab\"c,d\"e", {{"abc,de"}}},                            // a quote inside a cell switches quoting on
        {"\"a\r\nb\"", {{"a\nb"}}},                              // CR dropped inside quotes too
        {"\"open,never\nclosed", {{"open,never\nclosed"}}},      // unbalanced quotes keep the rest
        {"a\n\nb", {{"a"}, {}, {"b"}}},                          // empty lines are empty rows
        {"\na,b", {{"a", "b"}}},                                 // a leading LF: first cells still in row 0
        {"\n\na", {{}, {"a"}}},
        {"", {}},
        {"   ", {}},
        {",", {{""}}},
        {"\xd0\x96\xd0\xb8, \xe2\x82\xac", {{"\xd0\x96\xd0\xb8", "\xe2\x82\xac"}}},  // UTF-8 passes through
        {"a\0b,c"s, {{"a", "b", "c"}}},                          // a zero byte completes a cell
    };
    for (const auto& row : rows) {
        CSVReader reader;
        reader.parseText(row.text);
        ASSERT_NE(reader.parser(), nullptr);
        EXPECT_EQ(reader.parser()->rows(), row.table) << '"' << row.text << '"';
    }
}

TEST(CSVReader, OtherDelimiterAndQuote) {
    CSVReader reader(';', '\'');
    reader.parseText("a;'b;c',d\n'it''s'");
    EXPECT_EQ(reader.parser()->rows(), (Table{{"a", "b;c,d"}, {"it's"}}));
}

TEST(CSVReader, ReadingOutsideTheTableGivesEmptyAnswers) {
    CSVReader reader;
    EXPECT_EQ(reader.parser(), nullptr);
    EXPECT_EQ(reader.cell(0, 0), "");
    EXPECT_EQ(reader.rowCount(), 0u);
    EXPECT_EQ(reader.cellCount(0), 0u);
    reader.parseText("a,b\nc");
    EXPECT_EQ(reader.cell(0, 1), "b");
    EXPECT_EQ(reader.cell(1, 0), "c");
    EXPECT_EQ(reader.cell(1, 1), "");
    EXPECT_EQ(reader.cell(2, 0), "");
    EXPECT_EQ(reader.cell(0xffffffffu, 0xffffffffu), "");
    EXPECT_EQ(reader.parser()->cellCount(1), 1u);
    EXPECT_EQ(reader.parser()->cellCount(5), 0u);
    EXPECT_EQ(reader.rowCount(), 2u);
}

TEST(CSVReader, EachParseReplacesTheTableAndItsWidestRow) {
    CSVReader reader;
    reader.parseText("a\nb,c,d\ne,f");
    CSVParser* parser = reader.parser();
    EXPECT_EQ(parser->maxCellCount(), 3u);
    reader.parseText("only");
    EXPECT_EQ(reader.parser(), parser);  // the parser is reused
    EXPECT_EQ(parser->rowCount(), 1u);
    EXPECT_EQ(parser->maxCellCount(), 1u);
    // A quote left open by one parse does not leak into the next.
    reader.parseText("\"open,x");
    reader.parseText("a,b");
    EXPECT_EQ(parser->rows(), (Table{{"a", "b"}}));
}

TEST(CSVReader, StatesAreNumberedZeroAndOne) {
    CSVParser parser(',', '"');
    EXPECT_NE(parser.stateFor(CSVParser::kStateOutside), nullptr);
    EXPECT_NE(parser.stateFor(CSVParser::kStateText), nullptr);
    EXPECT_EQ(parser.stateFor(2), nullptr);
    parser.addCell("x");  // makes the first row
    parser.newRow();
    parser.addCell("y");
    EXPECT_EQ(parser.rows(), (Table{{"x"}, {"y"}}));
}

TEST(CSVReader, FileIsReadThroughTheDevice) {
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice installed(&device);
    device.dataFiles["data/reactions.csv"] = "fire,water,steam\r\nair,earth,dust\r\n";
    CSVReader reader;
    reader.parseFile("data/reactions.csv");
    EXPECT_EQ(reader.parser()->rows(), (Table{{"fire", "water", "steam"}, {"air", "earth", "dust"}, {}}));

    zs::test::LogCapture log;
    reader.parseFile("data/missing.csv");
    EXPECT_EQ(reader.rowCount(), 0u);
    EXPECT_TRUE(log.contains("data/missing.csv"));
}
