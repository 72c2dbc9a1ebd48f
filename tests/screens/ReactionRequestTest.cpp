// The reaction request over the shipped game list: refusals, the hand-over, the failure feedback.

#include <gtest/gtest.h>

#include "GameFlow/GameFlow.h"
#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/DialogDelegate.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/EventPayload.h"
#include "core/KEvent.h"
#include "core/Quotes.h"
#include "game/IZibbleGame.h"
#include "platform/host/CrtRand.h"
#include "screens/main/ReactionRequest.h"
#include "support/CommandRecorder.h"
#include "support/EventRecorder.h"
#include "support/GameFlowTestSupport.h"
#include "ui/WidgetHost.h"

using namespace zs::test;
using Strings = std::vector<std::string>;

namespace {

// Every command of the handler name, as "<handler>:name param param".
struct CommandLog : zs::test::CommandRecorder {
    // A message box asked of the current layout is logged as cur_layout:msg_box no_free_slot.
    explicit CommandLog(const std::string& handler) : CommandRecorder(" ", handler, true) {}
};

// The screen's host as the request reaches it: the quotes, the title's game object and the game
// flow.
class RequestHost : public WidgetHost {
public:
    // The providers read the three pointers when they are called, not here, so a test can set
    // quotes or replace flow later. They capture this, so the host must stay where it was built.
    RequestHost() {
        offered().offer<const QuoteTable>([this] { return quotes; });
        offered().offer<IZibbleGame>([this] { return title; });
        offered().offer<GameFlow>([this] { return flow; });
    }
    std::string getLayoutPath(const std::string& name) override { return name; }
    ofPoint getMousePosition() override { return {}; }
    void touchBegan(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}

    const QuoteTable* quotes = nullptr;  // not owned
    IZibbleGame* title = nullptr;        // not owned
    GameFlow* flow = nullptr;            // not owned
};

// Stands in for a screen: it answers the hooks the request needs and records the wobbles. The
// logic under test is inherited from ReactionRequest unchanged.
class TestRequest : public ReactionRequest {
public:
    void wobbleFailedPair(const ReactionOperand& a, const ReactionOperand& b) override {
        wobbles.push_back(a.name + "+" + b.name);
    }
    EventParam reactionEventSender() override { return toEventParam(this); }
    DialogDelegate* commentBoxDelegate() override { return &delegate; }
    WidgetHost* requestHost() override { return &host; }

    // The two fixed rectangles reappear in the hand-over text; the 1.5 shows how a fraction is
    // written.
    void react(const std::string& a, const std::string& b) {
        requestReaction({a, nullptr, ofRectangle(10, 20, 30, 40)}, {b, nullptr, ofRectangle(1.5f, 2, 3, 4)});
    }

    Strings wobbles;
    DialogDelegate delegate;
    RequestHost host;
};

class TitleGame : public IZibbleGame {
public:
    void start() override {}
    void stop() override {}
    void onNotificationsRescheduled() override {}
    void afterReaction() override { ++reactions; }
    int reactions = 0;
};

// A device that answers another game id (the sibling game's branches).
class SiblingDevice : public MemoryDevice {
public:
    SiblingDevice() { gameType = Pentagram::kLightGameType; }
    // The comment test changes this while it runs, so the id has to be asked for anew at each
    // failure.
    std::string gameId = "ZibbleSky";
    std::string getGameID() override { return gameId; }
};

// Runs requests against the shipped game data, with the device, clock, application and commodities
// replaced by test doubles. Member order matters: scopedDevice points at device, and flow is
// destroyed before the goods, the application and the device. Recorders and counters sit beside
// the request, so a test can compare the events, commands and calls that one request causes.
class ShippedReactionRequest : public ::testing::Test {
protected:
    SiblingDevice device;
    ScopedDevice scopedDevice{&device};
    FakeClock clock{1'700'000'000'000};
    HeadlessApplication application;
    FakeCommodities goods;
    std::unique_ptr<GameFlow> flow;
    CommandLog appCommands{""};
    CommandLog layoutCommands{"cur_layout"};
    TitleGame title;
    // Turns each recorded event into one line made of its name and the part the tests compare: the
    // JSON of a failure, the first text of a flash, or the achievement text in param2.
    EventRecorder events{{"event_element_reaction_failed", "event_check_achievement", "event_statusbar_item_flash"},
                         [](Event& e) {
                             if (e.name == "event_element_reaction_failed")
                                 return e.name + " " + static_cast<KEvent&>(e).document()->toString("");
                             if (e.name == "event_statusbar_item_flash") {
                                 // A flash without texts still yields a line, ending in "?", so a
                                 // missing name shows up as a failed comparison.
                                 const std::vector<std::string>* names = eventTexts(&e);
                                 return e.name + " " + (names && !names->empty() ? names->front() : "?");
                             }
                             if (e.name == "event_check_achievement")
                                 return e.name + " " + *eventParamAs<std::string>(e.param2);
                             return e.name;
                         }};
    TestRequest request;

