/*
 * Parses small XML snippets with readBackgroundDescription and checks the resulting table, which
 * goes from sheet path to layer name to cell rectangle and addition. A second, optional output
 * maps layer names to colours. Each test goes through readText, which also checks that the reader
 * leaves the document where it found it.
 */
#include "render/BackgroundDescription.h"

#include <gtest/gtest.h>

#include "kit/ofxXmlSettings.h"

namespace {

BackgroundTable readText(const std::string& text, std::map<std::string, std::uint32_t>* colours = nullptr) {
    ofxXmlSettings document;
    EXPECT_TRUE(document.loadFromBuffer(text));
    BackgroundTable table = readBackgroundDescription(document, colours);
    // The reader must pop each tag it pushes; otherwise a later read of the same document would
    // start inside a nested tag.
    EXPECT_EQ(document.getPushLevel(), 0);
    return table;
}

TEST(BackgroundDescription, WithoutBackgroundOrSizeTheTableIsEmpty) {
    EXPECT_TRUE(readText("<Other><Size width='1' height='1'/><Layer name='a' path='p'/></Other>").empty());
    EXPECT_TRUE(readText("<Background><Layer name='a' path='p'/></Background>").empty());
}

TEST(BackgroundDescription, LayersGetTheirCellByPathAndName) {
    // Only the first Size counts. A cell starts at the truncated index times that size: x 2.7
    // becomes column 2, so 200, and y 1 gives 50. For the second water layer, -1.5 becomes -1, so
    // x is -100.
    const BackgroundTable table = readText(
        "<Background><Size width='100' height='50'/><Size width='7' height='7'/>"
        "<Layer name='fire' x='2.7' y='1' path='sheet1.png' addition='extra/fire.png'/>"
        "<Layer name='water' path='sheet1.png'/>"
        "<Layer name='fire' x='1' y='3' path='sheet2.png'/>"
        "<Layer name='water' x='-1.5' y='0' path='sheet1.png' addition='second'/>"
        "</Background>");
    ASSERT_EQ(table.size(), 2u);
    const auto& first = table.at("sheet1.png");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first.at("fire").rect, ofRectangle(200, 50, 100, 50));  // columns truncate toward zero
    EXPECT_EQ(first.at("fire").addition, "extra/fire.png");
    // the later layer of the same path and name replaces the earlier
    EXPECT_EQ(first.at("water").rect, ofRectangle(-100, 0, 100, 50));
    EXPECT_EQ(first.at("water").addition, "second");
    EXPECT_EQ(table.at("sheet2.png").at("fire").rect, ofRectangle(100, 150, 100, 50));
}

TEST(BackgroundDescription, OnlyWholeHexadecimalColoursAreKept) {
    struct Case {
        const char* text;
        bool kept;
        std::uint32_t value;
    } const cases[] = {
        {"ff00ff80", true, 0xff00ff80u}, {"FF", true, 0xffu},   {"12zz", false, 0}, {"", false, 0},
        {" 12", false, 0},               {"-1", false, 0},      {"1ffffffff", false, 0},
    };
    // The value must be hexadecimal from first to last character and fit 32 bits. A bare strtoul
    // would skip the blank in " 12" and accept the sign in "-1", so these rows demand a stricter
    // check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::map<std::string, std::uint32_t> colours;
        readText(std::string("<Background><Size width='1' height='1'/><Layer name='a' path='p' bgcolor='") + c.text +
                     "'/></Background>",
                 &colours);
        EXPECT_EQ(colours.count("a"), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(colours["a"], c.value);
        }
    }
}

TEST(BackgroundDescription, ColoursAreKeyedByNameAcrossSheets) {
    std::map<std::string, std::uint32_t> colours;
    readText("<Background><Size width='1' height='1'/>"
             "<Layer name='a' path='p1' bgcolor='10'/><Layer name='a' path='p2' bgcolor='20'/>"
             "<Layer name='b' path='p1'/></Background>",
             &colours);
    // Both layers named a share one entry although their sheets differ, and the later 0x20 wins.
    // Layer b has no bgcolor and gets no entry.
    EXPECT_EQ(colours, (std::map<std::string, std::uint32_t>{{"a", 0x20u}}));
}

}  // namespace
