// A window with two sample layouts and a dialog on a fixed clock: the red layout shows first, at
// update 10 it cross-fades ("crossfade2") into the blue one, at update 30 a dialog with a green
// close button opens over it; a click on the button (scripted by the test) closes it. The layout
// switch controller, the layout manager and the dialog queue do all of it, as in the game.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MemoryDevice.h"
#include "anim/EffectorClasses.h"
#include "kit/ofAppRunner.h"
#include "kit/ofGraphics.h"
#include "platform/win/ExternalConfig.h"
#include "platform/win/window/AppFrame.h"
#include "platform/win/window/AppGlutWindow.h"
#include "platform/win/window/TestHooks.h"
#include "platform/win/window/WinZSApp.h"
#include "render/ColorTint.h"
#include "render/ScreenScaler.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/ChangeWidgetController.h"
#include "ui/ClassTables.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"
#include "ui/Layout.h"
#include "ui/LayoutManager.h"
#include "ui/WidgetHost.h"
#include "DemoWindow.h"

namespace {

constexpr double kFrameMs = 40;
constexpr int kSwitchAt = 10;
constexpr int kDialogAt = 30;

// A filled rectangle in the drawing tint of its tree.
class Swatch : public Widget {
public:
    void drawSelf() override {
        setDrawColor(255, 255, 255, 255);
        ofFill();
        ofRect(0, 0, getRect().width, getRect().height);
    }
};

class DemoFrame : public AppFrame,
                  public WidgetHost,
                  public ChangeWidgetControllerDelegate,
                  public DialogLayoutDelegate,
                  public CommandHandler {
public:
    DemoFrame() { m_device.addDataTree(ZS_SWITCH_FIXTURES, "fixtures"); }
    ~DemoFrame() override { m_manager.removePurgeListener(&m_controller); }

    void setup() override {
        // over the desktop device the platform object installed
        m_installedDevice.emplace(&m_device);
        ScreenScaler::instance().setDesignSize(800, 600);
        Factory::instance().registerClass("Swatch", factoryCreate<Swatch>);
        registerUiWidgetClasses(Factory::instance());
        registerUiLayoutClasses(Factory::instance());
        registerLayoutSwitchAnimations(Factory::instance());
        registerBasicWidgetClasses(Factory::instance());
        registerEffectorClasses(Factory::instance());
        CommandRegistry::instance().registerHandler("demo", this);
        m_root.setRect(ofRectangle(0, 0, 800, 600));
        m_root.setHost(this);
        m_box.setHost(this);
        m_controller.setHost(this);
        m_manager.addPurgeListener(&m_controller);
        m_manager.loadIndex("layouts.xml");
        m_controller.setDelegate(this);
        m_controller.changeLayout("Red", "");
        m_box.loadFromFile("box.xml");
    }
    void update(double /*dtMs*/) override {
        ++m_updates;
        if (m_updates == kSwitchAt) m_controller.changeLayout("Blue", "crossfade2");
        if (m_updates == kDialogAt) m_dialogs.enqueue(&m_box, this, nullptr, 1);
        m_controller.update(kFrameMs);
        m_root.update(kFrameMs);
        m_dialogs.update(kFrameMs);
    }
    void draw() override {
        ofEnableAlphaBlending();
        m_controller.draw();
        m_root.draw();
    }
    void touchBegan(const ofPoint& point) override {
        m_mouse = point;
        if (!m_root.mousePressed(point))
            if (Widget* layout = getCurrentLayout()) layout->mousePressed(point);
    }
    void touchEnded(const ofPoint& point) override {
        m_mouse = point;
        if (!m_root.mouseReleased(point))
            if (Widget* layout = getCurrentLayout()) layout->mouseReleased(point);
    }

    // WidgetHost
    std::string getLayoutPath(const std::string& fileName) override { return "fixtures/" + fileName; }
    ofPoint getMousePosition() override { return m_mouse; }
    Widget* getCurrentLayout() override { return m_manager.findLayout(m_controller.getCurrentName()); }

    // ChangeWidgetControllerDelegate
    void widgetWillChange(ChangeWidgetController*, const std::string&) override {}
    void widgetDidChange(ChangeWidgetController*, const std::string&) override {}
    Widget* findWidget(ChangeWidgetController*, const std::string& name) override { return m_manager.findLayout(name); }
    Widget* acquireWidget(ChangeWidgetController*, const std::string& name) override {
        return m_manager.acquireLayout(name);
    }
    void releaseWidget(ChangeWidgetController*, const std::string& name) override { m_manager.releaseLayout(name); }

    // DialogLayoutDelegate: the dialogs sit on the root, over the layouts.
    void attachDialog(Dialog* dialog, int) override { m_root.addChild(dialog, 0, true); }
    void detachDialog(Dialog* dialog, int) override { m_root.removeChild(dialog); }

    bool handleCommand(const std::string& name, const std::vector<std::string>&) override {
        if (name != "close_box") return false;
        m_box.dismiss();
        return true;
    }

private:
    zs::test::MemoryDevice m_device;
    std::optional<zs::test::ScopedDevice> m_installedDevice;
    LayoutManager m_manager{this};
    ChangeWidgetController m_controller;
    DialogManager m_dialogs{this};
    Widget m_root{"root"};
    Dialog m_box{"box"};
    ofPoint m_mouse;
    int m_updates = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    TestHookOptions options = takeTestHookOptions(args);
    return zs::test::runDemoWindow(options, std::make_unique<DemoFrame>(), 800, 600);
}