    void SetUp() override {
        request.host.title = &title;
        setSaveFolder("");
        // The shipped data goes onto the device first, because loadGames() needs it there.
        loadShippedData(device);
        application.commodities = &goods;
        flow = std::make_unique<GameFlow>();
        request.host.flow = flow.get();
        flow->loadGames();
        play("main_game_1");
        // Drops the events raised while loading, so tests start with an empty record.
        events.take();
    }

    // Makes the game current and puts it back to its start, so that one test can go through
    // several games without carrying progress over.
    Game& play(const std::string& name) {
        Game* game = flow->findGame(name);
        EXPECT_NE(game, nullptr);
        flow->setCurrentGameName(name);
        game->reset(1);
        return *game;
    }

    // Two opened elements that make nothing; reactions are made until there is such a pair.
    static std::pair<std::string, std::string> failingPair(Game& game) {
        // j starts at i, so an element is also tried with itself. When every opened pair makes
        // something, one more reaction is made and the search starts again on what is then open;
        // after ten rounds the test is marked failed and gets an empty pair.
        for (int round = 0; round < 10; ++round) {
            std::vector<std::string> opened;
            for (const auto& entry : game.getOpenedElements()) opened.push_back(entry.first);
            for (std::size_t i = 0; i < opened.size(); ++i)
                for (std::size_t j = i; j < opened.size(); ++j)
                    if (game.findReactionResult(ReactionSource(opened[i], opened[j])).empty())
                        return {opened[i], opened[j]};
            game.react(game.getAvailableReactions().begin()->first);
        }
        ADD_FAILURE() << "no failing pair";
        return {};
    }

    // Empties the queue and returns the text of the last play, or an empty string if there was
    // none. Some tests call it just to clear what an earlier reaction left.
    std::string lastHandOver() {
        std::string last;
        while (std::optional<ReactionPlay> next = flow->reactionResults().takeReaction())
            last = reactionHandOverText(*next);
        return last;
    }
};

}  // namespace

TEST(ReactionTexts, HandOverIsOneLineInTheFixedMemberOrder) {
    // Results are added as Steam, Cloud and come out sorted. Cloud is among the opened names, so
    // its "new" is false, while Steam's is true. The elements keep the order of the request, the
    // sources are sorted, and of the property only the name and the value are written, not the
    // "+".
    ReactionResult result;
    result.add("Steam");
    result.add("Cloud");
    const std::string text = buildReactionHandOver(
        "main_game_1", {"Water", nullptr, ofRectangle(10, 20, 30, 40)}, {"Fire", nullptr, ofRectangle(1.5f, 2, 3, 4)},
        result, {"Cloud", "Fire", "Water"}, {{"$score", "+", "3"}}, ReactionSource("Water", "Fire"), 2);
    EXPECT_EQ(text,
              "{ \"game\" : \"main_game_1\", \"elements\" : [ {   \"name\" : \"Water\",   \"rect\" : "
              "\"10.0000000,20.0000000,30.0000000,40.0000000\" }, {   \"name\" : \"Fire\",   \"rect\" : "
              "\"1.5000000,2.0000000,3.0000000,4.0000000\" } ], \"results\" : [ {   \"name\" : \"Cloud\",   \"new\" : "
              "false }, {   \"name\" : \"Steam\",   \"new\" : true } ], \"properties\" : [ {   \"name\" : \"$score\",   "
              "\"value\" : \"3\" } ], \"sources\" : [ \"Fire\", \"Water\" ], \"cost\" : 2 }");
}

