/*
 * Checks how element entries are read from XML into a table of elements and groups, and how one
 * element survives a save and a load. The fixture tests put text into an in-memory device, run
 * readElements on it and inspect the table; the last two call save and load on a TiXmlElement
 * directly. A read replaces what the table held, and a failed one leaves it empty.
 */
#include "game/LogicElementInfo.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "support/LogCapture.h"
#include "support/MemoryDevice.h"

using zs::test::LogCapture;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

namespace {
struct ElementsFixture : ::testing::Test {
    MemoryDevice device;
    // Takes the address of device, so it is declared after it: members are destroyed in reverse
    // order, and this one ends while device still exists.
    ScopedDevice scoped{&device};
    LogicElementTable table;

    void read(const std::string& body) {
        device.dataFiles["e.xml"] = "<Elements>\n" + body + "</Elements>\n";
        readElements("e.xml", table);
    }
};
}  // namespace

TEST_F(ElementsFixture, ReadsFlagsByTheirSpellingRules) {
    // The attribute remember is what sets asLast. It takes only lower-case "yes" or "true", while
    // the other flags also accept capitals. An absent requiredForWin means true, but a present and
    // empty one means false.
    struct Row {
        const char* attributes;
        bool adult, quest, consumable, required, asLast;
    };
    const Row rows[] = {
        {"", false, false, false, true, false},
        {"adult=\"TRUE\"", true, false, false, true, false},
        {"adult=\"Yes\"", true, false, false, true, false},
        {"adult=\"1\"", true, false, false, true, false},
        {"adult=\"on\"", false, false, false, true, false},
        {"adult=\"\"", false, false, false, true, false},
        {"quest=\"yEs\"", false, true, false, true, false},
        {"consumable=\"True\"", false, false, true, true, false},
        {"requiredForWin=\"\"", false, false, false, false, false},
        {"requiredForWin=\"FALSE\"", false, false, false, false, false},
        {"requiredForWin=\"YES\"", false, false, false, true, false},
        {"remember=\"yes\"", false, false, false, true, true},
        {"remember=\"true\"", false, false, false, true, true},
        {"remember=\"Yes\"", false, false, false, true, false},
        {"remember=\"TRUE\"", false, false, false, true, false},
    };
    for (const auto& row : rows) {
        // Each row reuses the name E. The first of two equal names wins, so without emptying the
        // table at each read, later rows would still see the flags of the first.
        read(std::string("<Element group=\"g\" ") + row.attributes + ">E</Element>\n");
        ASSERT_EQ(table.elements.size(), 1u) << row.attributes;
        const LogicElementInfo& e = table.elements.at("E");
        EXPECT_EQ(e.Adult, row.adult) << row.attributes;
        EXPECT_EQ(e.Quest, row.quest) << row.attributes;
        EXPECT_EQ(e.Consumable, row.consumable) << row.attributes;
        EXPECT_EQ(e.RequiredForWin, row.required) << row.attributes;
        EXPECT_EQ(e.AsLast, row.asLast) << row.attributes;
        EXPECT_EQ(e.count, 0u);
        EXPECT_FALSE(e.discovered);
    }
}

TEST_F(ElementsFixture, KeepsTextsVerbatimAndSkipsEntriesWithoutNameOrGroup) {
    // The JSON sits in single quotes so that its own double quotes need no escaping.
    read("<Element group=\"Plants\" tags=\" Green, Leaf \" jsondata='{\"a\": 1}'>Moss</Element>\n"
         "<Element group=\"Plants\"></Element>\n"
         "<Element>Nameless group</Element>\n"
         "<Element group=\"\">Empty group</Element>\n");
    ASSERT_EQ(table.elements.size(), 1u);
    const auto& moss = table.elements.at("Moss");
    EXPECT_EQ(moss.name, "Moss");
    EXPECT_EQ(moss.group, "Plants");
    EXPECT_EQ(moss.tags, " Green, Leaf ");
    EXPECT_EQ(moss.jsondata, "{\"a\": 1}");
    // An entry skipped for its empty group adds no group either, unlike a dropped duplicate.
    EXPECT_EQ(table.groups.size(), 1u);
}

TEST_F(ElementsFixture, FirstDuplicateWinsAndTheRepeatIsLoggedWithItsLine) {
    LogCapture log;
    read("<Element group=\"A\">Fire</Element>\n"
         "<Element group=\"B\" adult=\"1\">Fire</Element>\n");
    ASSERT_EQ(table.elements.size(), 1u);
    EXPECT_EQ(table.elements.at("Fire").group, "A");
    EXPECT_FALSE(table.elements.at("Fire").Adult);
    // the dropped duplicate still gives its group an entry
    ASSERT_EQ(table.groups.count("B"), 1u);
    EXPECT_TRUE(table.groups.at("B").adultOnly);
    EXPECT_TRUE(log.contains("e.xml:3")) << "the repeat is on line 3";
    // The message also gives the line of the entry that was kept.
    EXPECT_TRUE(log.contains("line 2"));
}

