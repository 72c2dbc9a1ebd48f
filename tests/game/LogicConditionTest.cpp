/*
 * Checks how conditions are read from XML into a table, found when ready, reset, and carried
 * through a save. Small condition classes are registered in a local Factory, and read() builds the
 * table from text through it. The table is ordered by id, which fixes both the order of the search
 * for a ready condition and the order of the saved elements. A save holds ids, completed flags and
 * state but no command names, so the definitions must be read before a save is loaded over them.
 */
#include "game/LogicCondition.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "support/LogCapture.h"

namespace {
class Always : public LogicCondition {
public:
    bool isMet() override { return true; }
};
// Keeps the inherited isMet(), which returns false.
class Never : public LogicCondition {};
class Stateful : public LogicCondition {
public:
    int value = 0;
    bool isMet() override { return true; }
    void saveState(TiXmlElement* e) override { e->SetAttribute("value", value); }
    void loadState(const TiXmlElement* e) override { e->QueryIntAttribute("value", &value); }
};
// The factory can create it, but it is not a LogicCondition, so reading has to reject it after
// creation.
class NotACondition : public im::FactoryObject {};

struct ConditionsFixture : ::testing::Test {
    Factory registry;
    ConditionTable table;
    TiXmlDocument doc;

    void SetUp() override {
        registry.registerClass("initial", &factoryCreate<Always>);
        registry.registerClass("never", &factoryCreate<Never>);
        registry.registerClass("stateful", &factoryCreate<Stateful>);
        registry.registerClass("widget", &factoryCreate<NotACondition>);
    }
    // The returned element belongs to doc and lasts until the next call, which clears the
    // document. Use it at once and do not keep it.
    const TiXmlElement* parse(const std::string& text) {
        doc.Clear();
        doc.Parse(text.c_str());
        return doc.RootElement();
    }
    void read(const std::string& actions) { readConditions(parse(actions), table, "episode.xml", registry); }
    std::vector<bool> flags(const std::string& id) {
        std::vector<bool> out;
        for (const auto& c : table.at(id)->commands()) out.push_back(c.completed);
        return out;
    }
};
}  // namespace

TEST_F(ConditionsFixture, ReadsClassesIdsAndCommands) {
    zs::test::LogCapture log;
    // Of the six conditions two remain. The second has no class, the fourth an unknown class, the
    // fifth a class that is no condition, and the sixth repeats "own". The third has no id and
    // gets "_2" from its position counted from 0. INITIAL finds the class registered as "initial",
    // so case does not matter.
    read("<Actions>"
         "<Condition class=\"INITIAL\" cmd=\"open_element\" param=\"Fire\" id=\"own\">"
         "<Action cmd=\"unlock\" param=\"quest_1\" id=\"u\"/><Action cmd=\"finish\"/><Action param=\"none\"/>"
         "</Condition>"
         "<Condition id=\"x\"/>"
         "<Condition class=\"never\"/>"
         "<Condition class=\"unknown\" id=\"u\"/>"
         "<Condition class=\"widget\" id=\"w\"/>"
         "<Condition class=\"never\" id=\"own\"><Action cmd=\"finish\"/></Condition>"
         "</Actions>");
    ASSERT_EQ(table.size(), 2u);
    ASSERT_EQ(table.count("own"), 1u);
    ASSERT_EQ(table.count("_2"), 1u) << "the id counts every Condition element";
    const auto& commands = table.at("own")->commands();
    // The cmd on the condition itself becomes the first command and the Action children follow.
    // The Action without cmd is skipped, which leaves three.
    ASSERT_EQ(commands.size(), 3u) << "the first instance of \"own\" is kept";
    EXPECT_EQ(commands[0].name, "open_element");
    EXPECT_EQ(commands[0].params, (std::vector<std::string>{"Fire"}));
    EXPECT_EQ(commands[1].name, "unlock");
    EXPECT_EQ(commands[1].id, "u");
    EXPECT_EQ(commands[2].name, "finish");
    EXPECT_FALSE(commands[0].completed);
    EXPECT_TRUE(log.contains("episode.xml:1")) << "the condition without class and the repeated id are logged";
}

