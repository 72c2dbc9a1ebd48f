/*
 * Builds logic conditions from small XML snippets and checks for each whether it holds and what
 * progress text it shows. makeCondition goes the whole way from text to object: parse, create by
 * class name, load the attributes, then attach the GameOwner whose games are read. The conditions
 * keep no verdict of the test's own making: expectRows makes new ones for each table, so the same
 * XML gives another answer once the GameFlow has moved on. Registration has to come before
 * creation, because the class name is looked up in the factory. The tests go from bare conditions
 * without a game, through the shipped episodes, to a tiny generated episode whose percentages can
 * be worked out by hand.
 */
#include "progress/Conditions.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>

#include "ShippedGameSupport.h"

namespace {

using zs::test::ShippedGameFixture;

// A condition made by class from the "Condition" element's text, loaded, reading the owner's games
// (none: a condition no game flow has read).
std::unique_ptr<LogicCondition> makeCondition(const std::string& xml, GameOwner* owner = nullptr) {
    // The document is local and dies on return while the condition lives on, so whatever
    // loadFromXml needs later has to be taken over during the call; the element pointer is dead
    // afterwards.
    TiXmlDocument document;
    document.Parse(xml.c_str());
    const TiXmlElement* element = document.RootElement();
    // Text that does not parse to a root element, or a root without "class", gives null. Many
    // callers use the result without a check, so a typo in a snippet ends in a null dereference
    // rather than a failed expectation.
    if (!element || !element->Attribute("class")) return nullptr;
    std::unique_ptr<LogicCondition> condition = createLogicCondition(element->Attribute("class"));
    if (condition) {
        condition->loadFromXml(element);
        condition->setOwner(owner);
    }
    return condition;
}

}  // namespace

TEST(Conditions, TheTenKindsAreRegisteredOnceAndMadeByName) {
    registerConditions();
    const char* kinds[] = {"initial",     "check_elements", "check_reaction",       "count_elements",
                           "all_elements", "quest_elements", "any_element",          "any_element_reaction",
                           "progress_percents", "check_rection_property"};
    // The creators found after the first registration are kept, so that after the second one the
    // comparison by value shows whether an entry was replaced, not just whether one is present.
    std::vector<FactoryCreator> first;
    for (const char* kind : kinds) first.push_back(Factory::instance().find(kind));
    registerConditions();
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(kinds[i]);
        ASSERT_NE(first[i], nullptr);
        EXPECT_EQ(Factory::instance().find(kinds[i]), first[i]);
        EXPECT_NE(createLogicCondition(kinds[i]), nullptr);
    }
    // Names are matched without regard to case: "INITIAL" makes the same kind as "initial". This
    // kind holds even with no owner set.
    EXPECT_TRUE(createLogicCondition("INITIAL")->isMet());
    EXPECT_TRUE(isConditionOfClass(*createLogicCondition("initial"), "initial"));
}

// Registration is tracked per registry. A single "already done" flag shared by all of them would
// be set by the call on the local Factory, and the call on the process registry would then do
// nothing.
TEST(Conditions, RegisteringIntoATestRegistryFirstStillFillsTheProcessRegistry) {
    Factory mine;
    registerConditions(mine);
    registerConditions();
    EXPECT_NE(mine.find("progress_percents"), nullptr);
    EXPECT_NE(Factory::instance().find("progress_percents"), nullptr);
}

