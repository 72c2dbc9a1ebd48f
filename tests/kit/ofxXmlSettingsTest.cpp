#include "kit/ofxXmlSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <tinyxml.h>

#include "LogCapture.h"

TEST(ofxXmlSettings, ReadsOccurrencesValuesAndAttributesWithDefaults) {
    ofxXmlSettings xml;
    ASSERT_TRUE(xml.loadFromBuffer(
        "<root><item id='1' w='2.5'>alpha</item><item id='2'>7</item><group><leaf>deep</leaf></group></root>"));
    ASSERT_TRUE(xml.pushTag("root"));
    EXPECT_EQ(xml.getNumTags("item"), 2);
    EXPECT_TRUE(xml.tagExists("item", 1));
    EXPECT_FALSE(xml.tagExists("item", 2));
    EXPECT_EQ(xml.getValue("item", std::string("none")), "alpha");
    EXPECT_EQ(xml.getValue("item", 0, 1), 7);
    EXPECT_EQ(xml.getValue("missing", "none"), "none");
    EXPECT_EQ(xml.getAttribute("item", "id", 0, 1), 2);
    EXPECT_DOUBLE_EQ(xml.getAttribute("item", "w", 0.0), 2.5);
    EXPECT_EQ(xml.getAttribute("item", "w", "d", 1), "d");
    EXPECT_EQ(xml.getValue("group:leaf", ""), "deep");
    EXPECT_EQ(xml.popTag(), 0);
    EXPECT_FALSE(xml.pushTag("item"));
}

TEST(ofxXmlSettings, BrokenTextLoadsNothingAndSaysWhy) {
    ofxXmlSettings xml;
    EXPECT_FALSE(xml.loadFromBuffer("<root><a></root>"));
    EXPECT_FALSE(xml.lastError().empty());
    EXPECT_FALSE(xml.tagExists("root"));
    EXPECT_EQ(xml.getValue("root", 5), 5);
}

TEST(ofxXmlSettings, SetValueCreatesAndReplaces) {
    ofxXmlSettings xml;
    xml.setValue("a", "one");
    xml.setValue("a", 2);
    xml.setAttribute("b", "k", "v");
    EXPECT_EQ(xml.getValue("a", 0), 2);
    EXPECT_EQ(xml.getNumTags("a"), 1);
    EXPECT_EQ(xml.getAttribute("b", "k", ""), "v");
}

// TinyXML steps over a whole UTF-8 sequence at once: a lead byte at the end of a text must not
// carry it on into the bytes that happen to follow the text in memory. Here they would close the
// element, so a reader that runs on past the end would accept the broken text.
TEST(ofxXmlSettings, TextCutInsideAUtf8SequenceIsReadOnlyToItsEnd) {
    struct Row {
        const char* text;
        const char* after;  // what lies in memory behind the text
    };
    const Row rows[] = {{"<a>\xdb", "x</a>"}, {"<a><b>x\xdb", "x</b></a>"}, {"<a>\xe2", "xy</a>"}, {"<a>\xf0", "xyz</a>"}};
    for (const Row& row : rows) {
        const std::size_t length = std::strlen(row.text);
        std::string text = std::string(row.text) + row.after;
        text.resize(length);  // the terminator overwrites one byte; the rest stays in the buffer
        ofxXmlSettings xml;
        EXPECT_FALSE(xml.loadFromBuffer(text)) << row.text;
        EXPECT_FALSE(xml.tagExists("a")) << row.text;
    }
}

// The refusal is an error like a parse failure, so callers that look only at Error() take their
// default instead of reading an empty document as a good one.
TEST(ofxXmlSettings, TextNestedBeyondTheBoundIsRefusedAsAnErrorAndLogged) {
    auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += "<a>";
        for (int i = 0; i < levels; ++i) text += "</a>";
        return text;
    };
    {
        TiXmlDocument document;
        EXPECT_TRUE(ofxParseXmlText(document, nested(500)));
        EXPECT_FALSE(document.Error());
    }
    zs::test::LogCapture log;
    TiXmlDocument document;
    EXPECT_FALSE(ofxParseXmlText(document, nested(501)));
    EXPECT_TRUE(document.Error());
    EXPECT_EQ(document.FirstChild(), nullptr);
    EXPECT_TRUE(log.contains("nested deeper than 500 levels"));
    ofxXmlSettings xml;
    EXPECT_FALSE(xml.loadFromBuffer(nested(501)));
    EXPECT_FALSE(xml.tagExists("a"));
}