TEST_F(ConditionsFixture, IdsOfConditionsWithoutIdFollowTheirPosition) {
    read("<Actions><Condition class=\"never\"/><Condition/><Condition class=\"never\"/></Actions>");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.count("_0"), 1u);
    EXPECT_EQ(table.count("_2"), 1u);
}

TEST_F(ConditionsFixture, ReadyConditionIsTheFirstInIdOrderThatHoldsAndIsNotDone) {
    read("<Actions>"
         "<Condition class=\"initial\" id=\"b\"><Action cmd=\"x\"/></Condition>"
         "<Condition class=\"initial\" id=\"a\"/>"
         "<Condition class=\"never\" id=\"0\"><Action cmd=\"x\"/></Condition>"
         "<Condition class=\"initial\" id=\"c\"><Action cmd=\"y\"/></Condition>"
         "</Actions>");
    EXPECT_TRUE(table.at("a")->isDone()) << "no commands: always done, never released";
    // The search goes "0", "a", "b", "c": "0" does not hold and "a" is already done, so "b" comes
    // first although the text lists it before "a".
    EXPECT_EQ(findReadyCondition(table), table.at("b").get());
    // Completing its commands is what takes a condition out of the search; until then the same one
    // would be returned again.
    table.at("b")->completeCommands();
    EXPECT_EQ(findReadyCondition(table), table.at("c").get());
    table.at("c")->completeCommands();
    EXPECT_EQ(findReadyCondition(table), nullptr);
    // With false the reset covers all classes, so "b" is ready again.
    resetConditions(table, false, registry);
    EXPECT_FALSE(table.at("0")->isDone());
    EXPECT_EQ(findReadyCondition(table), table.at("b").get());
    clearConditions(table);
    EXPECT_TRUE(table.empty());
}

TEST_F(ConditionsFixture, ResetOfInitialOnlyLeavesOtherClassesAlone) {
    read("<Actions>"
         "<Condition class=\"initial\" id=\"i\"><Action cmd=\"x\"/></Condition>"
         "<Condition class=\"never\" id=\"n\"><Action cmd=\"x\"/></Condition>"
         "</Actions>");
    table.at("i")->completeCommands();
    table.at("n")->completeCommands();
    // With true just the conditions of class "initial" start over; "n" keeps its completed
    // command.
    resetConditions(table, true, registry);
    EXPECT_FALSE(table.at("i")->isDone());
    EXPECT_TRUE(table.at("n")->isDone());
    EXPECT_TRUE(isConditionOfClass(*table.at("i"), "Initial", registry));
    EXPECT_FALSE(isConditionOfClass(*table.at("n"), "initial", registry));
}

TEST_F(ConditionsFixture, SaveFormRoundTripsFlagsAndState) {
    read("<Actions>"
         "<Condition class=\"stateful\" id=\"s\"><Action cmd=\"a\" id=\"first\"/><Action cmd=\"b\"/></Condition>"
         "<Condition class=\"never\"><Action cmd=\"c\"/></Condition>"
         "</Actions>");
    static_cast<Stateful&>(*table.at("s")).value = 42;
    table.at("s")->commands()[1].completed = true;
    table.at("_1")->completeCommands();
    TiXmlElement actions("Actions");
    saveConditions(table, &actions);
    TiXmlPrinter printer;
    // Stream printing leaves out indentation and line breaks, so the text can be compared exactly.
    printer.SetStreamPrinting();
    actions.Accept(&printer);
    // "_1" comes before "s" because the table is sorted by id, not by position in the text. A
    // command without an id is written without one, so its place is all that identifies it on
    // loading.
    EXPECT_EQ(std::string(printer.CStr()),
              "<Actions><Condition id=\"_1\"><Command completed=\"1\" /></Condition>"
              "<Condition id=\"s\" value=\"42\"><Command id=\"first\" completed=\"0\" />"
              "<Command completed=\"1\" /></Condition></Actions>");

    // The second table starts with value 0 and no completed flags, so whatever the checks find
    // must have come from the save.
    ConditionTable fresh;
    readConditions(parse("<Actions>"
                         "<Condition class=\"stateful\" id=\"s\"><Action cmd=\"a\" id=\"first\"/><Action cmd=\"b\"/></Condition>"
                         "<Condition class=\"never\"><Action cmd=\"c\"/></Condition>"
                         "</Actions>"),
                   fresh, "", registry);
    table.swap(fresh);
    loadConditions(table, &actions);
    EXPECT_EQ(static_cast<Stateful&>(*table.at("s")).value, 42);
    EXPECT_EQ(flags("s"), (std::vector<bool>{false, true}))
        << "a command without id is paired by its place also when the first one has an id";
    EXPECT_EQ(flags("_1"), (std::vector<bool>{true}));
}

