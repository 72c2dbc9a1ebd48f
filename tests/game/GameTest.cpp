/*
 * Plays small episodes through a Game and compares the state that results: counts, open flags,
 * groups, ghosts, hints and the reaction tables. Most tests call makeGame() and then drive the
 * shared game object; a test that needs another episode calls loadTestEpisode() before that.
 * Taking the events empties the list, so each check sees what was sent since the previous take,
 * and device.writes is set to 0 before a step whose saves are counted. The light tests set
 * device.gameType before setLightLacking(), because the second call depends on the first. The last
 * test compares flags kept up step by step with a full recalculation.
 */
#include "game/Game.h"

#include <gtest/gtest.h>

#include <set>

#include "GameFixture.h"
#include "platform/host/CrtRand.h"

using namespace zs::test;
using Strings = std::vector<std::string>;

TEST_F(GameFixture, InitCopiesTheCatalogueWithFreshPlayerState) {
    Game g;
    g.init(episode.get());
    ASSERT_EQ(g.getElementTable().size(), 13u);
    const Game::ElementInfo* mud = g.findElement("Mud");
    ASSERT_NE(mud, nullptr);
    EXPECT_TRUE(mud->Consumable);
    EXPECT_EQ(mud->ghostTime, 0);
    EXPECT_FALSE(mud->Final);
    EXPECT_FALSE(mud->HasPair);
    EXPECT_EQ(mud->initial, 0);
    // An unknown name gives null, so a caller has to test the pointer before using it.
    EXPECT_EQ(g.findElement("Unknown"), nullptr);
    EXPECT_EQ(g.getGameType(), "main");
}

// The third argument decides whether opening an already open element raises its count: with false
// Steam stays at 1, with true it goes to 2. Neither repeat sends an event, because the event marks
// the change from closed to open.
TEST_F(GameFixture, OpeningSendsTheEventOnceAndCountsAgainOnlyWhenAsked) {
    makeGame();
    game->openElement("Steam", 0, false);
    EXPECT_EQ(events.take(), (Strings{"event_element_opened:Steam", "e_group_opened:Gas"}));
    game->openElement("Steam", 0, false);
    EXPECT_EQ(game->findElement("Steam")->count, 1u);
    game->openElement("Steam", 0, true);
    EXPECT_EQ(game->findElement("Steam")->count, 2u);
    EXPECT_TRUE(events.take().empty());
    // A second element of an open group opens no group.
    game->openElement("Cloud", 0, false);
    EXPECT_EQ(events.take(), (Strings{"event_element_opened:Cloud"}));
    EXPECT_TRUE(game->isElementOpen("Steam"));
    EXPECT_TRUE(game->isElementDiscovered("Steam"));
    // A name that the game does not know is ignored quietly: no event, and nothing for the caller
    // to handle.
    game->openElement("Nothing", 0, false);
    EXPECT_TRUE(events.take().empty());
}

// Opening and showing are separate here. getAllOpenedElements() keeps the hidden elements, while
// getOpenedElements(), isElementOpen() and the group tables follow the filter.
TEST_F(GameFixture, AdultElementsOpenHiddenWhileTheFilterIsOn) {
    makeGame();
    game->setHideAdult(true);
    game->openElement("Beer", 0, false);
    // Hidden, but its group also holds a non-adult element and is shown.
    EXPECT_EQ(events.take(), (Strings{"e_group_opened:Drinks"}));
    game->openElement("Wine", 0, false);
    EXPECT_TRUE(events.take().empty());
    EXPECT_EQ(game->getAllOpenedElements().count("Beer"), 1u);
    EXPECT_EQ(game->getOpenedElements().count("Beer"), 0u);
    EXPECT_FALSE(game->isElementOpen("Beer"));
    // Under the filter the Wine group is missing even from getGroups(), not just from the opened
    // groups, which is why opening Wine announced nothing.
    EXPECT_EQ(game->getGroups().count("Wine"), 0u);
    EXPECT_EQ(game->getOpenedGroups().count("Wine"), 0u);

    // Switching the filter off brings Beer and Wine back without opening them again, so the hidden
    // openings must have been recorded in full.
    game->setHideAdult(false);
    EXPECT_EQ(game->getOpenedElements().count("Beer"), 1u);
    EXPECT_EQ(game->getOpenedElements().count("Wine"), 1u);
    EXPECT_EQ(game->getOpenedGroups().count("Wine"), 1u);
    EXPECT_TRUE(game->isElementOpen("Wine"));
}

