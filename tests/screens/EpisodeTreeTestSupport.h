#pragma once
// The episode tiles' and reset controls' fixture: the standard widget fixture with a game list of
// three main episodes in one package ("e1" unlocked, "e2", "e3"), a quest "q1" and an adult
// episode "ad" (both unlocked), loaded into a game flow, and the application's commands recorded.

#include <memory>
#include <string>

#include "FakeBoxes.h"
#include "GameFlowTestSupport.h"
#include "ReactionTestSupport.h"
#include "screens/main/EpisodeTreeClasses.h"
#include "ui/BasicWidgetTestSupport.h"
#include "ui/ClassTables.h"

namespace zs::test {

class EpisodeTreeFixture : public BasicWidgetFixture {
protected:
    EpisodeTreeFixture() {
        setSaveFolder("");
        registerUiWidgetClasses(Factory::instance());
        registerEpisodeTreeClasses(Factory::instance());
        auto write = [&](const std::string& name, const std::string& type, const std::string& properties) {
            writeEpisode(device, name, kFlowElements, kFlowReactions,
                         "<GameType>" + type + "</GameType>" + startElements({"Water", "Fire", "Earth"}) +
                             "<Properties>" + properties + "</Properties>");
        };
        write("e1", "main", "");
        write("e2", "main", "");
        write("e3", "main", "");
        write("q1", "quest", "");
        write("ad", "quest", "<Property key=\"adult\">1</Property>");
        device.dataFiles["data/zibble_sky.xml"] =
            "<Game>\n"
            "<Package name=\"e1\" file=\"ep/e1/episode.xml\" next=\"e2\" unlocked=\"1\" main=\"1\"/>\n"
            "<Package name=\"e2\" file=\"ep/e2/episode.xml\" next=\"e3\"/>\n"
            "<Package name=\"e3\" file=\"ep/e3/episode.xml\"/>\n"
            "<Package name=\"q1\" file=\"ep/q1/episode.xml\" unlocked=\"1\"/>\n"
            "<Package name=\"ad\" file=\"ep/ad/episode.xml\" unlocked=\"1\"/>\n"
            "</Game>\n";
        flow = std::make_unique<GameFlow>();
        host.flow = flow.get();
        flow->loadGames();
    }

    template <class T>
    T* find(const std::string& name) {
        return root ? dynamic_cast<T*>(root->findChild(name, true)) : nullptr;
    }
    // Each under a file name of its own: the loader caches files by name.
    void appear(const std::string& xml) {
        root = load(xml, "tree_" + std::to_string(++m_loads) + ".xml");
        root->willAppear();
    }

    std::unique_ptr<GameFlow> flow;
    CommandRecorder application{" ", ""};
    std::unique_ptr<Widget> root;

private:
    int m_loads = 0;
};

}  // namespace zs::test
