/*
 * Checks the helpers that read and write TinyXML trees. The attribute and text readers take an
 * element that may be null and a default to fall back on, so callers can chain lookups without
 * checking each step. The writers return the element they made or were given, which lets calls
 * nest. Text enters a document through xmlParseText, or through xmlLoadFile, which reads from the
 * installed device and logs what it cannot parse.
 */
#include "core/XmlUtils.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <set>

#include "platform/host/CrtRand.h"
#include "support/LogCapture.h"
#include "support/MemoryDevice.h"

using zs::test::LogCapture;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

namespace {

// One element <e .../> parsed from attribute text.
class XmlElementTest : public ::testing::Test {
protected:
    // The element belongs to m_doc and lives until the next call, which clears the tree. Finish
    // with one element before asking for another.
    const TiXmlElement* element(const std::string& attributes) {
        m_doc.Clear();
        m_doc.Parse(("<e " + attributes + "/>").c_str());
        return m_doc.RootElement();
    }
    TiXmlDocument m_doc;
};

}  // namespace

TEST_F(XmlElementTest, MissingElementNameOrAttributeGivesTheDefault) {
    const TiXmlElement* e = element("a=\"7\"");
    EXPECT_EQ(xmlAttrString(nullptr, "a", "d"), "d");
    EXPECT_EQ(xmlAttrString(e, "", "d"), "d");
    EXPECT_EQ(xmlAttrString(e, "b", "d"), "d");
    EXPECT_EQ(xmlAttrInt(nullptr, "a", -4), -4);
    EXPECT_EQ(xmlAttrInt(e, "", -4), -4);
    EXPECT_EQ(xmlAttrInt(e, "b", -4), -4);
    EXPECT_EQ(xmlAttrFloat(e, "b", 2.5f), 2.5f);
    EXPECT_EQ(xmlAttrHex(e, "b", 0xabu), 0xabu);
    EXPECT_EQ(xmlAttrFloatRange(e, "b", 1.5f), 1.5f);
    EXPECT_EQ(xmlAttrPoint(e, "b", ofPoint(1, 2, 3)), ofPoint(1, 2, 3));
    EXPECT_EQ(xmlAttrString(e, "a", "d"), "7");
}

// The default 77 does not appear in any row: an attribute that is present but holds no number,
// even an empty one, reads as 0. Whole numbers stop at the first character that does not fit, so
// "2.75" gives 2, and values out of range are clamped to the limits of int.
TEST_F(XmlElementTest, NumbersAreReadFromTheLeadingText) {
    struct Row {
        const char* text;
        int asInt;
        float asFloat;
    };
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus is applied.
    const Row rows[] = {
        {"12", 12, 12.0f},          {"12abc", 12, 12.0f},     {"abc", 0, 0.0f},
        {" -3", -3, -3.0f},         {"+8", 8, 8.0f},          {"2.75", 2, 2.75f},
        {"-0.5x", 0, -0.5f},        {"", 0, 0.0f},            {"99999999999", 2147483647, 99999999999.0f},
        {"-99999999999", -2147483647 - 1, -99999999999.0f},
    };
    for (const auto& row : rows) {
        const TiXmlElement* e = element(std::string("v=\"") + row.text + "\"");
        EXPECT_EQ(xmlAttrInt(e, "v", 77), row.asInt) << row.text;
        EXPECT_FLOAT_EQ(xmlAttrFloat(e, "v", 77.0f), row.asFloat) << row.text;
    }
}

// Unlike the decimal readers, this one takes no leading part: "12g" gives the default 5, not 0x12.
// Either letter case and a 0x prefix are accepted.
TEST_F(XmlElementTest, HexMustBeWhollyHexadecimal) {
    struct Row {
        const char* text;
        unsigned value;
    };
    const Row rows[] = {{"ff", 0xffu}, {"FF00ff00", 0xff00ff00u}, {"0x1A", 0x1au}, {"12g", 5u}, {"red", 5u}};
    for (const auto& row : rows) EXPECT_EQ(xmlAttrHex(element(std::string("c=\"") + row.text + "\""), "c", 5u), row.value)
        << row.text;
}

