// The shipped game list played headless through the game flow: the whole main package, a quest
// and back, and what the save folder holds afterwards.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "GameFlow/GameFlow.h"
#include "GameFlowTestSupport.h"
#include "core/Command.h"
#include "core/SavePath.h"
#include "game/LogicEpisode.h"

namespace {

using namespace zs::test;

// Stand-ins for the progression's condition kinds that the shipped episodes use, judged on the
// game being walked (the current game of the flow that read the condition).
GameFlow* readingFlow(const LogicCondition& condition) { return dynamic_cast<GameFlow*>(condition.owner()); }

Game* walkedGame(const LogicCondition& condition) {
    GameFlow* flow = readingFlow(condition);
    return flow ? flow->getCurrentGame() : nullptr;
}

// Every element of the game that counts for the win is open.
bool allOpened(Game* game) {
    if (!game || game->getElements().empty()) return false;
    for (const auto& [name, element] : game->getElements())
        if (element->RequiredForWin && !game->isElementDiscovered(name)) return false;
    return true;
}

int openedPercent(Game* game) {
    if (!game || game->getElements().empty()) return 0;
    std::size_t open = 0;
    for (const auto& entry : game->getElements()) open += game->isElementDiscovered(entry.first) ? 1 : 0;
    return static_cast<int>(open * 100 / game->getElements().size());
}

class AllElements : public LogicCondition {
public:
    bool isMet() override { return allOpened(walkedGame(*this)); }
};

class ProgressPercents : public LogicCondition {
public:
    void loadFromXml(const TiXmlElement* e) override {
        if (e) {
            e->QueryIntAttribute("percents", &m_percents);
            if (const char* g = e->Attribute("game")) m_game = g;
        }
        LogicCondition::loadFromXml(e);
    }
    bool isMet() override {
        GameFlow* flow = readingFlow(*this);
        Game* game = flow ? flow->findGame(m_game) : nullptr;
        return game && openedPercent(game) >= m_percents;
    }

private:
    int m_percents = 100;
    std::string m_game;
};

class ReactionProperty : public LogicCondition {
public:
    void loadFromXml(const TiXmlElement* e) override {
        if (e) {
            if (const char* p = e->Attribute("property")) m_property = p;
            e->QueryIntAttribute("value", &m_value);
        }
        LogicCondition::loadFromXml(e);
    }
    bool isMet() override {
        GameFlow* flow = readingFlow(*this);
        return flow && flow->getReactionPropertyTotal(m_property) >= m_value;
    }

private:
    std::string m_property;
    int m_value = 0;
};

void registerShippedStandIns() {
    Factory::instance().registerClass("initial", &factoryCreate<AlwaysCondition>);
    Factory::instance().registerClass("all_elements", &factoryCreate<AllElements>);
    Factory::instance().registerClass("quest_elements", &factoryCreate<AllElements>);
    Factory::instance().registerClass("progress_percents", &factoryCreate<ProgressPercents>);
    Factory::instance().registerClass("check_rection_property", &factoryCreate<ReactionProperty>);
}

class ShippedPlay : public ::testing::Test {
protected:
    SaveRecordingDevice device;
    ScopedDevice scopedDevice{&device};
    FakeClock clock{1'700'000'000'000};
    HeadlessApplication app;
    FakeCommodities commodities;
    std::vector<std::string> shownLayouts;  // what the application switched to for the commands

    void SetUp() override {
        setSaveFolder("");
        registerShippedStandIns();
        commodities.goods["mana"];
        app.commodities = &commodities;
        loadShippedData(device);
    }

    // One frame of the application: the game flow's update, then the "game_layout" step for a
    // command that waits for its layout.
    void frame(GameFlow& flow) {
        clock.advanceMillis(16);
        flow.update(16);
        if (flow.getPendingCommand()) {
            shownLayouts.push_back(flow.getRequestedLayoutName());
            flow.applyPendingFinish();
        }
    }

