// The chest as a player meets it, from the game's own layouts, pictures and English texts, in the
// aspect folder named on the command line ("1366x768" or "1024x768"), with a scripted advertising
// service that can always show an advertisement and reports it watched a frame after it was
// asked for. A sample screen holds the chest button (offered at once: a fresh profile); a press
// opens the chest box, its "continue" plays the advertisement, and the chest opens into the
// success box with the first chest's 100 mana. Prints "mana <count>" once the success box shows.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DemoScreen.h"
#include "DemoWindow.h"
#include "HeadlessApplication.h"
#include "HostFace.h"
#include "MemoryDevice.h"
#include "ScriptedAdService.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Installed.h"
#include "core/MainThreadQueue.h"
#include "kit/ofGraphics.h"
#include "render/ScreenScaler.h"
#include "shop/model/BonusChecker.h"
#include "shop/screens/ChestButton.h"
#include "shop/model/CommodityClasses.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/MessageBoxChest.h"
#include "shop/screens/PriceTag.h"
#include "ui/DialogManager.h"
#include "ui/Widget.h"

namespace {

constexpr double kFrameMs = 40;  // a fixed step, whatever time passed

// The program's reward-box queue, over the demo's dialog queue and screen.
class DemoBoxes : public RewardBoxQueue, public DialogLayoutDelegate {
public:
    explicit DemoBoxes(WidgetHost* host) : queue(host) {}
    void queueBox(KMessageBox& box, DialogDelegate* delegate, int id, const std::string& c1,
                  const std::string& c2) override {
        box.fill("", c1, c2);
        queue.enqueue(&box, this, delegate, id);
    }
    void attachDialog(Dialog* dialog, int) override { root->addChild(dialog, KMessageBox::kBackdropZ + 1, true); }
    void detachDialog(Dialog* dialog, int) override { root->removeChild(dialog); }

    DialogManager queue;
    Widget* root = nullptr;  // not owned
};

class ChestFrame : public AppFrame {
public:
    ChestFrame(const std::string& aspect, int width, int height)
        : m_width(width), m_height(height), m_demo(ZS_DATA_DIR, aspect, ZS_DEMO_LAYOUT) {}

    void setup() override {
        ScreenScaler::instance().setDesignSize(m_width, m_height);
        zs::test::registerDemoWidgetClasses();
        registerChestClasses(Factory::instance());
        registerPriceTagClass(Factory::instance());
        m_device.addDataTree(ZS_DATA_DIR, "data");
        m_device.addDataTree(ZS_DATA_DIR, ZS_DATA_DIR);
        const std::string demoFolder = std::filesystem::path(ZS_DEMO_LAYOUT).parent_path().string();
        m_device.addDataTree(demoFolder, demoFolder);
        m_deviceScope = std::make_unique<zs::test::ScopedDevice>(&m_device);
        m_demo.load();

        registerCommodityClasses(m_kinds);
        m_goods.loadCommodities("data/shop/commodities.xml", m_kinds);
        m_app.commodities = &m_goods;
        zs::test::lendTo(m_app, m_demo.host());  // the chest's goods and boxes, as the program's host
        m_app.config().setString(cfg::kChestEnable, "1");
        m_app.config().setString(cfg::kInitgameParamsMana, "0");

        m_screen.setHost(&m_demo.host());
        m_screen.loadFromFile("demo");
        m_screen.setRect({0, 0, static_cast<float>(m_width), static_cast<float>(m_height)});
        m_demo.host().screen = &m_screen;
        m_boxes.root = &m_screen;
        m_demo.host().rewardBoxes = &m_boxes;
        m_screen.willAppear();
        m_screen.didAppear();
    }
    void update(double /*dtMs*/) override {
        m_app.mainThread.runPending();
        m_ads.deliver();
        m_boxes.queue.update(kFrameMs);
        m_screen.update(kFrameMs);
        auto* chest = dynamic_cast<ChestButton*>(m_screen.findChild("chest", true));
        MessageBoxChest* box = chest ? chest->box() : nullptr;
        if (!m_reported && box && box->successBox() && box->successBox()->getParent()) {
            std::printf("mana %lld\n", static_cast<long long>(m_goods.getCommodity("mana")->getCount()));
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
        m_boxes.queue.closeAll(true);
        m_screen.removeAllChildren();
        m_demo.releaseImages();
        m_deviceScope.reset();
    }

private:
    int m_width, m_height;
    zs::test::MemoryDevice m_device;
    std::unique_ptr<zs::test::ScopedDevice> m_deviceScope;
    zs::test::HeadlessApplication m_app;
    zs::test::DemoScreen m_demo;
    Factory m_kinds;
    CommodityManager m_goods;
    zs::test::ScriptedAdService m_ads{true};
    DemoBoxes m_boxes{&m_demo.host()};
    Widget m_screen{"screen"};
    bool m_reported = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    TestHookOptions options = takeTestHookOptions(args);
    const std::string aspect = args.empty() ? "1366x768" : args[0];
    const int width = aspect == "1024x768" ? 1024 : 1366;
    return zs::test::runDemoWindow(options, std::make_unique<ChestFrame>(aspect, width, 768), width, 768);
}