TEST_F(XmlElementTest, FloatRangeGivesOneNumberOrARandomValueBetweenTwo) {
    // A fixed seed makes the random draws below the same in every run.
    host::crtSrand(7);
    // Empty text, or a comma with only blanks around it, holds no number, so the default comes
    // back.
    EXPECT_EQ(xmlAttrFloatRange(element("r=\"\""), "r", 9.0f), 9.0f);
    EXPECT_EQ(xmlAttrFloatRange(element("r=\" , \""), "r", 9.0f), 9.0f);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(xmlAttrFloatRange(element("r=\"2.5\""), "r", 9.0f), 2.5f);
    EXPECT_EQ(xmlAttrFloatRange(element("r=\"4,4\""), "r", 9.0f), 4.0f);
    std::set<float> seen;
    const TiXmlElement* e = element("r=\"1, 3\"");
    for (int i = 0; i < 200; ++i) {
        const float v = xmlAttrFloatRange(e, "r", 9.0f);
        EXPECT_GE(v, 1.0f);
        EXPECT_LE(v, 3.0f);
        seen.insert(v);
    }
    // Whole numbers from 1 to 3 would give at most three different values; more than 50 shows that
    // fractions are drawn too.
    EXPECT_GT(seen.size(), 50u);
}

// Blanks and commas both separate pieces, and empty pieces are skipped, so " 3 ,, 4 " gives 3 and
// 4. Only x and y are read: in "3 4 5" the 5 is ignored and z stays 9 from the default. A piece
// that is no number still replaces its component, so "x 4" gives x = 0.
TEST_F(XmlElementTest, PointPiecesReplaceTheDefaultsComponents) {
    struct Row {
        const char* text;
        ofPoint expected;
    };
    const ofPoint def(1, 2, 9);
    const Row rows[] = {
        {"3", {3, 2, 9}},     {"3 4 5", {3, 4, 9}}, {"3,4", {3, 4, 9}},
        {" 3 ,, 4 ", {3, 4, 9}}, {"", {1, 2, 9}},     {"x 4", {0, 4, 9}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(xmlAttrPoint(element(std::string("p=\"") + row.text + "\""), "p", def), row.expected) << row.text;
    }
    // The name is a prefix for two attributes, and each falls back to its own default: "only" has
    // just only_x, so y is 8. The last argument sets z, which is 0 when left out.
    const TiXmlElement* e = element("pos_x=\"5\" pos_y=\"-1.5\" only_x=\"2\"");
    EXPECT_EQ(xmlAttrPointXY(e, "pos", 7, 8, 3), ofPoint(5, -1.5f, 3));
    EXPECT_EQ(xmlAttrPointXY(e, "only", 7, 8), ofPoint(2, 8, 0));
}

// An element without text counts as missing, so <b/> gives the default 3 even as a number, where
// an empty attribute would read as 0.
TEST(XmlUtils, ElementTextReaders) {
    TiXmlDocument doc;
    doc.Parse("<r><a>12px</a><b/><c>2.5</c></r>");
    const TiXmlElement* r = doc.RootElement();
    EXPECT_EQ(xmlText(r->FirstChildElement("a"), "d"), "12px");
    EXPECT_EQ(xmlText(r->FirstChildElement("b"), "d"), "d");
    EXPECT_EQ(xmlText(nullptr, "d"), "d");
    EXPECT_EQ(xmlTextInt(r->FirstChildElement("a"), 3), 12);
    EXPECT_EQ(xmlTextInt(r->FirstChildElement("b"), 3), 3);
    EXPECT_FLOAT_EQ(xmlTextFloat(r->FirstChildElement("c"), 1.0f), 2.5f);
    EXPECT_FLOAT_EQ(xmlTextFloat(nullptr, 1.0f), 1.0f);
}

// A null parent or an empty name adds nothing and returns null. Empty text adds no node but still
// returns the element, which is why b prints as <b />.
TEST(XmlUtils, WritersBuildElementsAndSkipEmptyInput) {
    TiXmlDocument doc;
    TiXmlElement* root = xmlAddElement(&doc, "root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(xmlAddElement(root, ""), nullptr);
    EXPECT_EQ(xmlAddElement(nullptr, "x"), nullptr);
    TiXmlElement* a = xmlAddElement(root, "a");
    EXPECT_EQ(xmlAddText(a, "hi"), a);
    TiXmlElement* b = xmlAddElement(root, "b");
    EXPECT_EQ(xmlAddText(b, ""), b);
    xmlAddIntText(xmlAddElement(root, "n"), -42);
    EXPECT_EQ(xmlAddText(nullptr, "t"), nullptr);

    TiXmlPrinter printer;
    // Stream printing leaves out indentation and line breaks, so the whole document can be
    // compared as one string.
    printer.SetStreamPrinting();
    doc.Accept(&printer);
    EXPECT_EQ(std::string(printer.CStr()), "<root><a>hi</a><b /><n>-42</n></root>");
}

TEST(XmlUtils, ParseTextReplacesTheDocumentAndReadsCrLf) {
    TiXmlDocument doc;
    EXPECT_FALSE(xmlParseText("<a/>", nullptr));
    EXPECT_FALSE(xmlParseText("", &doc));
    ASSERT_TRUE(xmlParseText("<a>\r\n<b v=\"1\"/>\r</a>", &doc));
    // The same document is parsed into again. If the old tree stayed, <a> would still be the root,
    // or <c> would have a sibling.
    ASSERT_TRUE(xmlParseText("<c v=\"x\r\ny\">x\r\ny</c>", &doc));
    EXPECT_EQ(doc.RootElement()->ValueStr(), "c");
    EXPECT_EQ(doc.RootElement()->NextSiblingElement(), nullptr);
    EXPECT_EQ(xmlText(doc.RootElement(), "").find('\r'), std::string::npos);
    // A CR LF pair becomes one line feed, in text and in attributes alike; the next parse shows
    // the same for a lone CR.
    EXPECT_EQ(xmlAttrString(doc.RootElement(), "v", ""), "x\ny");
    ASSERT_TRUE(xmlParseText("<c v=\"a\rb\"/>", &doc));
    EXPECT_EQ(xmlAttrString(doc.RootElement(), "v", ""), "a\nb");
}

TEST(XmlUtils, BrokenFileIsLoggedAndCallersKeepTheirDefaults) {
    MemoryDevice device;
    ScopedDevice installed(&device);
    // The widget is never closed, so the parse fails at </layout>, after the widget's start tag
    // has been read.
    device.dataFiles["data/broken.xml"] = "<layout>\n  <widget x=\"3\">\n</layout>";
    device.dataFiles["data/empty.xml"] = "";
    device.dataFiles["data/good.xml"] = "<layout><widget x=\"3\"/></layout>";
    LogCapture log;
    TiXmlDocument doc;
    EXPECT_FALSE(xmlLoadFile(&doc, "data/broken.xml"));
    EXPECT_TRUE(log.contains("[Xml] data/broken.xml:"));
    // Nothing half-read is left: readers fall back to their defaults.
    EXPECT_EQ(doc.RootElement(), nullptr);
    // The root is null here, so the child lookup has to be guarded; the reader then turns the null
    // into 11 rather than the 3 in the broken text.
    EXPECT_EQ(xmlAttrInt(doc.RootElement() ? doc.RootElement()->FirstChildElement("widget") : nullptr, "x", 11), 11);

    log.clear();
    EXPECT_FALSE(xmlLoadFile(&doc, "data/empty.xml"));
    EXPECT_TRUE(log.contains("data/empty.xml"));
    EXPECT_FALSE(xmlLoadFile(&doc, "data/missing.xml"));
    EXPECT_FALSE(xmlLoadFile(&doc, ""));
    EXPECT_FALSE(xmlLoadFile(nullptr, "data/good.xml"));

    // The same document loads normally after the failures above, so a failed load leaves nothing
    // that gets in the way of the next.
    ASSERT_TRUE(xmlLoadFile(&doc, "data/good.xml"));
    EXPECT_EQ(xmlAttrInt(doc.RootElement()->FirstChildElement("widget"), "x", 11), 3);
}

TEST(XmlUtils, LoadWithoutADeviceFails) {
    ScopedDevice none(nullptr);
    TiXmlDocument doc;
    EXPECT_FALSE(xmlLoadFile(&doc, "data/good.xml"));
}

// A multi-byte UTF-8 lead byte in the last bytes of a text made the parser step over the end of
// the text and read past the buffer.
TEST(XmlUtils, TruncatedUtf8AtTheEndIsReadSafely) {
    // Each text ends in a lead byte that announces more bytes than follow, or has one close to its
    // end: \xf0 asks for four bytes, and "\xf0" "a" holds two. That literal is split because "a"
    // is a hex digit and would otherwise join the escape.
    const char* texts[] = {
        "<><plist><dict><key></key><string>e</string><key>l\x96te\xd1",
        "<a>\xf0",
        "<a>x\xf0" "a",
        "<a b=\"\xe2",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>&amp;\xf4",
        "\xef\xbb\xbf<a>\xc3",
    };
    LogCapture log;
    for (const char* text : texts) {
        TiXmlDocument doc;
        xmlParseText(text, &doc);  // either result, but no read past the text
    }
}