// The group flag is a logical AND over its elements. Mixed starts as true with Ghost and is
// cleared by Owl.
TEST_F(ElementsFixture, GroupIsAdultOnlyUntilOneElementIsNot) {
    read("<Element group=\"Tavern\" adult=\"true\">Wine</Element>\n"
         "<Element group=\"Tavern\" adult=\"true\">Ale</Element>\n"
         "<Element group=\"Mixed\" adult=\"true\">Ghost</Element>\n"
         "<Element group=\"Mixed\">Owl</Element>\n");
    EXPECT_TRUE(table.groups.at("Tavern").adultOnly);
    EXPECT_FALSE(table.groups.at("Mixed").adultOnly);
    EXPECT_EQ(table.groups.at("Mixed").name, "Mixed");
}

TEST_F(ElementsFixture, BrokenOrMissingFileLeavesTheCatalogueEmpty) {
    // Old is read first so that the empty checks below show that the failed read cleared it.
    read("<Element group=\"g\">Old</Element>\n");
    ASSERT_EQ(table.elements.size(), 1u);
    LogCapture log;
    device.dataFiles["bad.xml"] = "<Elements>\n<Element group=\"g\">A</Elem>\n";
    EXPECT_FALSE(readElements("bad.xml", table));
    EXPECT_TRUE(table.elements.empty());
    EXPECT_TRUE(table.groups.empty());
    EXPECT_TRUE(log.contains("bad.xml"));
    // Well-formed, but the root is not Elements, so it is refused as a whole.
    device.dataFiles["other.xml"] = "<Items><Element group=\"g\">A</Element></Items>";
    EXPECT_FALSE(readElements("other.xml", table));
    EXPECT_TRUE(table.elements.empty());
    EXPECT_FALSE(readElements("missing.xml", table));
    EXPECT_TRUE(table.elements.empty());
}

TEST(LogicElementInfo, SaveFormReadsBackAndLeavesCountAndDiscoveredOut) {
    LogicElementInfo e;
    e.name = "Snow";
    e.group = "Winter";
    e.tags = "cold";
    e.jsondata = "{}";
    e.Consumable = true;
    // Set to false because true is the default; a save that skipped this field would otherwise go
    // unnoticed.
    e.RequiredForWin = false;
    e.Adult = true;
    e.Quest = true;
    e.AsLast = true;
    e.count = 7;
    e.discovered = true;
    TiXmlElement node("Element");
    EXPECT_TRUE(e.save(&node));
    TiXmlPrinter printer;
    // Stream printing drops indentation and line breaks, so the output can be compared as one
    // string.
    printer.SetStreamPrinting();
    node.Accept(&printer);
    EXPECT_EQ(std::string(printer.CStr()),
              "<Element name=\"Snow\" tags=\"cold\" jsondata=\"{}\"><Consumable>1</Consumable>"
              "<RequiredForWin>0</RequiredForWin><Adult>1</Adult><Quest>1</Quest><AsLast>1</AsLast>"
              "<Group>Winter</Group></Element>");
    LogicElementInfo back;
    EXPECT_TRUE(back.load(&node));
    EXPECT_EQ(back.name, "Snow");
    EXPECT_EQ(back.group, "Winter");
    EXPECT_EQ(back.tags, "cold");
    EXPECT_EQ(back.jsondata, "{}");
    EXPECT_TRUE(back.Consumable && back.Adult && back.Quest && back.AsLast);
    EXPECT_FALSE(back.RequiredForWin);
    EXPECT_EQ(back.count, 0u);
    EXPECT_FALSE(back.discovered);
}

TEST(LogicElementInfo, LoadOfAnEmptyElementGivesTheDefaults) {
    TiXmlElement node("Element");
    LogicElementInfo e;
    // These start away from their defaults: load must reset a field whose data is absent, not
    // leave it alone.
    e.Adult = true;
    e.RequiredForWin = false;
    e.group = "x";
    e.load(&node);
    EXPECT_FALSE(e.Adult);
    EXPECT_TRUE(e.RequiredForWin);
    EXPECT_EQ(e.group, "");
    EXPECT_EQ(e.name, "");
    // an empty group writes no text node
    LogicElementInfo empty;
    TiXmlElement out("E");
    empty.save(&out);
    ASSERT_NE(out.FirstChildElement("Group"), nullptr);
    EXPECT_EQ(out.FirstChildElement("Group")->FirstChild(), nullptr);
}
