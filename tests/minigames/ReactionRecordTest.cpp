/*
 * Checks how a reaction is flattened into a fixed record of two sources and three results, and how
 * such records are looked up. A helper builds the reaction from plain name lists; the record made
 * from it has its names sorted and its unused places empty. The lookups then ask whether a list of
 * names covers both sources and find records through a two-level table of pointers.
 */
#include "minigames/ReactionRecord.h"

#include <gtest/gtest.h>

namespace {

LogicReactionInfo reaction(std::vector<std::string> sources, std::vector<std::string> results) {
    ReactionSource source;
    for (const auto& name : sources) source.add(name);
    ReactionResult result;
    for (const auto& name : results) result.add(name);
    return LogicReactionInfo(source, result, {});
}

TEST(ReactionRecord, TakesSortedSourcesAndAtMostThreeResults) {
    struct Case {
        std::vector<std::string> sources, results;
        ReactionRecord expected;
    };
    const Case cases[] = {
        {{"Water", "Fire"}, {"Steam"}, {"Fire", "Water", "Steam", "", ""}},
        {{"Fire", "Fire"}, {"Sun"}, {"Fire", "Fire", "Sun", "", ""}},
        {{"Earth", "Air"}, {"Dust", "Sand", "Clay", "Ash"}, {"Air", "Earth", "Ash", "Clay", "Dust"}},
        {{"Fire"}, {"Smoke"}, {"Fire", "", "Smoke", "", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(makeReactionRecord(reaction(c.sources, c.results)), c.expected);
}

TEST(ReactionRecord, SourceOfAnElementWithItselfHoldsItTwice) {
    const ReactionRecord self{"Fire", "Fire", "Sun", "", ""};
    EXPECT_EQ(self.toSource().names(), (std::vector<std::string>{"Fire", "Fire"}));
    EXPECT_TRUE(bothSourcesInList({"Fire"}, self));
    EXPECT_FALSE(bothSourcesInList({"Fire"}, ReactionRecord{"Fire", "", "Sun", "", ""}));
}

TEST(ReactionRecord, ListsAndPairTableLookups) {
    const ReactionRecord steam{"Fire", "Water", "Steam", "", ""};
    EXPECT_TRUE(bothSourcesInList({"Water", "Air", "Fire"}, steam));
    EXPECT_FALSE(bothSourcesInList({"Water", "Air"}, steam));
    EXPECT_FALSE(bothSourcesInList({}, steam));
    EXPECT_FALSE(containsName({}, "Fire"));
    EXPECT_FALSE(containsName({"fire"}, "Fire"));

    PairTable table;
    // Stored under one order only, so asking for Fire then Water finds nothing.
    table["Water"]["Fire"] = &steam;
    EXPECT_EQ(pairTableFind(table, "Water", "Fire"), &steam);
    EXPECT_EQ(pairTableFind(table, "Fire", "Water"), nullptr);
    EXPECT_EQ(pairTableFind(table, "Earth", "Fire"), nullptr);
    // A failed lookup must not insert: operator[] with "Earth" would have made this 2.
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table["Water"].size(), 1u);
}

}  // namespace