TEST(ReactionTexts, PairOfOneElementWithItselfNamesItOnceAmongTheSourcesAndTwiceElsewhere) {
    ReactionResult result;
    result.add("Sea");
    const std::string text = buildReactionHandOver("g", {"Water"}, {"Water"}, result, {}, {},
                                                   ReactionSource("Water", "Water"), 0);
    JsonDocument doc(text);
    // Equal source names collapse into one, so Water appears once, while elements holds one entry
    // for each operand.
    EXPECT_EQ(doc.child("sources").childCount(), 1);
    EXPECT_EQ(doc.child("elements").childCount(), 2);
    EXPECT_EQ(buildAchievementText("Water", "Water", result), "Water,Water,Sea,\n");
    EXPECT_EQ(buildReactionFailedJson("Water", "Water"),
              "{ \"aspect\" : \"portrait\", \"element1\" : \"Water\", \"element2\" : \"Water\" }");
}

TEST(ReactionTexts, FailedPairNamesAreEscapedByTheWriter) {
    const std::string json = buildReactionFailedJson("a\"b", "c\\d");
    // Reading the text back has to give the quote and the backslash again; unescaped, the quote
    // would end the string early and break the document.
    JsonDocument doc(json);
    ASSERT_FALSE(doc.failed()) << json;
    EXPECT_EQ(doc.child("element1").getString(), "a\"b");
    EXPECT_EQ(doc.child("element2").getString(), "c\\d");
    EXPECT_EQ(doc.child("aspect").getString(), "portrait");
}

TEST(ReactionTexts, AchievementTextListsSourcesThenResults) {
    ReactionResult result;
    // Added as Spark, Ash but written sorted; each name is followed by a comma, the last one too,
    // and the text ends with a newline.
    result.add("Spark");
    result.add("Ash");
    EXPECT_EQ(buildAchievementText("Dust", "Fire", result), "Dust,Fire,Ash,Spark,\n");
}

TEST_F(ShippedReactionRequest, ReactingPairHandsOverAppliesAndSwitchesToTheReactionScreen) {
    request.react("Water", "Fire");
    EXPECT_EQ(application.layouts, Strings{"Reaction"});
    const std::string handOver = lastHandOver();
    EXPECT_EQ(handOver,
              "{ \"game\" : \"main_game_1\", \"elements\" : [ {   \"name\" : \"Water\",   \"rect\" : "
              "\"10.0000000,20.0000000,30.0000000,40.0000000\" }, {   \"name\" : \"Fire\",   \"rect\" : "
              "\"1.5000000,2.0000000,3.0000000,4.0000000\" } ], \"results\" : [ {   \"name\" : \"Steam\",   \"new\" : "
              "true } ], \"properties\" : [  ], \"sources\" : [ \"Fire\", \"Water\" ], \"cost\" : 10 }");
    EXPECT_TRUE(flow->findGame("main_game_1")->isElementOpen("Steam"));
    // The names stand in request order here, Water before Fire, while the hand-over's sources are
    // sorted.
    EXPECT_EQ(events.take(), Strings{"event_check_achievement Water,Fire,Steam,\n"});
    EXPECT_EQ(title.reactions, 1);
    EXPECT_TRUE(request.wobbles.empty());
}

