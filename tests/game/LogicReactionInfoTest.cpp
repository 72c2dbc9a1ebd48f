/*
 * Checks the reaction types and the two readers that fill a ReactionTable, one from XML and one
 * from comma-separated rows. ReactionSource is the key of the table, and because it sorts its
 * names, Water with Fire and Fire with Water are one reaction. Both readers keep the first
 * reaction of a source, log a repeat with file and line, and leave the table empty when they fail.
 * The cell test covers the syntax for results, conditions and counter changes that the row form
 * uses.
 */
#include "game/LogicReactionInfo.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/MemoryDevice.h"

using zs::test::LogCapture;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

TEST(ReactionSource, IsASortedMultisetOfNames) {
    ReactionSource ba("B", "A");
    ReactionSource ab("A", "B");
    EXPECT_EQ(ba, ab);
    EXPECT_EQ(ba.names(), (std::vector<std::string>{"A", "B"}));
    // Equal names are both kept, so an element reacting with itself differs from a single name.
    ReactionSource self("Fire", "Fire");
    EXPECT_EQ(self.size(), 2u);
    EXPECT_EQ(self.toString(), "Fire,Fire");
    ReactionSource one;
    one.add("Fire");
    EXPECT_FALSE(one == self);
    EXPECT_TRUE(one < self) << "a prefix sorts first";
    // Names are compared in order: A before B decides, and Z is never weighed against B.
    EXPECT_TRUE(ReactionSource("A", "Z") < ReactionSource("B", "B"));
    // byte-wise: upper case before lower case, UTF-8 after ASCII
    EXPECT_TRUE(ReactionSource("Z", "Z") < ReactionSource("a", "a"));
    // The byte 0xd0 is above 'z' (0x7a) only if bytes compare as unsigned. As a signed char it
    // would be negative and sort first.
    EXPECT_TRUE(ReactionSource("z", "z") < ReactionSource("\xd0\x9b", "\xd0\x9b"));
}

TEST(LogicReactionInfo, ToStringAndCopyKeepEverything) {
    ReactionResult result;
    result.add("C");
    // A condition holds a mark, the element it looks at and the result it belongs to.
    result.addCondition({"-+", "X", "C"});
    LogicReactionInfo r(ReactionSource("B", "A"), result, {{"coins", "+", "3"}});
    r.setTime(1700000000);
    EXPECT_EQ(r.toString(), "A,B = C");
    LogicReactionInfo copy;
    copy = r;
    EXPECT_EQ(copy.getTime(), 1700000000);
    EXPECT_EQ(copy.toString(), "A,B = C");
    EXPECT_EQ(copy.getPropertyChanges(), (std::vector<StringTriple>{{"coins", "+", "3"}}));
    EXPECT_EQ(copy.result.conditions().size(), 1u);
    // Assignment was checked above; this goes through the copy constructor.
    EXPECT_EQ(LogicReactionInfo(copy).getTime(), 1700000000);
    EXPECT_FALSE(result.getElementFlag("C"));
    result.setElementFlag("C", true);
    EXPECT_TRUE(result.getElementFlag("C"));
}

TEST(LogicReactionInfo, FindResultConditionTakesTheFirstForTheName) {
    std::vector<StringTriple> conditions{{"-+", "A", "E"}, {"--", "B", "E"}, {"-?", "C", "F"}};
    EXPECT_EQ(findResultCondition(conditions, "E"), (StringTriple{"-+", "A", "E"}));
    EXPECT_EQ(findResultCondition(conditions, "F"), (StringTriple{"-?", "C", "F"}));
    // An unknown name gives an empty triple, so a caller can't tell it from a stored empty one.
    EXPECT_EQ(findResultCondition(conditions, "G"), StringTriple{});
}

namespace {
struct ReactionsFixture : ::testing::Test {
    MemoryDevice device;
    ScopedDevice scoped{&device};
    ReactionTable table;
    // Maps a source to the line it was read from. The readers also work without it.
    ReactionLines lines;
};
}  // namespace

