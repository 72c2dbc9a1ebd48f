// The title's episode tree: an episode that artifacts lock asks with the artifacts box, and its
// buttons lead to the artifacts, into the episode or open it for good; without artifacts in the
// game a locked episode opens at once.

#include "ZibbleSky/ZSTreeMainGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommandRecorder.h"
#include "FakeBoxes.h"
#include "FlowHost.h"
#include "GameFlowTestSupport.h"
#include "ZibbleSky/TitleClasses.h"
#include "app/Application.h"
#include "core/Command.h"
#include "core/Factory.h"
#include "core/SavePath.h"
#include "progress/ArtifactMng.h"
#include "screens/menus/MenuClasses.h"

namespace {

using namespace zs::test;
using Strings = std::vector<std::string>;

// Parameters joined by "|".
struct Recorder : zs::test::CommandRecorder {
    // An empty parameter still gets its separator: "play_episode m2||1" stands for the parameters
    // "m2", "" and "1".
    Recorder() : CommandRecorder("|") {}
};

constexpr char kArtifacts[] =
    "<Artifacts><Artifact id=\"bell\"><Elements>Water,Fire</Elements></Artifact>"
    "<Artifact id=\"lens\"><Elements>Water,Earth</Elements></Artifact></Artifacts>";

// The game flow fixture's list with "m2" locked behind two artifacts; a real application queues
// the boxes, the headless one (made after it, so the current one) records switches.
class ZSTreeTest : public GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        registry = &CommandRegistry::instance();
    }
    // The command registry outlives the fixture, so the handler has to go before commands is
    // destroyed. After the test of the box's buttons it is already unregistered, and this second
    // call must do no harm.
    void TearDown() override { CommandRegistry::instance().unregisterHandler("", &commands); }

    // Changes the data files first and loads the games after, since the lock and the needed
    // artifacts have to be in the files by the time loadGames runs. Both edits search for a marker
    // in the fixture's text; if one is not found, insert or replace throws std::out_of_range
    // instead of going on with an unlocked m2.
    void start(bool withArtifacts) {
        actions.clear();
        writeData();
        std::string& m2 = device.dataFiles["data/ep/m2/episode.xml"];
        // Goes in just before the closing tag. The two ids must match those in kArtifacts, and
        // their order is the one the box is expected to list.
        m2.insert(m2.find("</Episode>"), "<NeedArtifacts><Artifact>bell</Artifact><Artifact>lens</Artifact></NeedArtifacts>");
        std::string& list = device.dataFiles["data/zibble_sky.xml"];
        const std::string entry = "<Package name=\"m2\" file=\"ep/m2/episode.xml\"";
        list.replace(list.find(entry), entry.size(), entry + " canopened=\"0\"");
        if (withArtifacts) device.dataFiles[kArtifactsFile] = kArtifacts;
        else device.dataFiles.erase(kArtifactsFile);
        application = std::make_unique<Application>();
        headless = std::make_unique<HeadlessApplication>();
        headless->commodities = &commodities;
        flow = std::make_unique<GameFlow>();
        flow->loadGames();
        host.flow = flow.get();
        artifacts = std::make_unique<ArtifactMng>();
        artifacts->setGameFlow(flow.get());
        CommandRegistry::instance().registerHandler("", &commands);
        // Drops whatever was written so far, so that a test's own takeWritten call sees only the
        // files its actions saved.
        device.takeWritten();
    }
    // Asks the real application, not the headless one: the artifacts box waits in this queue,
    // while the completed box of the base tree shows up in headless->boxes.
    std::size_t queuedBoxes() { return application->getDialogQueue().waitingCount(); }

    CommandRegistry* registry = nullptr;
    // Members are destroyed in reverse order, so the artifact manager goes before the flow it
    // points to, and the headless application before the real one it was made on top of.
    std::unique_ptr<Application> application;
    std::unique_ptr<HeadlessApplication> headless;
    std::unique_ptr<GameFlow> flow;
    std::unique_ptr<ArtifactMng> artifacts;
    FlowHost host;  // the trees' host, answering the test's flow
    Recorder commands;
};