TEST(ofxXmlSettings, SettingAPathCreatesEachMissingLevel) {
    ofxXmlSettings xml;
    xml.setValue("outer:inner", "deep");
    xml.setAttribute("top:mid:leaf", "k", "v");
    EXPECT_EQ(xml.getValue("outer:inner", ""), "deep");
    EXPECT_EQ(xml.getNumTags("outer"), 1);
    EXPECT_EQ(xml.getAttribute("top:mid:leaf", "k", ""), "v");
    xml.setValue("outer:inner", "again");
    xml.setValue("outer:other", 3);
    EXPECT_EQ(xml.getNumTags("outer"), 1);
    EXPECT_EQ(xml.getNumTags("outer:inner"), 1);
    EXPECT_EQ(xml.getValue("outer:inner", ""), "again");
    EXPECT_EQ(xml.getValue("outer:other", 0), 3);
}

TEST(ofxXmlSettings, ExtremeNumbersSurviveTheirRoundTrip) {
    const double doubles[] = {1e308, -1.7976931348623157e308, 123456789012345.5, 1e-3};
    for (double d : doubles) {
        ofxXmlSettings xml;
        xml.setValue("d", d);
        EXPECT_DOUBLE_EQ(xml.getValue("d", 0.0), d) << d;
    }
    struct Row {
        const char* text;
        int value;
    };
    // out of range reads as the nearest int, as the other number readers do
    const Row rows[] = {{"2147483647", 2147483647}, {"9999999999", 2147483647},
                        {"-2147483648", -2147483647 - 1}, {"-9999999999", -2147483647 - 1}, {"4294967297", 2147483647}};
    for (const Row& row : rows) {
        ofxXmlSettings xml;
        ASSERT_TRUE(xml.loadFromBuffer(std::string("<n v='") + row.text + "'>" + row.text + "</n>"));
        EXPECT_EQ(xml.getValue("n", 0), row.value) << row.text;
        EXPECT_EQ(xml.getAttribute("n", "v", 0), row.value) << row.text;
    }
}

// A list read entry by entry walks on from the last entry found; any other order, another level, a
// cleared tag or a new document still answers the right entry.
TEST(ofxXmlSettings, EntriesReadInAnyOrderAnswerTheirOwnValues) {
    std::string text = "<list>";
    for (int i = 0; i < 300; ++i) text += "<e n='" + std::to_string(i) + "'><v>" + std::to_string(i) + "</v></e><x/>";
    text += "</list>";
    ofxXmlSettings xml;
    ASSERT_TRUE(xml.loadFromBuffer(text));
    ASSERT_TRUE(xml.pushTag("list"));
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(xml.getAttribute("e", "n", -1, i), i);
        ASSERT_EQ(xml.getAttribute("e", "n", -1, i), i) << "asked again";
        ASSERT_TRUE(xml.tagExists("x", i));
    }
    for (int i : {299, 0, 150, 149, 151, 300, -1, 7})
        EXPECT_EQ(xml.getAttribute("e", "n", -1, i), i >= 0 && i < 300 ? i : -1) << i;
    ASSERT_TRUE(xml.pushTag("e", 5));
    EXPECT_EQ(xml.getValue("v", 0), 5) << "another level";
    xml.popTag();
    EXPECT_EQ(xml.getValue("e:v", 0, 0), 0);
    xml.setValue("e", "cleared", 6);  // its children go
    EXPECT_EQ(xml.getAttribute("e", "n", -1, 6), 6);
    EXPECT_EQ(xml.getValue("e", "", 6), "cleared");
    EXPECT_EQ(xml.getAttribute("e", "n", -1, 7), 7);
    ASSERT_TRUE(xml.loadFromBuffer("<list><e n='a'/><e n='b'/></list>"));
    ASSERT_TRUE(xml.pushTag("list"));
    EXPECT_EQ(xml.getAttribute("e", "n", "", 1), "b") << "a new document";
}