TEST_F(GameFixture, FilterSwitchedBeforeTheCachesAreReadKeepsEveryOpenedElement) {
    makeGame();
    game->setHideAdult(true);
    // The caches are empty now; opening one more must not leave only that one visible.
    game->openElement("Steam", 0, false);
    // The four elements open from the start must appear beside Steam. A cache filled just by the
    // new opening would list Steam alone.
    EXPECT_EQ(openedNames(), (Strings{"Air", "Earth", "Fire", "Steam", "Water"}));
    EXPECT_EQ(game->getOpenedElementsByGroup().at("Base").size(), 4u);
    // The groups opened before the switch are not announced again.
    game->openElement("Lava", 0, false);
    EXPECT_EQ(events.take(), (Strings{"event_element_opened:Steam", "e_group_opened:Gas",
                                      "event_element_opened:Lava", "e_group_opened:Hot"}));
}

TEST_F(GameFixture, ConsumingTheLastCopyClosesTheElementAndItsGroup) {
    makeGame();
    game->openElement("Mud", 0, false);
    game->openElement("Mud", 0, true);
    // Mud has two copies at this point. The first consumption leaves one and the element stays
    // open; the second reaches 0 and closes it, together with its group, in which nothing else was
    // open.
    game->consumeSourceElement("Mud");
    EXPECT_TRUE(game->isElementOpen("Mud"));
    game->consumeSourceElement("Mud");
    EXPECT_FALSE(game->isElementOpen("Mud"));
    EXPECT_EQ(game->getAllOpenedElements().count("Mud"), 0u);
    EXPECT_EQ(game->getOpenedGroups().count("Earthy"), 0u);
    EXPECT_EQ(game->getOpenedElementsByGroup().count("Earthy"), 0u);
    // Discovery outlives closing: isElementDiscovered() stays true after the last copy is gone, so
    // it cannot stand in for isElementOpen().
    EXPECT_TRUE(game->isElementDiscovered("Mud"));
    // A non-consumable element is never consumed.
    game->consumeSourceElement("Water");
    EXPECT_TRUE(game->isElementOpen("Water"));
}

// A save may hold any count up to 2^32 - 1: the display list of a group stays bounded, and the
// count itself is kept as it is.
TEST_F(GameFixture, GroupElementsListAHugeConsumableCountBoundedly) {
    makeGame();
    ASSERT_TRUE(game->load("<Save><ElementList><Element name=\"Mud\" count=\"100000\"/></ElementList></Save>"));
    std::vector<Game::ElementInfo*> out;
    // A consumable is listed once for each copy, so without the bound this call would put 100000
    // pointers into the list.
    game->collectGroupElements("Earthy", true, out);
    EXPECT_EQ(out.size(), Game::kMaxListedCopies);
    EXPECT_EQ(game->findElement("Mud")->count, 100000u);
}

// Opening again an element whose count is the largest 32-bit one must not wrap it to 0, which the
// save would read back as closed.
TEST_F(GameFixture, CountingAgainStopsAtTheLargestCount) {
    makeGame();
    ASSERT_TRUE(game->load("<Save><ElementList><Element name=\"Mud\" count=\"4294967295\"/></ElementList></Save>"));
    game->openElement("Mud", 0, true);
    EXPECT_EQ(game->findElement("Mud")->count, 4294967295u);
    // The save text goes into a second Game, so the check covers writing the count and reading it
    // back as well as the value in memory. init() comes first, since load() fills in the state of
    // a catalogue that is already there.
    Game again;
    again.init(episode.get());
    ASSERT_TRUE(again.load(game->buildSaveText()));
    EXPECT_TRUE(again.isElementOpen("Mud"));
}

