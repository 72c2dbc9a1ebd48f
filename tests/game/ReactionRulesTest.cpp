// The reaction's rules in the game model, over the shipped games: the refusals in their order and
// the outcome of an accepted pair, before and after it is applied.

#include "GameFlow/ReactionRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FakeClock.h"
#include "GameFlow/GameFlow.h"
#include "GameTestSupport.h"
#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "game/Pentagram.h"
#include "support/GameFlowTestSupport.h"

namespace {

using namespace zs::test;

// Runs the rules over shipped game data, so names such as "Water" and "Steam" must exist in
// "main_game_1". `flow` is declared last and therefore destroyed first, while the device,
// application and commodities it was set up with still exist.
class ShippedReactionRules : public ::testing::Test {
protected:
    void SetUp() override {
        setSaveFolder("");
        device.gameType = Pentagram::kLightGameType;  // an edition whose reactions spend light
        // The data has to be in the device before loadGames() below looks for it.
        loadShippedData(device);
        application.commodities = &goods;
        flow = std::make_unique<GameFlow>();
        flow->loadGames();
        flow->setCurrentGameName("main_game_1");
        flow->findGame("main_game_1")->reset(1);
    }

    MemoryDevice device;
    ScopedDevice scopedDevice{&device};
    FakeClock clock{1'700'000'000'000};
    HeadlessApplication application;
    FakeCommodities goods;
    std::unique_ptr<GameFlow> flow;
};

TEST_F(ShippedReactionRules, AnAcceptedPairNamesItsSourcesResultsAndTheLightItTook) {
    ReactionRules rules(*flow, &goods);
    // check() only looks things up: Steam stays closed and no light is taken until apply() gets
    // the same outcome, which then fills in lightSpent and newElements.
    ReactionOutcome outcome = rules.check("Water", "Fire");
    ASSERT_TRUE(outcome.accepted());
    EXPECT_EQ(outcome.game, "main_game_1");
    // Asked as Water and Fire, the pair comes back as Fire and Water, so a caller must not count
    // on the order it passed in.
    EXPECT_EQ(outcome.sources, (std::vector<std::string>{"Fire", "Water"}));
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_EQ(outcome.results[0].name, "Steam");
    EXPECT_TRUE(outcome.results[0].isNew);
    EXPECT_EQ(outcome.lightSpent, 0) << "nothing applied yet";
    EXPECT_FALSE(flow->getCurrentGame()->isElementOpen("Steam"));

    const int before = static_cast<int>(Pentagram::getPower());
    ASSERT_TRUE(rules.apply(outcome));
    EXPECT_TRUE(flow->getCurrentGame()->isElementOpen("Steam"));
    EXPECT_EQ(outcome.lightSpent, before - static_cast<int>(Pentagram::getPower()));
    EXPECT_GT(outcome.lightSpent, 0);
    EXPECT_EQ(outcome.newElements, std::vector<std::string>{"Steam"});

    // Once more: made before, the result known, nothing new.
    ReactionOutcome again = rules.check("Fire", "Water");
    ASSERT_TRUE(again.accepted());
    EXPECT_TRUE(again.madeBefore);
    // No "disable_repetitions" goods are held here, so repeating a pair is allowed.
    EXPECT_FALSE(again.repetitionGuarded);
    ASSERT_TRUE(rules.apply(again));
    EXPECT_FALSE(again.results.at(0).isNew);
    EXPECT_TRUE(again.newElements.empty());
}

TEST_F(ShippedReactionRules, RefusalsComeInTheirOrderAndApplyNothing) {
    ReactionRules rules(*flow, &goods);
    // Makes Steam first: the guarded row needs a pair that was made before.
    ReactionOutcome made = rules.check("Water", "Fire");
    ASSERT_TRUE(rules.apply(made));

    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* a;
        const char* b;
        ReactionRefusal refusal;
    };
    // Steam and Water appear twice: with the light at 0 the answer is still NothingMade, so a pair
    // without a product is refused before the light is looked at. Water and Earth do make
    // something and get as far as NoLight.
    const Case cases[] = {
        {"no current game", [&] { flow->setCurrentGameName("no_such_game"); }, "Water", "Fire",
         ReactionRefusal::NoGame},
        {"made before, guarded", [&] { goods.goods["disable_repetitions"].count = 2; }, "Fire", "Water",
         ReactionRefusal::Repeated},
        {"nothing made", [] {}, "Steam", "Water", ReactionRefusal::NothingMade},
        {"nothing made comes before the light", [] { Pentagram::setPower(0); }, "Steam", "Water",
         ReactionRefusal::NothingMade},
        {"no light", [] { Pentagram::setPower(0); }, "Water", "Earth", ReactionRefusal::NoLight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These three steps undo whatever an earlier row arranged, so they have to come before
        // arrange().
        flow->setCurrentGameName("main_game_1");
        goods.goods.erase("disable_repetitions");
        Pentagram::setPower(Pentagram::getMaxPower());
        c.arrange();
        // Read after arrange(), since two rows set the power to 0 themselves.
        const unsigned power = Pentagram::getPower();
        ReactionOutcome outcome = rules.check(c.a, c.b);
        EXPECT_EQ(outcome.refusal, c.refusal);
        EXPECT_FALSE(outcome.accepted());
        EXPECT_TRUE(outcome.results.empty());
        EXPECT_FALSE(rules.apply(outcome));
        EXPECT_EQ(Pentagram::getPower(), power);
        EXPECT_EQ(outcome.repetitionGuarded, c.refusal == ReactionRefusal::Repeated);
    }
}

// No device, game data or rules are set up: announcedElement() builds an accepted outcome from the
// two names alone, with the element already listed as new without an apply().
TEST(ReactionAnnouncement, OneNewElementOfTheGame) {
    const ReactionOutcome outcome = announcedElement("m1", "Lava");
    EXPECT_TRUE(outcome.accepted());
    EXPECT_EQ(outcome.game, "m1");
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_EQ(outcome.results[0].name, "Lava");
    EXPECT_TRUE(outcome.results[0].isNew);
    EXPECT_EQ(outcome.newElements, std::vector<std::string>{"Lava"});
}

}  // namespace