TEST_F(ShippedReactionRequest, CostIsTheLightTheReactionTook) {
    const unsigned before = Pentagram::getPower();
    request.react("Water", "Fire");
    const int cost = JsonDocument(lastHandOver()).child("cost").getInt();
    EXPECT_EQ(cost, static_cast<int>(before) - static_cast<int>(Pentagram::getPower()));
}

TEST_F(ShippedReactionRequest, RepeatedReactionWithoutTheGuardGoesThroughWithKnownResults) {
    request.react("Water", "Fire");
    // Clears the first hand-over, so a second request that queued nothing could not pass on the
    // first one's text.
    lastHandOver();
    request.react("Fire", "Water");
    JsonDocument doc(lastHandOver());
    EXPECT_EQ(doc.child("results").at(0).child("name").getString(), "Steam");
    // The default is true, so a missing "new" member would fail the check as well.
    EXPECT_FALSE(doc.child("results").at(0).child("new").asBool(true));
    EXPECT_EQ(application.layouts, (Strings{"Reaction", "Reaction"}));
}

TEST_F(ShippedReactionRequest, RefusalsByEpisodeType) {
    struct Row {
        const char* game;
        bool refused;
    };
    // With "disable_repetitions" above 0 a repeated reaction is refused, except in the types that repeat.
    // The shipped mini-games are of the type "minigame", which does not repeat.
    const Row rows[] = {{"main_game_1", true}, {"quest_1", true}, {"puzzle_1", false}, {"zozeride", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.game);
        Game& game = play(row.game);
        // A count of 0 leaves the guard off while the reaction is made for the first time.
        goods.goods["disable_repetitions"].count = 0;
        // The first possible reaction of the game's start, made once.
        ReactionSource source;
        for (const auto& entry : game.getAvailableReactions()) {
            bool open = true;
            for (const auto& n : entry.first.names()) open = open && game.isElementOpen(n);
            if (open) {
                source = entry.first;
                break;
            }
        }
        ASSERT_FALSE(source.empty());
        const std::string a = source.names()[0], b = source.names()[1];
        request.react(a, b);
        // Forgets what the first reaction left, so the checks below see only the repeated one.
        application.layouts.clear();
        lastHandOver();
        events.take();
        request.wobbles.clear();
        goods.goods["disable_repetitions"].count = 2;
        request.react(a, b);
        const Strings seen = events.take();
        ASSERT_FALSE(seen.empty());
        // The flash is sent in both cases, so it does not mark a refusal; the layouts, the
        // hand-over and the wobble do.
        EXPECT_EQ(seen[0], "event_statusbar_item_flash disable_repetitions");
        if (row.refused) {
            EXPECT_TRUE(application.layouts.empty());
            EXPECT_EQ(lastHandOver(), "");
            EXPECT_EQ(request.wobbles, Strings{a + "+" + b});
            ASSERT_EQ(seen.size(), 2u);
            EXPECT_EQ(seen[1], "event_element_reaction_failed { \"aspect\" : \"portrait\", \"element1\" : \"" + a +
                                   "\", \"element2\" : \"" + b + "\" }");
        } else {
            EXPECT_EQ(application.layouts, Strings{"Reaction"});
            EXPECT_TRUE(request.wobbles.empty());
        }
        goods.goods.erase("disable_repetitions");
    }
}

TEST(ReactionRepetitionGuard, RefusesMadeReactionsWhileTheGoodLastsExceptWhereTypesRepeat) {
    FakeCommodity good;
    struct Row {
        bool made;
        std::int64_t count;
        bool goodExists;
        const char* type;
        bool refused;
    };
    // A count of -1 refuses as 1 does; a count of 0 or a missing good lets the pair through. Here
    // zozeride is a type and may repeat, whereas the shipped game of that name is of another type
    // and is refused.
    const Row rows[] = {
        {true, 1, true, "main", true},       {true, 1, true, "quest", true},     {true, -1, true, "main", true},
        {true, 1, true, "puzzle", false},    {true, 1, true, "zozeride", false}, {true, 1, true, "vuvurized", false},
        {true, 0, true, "main", false},      {false, 5, true, "main", false},    {true, 5, false, "main", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " " + std::to_string(row.count));
        good.count = row.count;
        EXPECT_EQ(repetitionGuardRefuses(row.made, row.goodExists ? &good : nullptr, row.type), row.refused);
    }
}