TEST_F(GameFixture, GroupElementsListConsumablesOncePerCount) {
    makeGame();
    std::vector<Game::ElementInfo*> out;
    game->collectGroupElements("Earthy", false, out);
    EXPECT_TRUE(out.empty());  // nothing of the group opened
    // The first call opens Mud with count 1 and the next two raise it to 3, which gives three
    // entries for the same element.
    for (int i = 0; i < 3; ++i) game->openElement("Mud", 0, true);
    game->collectGroupElements("Earthy", true, out);
    EXPECT_EQ(out.size(), 3u);
    // The list is replaced and not extended: it held three Mud entries before this call and holds
    // exactly the four Base elements after it.
    game->collectGroupElements("Base", true, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]->name, "Air");
    EXPECT_EQ(out[3]->name, "Water");
    game->openElement("Lava", 0, false);
    game->collectGroupElements("Hot", true, out);
    ASSERT_EQ(out.size(), 1u);  // Obsidian has count 0
    // With false the list also takes in elements of the group that have no copies, here Obsidian
    // beside Lava. The group itself must be open, as the empty result for Earthy at the start
    // shows.
    game->collectGroupElements("Hot", false, out);
    EXPECT_EQ(out.size(), 2u);
}

// The order of events is part of the contract: a result and its group are announced first, the
// reaction last. A listener to the reaction event can therefore rely on the results being open
// already.
TEST_F(GameFixture, ReactionOpensResultsThenAnnouncesTheReactionAndSaves) {
    makeGame();
    device.writes = 0;
    game->react(pair("Water", "Fire"));
    EXPECT_EQ(events.take(), (Strings{"event_element_opened:Steam", "e_group_opened:Gas",
                                      "event_element_reaction:Fire,Water = Steam x1"}));
    // One reaction writes the save once, however many events it sends.
    EXPECT_EQ(device.writes, 1);
    // The order of the sources does not matter. Water with Fire and Fire with Water are the same
    // reaction, written with the names sorted, so the made count rises to 2 and no second entry
    // appears.
    game->react(pair("Fire", "Water"));
    EXPECT_EQ(events.take(), (Strings{"event_element_reaction:Fire,Water = Steam x2"}));
    EXPECT_EQ(game->findElement("Steam")->count, 2u);
    ASSERT_EQ(game->getMadeReactions().size(), 1u);
    EXPECT_EQ(game->getMadeReactions().begin()->madeCount, 2);
    EXPECT_EQ(game->getLastReactions().size(), 1u);  // a repeat of the last is not appended
    game->react(pair("Earth", "Fire"));
    // Water with Fire was made before, but the newest entry is now Earth with Fire, so this one is
    // appended: three entries in all. Just a repeat of the very last entry is left out.
    game->react(pair("Water", "Fire"));
    EXPECT_EQ(game->getLastReactions().size(), 3u);
    EXPECT_EQ(game->getLastReactions().back().getTime(), 1'700'000'000);
    // The lookup goes by the sources alone, so a LogicReactionInfo without results or time is
    // enough to ask.
    EXPECT_TRUE(game->isReactionMade(LogicReactionInfo(pair("Earth", "Fire"))));
    EXPECT_FALSE(game->isReactionMade(LogicReactionInfo(pair("Earth", "Water"))));
}

TEST_F(GameFixture, UnknownOrFilteredCombinationChangesNothing) {
    makeGame();
    game->openElement("Lava", 0, false);
    // Opening Lava has sent events of its own. They are dropped here and the write count is
    // cleared, so the checks below see the two failed reactions alone.
    events.take();
    device.writes = 0;
    game->react(pair("Water", "Water"));       // not a reaction
    game->react(pair("Lava", "Water"));        // its only result needs Steam
    EXPECT_TRUE(events.take().empty());
    EXPECT_EQ(device.writes, 0);
    EXPECT_TRUE(game->getMadeReactions().empty());
    EXPECT_TRUE(game->getLastReactions().empty());
    // A reaction whose results are all filtered out gives an empty result, which is what lets
    // react() treat it like a combination that does not exist.
    EXPECT_TRUE(game->findReactionResult(pair("Lava", "Water")).empty());
}

TEST_F(GameFixture, ConsumableSourceReachingZeroClosesInTheSameReaction) {
    makeGame();
    game->react(pair("Water", "Earth"));
    ASSERT_TRUE(game->isElementOpen("Mud"));
    // Mud has a single copy from the reaction above. Using it as a source takes the count to 0, so
    // it closes in the same call that opens Obsidian.
    game->react(pair("Mud", "Fire"));
    EXPECT_FALSE(game->isElementOpen("Mud"));
    EXPECT_TRUE(game->isElementOpen("Obsidian"));
    EXPECT_EQ(game->getRememberedElement(), "Obsidian");
    // Mud with itself consumes two copies.
    game->react(pair("Water", "Earth"));
    game->react(pair("Water", "Earth"));
    EXPECT_EQ(game->findElement("Mud")->count, 2u);
    // Each place in the pair consumes a copy, so the count goes from 2 to 0. Consuming once for
    // each distinct name would leave one Mud open.
    game->react(pair("Mud", "Mud"));
    EXPECT_FALSE(game->isElementOpen("Mud"));
    EXPECT_TRUE(game->isElementOpen("Map"));
}

TEST_F(GameFixture, LastReactionsKeepTheNewestHundred) {
    makeGame();
    // The loop adds 101 entries, A0 to A100, one more than the list keeps, so A0 drops off the
    // front. The sources all differ, so the rule about repeats leaves none of them out.
    for (int i = 0; i <= 100; ++i) game->addLastReaction(LogicReactionInfo(pair("A" + std::to_string(i), "B")));
    ASSERT_EQ(game->getLastReactions().size(), 100u);
    EXPECT_EQ(game->getLastReactions().front().source.names()[0], "A1");
    EXPECT_EQ(game->getLastReactions().back().source.names()[0], "A100");
}

TEST_F(GameFixture, ReactionWithoutLightGivesGhostsThatBecomeRealWhenTheLightSystemIsOff) {
    makeGame();
    device.gameType = 16;
    game->setLightLacking(true);
    game->react(pair("Water", "Air"));
    // The delay follows from the number of elements open before the reaction. Both results get the
    // same time, so the ghost table must allow several entries under one key.
    const int64_t ghost = 1'700'000'000 + Game::ghostDelayFor(4);  // four opened elements
    EXPECT_EQ(game->findElement("Juice")->ghostTime, ghost);
    EXPECT_EQ(game->findElement("Beer")->ghostTime, ghost);
    EXPECT_EQ(game->getGhosts().count(ghost), 2u);
    EXPECT_FALSE(game->isElementOpen("Juice"));
    // A ghost is in between: it is listed by getOpenedElements(), yet isElementOpen() says no
    // until it becomes real.
    EXPECT_EQ(game->getOpenedElements().count("Juice"), 1u);
    events.take();
    device.writes = 0;

    game->update(16.0);  // light system on: ghosts wait
    EXPECT_EQ(game->getGhosts().size(), 2u);
    EXPECT_EQ(device.writes, 0);

    // With the light system off, one update makes the ghosts real at once without waiting for
    // their time. It empties the table, sends an opening event for each element and saves once for
    // both.
    device.gameType = 4;
    game->update(16.0);
    EXPECT_TRUE(game->getGhosts().empty());
    EXPECT_TRUE(game->isElementOpen("Juice"));
    EXPECT_EQ(events.take(), (Strings{"event_element_opened:Beer", "event_element_opened:Juice"}));
    EXPECT_EQ(device.writes, 1);
}

TEST_F(GameFixture, LightLackingIsIgnoredWhileTheLightSystemIsOff) {
    makeGame();
    device.gameType = 4;
    // The request is refused and not stored for later, because the light system is off when it is
    // made. Tests that want ghosts therefore set device.gameType first.
    game->setLightLacking(true);
    EXPECT_FALSE(game->isLightLacking());
    game->react(pair("Water", "Fire"));
    EXPECT_TRUE(game->isElementOpen("Steam"));
    EXPECT_TRUE(game->getGhosts().empty());
}

TEST_F(GameFixture, MakingAGhostRealKeepsItsEntryUntilTheNextLoad) {
    makeGame();
    device.gameType = 16;
    game->setLightLacking(true);
    game->react(pair("Water", "Fire"));
    game->makeGhostReal("Steam");
    EXPECT_TRUE(game->isElementOpen("Steam"));
    // Steam is open but its entry remains, so code that walks the ghost table must expect elements
    // that are already real.
    EXPECT_EQ(game->getGhosts().size(), 1u);
    // Making the game again brings Steam back as open, and no ghost entry is built for it.
    makeGame();
    EXPECT_TRUE(game->isElementOpen("Steam"));
    EXPECT_TRUE(game->getGhosts().empty());
}

struct GhostDelayCase {
    uint32_t opened;
    int64_t delay;
};

// A plain parameterised test without GameFixture is enough, since ghostDelayFor() is static and
// needs neither a game nor an episode.
class GhostDelay : public ::testing::TestWithParam<GhostDelayCase> {};

TEST_P(GhostDelay, GrowsWithTheOpenedElements) {
    EXPECT_EQ(Game::ghostDelayFor(GetParam().opened), GetParam().delay);
}

// The rows sit on both sides of the steps: 10 to 14 opened elements give 600 and 15 gives 900; 30
// and 31 give 1800. From 200 on the delay stays at 43200, however many are open.
INSTANTIATE_TEST_SUITE_P(Table, GhostDelay,
                         ::testing::Values(GhostDelayCase{0, 0}, GhostDelayCase{1, 60}, GhostDelayCase{10, 600},
                                           GhostDelayCase{11, 600}, GhostDelayCase{14, 600},
                                           GhostDelayCase{15, 900}, GhostDelayCase{30, 1800},
                                           GhostDelayCase{31, 1800}, GhostDelayCase{38, 3600},
                                           GhostDelayCase{100, 18000}, GhostDelayCase{199, 41400},
                                           GhostDelayCase{200, 43200}, GhostDelayCase{201, 43200},
                                           GhostDelayCase{100000, 43200}));

TEST_F(GameFixture, GhostDelayZeroMakesGhostsOfTheCurrentTime) {
    // An empty start leaves no element open, so the delay is 0 and the ghost time equals the
    // current time.
    loadTestEpisode(kTestElements, kTestReactions, "<Start></Start>");
    makeGame();
    EXPECT_EQ(game->getGhostDelay(), 0);
    device.gameType = 16;
    game->setLightLacking(true);
    game->react(pair("Water", "Fire"));  // sources need only be known, not opened
    EXPECT_EQ(game->findElement("Steam")->ghostTime, 1'700'000'000);
}

// The result condition of "Water,Fire,Steam(<mark> Lava)" against the state of Lava.
struct MarkCase {
    // As the table below shows, "-+" keeps the result while Lava is open, "--" while it is not
    // open, "-?" once it has been discovered, and "-!" as long as it has not.
    const char* mark;
    int lavaState;  // 0 never seen, 1 discovered but closed, 2 opened
    bool stays;
};

// It joins GameFixture with WithParamInterface, because TestWithParam would bring in
// ::testing::Test a second time.
class ResultConditionMark : public GameFixture, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ResultConditionMark, DecidesWhetherTheResultStays) {
    const MarkCase c = GetParam();
    // Cloud has no condition and stays in every row. The reaction thus never becomes empty, and
    // Steam alone shows what the mark decided.
    loadTestEpisode(kTestElements, std::string("Water,Fire,Steam(") + c.mark + " Lava),Cloud\n", kTestEpisodeExtra);
    makeGame();
    // Setting the flag by hand gives the state that an element is in after its last copy was
    // consumed: discovered but closed.
    if (c.lavaState == 1) game->findElement("Lava")->discovered = true;
    if (c.lavaState == 2) game->openElement("Lava", 0, false);
    game->updateFinalFlags();
    const ReactionResult& result = game->findReactionResult(pair("Water", "Fire"));
    EXPECT_EQ(result.contains("Steam"), c.stays);
    EXPECT_TRUE(result.contains("Cloud"));
}

// The rows with "-x" cover a mark that is not one of the four: the condition is then ignored and
// the result stays, whatever the state of Lava.
INSTANTIATE_TEST_SUITE_P(Table, ResultConditionMark,
                         ::testing::Values(MarkCase{"-+", 0, false}, MarkCase{"-+", 1, false}, MarkCase{"-+", 2, true},
                                           MarkCase{"--", 0, true}, MarkCase{"--", 1, true}, MarkCase{"--", 2, false},
                                           MarkCase{"-?", 0, false}, MarkCase{"-?", 1, true}, MarkCase{"-?", 2, true},
                                           MarkCase{"-!", 0, true}, MarkCase{"-!", 1, false}, MarkCase{"-!", 2, false},
                                           MarkCase{"-x", 0, true}, MarkCase{"-x", 2, true}));

TEST_F(GameFixture, ResultsNotAmongTheVisibleElementsDropTheReaction) {
    makeGame();
    EXPECT_TRUE(game->getAvailableReactions().count(pair("Fire", "Air")));
    game->setHideAdult(true);
    EXPECT_FALSE(game->getAvailableReactions().count(pair("Fire", "Air")));  // Wine is hidden
    // One hidden result is enough to drop a whole reaction: Water with Air also makes Juice, yet
    // Beer alone takes it away.
    EXPECT_FALSE(game->getAvailableReactions().count(pair("Water", "Air")));  // so is Beer
}

TEST_F(GameFixture, FinalAndHasPairFollowThePossibleReactions) {
    makeGame();
    // Final means that no possible reaction uses the element; HasPair means that one can be made
    // now with what is open.
    EXPECT_TRUE(game->findElement("Water")->HasPair);
    EXPECT_FALSE(game->findElement("Water")->Final);
    game->react(pair("Earth", "Fire"));
    // Lava's only reaction needs Steam: nothing possible with it yet.
    EXPECT_TRUE(game->findElement("Lava")->Final);
    EXPECT_FALSE(game->findElement("Lava")->HasPair);
    // Lava takes no part in this reaction, but opening Steam fulfils the condition of Lava with
    // Water. Both flags of Lava must change, so updating just the sources and results would not be
    // enough.
    game->react(pair("Water", "Fire"));
    EXPECT_FALSE(game->findElement("Lava")->Final);
    EXPECT_TRUE(game->findElement("Lava")->HasPair);
    game->react(pair("Water", "Air"));
    EXPECT_TRUE(game->findElement("Juice")->Final);
    // Steam pairs with Air; Mud is a source but not opened: Fire keeps HasPair from its other reactions.
    EXPECT_TRUE(game->findElement("Steam")->HasPair);
    EXPECT_FALSE(game->findElement("Mud")->Final);  // not opened: flags untouched
}

TEST_F(GameFixture, HintsAreNotRepeatedUntilEveryCandidateWasGiven) {
    // A fixed seed makes the order of the hints the same on each run.
    host::crtSrand(7);
    makeGame();
    std::set<std::string> given;
    // Water+Fire, Earth+Fire, Water+Earth, Water+Air, Fire+Air: every result required for the win.
    for (int i = 0; i < 5; ++i) {
        const LogicReactionInfo hint = game->pickRandomHint();
        ASSERT_FALSE(hint.source.empty());
        EXPECT_TRUE(given.insert(hint.source.toString()).second) << hint.source.toString();
    }
    EXPECT_EQ(game->getHintedReactions().size(), 5u);
    // All five candidates are used up, so the list is cleared before the sixth hint is chosen and
    // then holds that one alone, not six.
    EXPECT_FALSE(game->pickRandomHint().source.empty());
    EXPECT_EQ(game->getHintedReactions().size(), 1u);  // started over
}

TEST_F(GameFixture, HintSkipsResultsNotRequiredAndGhostSources) {
    loadTestEpisode(kTestElements, "Water,Fire,Cloud\nWater,Air,Steam\nSteam,Air,Obsidian\n", kTestEpisodeExtra);
    makeGame();
    device.gameType = 16;
    game->setLightLacking(true);
    // It is the one candidate at this point: Cloud is not needed for the win, and Steam is not
    // open yet as a source.
    EXPECT_EQ(game->pickRandomHint().source.toString(), "Air,Water");
    game->react(pair("Water", "Air"));  // Steam is a ghost now
    // Cloud is not required for the win; Steam,Air has a ghost source; Air,Water gives nothing new.
    EXPECT_TRUE(game->pickRandomHint().source.empty());
    // The pick that found nothing has also cleared the list, which held Air,Water from the first
    // hint.
    EXPECT_TRUE(game->getHintedReactions().empty());
    // The random reaction asks only for something new.
    const std::string pick = game->pickRandomReaction().source.toString();
    // Both are ruled out as hints but allowed here: Fire,Water makes Cloud, which the win does not
    // need, and Air,Steam uses a ghost.
    EXPECT_TRUE(pick == "Fire,Water" || pick == "Air,Steam") << pick;
}

TEST_F(GameFixture, UsesLightInTheMainGameOrWhenTheEpisodeAllowsIt) {
    makeGame();
    EXPECT_TRUE(game->usesLight());
    // Outside the main game the property decides, and among these values just 1 turns light on; 0
    // and yes both count as no.
    for (const auto& [property, uses] : std::vector<std::pair<std::string, bool>>{
             {"", false},
             {"<Properties><Property key=\"allowWasteLightLeft\">1</Property></Properties>", true},
             {"<Properties><Property key=\"allowWasteLightLeft\">0</Property></Properties>", false},
             {"<Properties><Property key=\"allowWasteLightLeft\">yes</Property></Properties>", false}}) {
        loadTestEpisode(kTestElements, kTestReactions, "<GameType>quest</GameType>" + property);
        makeGame();
        EXPECT_EQ(game->usesLight(), uses) << property;
    }
}

TEST_F(GameFixture, ElementRecordTablesForTheCredits) {
    std::map<std::string, Game::ElementInfo> copies;
    copies["Old"] = Game::ElementInfo();
    // The target table is replaced, not merged: Old is gone and the 13 elements of the episode
    // remain.
    copyElementsToGameElements(copies, episode->getElements().elements);
    EXPECT_EQ(copies.size(), 13u);
    EXPECT_EQ(copies.count("Old"), 0u);
    std::map<std::string, Game::ElementInfo*> pointers;
    // The pointers lead to the entries inside copies, so that map must outlive them, and the table
    // has to be made again after copies is refilled.
    makeElementPointerTable(pointers, copies);
    EXPECT_EQ(pointers.at("Mud"), &copies.at("Mud"));
}

namespace {

// Final and HasPair of every opened element, as "name:FH" words.
std::vector<std::string> flagsOfOpened(Game& game) {
    std::vector<std::string> out;
    for (const auto& [name, element] : game.getAllOpenedElements())
        out.push_back(name + ":" + (element->Final ? "F" : "-") + (element->HasPair ? "H" : "-"));
    return out;
}

}  // namespace

TEST_F(GameFixture, FlagsKeptUpAfterEachReactionEqualAFullPass) {
    // Random play with consumables, conditional results, hidden adult elements and elements
    // opened by hand between reactions; after each step the kept flags must equal a full pass.
    // A sparse generated episode, where opening one element pairs or unpairs a few others.
    std::string elements;
    // By index, E6, E13, E20 and so on are consumable and E10, E21, E32 and so on are adult. No
    // index below 60 is both; the first would be 76.
    for (int i = 0; i < 60; ++i)
        elements += "<Element group=\"G" + std::to_string(i % 5) + "\"" + (i % 7 == 6 ? " consumable=\"1\"" : "") +
                    (i % 11 == 10 ? " adult=\"1\"" : "") + ">E" + std::to_string(i) + "</Element>\n";
    std::string reactions;
    unsigned gen = 3;
    std::set<std::pair<int, int>> used;
    while (used.size() < 90) {
        int a = static_cast<int>(rand_r(&gen) % 60), b = static_cast<int>(rand_r(&gen) % 60);
        // Sorting the two numbers makes a,b and b,a one pair, so the set turns away a repeat in
        // either order. There are 1830 possible pairs, far more than the 90 wanted, so the loop
        // comes to an end.
        if (a > b) std::swap(a, b);
        if (!used.insert({a, b}).second) continue;
        // The pair is already in the set, so its size runs from 1 to 90 here. Sizes 5, 15, 25 and
        // so on get "-+", sizes 10, 20, 30 and so on get "--": 18 conditional results, nine of
        // each kind.
        const std::string result = "E" + std::to_string(rand_r(&gen) % 60);
        // Every fifth result waits for another element to be opened, or not to be.
        const std::string condition = used.size() % 5 == 0 ? std::string("(") + (used.size() % 10 ? "-+" : "--") + " E" +
                                                                   std::to_string(rand_r(&gen) % 60) + ")"
                                                             : "";
        reactions += "E" + std::to_string(a) + ",E" + std::to_string(b) + "," + result + condition + "\n";
    }
    loadTestEpisode(elements, reactions,
                    "<GameType>main</GameType><Start><Element>E0</Element><Element>E1</Element><Element>E2</Element>"
                    "<Element>E3</Element><Element>E4</Element><Element>E5</Element></Start>");
    for (const bool hideAdult : {false, true}) {
        SCOPED_TRACE(hideAdult ? "adult hidden" : "adult shown");
        makeGame();
        game->setHideAdult(hideAdult);
        // Starts from a full pass after the filter is set, so a later difference comes from a step
        // of the loop.
        game->updateFinalFlags();
        std::vector<std::string> names;
        for (const auto& entry : game->getElementTable()) names.push_back(entry.first);
        unsigned seed = 11;
        for (int step = 0; step < 300; ++step) {
            std::vector<ReactionSource> sources;
            // The usable sources are copied out first, because react() may change the table that
            // this loop walks.
            for (const auto& [source, reaction] : game->getAvailableReactions()) {
                bool open = true;
                for (const std::string& name : source.names()) open = open && game->isElementOpen(name);
                if (open) sources.push_back(source);
            }
            if (step % 7 == 3 || sources.empty()) {
                // This opening is not compared by itself. What it did to the flags is checked
                // after the next reaction, so a failure may stem from the step before the one
                // reported.
                game->openElement(names[rand_r(&seed) % names.size()], 0, true);
                continue;
            }
            game->react(sources[rand_r(&seed) % sources.size()]);
            // The copy must be taken before the full pass, which writes the same flags; afterwards
            // the kept values would be lost.
            const std::vector<std::string> kept = flagsOfOpened(*game);
            game->updateFinalFlags();
            ASSERT_EQ(kept, flagsOfOpened(*game)) << "step " << step;
        }
    }
}