TEST_F(ReactionsFixture, XmlFormKeepsOnlyWholeReactionsAndTheFirstOfASource) {
    LogCapture log;
    // Names are taken from e0, e1 and so on, and likewise r0, r1, up to the first absent or empty
    // one.
    device.dataFiles["r.xml"] =
        "<Reactions>\n"
        "<Reaction e0=\"Fire\" e1=\"Fire\" r0=\"Energy\"/>\n"          // line 2: with itself
        "<Reaction e0=\"Water\" r0=\"Sea\"/>\n"                         // 3: one source
        "<Reaction e0=\"Water\" e2=\"Fire\" r0=\"Steam\"/>\n"           // 4: gap ends the source
        "<Reaction e0=\"Water\" e1=\"Earth\" e2=\"Air\" r0=\"Mud\" r1=\"Dust\"/>\n"  // 5
        "<Reaction e0=\"Water\" e1=\"Fire\"/>\n"                        // 6: no result
        "<Reaction e0=\"Earth\" e1=\"Water\" r0=\"Clay\" r2=\"X\"/>\n"  // 7
        "<Reaction e0=\"Water\" e1=\"Earth\" r0=\"Swamp\"/>\n"          // 8: repeats line 7
        "<Reaction e0=\"Air\" e1=\"\" r0=\"Wind\"/>\n"                  // 9: empty ends the source
        "</Reactions>\n";
    EXPECT_TRUE(readReactionsXml("r.xml", table, &lines));
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at(ReactionSource("Fire", "Fire")).toString(), "Fire,Fire = Energy");
    ReactionSource three("Water", "Earth");
    three.add("Air");
    // Results are sorted as well: r0 Mud and r1 Dust come out as Dust,Mud.
    EXPECT_EQ(table.at(three).toString(), "Air,Earth,Water = Dust,Mud");
    // Without r1 the results end at Clay, so X from r2 is lost.
    EXPECT_EQ(table.at(ReactionSource("Water", "Earth")).toString(), "Earth,Water = Clay");
    EXPECT_EQ(lines.at(ReactionSource("Water", "Earth")), 7);
    EXPECT_TRUE(log.contains("r.xml:8"));
    EXPECT_TRUE(log.contains("r.xml:3"));
    const auto& r = table.at(ReactionSource("Fire", "Fire"));
    EXPECT_EQ(r.getTime(), 0);
    EXPECT_TRUE(r.propertyChanges.empty());
    EXPECT_TRUE(r.result.conditions().empty());
}

TEST_F(ReactionsFixture, XmlFormWithoutReactionsRootGivesAnEmptyTable) {
    // An entry from before, to show that a refused file still clears the table.
    table[ReactionSource("a", "b")] = LogicReactionInfo();
    device.dataFiles["r.xml"] = "<Reaction e0=\"a\" e1=\"b\" r0=\"c\"/>";
    EXPECT_FALSE(readReactionsXml("r.xml", table));
    EXPECT_TRUE(table.empty());
    EXPECT_FALSE(readReactionsXml("none.xml", table));
}