    // Makes every reaction whose sources are open and that is new or gives back a consumed
    // result, round after round, until a round opens nothing new or the game flow moved on to
    // another game.
    // Answers the number of reactions made.
    int play(GameFlow& flow) {
        Game* game = flow.getCurrentGame();
        int made = 0;
        for (std::size_t before = 0; game == flow.getCurrentGame() && game->getOpenedElements().size() != before;) {
            before = game->getOpenedElements().size();
            const Game::AvailableReactions available = game->getAvailableReactions();
            for (const auto& [source, reaction] : available) {
                bool open = true;
                for (const std::string& name : source.names()) open = open && game->isElementOpen(name);
                bool gives = !game->isReactionMade(reaction);
                for (const std::string& name : reaction.result.names()) gives = gives || !game->isElementOpen(name);
                if (!open || !gives) continue;
                flow.react(source, reaction.result);
                ++made;
                frame(flow);
                if (game != flow.getCurrentGame()) break;
            }
        }
        return made;
    }
};

TEST_F(ShippedPlay, MainPackageToItsEndAQuestAndBackWithEverySaveInPlace) {
    std::size_t mainOpened = 0;
    {
        GameFlow flow;
        flow.loadGames();
        EXPECT_EQ(flow.getCurrentGame(), nullptr);
        const std::string first = flow.getGameToPlay();
        ASSERT_EQ(first, "main_game_1");
        flow.leaveCurrentGame(first);
        frame(flow);
        EXPECT_EQ(flow.findGame("main_game_1")->getPropertyOr("game_status", ""), "playing");

        EXPECT_GT(play(flow), 0);
        EXPECT_TRUE(allOpened(flow.findGame("main_game_1")));
        // Its last condition unlocked the second episode and moved on to it.
        ASSERT_EQ(flow.getCurrentGameName(), "main_game_2");
        EXPECT_TRUE(flow.findGame("main_game_2")->isUnlocked());
        EXPECT_TRUE(flow.findGame("quest_1")->isUnlocked());  // at a quarter of the first episode
        EXPECT_TRUE(flow.findGame("main_game_2")->getOpenedElements().count("Time"));

        EXPECT_GT(play(flow), 0);
        frame(flow);
        EXPECT_TRUE(allOpened(flow.findGame("main_game_2")));
        EXPECT_EQ(shownLayouts.back(), "MainMenu");  // "finish" of the last episode

        flow.leaveCurrentGame("quest_1");
        frame(flow);
        EXPECT_EQ(shownLayouts.back(), "Teaser");
        flow.leaveCurrentGame("main_game_2");
        frame(flow);
        EXPECT_EQ(flow.getCurrentGameName(), "main_game_2");
        EXPECT_EQ(flow.getGameToPlay(), "main_game_2");
        mainOpened = flow.findGame("main_game_2")->getOpenedElements().size();
    }
    EXPECT_EQ(shownLayouts, (std::vector<std::string>{"ReactionResult", "MainMenu", "Teaser"}));

    for (const char* file : {"main_game_1_save.xml", "main_game_2_save.xml", "quest_1_save.xml",
                             "opened_elements_save.xml"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(device.documents.count(file));
        TiXmlDocument doc;
        doc.Parse(device.documents[file].c_str());
        EXPECT_FALSE(doc.Error());
    }

    // A new run restores everything from the save folder.
    GameFlow again;
    again.loadGames();
    EXPECT_EQ(again.getGameToPlay(), "main_game_2");
    EXPECT_TRUE(allOpened(again.findGame("main_game_1")));
    EXPECT_TRUE(again.findGame("quest_1")->isUnlocked());
    again.leaveCurrentGame("main_game_2");
    frame(again);
    EXPECT_EQ(again.findGame("main_game_2")->getOpenedElements().size(), mainOpened);
    EXPECT_EQ(again.getPendingCommand(), nullptr);  // every command of the finished play is completed
}

}  // namespace
