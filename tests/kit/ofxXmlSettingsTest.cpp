#include "kit/ofxXmlSettings.h"

#include <gtest/gtest.h>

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
