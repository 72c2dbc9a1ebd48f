// The shipped main game played headless through the screens' reaction request, which sends the
// combination text of every reaction to the achievements; the title's rules earn what they promise.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FlowHost.h"
#include "GameFlow/GameFlow.h"
#include "GameFlowTestSupport.h"
#include "GameTestSupport.h"
#include "ZibbleSky/TitleClasses.h"
#include "core/Factory.h"
#include "core/SavePath.h"
#include "progress/AchievementsMng.h"
#include "progress/Conditions.h"
#include "screens/main/ReactionRequest.h"

namespace {

// Reacts through its host's game flow, as the groups screen does through the application.
class PlayerRequest : public ReactionRequest {
public:
    void wobbleFailedPair(const ReactionOperand&, const ReactionOperand&) override {}
    EventParam reactionEventSender() override { return toEventParam(this); }
    DialogDelegate* commentBoxDelegate() override { return &DialogDelegate::doNothing(); }
    WidgetHost* requestHost() override { return &host; }
    // Only the two names are filled in. The middle member is null and the last one empty, so the
    // reaction runs with no widget behind either side.
    void react(const std::string& a, const std::string& b) { requestReaction({a, nullptr, {}}, {b, nullptr, {}}); }

    zs::test::FlowHost host;
};

class AchievementsPlayThrough : public ::testing::Test {
protected:
    void SetUp() override {
        setSaveFolder("");
        registerConditions();
        // Indexing alone creates each entry, so all four goods exist before the games load and any
        // reward is paid.
        for (const char* name : {"mana", "hint1", "hint2", "hint3"}) commodities.goods[name];
        app.commodities = &commodities;
        zs::test::loadShippedData(device);
        registerTitleClasses(classes);
        flow.loadGames();
        request.host.flow = &flow;
        // Built last, because it takes the addresses of the class factory and of a flow whose
        // games are already loaded. As a later member than both, it is also destroyed before them.
        manager = std::make_unique<AchievementsMng>(&classes, &flow);
    }

    std::set<std::string> earned() const {
        std::set<std::string> done;
        for (const auto& [id, record] : manager->achievements())
            if (record->done) done.insert(id);
        return done;
    }

    // Every reaction of the current game whose sources are open and that gives something, through
    // the request, round after round, until a round opens nothing or the flow moved on.
    int play() {
        Game* game = flow.getCurrentGame();
        int made = 0;
        // A round repeats while it raises the count of open elements: going from 4 to 9 starts
        // another, staying at 9 ends the loop. Since the comparison starts at 0, a game with
        // nothing open plays no round.
        for (std::size_t before = 0; game && game == flow.getCurrentGame() && game->getOpenedElements().size() != before;) {
            before = game->getOpenedElements().size();
            // The list is a copy taken at the start of the round, so reactions that become
            // available meanwhile wait for the next round. The open state of the sources is still
            // asked live for each entry.
            const Game::AvailableReactions available = game->getAvailableReactions();
            for (const auto& [source, reaction] : available) {
                const std::vector<std::string>& names = source.names();
                if (names.size() != 2 || !game->isElementOpen(names[0]) || !game->isElementOpen(names[1])) continue;
                // A reaction already made still counts when one of its results is closed. Skipping
                // the rest keeps repeats out of the returned number.
                bool gives = !game->isReactionMade(reaction);
                for (const std::string& name : reaction.result.names()) gives = gives || !game->isElementOpen(name);
                if (!gives) continue;
                request.react(names[0], names[1]);
                ++made;
                clock.advanceMillis(16);
                flow.update(16);
                // A finish held by the flow is applied here, which may change the current game.
                // The check below then leaves the round, and the outer condition stops the rounds,
                // so nothing is played against the game left behind.
                if (flow.getPendingCommand()) flow.applyPendingFinish();
                if (game != flow.getCurrentGame()) break;
            }
        }
        return made;
    }

    zs::test::SaveRecordingDevice device;
    zs::test::ScopedDevice scopedDevice{&device};
    zs::test::FakeClock clock{1'700'000'000'000};
    zs::test::HeadlessApplication app;
    zs::test::FakeCommodities commodities;
    Factory classes;
    GameFlow flow;
    std::unique_ptr<AchievementsMng> manager;
    PlayerRequest request;
};

TEST_F(AchievementsPlayThrough, TheFirstMainEpisodeEarnsItsElementCombinationAndGroupAchievements) {
    flow.setCurrentGameName("main_game_1");
    ASSERT_NE(flow.getCurrentGame(), nullptr);
    // Nothing may be earned by loading or selecting the episode, otherwise the ids checked after
    // the play would prove nothing about the reactions.
    EXPECT_TRUE(earned().empty());
    const int made = play();
    EXPECT_GT(made, 20);
    const std::set<std::string> done = earned();
    for (const char* id : {"605732", "605742", "605752", "605762", "605892"})
        EXPECT_EQ(done.count(id), 1u) << id << " after " << made << " reactions";
    EXPECT_EQ(done.count("740512"), 0u) << "no quest was played";
    EXPECT_NE(device.documents.count(kAchievementsSaveFile), 0u) << "saved as it went";
}

}  // namespace