TEST_F(ShippedReactionRequest, PairThatMakesNothingWobblesSoundsAndSendsTheFailure) {
    // Made on the game itself, past the request, so that Steam is open without a hand-over or a
    // layout change to clear.
    flow->findGame("main_game_1")->react(ReactionSource("Water", "Fire"));
    events.take();
    request.react("Steam", "Water");  // no reaction in the shipped main game
    EXPECT_EQ(request.wobbles, Strings{"Steam+Water"});
    EXPECT_EQ(events.take(),
              Strings{"event_element_reaction_failed { \"aspect\" : \"portrait\", \"element1\" : \"Steam\", "
                      "\"element2\" : \"Water\" }"});
    EXPECT_EQ(application.sounds, Strings{"wrong_click"});
    EXPECT_TRUE(application.layouts.empty());
    EXPECT_EQ(lastHandOver(), "");
    EXPECT_TRUE(application.boxes.empty());
    EXPECT_EQ(title.reactions, 0);
}

TEST_F(ShippedReactionRequest, NoLightAsksOnlyForTheLightBox) {
    // Running out of light is neither a success nor a failed pair: there is no wobble and no
    // failure event, and Steam stays closed.
    Pentagram::setPower(0);
    request.react("Water", "Fire");
    EXPECT_EQ(appCommands.lines, Strings{":msg_box no_enough_light"});
    EXPECT_TRUE(request.wobbles.empty());
    EXPECT_TRUE(events.take().empty());
    EXPECT_EQ(lastHandOver(), "");
    EXPECT_FALSE(flow->findGame("main_game_1")->isElementOpen("Steam"));
}

TEST_F(ShippedReactionRequest, VoiceCounterPlaysMissThenWaitsItsDrawnCount) {
    Config& config = application.config();
    config.setLong(cfg::kVoiceNoCount, 0);
    const auto [a, b] = failingPair(*flow->findGame("main_game_1"));
    // Seeded after failingPair(), so reactions made there cannot shift the sequence. A separate
    // generator with the same seed then foretells the request's draw without using it up.
    host::crtSrand(7);
    // The draw runs from 0 to 32767, so the count lies between 5 and 14: 0 gives 5, 16384 gives
    // 10, and 32767 gives 14.99, cut to 14.
    const int expected = static_cast<int>(5 + 10.0f * static_cast<float>(host::CrtRandom(7).next()) / 32768.0f);
    request.react(a, b);
    EXPECT_EQ(application.voices, Strings{"miss"});
    EXPECT_EQ(config.getInt(cfg::kVoiceNoCount), expected);
    EXPECT_GE(expected, 5);
    EXPECT_LE(expected, 14);
    // Each of these failures takes one off the counter in silence; with a count of 5, failures 2
    // to 6 are silent and the 7th speaks.
    for (int i = 0; i < expected; ++i) request.react(a, b);
    EXPECT_EQ(application.voices, Strings{"miss"});
    EXPECT_EQ(config.getInt(cfg::kVoiceNoCount), 0);
    request.react(a, b);
    EXPECT_EQ(application.voices, (Strings{"miss", "miss"}));
}

