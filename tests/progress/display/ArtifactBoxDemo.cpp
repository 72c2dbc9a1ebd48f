// The box of an episode locked by artifacts over a sample screen, drawn from the game's own box
// layout, artifact pictures and English texts in the aspect folder named on the command line
// ("1366x768" landscape, "1024x768" portrait). The shipped games are loaded and the locked
// "quest_3" is current; its "star_map" is crafted, the other two are not. With "f2p" after the
// aspect the device is in the free-to-play mode, so the skip costs mana. A press on a button
// prints the box's result.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DemoScreen.h"
#include "DemoWindow.h"
#include "GameFlow/GameFlow.h"
#include "HeadlessApplication.h"
#include "KMessageBoxManager/KMessageBoxManager.h"
#include "MemoryDevice.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Installed.h"
#include "core/SavePath.h"
#include "kit/ofGraphics.h"
#include "progress/ArtifactMng.h"
#include "progress/ArtifactsEpisodeMessageBox.h"
#include "progress/Conditions.h"
#include "render/ScreenScaler.h"
#include "ui/Widget.h"

namespace {

constexpr double kFrameMs = 40;  // a fixed step, whatever time passed

class ArtifactBoxFrame : public AppFrame {
public:
    ArtifactBoxFrame(const std::string& aspect, int width, int height, bool freeToPlay)
        : m_width(width), m_height(height), m_freeToPlay(freeToPlay), m_demo(ZS_DATA_DIR, aspect, ZS_DEMO_LAYOUT) {}

    void setup() override {
        ScreenScaler::instance().setDesignSize(m_width, m_height);
        zs::test::registerDemoWidgetClasses();
        registerConditions();
        setSaveFolder("");
        // The demo's own device over the window's: it chooses the game type and keeps the saves
        // in memory; the data under both the short and the full path.
        m_device.addDataTree(ZS_DATA_DIR, "data");
        m_device.addDataTree(ZS_DATA_DIR, ZS_DATA_DIR);
        const std::string demoFolder = std::filesystem::path(ZS_DEMO_LAYOUT).parent_path().string();
        m_device.addDataTree(demoFolder, demoFolder);
        m_device.gameType = m_freeToPlay ? 16 : 4;
        m_deviceScope = std::make_unique<zs::test::ScopedDevice>(&m_device);
        m_demo.load();

        m_app.config().setUInt(cfg::kManaForOpenEpisode, 50);
        m_flow->loadGames();
        m_flow->setCurrentGameName("quest_3");
        m_artifacts = std::make_unique<ArtifactMng>();
        m_artifacts->setGameFlow(m_flow.get());
        m_demo.host().flow = m_flow.get();
        if (Artifact* map = m_artifacts->getArtifact("star_map")) map->Opened = true;

        m_screen.setHost(&m_demo.host());
        m_screen.loadFromFile("demo");
        m_screen.setRect({0, 0, static_cast<float>(m_width), static_cast<float>(m_height)});
        m_screen.willAppear();
        m_screen.didAppear();
        m_demo.host().screen = &m_screen;

        // As the episode tree shows it: the needed artifacts of the current game.
        m_box = std::make_unique<ArtifactsEpisodeMessageBox>();
        m_box->setHost(&m_demo.host());
        m_box->setArtifacts(ArtifactMng::neededArtifacts(m_flow->getCurrentGame()));
        m_box->fill("", "", "");
        m_box->willAppear();
        m_screen.addChild(m_box.get(), KMessageBox::kBackdropZ + 1, true);  // over its backdrop, as a dialog
    }
    void update(double /*dtMs*/) override {
        m_screen.update(kFrameMs);
        if (m_box && m_box->getResult() != 0 && !m_reported) {
            std::printf("box result %d\n", m_box->getResult());
            std::fflush(stdout);
            m_reported = true;
        }
    }
    void draw() override {
        ofEnableAlphaBlending();
        m_screen.draw();
    }
    void touchBegan(const ofPoint& p) override { m_demo.host().press(p); }
    void touchDragged(const ofPoint& p) override { m_demo.host().drag(p); }
    void touchEnded(const ofPoint& p) override { m_demo.host().release(p); }
    void stopWorkers() override {
        if (m_box) m_box->detachFromParent();
        m_box.reset();
        m_screen.removeAllChildren();
        m_artifacts.reset();
        m_demo.host().flow = nullptr;
        m_flow.reset();  // its saves go to the demo's device, never to the working folder
        m_demo.releaseImages();
        m_deviceScope.reset();
    }

private:
    int m_width, m_height;
    bool m_freeToPlay;
    zs::test::MemoryDevice m_device;
    std::unique_ptr<zs::test::ScopedDevice> m_deviceScope;
    zs::test::HeadlessApplication m_app;
    zs::test::DemoScreen m_demo;
    KMessageBoxManager m_pool{&m_demo.host()};
    std::unique_ptr<GameFlow> m_flow = std::make_unique<GameFlow>();  // goes before the demo's device
    std::unique_ptr<ArtifactMng> m_artifacts;
    Widget m_screen{"screen"};
    std::unique_ptr<ArtifactsEpisodeMessageBox> m_box;
    bool m_reported = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    TestHookOptions options = takeTestHookOptions(args);
    const std::string aspect = args.empty() ? "1366x768" : args[0];
    const bool freeToPlay = args.size() > 1 && args[1] == "f2p";
    const int width = aspect == "1024x768" ? 1024 : 1366;
    return zs::test::runDemoWindow(options, std::make_unique<ArtifactBoxFrame>(aspect, width, 768, freeToPlay), width,
                                   768);
}
