// The hint dialog over a sample game screen, drawn from the game's own hint layout, pictures and
// English texts in the aspect folder named on the command line ("1366x768" landscape, "1024x768"
// portrait). The first hint is empty and recharging, the second has units left, the third is empty.
// With "hint1" after the aspect it shows the first-hint screen for the element "Steam" instead.
// The display test checks screenshots at chosen pixels and presses through scripted input; the
// chosen hint is printed when the delegate hears it.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DemoScreen.h"
#include "DemoWindow.h"
#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Installed.h"
#include "kit/ofGraphics.h"
#include "platform/host/Clock.h"
#include "progress/HintClasses.h"
#include "progress/HintDialog.h"
#include "progress/LayoutHint1.h"
#include "render/ElementImagesManager2.h"
#include "core/MessageBoard.h"
#include "render/ScreenScaler.h"
#include "shop/model/CommodityManager.h"
#include "ui/Widget.h"

namespace {

constexpr double kFrameMs = 40;  // a fixed step, whatever time passed

struct Chooser : HintDialogDelegate {
    void hintDialogDidClose(int hint) override {
        std::printf("hint %d chosen\n", hint);
        std::fflush(stdout);
    }
};

class HintDialogFrame : public AppFrame {
public:
    HintDialogFrame(const std::string& aspect, int width, int height, bool firstHint)
        : m_width(width), m_height(height), m_demo(ZS_DATA_DIR, aspect, ZS_DEMO_LAYOUT), m_firstHint(firstHint) {}

    void setup() override {
        ScreenScaler::instance().setDesignSize(m_width, m_height);
        zs::test::registerDemoWidgetClasses();
        registerHintClasses();
        m_device.addDataTree(ZS_DATA_DIR, ZS_DATA_DIR);
        m_demo.load();

        // hint1 empty with 120 s of a 300 s recharge left; hint2 with two units; hint3 empty.
        Config& config = m_app.config();
        const std::int64_t now = m_app.clock();
        config.setUInt(cfg::kInitgameParamsHint1, 0);
        config.setUInt(cfg::kInitgameParamsHint1Buy, 0);
        config.setUInt(cfg::kInitgameParamsHint2, 2);
        config.setUInt(cfg::kInitgameParamsHint3, 0);
        config.setUInt(cfg::kInitgameParamsHint3Buy, 0);
        config.setUInt("commodity_hint1_reload_time_freeorzorvan", 300);
        config.setUInt("hint1_timeout", static_cast<std::uint32_t>(now + 120));
        m_goods.loadDefaultCommodities();
        m_app.commodities = &m_goods;

        m_elements.load("elements/elements.xml");
        if (m_firstHint) {
            // The first-hint screen as the groups screen opens it: the element queued, then shown.
            m_app.board.addMessage(LayoutHint1::kElementQueue, "Steam");
            m_hint1 = std::make_unique<LayoutHint1>();
            m_hint1->setHost(&m_demo.host());
            m_hint1->loadFromFile("hint/hint1.xml");
            m_hint1->willAppear();
            m_hint1->didAppear();
            return;
        }
        m_screen.setHost(&m_demo.host());
        m_screen.loadFromFile("demo");
        m_screen.setRect({0, 0, static_cast<float>(m_width), static_cast<float>(m_height)});
        m_screen.willAppear();
        m_screen.didAppear();
        m_demo.host().screen = &m_screen;

        // As the groups screen shows it: made by name, its delegate set, shown over the screen.
        m_dialog = Factory::create<Dialog>("HintDialog");
        auto* control = dynamic_cast<HintDialogControl*>(m_dialog.get());
        control->setHintDialogDelegate(&m_chooser);
        control->adHintReceivers()->setPendingReceiver(&m_chooser);
        m_dialog->setHost(&m_demo.host());  // shown before it joins the screen
        m_dialog->willAppear();
        m_screen.addChild(m_dialog.get(), 105, true);
    }
    void update(double /*dtMs*/) override {
        if (m_hint1) {
            m_hint1->update(kFrameMs);
            return;
        }
        m_goods.update(m_app.clock());
        m_screen.update(kFrameMs);
        if (m_dialog && !m_dialog->getParent() && !m_reportedGone) {
            std::printf("dialog closed\n");
            std::fflush(stdout);
            m_reportedGone = true;
        }
    }
    void draw() override {
        ofEnableAlphaBlending();
        if (m_hint1) {
            m_hint1->draw();
            return;
        }
        m_screen.draw();
    }
    void touchBegan(const ofPoint& p) override { m_demo.host().press(p); }
    void touchDragged(const ofPoint& p) override { m_demo.host().drag(p); }
    void touchEnded(const ofPoint& p) override { m_demo.host().release(p); }
    void stopWorkers() override {
        if (auto* control = dynamic_cast<HintDialogControl*>(m_dialog.get()))
            if (AdHintReceiverSlot* slot = control->adHintReceivers()) slot->setPendingReceiver(nullptr);
        if (m_dialog) m_dialog->detachFromParent();
        m_dialog.reset();
        m_screen.removeAllChildren();
        m_hint1.reset();
        m_elementsScope.reset();
        m_demo.releaseImages();
    }

private:
    int m_width, m_height;
    zs::test::MemoryDevice m_device;
    zs::test::ScopedDevice m_deviceScope{&m_device};
    zs::test::HeadlessApplication m_app;
    CommodityManager m_goods;
    zs::test::DemoScreen m_demo;
    Widget m_screen{"screen"};
    bool m_firstHint = false;
    std::unique_ptr<LayoutHint1> m_hint1;
    ElementImagesManager2 m_elements;
    std::unique_ptr<Installed<ElementImagesManager2>::Scope> m_elementsScope =
        std::make_unique<Installed<ElementImagesManager2>::Scope>(&m_elements);
    Chooser m_chooser;
    std::unique_ptr<Dialog> m_dialog;
    bool m_reportedGone = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    TestHookOptions options = takeTestHookOptions(args);
    const std::string aspect = args.empty() ? "1366x768" : args[0];
    const bool firstHint = args.size() > 1 && args[1] == "hint1";
    const int width = aspect == "1024x768" ? 1024 : 1366;
    return zs::test::runDemoWindow(options, std::make_unique<HintDialogFrame>(aspect, width, 768, firstHint), width,
                                   768);
}
