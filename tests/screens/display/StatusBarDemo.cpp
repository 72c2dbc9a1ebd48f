// The groups screen of the aspect folder named on the command line ("1366x768" landscape,
// "1024x768" portrait) with its status bar, over the shipped game list: the first episode is
// current, the edition's light type (nothing spent) and the shipped presets' double-mana offer of a
// completed quest running (two hours). The games
// save into the folder named second, never beside the sources. The display test checks
// screenshots at chosen pixels.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DemoScreen.h"
#include "DemoWindow.h"
#include "GameFlow/GameFlow.h"
#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Installed.h"
#include "core/SavePath.h"
#include "game/Pentagram.h"
#include "kit/ofGraphics.h"
#include "render/ElementImagesManager2.h"
#include "render/ScreenScaler.h"
#include "screens/main/LandscapeScreenClasses.h"
#include "screens/main/ReactionScreenClasses.h"
#include "screens/main/StatusBarClasses.h"
#include "shop/model/AutoOffers.h"
#include "ui/KMessageBox.h"
#include "ui/Widget.h"

namespace {

constexpr double kFrameMs = 40;  // a fixed step, whatever time passed

class StatusBarFrame : public AppFrame {
public:
    StatusBarFrame(std::string aspect, std::string saves, int width, int height)
        : m_width(width), m_height(height), m_saves(std::move(saves)), m_demo(ZS_DATA_DIR, aspect) {}

    void setup() override {
        ScreenScaler::instance().setDesignSize(m_width, m_height);
        zs::test::registerDemoWidgetClasses();
        registerLayoutSwitchAnimations(Factory::instance());
        registerReactionScreenClasses(Factory::instance());
        registerLandscapeScreenClasses(Factory::instance());
        registerStatusBarClasses(Factory::instance());
        m_device.addDataTree(ZS_DATA_DIR, "data");
        m_device.gameType = Pentagram::kLightGameType;
        m_demo.load(true);

        Config& config = m_app.config();
        config.setUInt(cfg::kInitgameParamsLightType, 2);
        config.setUInt(cfg::kInitgameParamsLightPower, 40);
        config.setUInt(cfg::kLightTimer, static_cast<std::uint32_t>(m_app.clock()));
        config.setString(cfg::kAutoOffersEnabled, "1");
        config.setString(cfg::kInappMulx2BonusesEnabled, "1");
        AutoOffersSetup offers;
        offers.settings = [this] { return &m_app.config(); };
        offers.device = [this] { return &m_device; };
        offers.presetsPath = "data/auto_offers_presets.xml";
        offers.queueBox = [](KMessageBox&) {};  // no dialogs here: the status bar alone
        m_offers.setSetup(std::move(offers));
        m_offers.setup();
        m_demo.host().offerTimes = &m_offers;  // before the bar first asks
        if (!m_offers.startOffer("auto_offer_quest_completed", false)) std::printf("no offer started\n");

        // The game list and the episodes are read by their paths under the source folder.
        std::filesystem::current_path(std::filesystem::path(ZS_DATA_DIR).parent_path());
        std::filesystem::create_directories(m_saves);
        setSaveFolder(m_saves);
        m_flow = std::make_unique<GameFlow>();
        m_demo.host().flow = m_flow.get();
        m_flow->loadGames();
        m_flow->leaveCurrentGame(m_flow->getGameToPlay());
        std::printf("game %s\n", m_flow->getCurrentGameName().c_str());
        std::fflush(stdout);

        m_screen.setHost(&m_demo.host());
        m_screen.loadFromFile(m_demo.host().aspect() == "1024x768" ? "game/groups.xml" : "game/groups_landscape.xml");
        m_screen.setRect({0, 0, static_cast<float>(m_width), static_cast<float>(m_height)});
        m_screen.willAppear();
        m_screen.didAppear();
        m_demo.host().screen = &m_screen;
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
        m_demo.host().flow = nullptr;
        m_flow.reset();
        m_demo.releaseImages();
    }

private:
    int m_width, m_height;
    std::string m_saves;
    zs::test::MemoryDevice m_device;
    zs::test::ScopedDevice m_deviceScope{&m_device};
    zs::test::HeadlessApplication m_app;
    zs::test::DemoScreen m_demo;
    AutoOffers m_offers;
    Installed<AutoOffers>::Scope m_offersScope{&m_offers};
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
