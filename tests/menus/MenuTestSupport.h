#pragma once
// The menus' fixture: the game flow fixture's small game list plus the two mini-games, the
// application's command handler recorded under "", named handlers recorded as the menus reach
// them, and message boxes whose result the test sets.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CommandRecorder.h"
#include "FakeBoxes.h"
#include "FlowHost.h"
#include "GameFlowTestSupport.h"
#include "core/Command.h"
#include "core/DialogDelegate.h"
#include "ui/Dialog.h"
#include "ui/LayoutManager.h"
#include "core/Installed.h"
#include "ui/WidgetHost.h"

namespace zs::test {

// Records "<name> <p1>|<p2>..." for every command it gets; answers `answer`.
struct RecordingHandler : CommandRecorder {
    RecordingHandler() : CommandRecorder("|") {}
};

// A host whose layout index is the test's.
class LayoutIndexHost : public WidgetHost {
public:
    explicit LayoutIndexHost(LayoutManager* layouts) : m_layouts(layouts) {}
    std::string getLayoutPath(const std::string& name) override { return name; }
    ofPoint getMousePosition() override { return {}; }
    void touchBegan(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}
    LayoutManager* getLayoutManager() override { return m_layouts; }

private:
    LayoutManager* m_layouts;  // not owned
};

class MenuFixture : public GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        CommandRegistry::instance().registerHandler("", &application);
    }
    void TearDown() override { CommandRegistry::instance().unregisterHandler("", &application); }

    // Loads the fixture's games into the flow, which the menus' host then answers.
    void load(GameFlow& flow) {
        GameFlowFixture::load(flow);
        flowHost.flow = &flow;
    }

    // The fixture's games with "vuvurized" and "zozeride" (scores 120 and none; vuvurized unlocked).
    void loadWithMiniGames(GameFlow& flow) {
        writeData();
        writeEpisode(device, "vuvurized", kFlowElements, kFlowReactions,
                     "<GameType>vuvurized</GameType>" + startElements({"Water"}));
        writeEpisode(device, "zozeride", kFlowElements, kFlowReactions,
                     "<GameType>zozeride</GameType>" + startElements({"Water"}));
        std::string& list = device.dataFiles["data/zibble_sky.xml"];
        list.insert(list.find("</Game>"),
                    "<Package name=\"vuvurized\" file=\"ep/vuvurized/episode.xml\" unlocked=\"1\"/>\n"
                    "<Package name=\"zozeride\" file=\"ep/zozeride/episode.xml\"/>\n");
        flow.loadGames();
        flowHost.flow = &flow;
        flow.findGame("vuvurized")->setProperty("userData", "score = 120;");
        device.takeWritten();
    }
    // "<name> <p1>|<p2>" lines the application got.
    std::vector<std::string> appCommands() { return application.take(); }
    std::vector<std::string> boxTexts() {
        std::vector<std::string> out;
        for (const auto& b : app.boxes) out.push_back(std::to_string(b.dialogId) + " " + b.textKey + " " + b.caption1 + "/" + b.caption2);
        app.boxes.clear();
        return out;
    }

    RecordingHandler application;
    FakeBoxes boxes;
    FlowHost flowHost;  // the menus' host, answering the flow loaded last
};

}  // namespace zs::test