TEST_F(ZSTreeTest, WithoutArtifactsALockedEpisodeOpensForGoodAndPlaysAtOnce) {
    start(false);
    ASSERT_FALSE(artifacts->hasArtifacts());
    ZSTreeMainGame tree;
    tree.setHost(&host);
    // The result is false although the tree has acted: it plays by sending a new play_episode
    // command whose third parameter is "1", and the recorder catches that one.
    EXPECT_FALSE(tree.handleCommand("play_episode", {"m2"}));
    EXPECT_EQ(queuedBoxes(), 0u);
    EXPECT_TRUE(flow->findGame("m2")->canBeOpened());
    EXPECT_EQ(device.takeWritten(), Strings{"m2_save.xml"}) << "the flag is saved";
    EXPECT_EQ(commands.lines, Strings{"play_episode m2||1"});
    commands.lines.clear();
    // The optional second parameter is passed on in the middle place, which was empty in the first
    // pick.
    EXPECT_FALSE(tree.handleCommand("play_episode", {"m2", "crossfade"}));
    EXPECT_EQ(commands.lines, Strings{"play_episode m2|crossfade|1"}) << "from now on it opens directly";
}

TEST_F(ZSTreeTest, WithArtifactsTheBoxListsTheEpisodesArtifactsForThePickedGame) {
    start(true);
    ZSTreeMainGame tree;
    tree.setHost(&host);
    // Names m1 first, so that m2 as the current game further down can only come from the pick.
    flow->leaveCurrentGame("m1");
    EXPECT_FALSE(tree.handleCommand("play_episode", {"m2"}));
    ASSERT_EQ(queuedBoxes(), 1u);
    EXPECT_EQ(tree.artifactBox().getArtifacts(), (Strings{"bell", "lens"}));
    EXPECT_EQ(tree.artifactBox().getName(), ZSTreeMainGame::kBoxName);
    EXPECT_EQ(flow->getCurrentGameName(), "m2") << "the box marks the current game: the picked one";
    // Showing the box neither unlocks nor plays the episode; both wait for the answer given to
    // dialogDidClose.
    EXPECT_FALSE(flow->findGame("m2")->canBeOpened());
    EXPECT_TRUE(commands.lines.empty());
    EXPECT_EQ(tree.getSelectedGame(), "m2");
}

// One way to close the artifacts box and what must follow: the layouts switched to, the commands
// sent, and whether the episode's lock is gone afterwards.
struct ResultCase {
    const char* label;
    int result;
    Strings layouts;
    Strings commands;
    bool openAfter;
};

// Middle and right send the same command and differ only in the flag: after the middle button m2
// is still locked, after the right one it stays open.
const ResultCase kResultCases[] = {
    {"left: the artifacts", kMessageBoxLeft, {"ArtifactsMenu"}, {}, false},
    {"middle: into the episode as it stands", kMessageBoxMiddle, {}, {"play_episode m2||1"}, false},
    {"right: opened for good", kMessageBoxRight, {}, {"play_episode m2||1"}, true},
    {"closed: nothing", kMessageBoxClosed, {}, {}, false},
};

