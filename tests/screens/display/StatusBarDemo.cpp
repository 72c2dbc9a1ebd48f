// The groups screen of the aspect folder named on the command line ("1366x768" landscape,
// "1024x768" portrait) with its status bar, over the shipped game list: the first episode is
// current, the edition's light type (nothing spent) and a sale running for 90 seconds. The games
// save into the folder named second, never beside the sources. The display test checks
// screenshots at chosen pixels.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DemoWindow.h"
#include "GameFlow/GameFlow.h"
#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "anim/EffectorClasses.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Installed.h"
#include "core/Localization.h"
#include "core/SavePath.h"
#include "game/Pentagram.h"
#include "kit/ofGraphics.h"
#include "render/CharacterMap.h"
#include "render/ElementImagesManager2.h"
#include "render/FontManager.h"
#include "render/ImageManager.h"
#include "render/ScreenScaler.h"
#include "screens/main/LandscapeScreenClasses.h"
#include "screens/main/ReactionScreenClasses.h"
#include "screens/main/StatusBarClasses.h"
#include "shop/AutoOffers.h"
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
        return std::string(ZS_DATA_DIR) + "/aspect/" + aspect + "/" + fileName;
    }
    ofPoint getMousePosition() override { return {}; }
    void touchBegan(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}
    Widget* getCurrentLayout() override { return screen; }
    Widget* screen = nullptr;  // not owned
};

class StatusBarFrame : public AppFrame {
public:
    StatusBarFrame(std::string aspect, std::string saves, int width, int height)
        : m_width(width), m_height(height), m_saves(std::move(saves)) {
        m_host.aspect = std::move(aspect);
    }

    void setup() override {
        ScreenScaler::instance().setDesignSize(m_width, m_height);
        registerBasicWidgetClasses();
        registerUiWidgetClasses(Factory::instance());
        registerContainerWidgetClasses();
        registerEffectorClasses();
        registerAnimationWidgetClasses();
        registerLayoutSwitchAnimations(Factory::instance());
        registerReactionScreenClasses(Factory::instance());
        registerLandscapeScreenClasses(Factory::instance());
        registerStatusBarClasses(Factory::instance());
        m_device.addDataTree(ZS_DATA_DIR, "data");
        m_device.gameType = Pentagram::kLightGameType;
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
        m_fonts.createFont("title", bold, 40, 50, false, CharacterMap::current());

        Config& config = m_app.config();
        config.setUInt(cfg::kInitgameParamsLightType, 2);
        config.setUInt(cfg::kInitgameParamsLightPower, 40);
        config.setUInt(cfg::kLightTimer, static_cast<std::uint32_t>(m_app.clock()));
        m_offers.addOffer({"sale", m_app.clock() - 10, m_app.clock() + 90});

        // The game list and the episodes are read by their paths under the source folder.
        std::filesystem::current_path(std::filesystem::path(ZS_DATA_DIR).parent_path());
        std::filesystem::create_directories(m_saves);
        setSaveFolder(m_saves);
        m_flow = std::make_unique<GameFlow>();
        m_flow->loadGames();
        m_flow->leaveCurrentGame(m_flow->getGameToPlay());
        std::printf("game %s\n", m_flow->getCurrentGameName().c_str());
        std::fflush(stdout);

        m_screen.loadFromFile(m_host.aspect == "1024x768" ? "game/groups.xml" : "game/groups_landscape.xml");
        m_screen.setRect({0, 0, static_cast<float>(m_width), static_cast<float>(m_height)});
        m_screen.willAppear();
        m_screen.didAppear();
        m_host.screen = &m_screen;
    }
    void update(double /*dtMs*/) override {
        m_flow->update(kFrameMs);
        m_screen.update(kFrameMs);
    }
    void draw() override {
        ofEnableAlphaBlending();
        m_screen.draw();
    }
    void stopWorkers() override {
        m_screen.removeAllChildren();
        m_flow.reset();
        m_imageScope.reset();
        m_images.reset();
    }

private:
    int m_width, m_height;
    std::string m_saves;
    zs::test::MemoryDevice m_device;
    zs::test::ScopedDevice m_deviceScope{&m_device};
    zs::test::HeadlessApplication m_app;
    Localization m_localization{std::string(ZS_DATA_DIR) + "/localization", "EN"};
    Installed<Localization>::Scope m_localizationScope{&m_localization};
    DemoHost m_host;
    Installed<WidgetHost>::Scope m_hostScope{&m_host};
    FontManager m_fonts;
    Installed<FontManager>::Scope m_fontScope{&m_fonts};
    std::unique_ptr<ImageManager> m_images;
    std::unique_ptr<Installed<ImageManager>::Scope> m_imageScope;
    AutoOffers m_offers;
    Installed<OfferTimes>::Scope m_offersScope{&m_offers};
    std::unique_ptr<GameFlow> m_flow;
    Widget m_screen{"screen"};
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    TestHookOptions options = takeTestHookOptions(args);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: screens_status_bar_demo <aspect folder> <save folder> [test hooks]\n");
        return 2;
    }
    const std::string aspect = args[0];
    const int width = aspect == "1024x768" ? 1024 : 1366;
    const std::string saves = std::filesystem::absolute(args[1]).string();
    return zs::test::runDemoWindow(options, std::make_unique<StatusBarFrame>(aspect, saves, width, 768), width, 768);
}
