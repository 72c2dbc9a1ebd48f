#pragma once
// The shipped game list on the in-memory device, with the real condition kinds, a fixed clock and
// a headless application, and a player that makes every reaction that still gives something.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "GameFlow/GameFlow.h"
#include "GameFlowTestSupport.h"
#include "core/SavePath.h"
#include "GameFlow/SaveConverterCommon.h"
#include "progress/Conditions.h"

namespace zs::test {

class ShippedGameFixture : public ::testing::Test {
protected:
    SaveRecordingDevice device;
    ScopedDevice scopedDevice{&device};
    FakeClock clock{1'700'000'000'000};
    HeadlessApplication app;
    FakeCommodities commodities;
    std::vector<std::string> shownLayouts;  // the layouts the game commands asked for

    void SetUp() override {
        setSaveFolder("");
        registerConditions();
        for (const char* name : {"mana", "hint1", "hint2", "hint3"}) commodities.goods[name];
        app.commodities = &commodities;
        loadShippedData(device);
    }

    // Loads the game list and brings every save up to date, as the application's load does.
    void load(GameFlow& flow) {
        flow.loadGames();
        runSaveConverters(flow, false);
    }

    // One frame: the game flow's update, then the layout step of a command that waits for one.
    void frame(GameFlow& flow) {
        clock.advanceMillis(16);
        flow.update(16);
        if (flow.getPendingCommand()) {
            shownLayouts.push_back(flow.getRequestedLayoutName());
            flow.applyPendingFinish();
        }
    }

    // Makes every reaction whose sources are open and that is new or gives back a result that is
    // not open, round after round, until a round opens nothing or the flow moved to another game.
    // Answers the number of reactions made.
    int play(GameFlow& flow, int limit = 1 << 30) {
        Game* game = flow.getCurrentGame();
        int made = 0;
        for (std::size_t before = 0;
             game && game == flow.getCurrentGame() && game->getOpenedElements().size() != before && made < limit;) {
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
                if (game != flow.getCurrentGame() || made >= limit) break;
            }
        }
        return made;
    }
};

}  // namespace zs::test
