/*
 * Checks a string-to-string container: reading and changing keys, its colour reading, and its
 * round trip through a Properties element in XML. `print` turns a saved element into text for
 * comparison with a literal, and `loadFrom` parses XML text and loads from its root.
 */
#include "core/StringStringProperty.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

namespace {

std::string print(const TiXmlNode& node) {
    TiXmlPrinter printer;
    // Stream printing leaves out indentation and line breaks, so the expected text can be written
    // as one string.
    printer.SetStreamPrinting();
    node.Accept(&printer);
    return printer.CStr();
}

// Parses <owner>...</owner> and loads the properties from it.
bool loadFrom(StringStringProperty& p, const std::string& inner) {
    // The parsed tree ends with this function, so the checks made afterwards read only what the
    // container holds itself.
    TiXmlDocument doc;
    doc.Parse(("<owner>" + inner + "</owner>").c_str());
    return p.load(doc.RootElement());
}

}  // namespace

TEST(StringStringProperty, ReadingAnAbsentKeyStoresItOnlyThroughGetProperty) {
    StringStringProperty p;
    EXPECT_EQ(p.getPropertyOr("k", "def"), "def");
    EXPECT_FALSE(p.hasProperty("k"));
    EXPECT_EQ(p.getProperty("k"), "");
    EXPECT_TRUE(p.hasProperty("k"));
    // The key now exists with an empty value, so the default no longer applies.
    EXPECT_EQ(p.getPropertyOr("k", "def"), "");
}

TEST(StringStringProperty, SetAddRemoveAndClear) {
    StringStringProperty p;
    p.setProperty("a", "1");
    EXPECT_EQ(p.getPropertyOr("a", ""), "1");
    p.setProperty("a", "2");
    p.addProperty("b", "x");
    // Adding an existing key overwrites it: y replaces x, and no second entry appears.
    p.addProperty("b", "y");
    EXPECT_EQ(p.getPropertyOr("a", ""), "2");
    EXPECT_EQ(p.getPropertyOr("b", ""), "y");
    EXPECT_EQ(p.getPropertyOr("B", "none"), "none");  // keys are case-sensitive
    p.removeProperty("a");
    p.removeProperty("missing");
    EXPECT_FALSE(p.hasProperty("a"));
    // `getProperty` returns a reference into the container, so assigning to it changes the stored
    // value.
    p.getProperty("b") = "z";
    EXPECT_EQ(p.getPropertyOr("b", ""), "z");
    p.clearProperties();
    EXPECT_TRUE(p.properties().empty());
}

TEST(StringStringProperty, ColourPropertyIsOpaqueRedUnlessWhollyHex) {
    StringStringProperty p;
    p.setProperty("ok", "ff00ff00");
    p.setProperty("bad", "green");
    // Empty text also gives red, although `parseHex` accepts it as 0.
    p.setProperty("empty", "");
    EXPECT_EQ(p.getColorProperty("ok"), 0xff00ff00u);
    EXPECT_EQ(p.getColorProperty("bad"), 0xffff0000u);
    EXPECT_EQ(p.getColorProperty("empty"), 0xffff0000u);
    EXPECT_EQ(p.getColorProperty("missing"), 0xffff0000u);
    EXPECT_FALSE(p.hasProperty("missing"));
}

TEST(StringStringProperty, SaveWritesKeysInOrderAndLoadReadsThemBack) {
    StringStringProperty p;
    p.setProperty("b", "2");
    // An empty value must survive the round trip as a present key. Markup characters are escaped
    // on saving and come back as they were.
    p.setProperty("a", "");
    p.setProperty("c", "x & <y>");
    TiXmlElement owner("owner");
    EXPECT_TRUE(p.save(&owner));
    EXPECT_EQ(print(owner),
              "<owner><Properties><Property key=\"a\"></Property><Property key=\"b\">2</Property>"
              "<Property key=\"c\">x &amp; &lt;y&gt;</Property></Properties></owner>");

    StringStringProperty back;
    // Must be gone after the load, or the maps compared below would differ.
    back.setProperty("stale", "1");
    EXPECT_TRUE(back.load(&owner));
    EXPECT_EQ(back.properties(), p.properties());
}

TEST(StringStringProperty, EmptyContainerStillWritesProperties) {
    StringStringProperty p;
    TiXmlElement owner("owner");
    EXPECT_TRUE(p.save(&owner));
    EXPECT_EQ(print(owner), "<owner><Properties /></owner>");
    EXPECT_FALSE(p.save(nullptr));
}

TEST(StringStringProperty, LoadMergesEveryPropertiesElement) {
    StringStringProperty p;
    // Later values win, so a goes from 1 to 2. Entries with a missing or empty key are skipped,
    // one without text is stored as empty, and Other is not searched.
    ASSERT_TRUE(loadFrom(p,
                         "<Properties><Property key=\"a\">1</Property><Property>nokey</Property>"
                         "<Property key=\"\">empty</Property><Property key=\"n\"/></Properties>"
                         "<Other><Property key=\"hidden\">x</Property></Other>"
                         "<Properties><Property key=\"a\">2</Property><Property key=\"b\">3</Property></Properties>"));
    const std::map<std::string, std::string> expected = {{"a", "2"}, {"b", "3"}, {"n", ""}};
    EXPECT_EQ(p.properties(), expected);
}

TEST(StringStringProperty, LoadWithoutPropertiesEmptiesTheContainer) {
    StringStringProperty p;
    p.setProperty("old", "1");
    // A Property directly under the owner does not count. The old content goes even though the
    // load reports failure.
    EXPECT_FALSE(loadFrom(p, "<Property key=\"a\">1</Property>"));
    EXPECT_TRUE(p.properties().empty());
    // Filled again so that the null case has something to empty.
    p.setProperty("old", "1");
    EXPECT_FALSE(p.load(nullptr));
    EXPECT_TRUE(p.properties().empty());
}
