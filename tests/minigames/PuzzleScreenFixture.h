#pragma once
// The puzzle screens' fixture: the standard widget fixture with a game list of one puzzle (A and B
// make T, the target; A and A make C, and B and C make D, which spends the only B: a dead end)
// loaded into a game flow, goods counted in memory, the screens' and the puzzle's classes, and a
// recorder of the application's commands.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFlow/GameFlow.h"
#include "core/Command.h"
#include "core/SavePath.h"
#include "minigames/puzzle/PuzzleClasses.h"
#include "minigames/puzzle/PuzzleGame.h"
#include "screens/main/ElementIconClasses.h"
#include "screens/main/LandscapeScreenClasses.h"
#include "screens/main/ReactionScreenClasses.h"
#include "support/CommandRecorder.h"
#include "support/FakeClock.h"
#include "support/GameFlowTestSupport.h"
#include "support/GameTestSupport.h"
#include "ui/BasicWidgetTestSupport.h"
#include "ui/ClassTables.h"

namespace zs::test {

class PuzzleScreenFixture : public BasicWidgetFixture {
protected:
    PuzzleScreenFixture() {
        setSaveFolder("");
        registerReactionScreenClasses(Factory::instance());
        registerUiWidgetClasses(Factory::instance());
        registerLandscapeScreenClasses(Factory::instance());
        registerElementIconClasses(Factory::instance());
        registerPuzzleClasses(Factory::instance());
        for (const char* name : {"mana", "undo1"}) commodities.goods[name];
        app.commodities = &commodities;
        writeEpisode(device, "p1", "<Element group=\"G\">A</Element>\n<Element group=\"G\">B</Element>\n"
                                   "<Element group=\"H\">T</Element>\n<Element group=\"H\">C</Element>\n"
                                   "<Element group=\"H\">D</Element>\n",
                     "A,B,T\nA,A,C\nB,C,D\n",
                     "<GameType>puzzle</GameType><Start><Element count=\"3\">A</Element><Element>B</Element></Start>"
                     "<Properties><Property key=\"targetElement\">T</Property>"
                     "<Property key=\"minimumReactions\">4</Property>"
                     "<Property key=\"filteredReactions\">reactions.csv</Property>"
                     "<Property key=\"winMsg\">P1_WIN</Property>"
                     "<Property key=\"winIcon\">icons/t.png</Property></Properties>");
        device.dataFiles["data/zibble_sky.xml"] =
            "<Game><Package name=\"p1\" file=\"ep/p1/episode.xml\" unlocked=\"1\"/></Game>";
        flow = std::make_unique<GameFlow>();
        host.flow = flow.get();
        flow->loadGames();
        flow->leaveCurrentGame("p1");
        CommandRegistry::instance().registerHandler("", &appCommands);
    }
    ~PuzzleScreenFixture() override {
        CommandRegistry::instance().unregisterHandler("", &appCommands);
        host.flow = nullptr;
        flow.reset();
    }

    PuzzleGame* puzzle() { return dynamic_cast<PuzzleGame*>(flow->findGame("p1")); }
    void react(const std::string& a, const std::string& b) { puzzle()->react(ReactionSource(a, b)); }
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> out;
        for (const auto& box : app.boxes)
            out.push_back(std::to_string(box.dialogId) + " " + box.textKey + " " + box.caption1 +
                          (box.caption2.empty() ? "" : "/" + box.caption2) +
                          (box.layoutPath.empty() ? "" : " @" + box.layoutPath));
        return out;
    }

    FakeCommodities commodities;
    FakeClock clock{1'700'000'000'000};
    std::unique_ptr<GameFlow> flow;
    CommandRecorder appCommands;
};

}  // namespace zs::test