TEST(Conditions, LoadingReadsTheirAttributesThenTheIdAndTheActions) {
    registerConditions();
    auto listed = makeCondition(R"(<Condition class="check_elements" id="c" elements="a,b,a"><Action cmd="x"/></Condition>)");
    // check_elements, any_element and check_reaction all derive from ElementListCondition, so one
    // cast reaches the parsed list of each. Order and duplicates survive loading: "a,b,a" stays
    // three entries.
    auto* elements = dynamic_cast<Conditions::ElementListCondition*>(listed.get());
    ASSERT_NE(elements, nullptr);
    EXPECT_EQ(elements->elements(), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(listed->id(), "c");
    ASSERT_EQ(listed->commands().size(), 1u);
    EXPECT_EQ(listed->commands()[0].name, "x");

    // The XML parser turns &quot; into a plain quote first, so the list splitter sees "Hot,
    // Dry",Sand. A comma inside quotes does not split and the quotes are dropped, which leaves two
    // names instead of three.
    auto quoted = makeCondition(R"(<Condition class="any_element" elements="&quot;Hot, Dry&quot;,Sand"/>)");
    EXPECT_EQ(dynamic_cast<Conditions::ElementListCondition*>(quoted.get())->elements(),
              (std::vector<std::string>{"Hot, Dry", "Sand"}));
    auto empty = makeCondition(R"(<Condition class="check_reaction"/>)");
    EXPECT_TRUE(dynamic_cast<Conditions::ElementListCondition*>(empty.get())->elements().empty());

    // A count that is not wholly a number loads as 0; "3x" does not become 3. A count of 0 never
    // holds in the shipped-game table below, so a malformed condition stays unmet instead of
    // firing at once.
    for (const char* count : {"many", "", "3x"}) {
        SCOPED_TRACE(count);
        auto c = makeCondition(std::string(R"(<Condition class="count_elements" count=")") + count + R"("/>)");
        EXPECT_EQ(dynamic_cast<Conditions::CountElements*>(c.get())->count(), 0);
    }
}

class ShippedConditions : public ShippedGameFixture {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so the tests may use game
    // without a null check. The pointer is borrowed from flow, which outlives each test body.
    void SetUp() override {
        ShippedGameFixture::SetUp();
        load(flow);
        flow.leaveCurrentGame("main_game_1");
        frame(flow);
        game = flow.getCurrentGame();
        ASSERT_NE(game, nullptr);
    }

    // The XML doubles as the trace label, so a failing row names itself. An empty text means that
    // the kind shows no progress text in that state, which differs from "0/0".
    struct Row {
        const char* xml;
        bool met;
        const char* text;
    };
    // Each row is judged against the flow as it stands at the moment of the call, so a test can
    // change the game between two calls and repeat the same XML. ASSERT_NE here leaves only this
    // helper; the calling test goes on.
    void expectRows(std::initializer_list<Row> rows) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.xml);
            auto condition = makeCondition(row.xml, &flow);
            ASSERT_NE(condition, nullptr);
            EXPECT_EQ(condition->isMet(), row.met);
            EXPECT_EQ(condition->getValueText(), row.text);
        }
    }

    GameFlow flow;
    Game* game = nullptr;
};

TEST_F(ShippedConditions, EachKindOnTheFirstEpisodeAtItsStart) {
    // The start: Water, Fire, Earth and Air open out of the episode's elements.
    const std::string visible = std::to_string(game->getElements().size());
    // Names the game does not know drop out of both sides of "open/total": "Unicorn,Nothing" gives
    // "0/0", and with nothing left to wait for the condition holds. The "any" kinds go the other
    // way: an empty list has no member that could satisfy them, so they fail. count_elements shows
    // the open count whatever was asked for, and needs a count above zero: with four open, 4
    // holds, while 5, 0 and -3 do not. An unknown game name reads as no progress, "00", not as an
    // error.
    expectRows({
        {R"(<Condition class="initial"/>)", true, ""},
        {R"(<Condition class="check_elements" elements="Water,Fire"/>)", true, "2/2"},
        {R"(<Condition class="check_elements" elements="Water,Steam,Fire"/>)", false, "2/3"},
        {R"(<Condition class="check_elements" elements="Unicorn,Nothing"/>)", true, "0/0"},
        {R"(<Condition class="check_elements"/>)", true, "0/0"},
        {R"(<Condition class="check_reaction" elements="Water,Fire"/>)", false, ""},
        {R"(<Condition class="count_elements" count="4"/>)", true, "4"},
        {R"(<Condition class="count_elements" count="5"/>)", false, "4"},
        {R"(<Condition class="count_elements" count="0"/>)", false, "4"},
        {R"(<Condition class="count_elements" count="-3"/>)", false, "4"},
        {R"(<Condition class="all_elements"/>)", false, ""},
        {R"(<Condition class="quest_elements"/>)", true, "0/0"},
        {R"(<Condition class="any_element" elements="Steam,Air"/>)", true, ""},
        {R"(<Condition class="any_element" elements="Steam,Mud"/>)", false, ""},
        {R"(<Condition class="any_element"/>)", false, ""},
        {R"(<Condition class="any_element_reaction" elements="Steam,Unicorn"/>)", false, ""},
        {R"(<Condition class="any_element_reaction" elements="Unicorn,Water"/>)", true, ""},
        {R"(<Condition class="any_element_reaction"/>)", false, ""},
        {R"(<Condition class="progress_percents" percents="1" game="main_game_1"/>)", false, "00"},
        {R"(<Condition class="progress_percents" percents="1" game="no_such_game"/>)", false, "00"},
        {R"(<Condition class="check_rection_property" property="coins" conditionOperator="&gt;=" value="0"/>)", true, ""},
        {R"(<Condition class="check_rection_property" property="coins" conditionOperator="!=" value="5"/>)", false, ""},
        {R"(<Condition class="check_rection_property" property="coins" conditionOperator="" value="0"/>)", false, ""},
    });
    // The episode has more elements than the four open ones, which is what makes the all_elements
    // row above a real negative.
    EXPECT_GT(std::stoi(visible), 4);
}