TEST_F(ZSTreeTest, TheArtifactBoxsButtonsLeadToTheArtifactsIntoTheEpisodeOrOpenItForGood) {
    int run = 0;
    for (const ResultCase& c : kResultCases) {
        SCOPED_TRACE(c.label);
        setSaveFolder("run" + std::to_string(++run));  // no case reads another's opened flag
        commands.lines.clear();
        start(true);
        FakeBoxes boxes;
        ZSTreeMainGame tree;
        tree.setHost(&host);
        tree.handleCommand("play_episode", {"m2"});
        Dialog* box = boxes.box(c.result);
        // The name marks this as the artifacts box. The box in the next test gets no name and is
        // answered by the base tree.
        box->setName(ZSTreeMainGame::kBoxName);
        tree.dialogDidClose(box, 0);
        EXPECT_EQ(headless->layouts, c.layouts);
        EXPECT_EQ(commands.lines, c.commands);
        EXPECT_EQ(flow->findGame("m2")->canBeOpened(), c.openAfter);
        commands.lines.clear();
        if (c.openAfter) {
            tree.handleCommand("play_episode", {"m2"});
            EXPECT_EQ(commands.lines, Strings{"play_episode m2||1"}) << "a later pick plays without the box";
        }
        // Takes down by hand what the next start builds again. The artifact manager goes before
        // its flow, host.flow is cleared before the flow is freed, and headless goes before
        // application; plain reassignment in start would replace the real application while the
        // old headless one still existed.
        CommandRegistry::instance().unregisterHandler("", &commands);
        artifacts.reset();
        host.flow = nullptr;
        flow.reset();
        headless.reset();
        application.reset();
    }
}

TEST_F(ZSTreeTest, OtherBoxesKeepTheTreesOwnAnswers) {
    start(true);
    FakeBoxes boxes;
    ZSTreeMainGame tree;
    tree.setHost(&host);
    // A completed episode brings up the base tree's own box, whose left button plays it again. m1
    // needs no artifacts, so the title's box has no part in this.
    flow->findGame("m1")->setCompleted(true);
    tree.handleCommand("play_episode", {"m1"});
    ASSERT_EQ(headless->boxes.size(), 1u);
    tree.dialogDidClose(boxes.box(kMessageBoxLeft), TreeMainGame::kCompletedBox);
    EXPECT_EQ(commands.lines, Strings{"play_episode m1||1"});
}

TEST_F(ZSTreeTest, AMessageForTheTreeShowsTheBoxForTheCurrentGameOnce) {
    start(true);
    ZSTreeMainGame tree;
    tree.setHost(&host);
    tree.willAppear();
    EXPECT_EQ(queuedBoxes(), 0u) << "no message";
    headless->board.addMessage(ZSTreeMainGame::kMessageQueue, "1");
    tree.willAppear();
    EXPECT_EQ(queuedBoxes(), 0u) << "no current game: nothing to list";
    // Gives the tree a game to list, the one thing the previous willAppear lacked.
    flow->leaveCurrentGame("m2");
    headless->board.addMessage(ZSTreeMainGame::kMessageQueue, "1");
    tree.willAppear();
    ASSERT_EQ(queuedBoxes(), 1u);
    EXPECT_EQ(tree.artifactBox().getArtifacts(), (Strings{"bell", "lens"}));
    // With no new message the count stays at 1: a message brings up the box for one appearance
    // only.
    tree.willAppear();
    EXPECT_EQ(queuedBoxes(), 1u) << "once";
}

TEST(ZSTreeClasses, TheTitlesTreeReplacesTheBaseUnderItsName) {
    Factory registry;
    registerMenuLayoutClasses(registry);
    EXPECT_EQ(dynamic_cast<ZSTreeMainGame*>(Factory::create<Layout>("TreeMainGame", registry).get()), nullptr);
    registerTitleTreeMainGame(registry);
    // Registered after the layout table, the title's class takes over the name; repeating the
    // layout table below shows that the reverse order gives the same result.
    auto made = Factory::create<Layout>("TreeMainGame", registry);
    EXPECT_NE(dynamic_cast<ZSTreeMainGame*>(made.get()), nullptr);
    registerMenuLayoutClasses(registry);
    made = Factory::create<Layout>("TreeMainGame", registry);
    EXPECT_NE(dynamic_cast<ZSTreeMainGame*>(made.get()), nullptr) << "the layout table does not take it back";
}

}  // namespace