TEST_F(ShippedReactionRequest, SiblingGameQuestShowsTheStoredComment) {
    const auto [a, b] = failingPair(play("quest_1"));
    // Looked up without making main_game_1 current, so quest_1 stays the game the requests go to.
    const auto [mainA, mainB] = failingPair(*flow->findGame("main_game_1"));
    QuoteTable quotes;
    // Both pairs get a comment under their joined names, so in the main game it is the episode,
    // not a lacking quote, that keeps the box away.
    quotes[a + b].push_back({a + b, "COMMENT_TEXT", ""});
    quotes[mainA + mainB].push_back({mainA + mainB, "COMMENT_TEXT", ""});
    request.host.quotes = &quotes;
    std::string first = a, second = b;
    // Captures by reference: changing first and second below changes the pair that is requested.
    const auto failPair = [&] {
        application.boxes.clear();
        request.react(first, second);
    };
    failPair();
    EXPECT_TRUE(application.boxes.empty());  // our own game id shows no comment
    device.gameId = "ZibbleCastles";
    failPair();
    ASSERT_EQ(application.boxes.size(), 1u);
    EXPECT_EQ(application.boxes[0].textKey, "COMMENT_TEXT");
    EXPECT_EQ(application.boxes[0].caption1, "DISMISS");
    EXPECT_EQ(application.boxes[0].caption2, "");
    EXPECT_EQ(application.boxes[0].delegate.get(), &request.delegate);
    flow->setCurrentGameName("main_game_1");
    first = mainA;
    second = mainB;
    failPair();
    EXPECT_TRUE(application.boxes.empty());  // only in quests
}

namespace {
// A puzzle with its own answers; made for the shipped puzzle by the class factory.
class RulesGame : public Game {
public:
    // Static, because the flow creates the object through the factory and the test has no say in
    // its construction. The values outlive a game, so the test sets them for each row and turns
    // both back on before its last request.
    static inline bool enoughSources = true;
    static inline bool freeSlots = true;
    static inline int lastLimit = 0;
    bool hasEnoughSources(const std::vector<std::string>&) override { return enoughSources; }
    bool canPlaceResults(const std::vector<std::string>&, const std::vector<std::string>&, int limit) override {
        lastLimit = limit;
        return freeSlots;
    }
};
}  // namespace

TEST_F(ShippedReactionRequest, PuzzleRefusalsAskTheCurrentLayoutForTheirBoxes) {
    // The replacement has to be registered before loadGames() creates the games, so a new flow is
    // built and the host is pointed to it; the old flow is destroyed by the assignment.
    Factory::instance().registerClass("puzzle", &factoryCreate<RulesGame>);
    flow = std::make_unique<GameFlow>();
    request.host.flow = flow.get();
    flow->loadGames();
    Game& game = play("puzzle_1");
    ASSERT_NE(dynamic_cast<RulesGame*>(&game), nullptr);
    ReactionSource source;
    for (const auto& entry : game.getAvailableReactions()) {
        bool open = true;
        for (const auto& n : entry.first.names()) open = open && game.isElementOpen(n);
        if (open) {
            source = entry.first;
            break;
        }
    }
    ASSERT_FALSE(source.empty());
    struct Row {
        bool enough, slots;
        const char* line;
    };
    const Row rows[] = {{false, true, "cur_layout:msg_box no_enough_ele"},
                        {true, false, "cur_layout:msg_box no_free_slot"}};
    for (const Row& row : rows) {
        RulesGame::enoughSources = row.enough;
        RulesGame::freeSlots = row.slots;
        layoutCommands.lines.clear();
        request.react(source.names()[0], source.names()[1]);
        EXPECT_EQ(layoutCommands.lines, Strings{row.line});
        EXPECT_TRUE(application.layouts.empty());
        EXPECT_EQ(lastHandOver(), "");
        EXPECT_TRUE(request.wobbles.empty());
    }
    EXPECT_EQ(RulesGame::lastLimit, 10);
    // With both answers favourable the same pair goes through, so the rows above were stopped by
    // those answers and not by the pair.
    RulesGame::enoughSources = RulesGame::freeSlots = true;
    request.react(source.names()[0], source.names()[1]);
    EXPECT_EQ(application.layouts, Strings{"Reaction"});
}
