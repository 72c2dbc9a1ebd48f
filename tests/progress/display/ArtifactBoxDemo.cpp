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

#include "DemoWindow.h"
#include "GameFlow/GameFlow.h"
#include "HeadlessApplication.h"
#include "KMessageBoxManager/KMessageBoxManager.h"
#include "MemoryDevice.h"
#include "anim/EffectorClasses.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Installed.h"
#include "core/Localization.h"
#include "core/SavePath.h"
#include "kit/ofGraphics.h"
#include "progress/ArtifactMng.h"
#include "progress/ArtifactsEpisodeMessageBox.h"
#include "progress/Conditions.h"
#include "render/CharacterMap.h"
#include "render/FontManager.h"
#include "render/ImageManager.h"
#include "render/ScreenScaler.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/ClassTables.h"
#include "ui/ContainerWidgetClasses.h"
#include "ui/Widget.h"
#include "ui/WidgetHost.h"

namespace {

constexpr double kFrameMs = 40;  // a fixed step, whatever time passed

class DemoHost : public WidgetHost {
public:
    std::string aspect;
    std::string getLayoutPath(const std::string& fileName) override {
        return fileName == "demo" ? std::string(ZS_DEMO_LAYOUT) : std::string(ZS_DATA_DIR) + "/aspect/" + aspect + "/" + fileName;
    }
    ofPoint getMousePosition() override { return mouse; }
    void touchBegan(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}
    Widget* getCurrentLayout() override { return screen; }
    ofPoint mouse;
    Widget* screen = nullptr;  // not owned
};

class ArtifactBoxFrame : public AppFrame {
public:
    ArtifactBoxFrame(std::string aspect, int width, int height, bool freeToPlay)
        : m_width(width), m_height(height), m_freeToPlay(freeToPlay) {
        m_host.aspect = std::move(aspect);
    }

    void setup() override {
        ScreenScaler::instance().setDesignSize(m_width, m_height);
        registerBasicWidgetClasses();
        registerUiWidgetClasses(Factory::instance());
        registerContainerWidgetClasses();
        registerEffectorClasses();
        registerAnimationWidgetClasses();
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
        CharacterSet characters;
        m_localization.loadLanguage("EN", characters);

        m_images = std::make_unique<ImageManager>();
        m_images->setDataPath(ZS_DATA_DIR);
        m_images->setResolution(0, {m_host.aspect, 1.0f});
        m_imageScope = std::make_unique<Installed<ImageManager>::Scope>(m_images.get());
        CharacterMap::setCurrent(std::make_shared<CharacterMap>(""));
        const std::string regular = std::string(ZS_DATA_DIR) + "/fonts/DejaVuSans.ttf";
        const std::string bold = std::string(ZS_DATA_DIR) + "/fonts/DejaVuSans-Bold.ttf";
        m_fonts.createFont("small", regular, 16, 20, false, CharacterMap::current());
        m_fonts.createFont("default", regular, 20, 25, false, CharacterMap::current());
        m_fonts.createFont("medium", regular, 24, 30, false, CharacterMap::current());
        m_fonts.createFont("big", bold, 30, 37, false, CharacterMap::current());

        m_app.config().setUInt(cfg::kManaForOpenEpisode, 50);
        m_flow->loadGames();
        m_flow->setCurrentGameName("quest_3");
        m_artifacts = std::make_unique<ArtifactMng>();
        if (Artifact* map = m_artifacts->getArtifact("star_map")) map->Opened = true;

        m_screen.loadFromFile("demo");
        m_screen.setRect({0, 0, static_cast<float>(m_width), static_cast<float>(m_height)});
        m_screen.willAppear();
        m_screen.didAppear();
        m_host.screen = &m_screen;

        // As the episode tree shows it: the needed artifacts of the current game.
        m_box = std::make_unique<ArtifactsEpisodeMessageBox>();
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
    void touchBegan(const ofPoint& p) override {
        m_host.mouse = p;
        m_screen.mousePressed(p);
    }
    void touchDragged(const ofPoint& p) override {
        m_host.mouse = p;
        m_screen.mouseDragged(p);
    }
    void touchEnded(const ofPoint& p) override {
        m_host.mouse = p;
        m_screen.mouseReleased(p);
    }
    void stopWorkers() override {
        if (m_box) m_box->detachFromParent();
        m_box.reset();
        m_screen.removeAllChildren();
        m_artifacts.reset();
        m_flow.reset();  // its saves go to the demo's device, never to the working folder
        m_imageScope.reset();
        m_images.reset();
        m_deviceScope.reset();
    }

private:
    int m_width, m_height;
    bool m_freeToPlay;
    zs::test::MemoryDevice m_device;
    std::unique_ptr<zs::test::ScopedDevice> m_deviceScope;
    zs::test::HeadlessApplication m_app;
    Localization m_localization{std::string(ZS_DATA_DIR) + "/localization", "EN"};
    Installed<Localization>::Scope m_localizationScope{&m_localization};
    DemoHost m_host;
    Installed<WidgetHost>::Scope m_hostScope{&m_host};
    FontManager m_fonts;
    Installed<FontManager>::Scope m_fontScope{&m_fonts};
    std::unique_ptr<ImageManager> m_images;
    std::unique_ptr<Installed<ImageManager>::Scope> m_imageScope;
    KMessageBoxManager m_pool;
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