TEST_F(ShippedConditions, EachKindAfterReactionsAndAtTheEndOfTheEpisode) {
    flow.react(ReactionSource("Water", "Fire"), game->findReactionResult(ReactionSource("Water", "Fire")));
    frame(flow);
    ASSERT_TRUE(game->isElementOpen("Steam"));
    // Water with Fire opened Steam, the fifth element, so count 5 now holds and "2/3" has become
    // "3/3". check_reaction ignores the order of the pair, "Fire,Water" matching the reaction made
    // as Water and Fire, but it needs exactly the pair that reacted: one name alone or Water twice
    // fails.
    expectRows({
        {R"(<Condition class="check_reaction" elements="Fire,Water"/>)", true, ""},
        {R"(<Condition class="check_reaction" elements="Water,Water"/>)", false, ""},
        {R"(<Condition class="check_reaction" elements="Water"/>)", false, ""},
        {R"(<Condition class="check_elements" elements="Water,Steam,Fire"/>)", true, "3/3"},
        {R"(<Condition class="count_elements" count="5"/>)", true, "5"},
        {R"(<Condition class="any_element" elements="Steam,Mud"/>)", true, ""},
        {R"(<Condition class="any_element_reaction" elements="Unicorn,Steam"/>)", true, ""},
    });

    // Played to its end (the first episode's last condition moves the flow on: judge it there).
    play(flow);
    ASSERT_EQ(flow.getCurrentGameName(), "main_game_2");
    // all_elements carries no game name and looks at the current game, so the flow is pointed back
    // at the finished episode first. progress_percents names its game itself.
    flow.setCurrentGameName("main_game_1");
    expectRows({
        {R"(<Condition class="all_elements"/>)", true, ""},
        {R"(<Condition class="progress_percents" percents="100" game="main_game_1"/>)", true, "100"},
    });
}

TEST_F(ShippedConditions, AdultElementsAreLeftOutWhileTheyAreHidden) {
    // Hiding adult elements takes Wine out of the total as well as out of the open ones: "1/2"
    // becomes "1/1", and Water alone is then enough. Were only the open side filtered, the
    // condition could not be met while Wine is hidden.
    expectRows({{R"(<Condition class="check_elements" elements="Wine,Water"/>)", false, "1/2"}});
    game->setHideAdult(true);
    expectRows({{R"(<Condition class="check_elements" elements="Wine,Water"/>)", true, "1/1"}});
}

TEST_F(ShippedConditions, QuestElementsCountTheVisibleQuestElementsOfTheQuest) {
    flow.leaveCurrentGame("quest_1");
    frame(flow);
    // From here on the quest is the game under test; the fixture's game pointer still refers to
    // the first episode. The condition has no element list of its own, so its total of three comes
    // from the quest.
    Game* quest = flow.getCurrentGame();
    ASSERT_EQ(quest->getName(), "quest_1");
    expectRows({{R"(<Condition class="quest_elements"/>)", false, "0/3"}});
    quest->openElement("Honey", 0, false);
    quest->openElement("Garden", 0, false);
    expectRows({{R"(<Condition class="quest_elements"/>)", false, "2/3"}});
    quest->openElement("Beehive", 0, false);
    expectRows({{R"(<Condition class="quest_elements"/>)", true, "3/3"}});
}