TEST_F(ConditionsFixture, LoadPairsCommandsByPositionOrById) {
    read("<Actions><Condition class=\"never\" id=\"c\">"
         "<Action cmd=\"a\" id=\"x\"/><Action cmd=\"b\" id=\"y\"/><Action cmd=\"c\" id=\"z\"/>"
         "</Condition></Actions>");
    struct Row {
        const char* save;
        std::vector<bool> expected;
    };
    // The first row pairs by place: a missing flag means false, 2 counts as true and the fourth
    // command has no partner. The second shows that text which is not wholly a number counts as
    // false. In the third, ids win over places: z sets the last command and the unknown id is
    // ignored. The last two rows name no condition in the table, so nothing changes.
    const Row rows[] = {
        {"<Condition id=\"c\"><Command completed=\"1\"/><Command/><Command completed=\"2\"/>"
         "<Command completed=\"1\"/></Condition>",
         {true, false, true}},
        {"<Condition id=\"c\"><Command completed=\"true\"/><Command completed=\"1x\"/>"
         "<Command completed=\"\"/></Condition>",
         {false, false, false}},
        {"<Condition id=\"c\"><Command id=\"z\" completed=\"1\"/><Command id=\"nope\" completed=\"1\"/>"
         "<Command id=\"x\"/></Condition>",
         {false, false, true}},
        {"<Condition id=\"other\"><Command completed=\"1\"/></Condition>", {false, false, false}},
        {"<Condition><Command completed=\"1\"/></Condition>", {false, false, false}},
    };
    for (const auto& row : rows) {
        // Loading leaves alone the flags that a save does not name, so without this reset one row
        // would leak into the next.
        table.at("c")->resetCommands();
        loadConditions(table, parse(std::string("<Actions>") + row.save + "</Actions>"));
        EXPECT_EQ(flags("c"), row.expected) << row.save;
    }
    // a command that the save does not name keeps its flag
    table.at("c")->completeCommands();
    loadConditions(table, parse("<Actions><Condition id=\"c\"><Command id=\"y\" completed=\"0\"/></Condition></Actions>"));
    EXPECT_EQ(flags("c"), (std::vector<bool>{true, false, true}));
}

TEST_F(ConditionsFixture, EmptySavedIdStandsForThePositionalId) {
    read("<Actions><Condition class=\"never\"/><Condition class=\"never\"><Action cmd=\"a\"/></Condition></Actions>");
    // The position counts each saved Condition, also "x", which matches nothing. The second one
    // therefore stands for "_1".
    loadConditions(table, parse("<Actions><Condition id=\"x\"/><Condition id=\"\"><Command completed=\"1\"/>"
                                "</Condition></Actions>"));
    EXPECT_EQ(flags("_1"), (std::vector<bool>{true}));
}

TEST(LogicCondition, BaseNeverHoldsAndFindsCommandsById) {
    LogicCondition c;
    EXPECT_FALSE(c.isMet());
    // Without commands there is nothing left to do, so isDone() is true even though the condition
    // never holds.
    EXPECT_TRUE(c.isDone());
    EXPECT_EQ(c.getValueText(), "");
    c.commands().push_back(Command("a", {}, ""));
    c.commands().back().id = "one";
    c.commands().push_back(Command("b", {}, ""));
    c.commands().back().id = "one";
    // Two commands share the id, and the search returns the first of them.
    EXPECT_EQ(c.findCommand("one")->name, "a");
    EXPECT_EQ(c.findCommand("two"), nullptr);
    // A null element is accepted and leaves the existing commands in place.
    c.loadFromXml(nullptr);
    EXPECT_EQ(c.commands().size(), 2u);
}