TEST(ReactionCell, ParsesResultsConditionsAndCounterChanges) {
    struct Row {
        // Text before the first bracket is the result name, even when empty, and text between
        // brackets is ignored. A cell that starts with $ but has no = is a plain result name.
        const char* cell;
        std::vector<std::string> results;
        // Mark, element, result. The first space splits mark from element, so "-! Two words" keeps
        // its second space, and without a space both parts are empty. An unclosed bracket ends at
        // the next opening one or at the end of the cell.
        std::vector<StringTriple> conditions;
        // Counter, operator, rest. The first = splits off the counter and one character after it
        // is the operator, so "$a=b=c" gives a, b and "=c".
        std::vector<StringTriple> changes;
    };
    const Row rows[] = {
        {"Steam", {"Steam"}, {}, {}},
        {"E(-+ A)(-- B)", {"E"}, {{"-+", "A", "E"}, {"--", "B", "E"}}, {}},
        {"E(-+ A) and (-? B)", {"E"}, {{"-+", "A", "E"}, {"-?", "B", "E"}}, {}},
        {"E(-! Two words)", {"E"}, {{"-!", "Two words", "E"}}, {}},
        {"E(nomark)", {"E"}, {{"", "", "E"}}, {}},
        {"E(-+ A", {"E"}, {{"-+", "A", "E"}}, {}},
        {"E(-+ A(-- B)", {"E"}, {{"-+", "A", "E"}, {"--", "B", "E"}}, {}},
        {"(-+ A)", {""}, {{"-+", "A", ""}}, {}},
        {"$coins=+3", {}, {}, {{"coins", "+", "3"}}},
        {"$magic=-12", {}, {}, {{"magic", "-", "12"}}},
        {"$a=b=c", {}, {}, {{"a", "b", "=c"}}},
        {"$empty=", {}, {}, {{"empty", "", ""}}},
        {"$NoEquals", {"$NoEquals"}, {}, {}},
        // The operator is one whole UTF-8 character: half of one would make the save text that
        // holds the change unreadable.
        {"$coins=\xE2\x88\x92" "1", {}, {}, {{"coins", "\xE2\x88\x92", "1"}}},
        {"$coins=\xC3\xB7", {}, {}, {{"coins", "\xC3\xB7", ""}}},
        {"$coins=\xE2" "5", {}, {}, {{"coins", "\xE2", "5"}}},  // a broken sequence: one byte
    };
    for (const auto& row : rows) {
        LogicReactionInfo r;
        parseReactionCell(row.cell, r);
        EXPECT_EQ(r.result.names(), row.results) << row.cell;
        EXPECT_EQ(r.result.conditions(), row.conditions) << row.cell;
        EXPECT_EQ(r.propertyChanges, row.changes) << row.cell;
    }
}

TEST_F(ReactionsFixture, TableFormReadsRowsAndKeepsTheFirstOfASource) {
    LogCapture log;
    // The first two cells are the source and the rest are results. Quotes let a name hold a comma,
    // and lines may end in either style.
    device.dataFiles["r.csv"] =
        "Water,Fire,Steam\r\n"
        "Fire,Water,Smoke\n"                       // same pair the other way round
        "Fire,Fire,Energy,Spark(-+ Energy)\n"
        "Coin,Gold,$coins=+1\n"                    // counters only
        "Air,Earth\n"                              // too few cells
        "\n"
        "\"Christmas, tree\",Lamp,Garland,$light=+2\n"
        "Sun,Ice,Water,Rainbow(-! Rainbow),Rainbow\n";
    EXPECT_TRUE(readReactionsTable("r.csv", table, &lines));
    // Rows 1, 3, 4, 7 and 8 stay; 2 repeats 1, 5 has no result cell and 6 is blank.
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(table.at(ReactionSource("Water", "Fire")).toString(), "Fire,Water = Steam");
    EXPECT_TRUE(log.contains("r.csv:2"));
    EXPECT_TRUE(log.contains("r.csv:5"));
    const auto& energy = table.at(ReactionSource("Fire", "Fire"));
    EXPECT_EQ(energy.result.names(), (std::vector<std::string>{"Energy", "Spark"}));
    EXPECT_EQ(energy.result.conditions(), (std::vector<StringTriple>{{"-+", "Energy", "Spark"}}));
    const auto& coin = table.at(ReactionSource("Coin", "Gold"));
    // A counter change alone is enough for a row, although the result is empty.
    EXPECT_TRUE(coin.result.empty());
    EXPECT_EQ(coin.propertyChanges, (std::vector<StringTriple>{{"coins", "+", "1"}}));
    const auto& garland = table.at(ReactionSource("Christmas, tree", "Lamp"));
    EXPECT_EQ(garland.result.toString(), "Garland");
    // The blank row 6 still counts in the numbering.
    EXPECT_EQ(lines.at(ReactionSource("Christmas, tree", "Lamp")), 7);
    // Results are a multiset too: the conditional Rainbow and the plain one are both kept.
    EXPECT_EQ(table.at(ReactionSource("Sun", "Ice")).result.names(),
              (std::vector<std::string>{"Rainbow", "Rainbow", "Water"}));
}

TEST_F(ReactionsFixture, TableFormOfAMissingFileIsEmptyAndLogged) {
    table[ReactionSource("a", "b")] = LogicReactionInfo();
    LogCapture log;
    EXPECT_FALSE(readReactionsTable("gone.csv", table));
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(log.contains("gone.csv"));
}
