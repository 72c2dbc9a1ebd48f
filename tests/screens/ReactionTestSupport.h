#pragma once
// The reaction road's fixture: the standard widget fixture with a small game list (one main
// game, one quest) loaded into a game flow, goods counted in memory, the screens' classes, and a
// recorder of the application's commands.

#include <memory>
#include <string>
#include <vector>

#include "CommandRecorder.h"
#include "FakeClock.h"
#include "GameFlow/GameFlow.h"
#include "GameFlowTestSupport.h"
#include "GameTestSupport.h"
#include "core/Command.h"
#include "core/SavePath.h"
#include "render/ElementImagesManager2.h"
#include "screens/main/ReactionScreenClasses.h"
#include "ui/BasicWidgetTestSupport.h"
#include "ui/ClassTables.h"

namespace zs::test {

class ReactionFixture : public BasicWidgetFixture {
protected:
    ReactionFixture() {
        setSaveFolder("");
        registerReactionScreenClasses(Factory::instance());
        registerUiWidgetClasses(Factory::instance());
        for (const char* name : {"mana", "disable_repetitions", "gray", "dotted"}) commodities.goods[name];
        app.commodities = &commodities;
        const char* elements =
            "<Element group=\"Base\">Water</Element>\n<Element group=\"Base\">Fire</Element>\n"
            "<Element group=\"Base\">Earth</Element>\n<Element group=\"Gas\">Steam</Element>\n"
            "<Element group=\"Earthy\" tags=\"x promo:zf\">Mud</Element>\n<Element group=\"Hot\">Lava</Element>\n"
            "<Element group=\"Gas\">Smoke</Element>\n<Element group=\"Sky, &quot;high&quot;\">Cloud</Element>\n";
        const char* reactions = "Water,Fire,Steam\nWater,Earth,Mud\nEarth,Fire,Lava,Smoke\n";
        writeEpisode(device, "m1", elements, reactions,
                     "<GameType>main</GameType>" + startElements({"Water", "Fire", "Earth"}));
        writeEpisode(device, "q1", elements, reactions,
                     "<GameType>quest</GameType>" + startElements({"Water", "Fire", "Earth"}));
        device.dataFiles["data/zibble_sky.xml"] =
            "<Game><Package name=\"m1\" file=\"ep/m1/episode.xml\" unlocked=\"1\" main=\"1\"/>"
            "<Package name=\"q1\" file=\"ep/q1/episode.xml\" unlocked=\"1\"/></Game>";
        flow = std::make_unique<GameFlow>();
        host.flow = flow.get();
        flow->loadGames();
        flow->leaveCurrentGame("m1");
    }
    ~ReactionFixture() override {
        host.flow = nullptr;
        flow.reset();
        m_elementPictures.reset();
        elementPictures.reset();
    }

    // The hand-over the groups screen writes for a pair (rectangles in top-level units).
    static std::string handOver(const std::string& game, const std::string& a, const std::string& b,
                                const std::vector<std::pair<std::string, bool>>& results, int cost = 0) {
        std::string text = "{\"game\":\"" + game + "\",\"elements\":[{\"name\":\"" + a +
                           "\",\"rect\":\"100,200,80,80\"},{\"name\":\"" + b + "\",\"rect\":\"300,200,80,80\"}],"
                           "\"results\":[";
        for (std::size_t i = 0; i < results.size(); ++i)
            text += std::string(i ? "," : "") + "{\"name\":\"" + results[i].first +
                    "\",\"new\":" + (results[i].second ? "true" : "false") + "}";
        return text + "],\"properties\":[],\"sources\":[\"" + a + "\",\"" + b +
               "\"],\"cost\":" + std::to_string(cost) + "}";
    }

    // Frames of fw x fh for every icon (also the largest element picture) and an atlas of the test
    // game's elements, loaded into an installed element-images manager.
    void loadElementPictures(int fw, int fh) {
        picture("elements/frame.png", fw, fh);
        picture("elements/atlas.png", 8 * 32, 32);
        std::string layers;
        const char* names[] = {"Water", "Fire", "Earth", "Steam", "Mud", "Lava", "Smoke"};
        for (int i = 0; i < 7; ++i)
            layers += "<Layer name=\"" + std::string(names[i]) + "\" x=\"" + std::to_string(i) +
                      "\" y=\"0\" path=\"atlas.png\"/>";
        device.dataFiles[images->getImagePath("elements/elements.xml", 0)] =
            "<Background><Size width=\"32\" height=\"32\"/>" + layers +
            "</Background><Layout><Solid image=\"elements/frame.png\"/></Layout>";
        elementPictures = std::make_unique<ElementImagesManager2>();
        elementPictures->load("elements/elements.xml");
        m_elementPictures = std::make_unique<Installed<ElementImagesManager2>::Scope>(elementPictures.get());
    }

    std::unique_ptr<ElementImagesManager2> elementPictures;
    FakeCommodities commodities;
    FakeClock clock{1'700'000'000'000};
    std::unique_ptr<GameFlow> flow;
    // Stands for the application under the handler name "": "name param param".
    CommandRecorder appCommands{" ", ""};

private:
    std::unique_ptr<Installed<ElementImagesManager2>::Scope> m_elementPictures;
};

}  // namespace zs::test