TEST_F(ShippedConditions, ReactionPropertiesCompareWithNumbersAndWithOtherProperties) {
    for (const char* pair : {"Water,Fire", "Fire,Earth"}) {
        const std::string text = pair;
        // The pair is cut at the comma: in "Water,Fire" it stands at index 5, so the parts are
        // substr(0, 5) and substr(6).
        const ReactionSource source(text.substr(0, text.find(',')), text.substr(text.find(',') + 1));
        flow.react(source, game->findReactionResult(source));
        frame(flow);
    }
    // The total is read from the flow instead of being written down, so the limits one below, at
    // and one above it stay right when the shipped reactions change.
    const int coins = flow.getReactionPropertyTotal("coins");
    const std::string value = std::to_string(coins);
    // The operator goes into the attribute unescaped. TinyXML reads an attribute value up to its
    // closing quote, so a bare < or > is accepted there.
    auto row = [&](const std::string& op, const std::string& v) {
        return makeCondition(R"(<Condition class="check_rection_property" property="coins" conditionOperator=")" +
                             op + R"(" value=")" + v + R"("/>)", &flow)
            ->isMet();
    };
    EXPECT_TRUE(row(">=", value));
    EXPECT_TRUE(row("<=", value));
    EXPECT_TRUE(row("==", value));
    EXPECT_FALSE(row("<", value));
    EXPECT_FALSE(row(">", value));
    EXPECT_TRUE(row(">", std::to_string(coins - 1)));
    EXPECT_TRUE(row("<", std::to_string(coins + 1)));
    // The two numbers differ, yet "!=" is false: it is not among the operators the condition
    // knows, and an unknown operator never holds, just like the empty one in the table above.
    EXPECT_FALSE(row("!=", std::to_string(coins + 1)));
    // A value starting with "$" names another property whose total is the right-hand side, so
    // coins is compared with itself here. An unknown property and a non-numeric value both count
    // as 0; with 7 coins, "==" against the unknown one would be false and ">=" against "many"
    // true.
    EXPECT_TRUE(row(">=", "$coins"));
    EXPECT_TRUE(row("==", "$no_such_property") == (coins == 0));
    EXPECT_TRUE(row(">=", "many") == (coins >= 0));
}

// No owner is passed, so there is no game to ask. The conditions answer "not met" instead of
// failing, and check_elements shows an empty text, unlike the "0/0" it gives when a game exists
// but knows none of the names.
TEST(ConditionsWithoutGame, CheckElementsDoesNotHoldAndShowsNothing) {
    registerConditions();
    auto condition = makeCondition(R"(<Condition class="check_elements" elements="Water"/>)");
    EXPECT_FALSE(condition->isMet());
    EXPECT_EQ(condition->getValueText(), "");
    EXPECT_FALSE(makeCondition(R"(<Condition class="all_elements"/>)")->isMet());
    EXPECT_EQ(makeCondition(R"(<Condition class="progress_percents" percents="1"/>)")->getValueText(), "00");
}

// Percentages over a small episode of its own: start elements do not count.
class SmallEpisodePercents : public zs::test::GameFlowFixture {};

TEST_F(SmallEpisodePercents, RoundDownAndShowTwoDigits) {
    registerConditions();
    // S is the start element; E0 to E19 are the twenty that count, so each opened one is worth
    // exactly 5 percent.
    std::string elements = "<Element group=\"g\">S</Element>\n";
    for (int i = 0; i < 20; ++i) elements += "<Element group=\"g\">E" + std::to_string(i) + "</Element>\n";
    zs::test::writeEpisode(device, "one", elements, "", "<GameType>main</GameType>" + zs::test::startElements({"S"}));
    device.dataFiles["data/zibble_sky.xml"] =
        "<Game><Package name=\"one\" file=\"ep/one/episode.xml\" unlocked=\"1\" main=\"1\"/></Game>";
    GameFlow flow;
    flow.loadGames();
    runSaveConverters(flow, false);
    flow.leaveCurrentGame("one");
    Game* game = flow.getCurrentGame();
    ASSERT_NE(game, nullptr);
    auto percents = [&](int wanted) {
        return makeCondition(R"(<Condition class="progress_percents" game="one" percents=")" + std::to_string(wanted) +
                             R"("/>)", &flow);
    };
    game->openElement("E0", 0, false);
    // 1 of 20 is 5 percent, padded to "05". Any wanted value from 1 to 5 would hold, 6 does not,
    // and 0 never does, although 5 is above it.
    EXPECT_EQ(percents(5)->getValueText(), "05");
    EXPECT_TRUE(percents(5)->isMet());
    EXPECT_FALSE(percents(6)->isMet());
    EXPECT_FALSE(percents(0)->isMet());
    for (int i = 1; i < 9; ++i) game->openElement("E" + std::to_string(i), 0, false);  // 9 of 20
    EXPECT_EQ(percents(50)->getValueText(), "45");
    EXPECT_FALSE(percents(50)->isMet());
    // Without a game name: the main package's distinct elements, start elements included.
    auto package = makeCondition(R"(<Condition class="progress_percents" percents="47"/>)", &flow);
    // The nine opened elements plus S make 10, out of 20 plus S. 10 * 100 / 21 is 47.6, cut to 47;
    // rounding to the nearest would show "48".
    EXPECT_EQ(package->getValueText(), "47");  // 10 of 21
    EXPECT_TRUE(package->isMet());
}
