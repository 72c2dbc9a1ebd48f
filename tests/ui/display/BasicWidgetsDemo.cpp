// A window showing a sample layout of every standard widget, drawn from the game's own pictures.
// The display test runs it with the window's test options, clicks a switch and a radio button
// through scripted input and checks screenshots at chosen pixels.
#include <memory>
#include <string>
#include <vector>

#include "Spine/SkeletonWidget/SkeletonWidget.h"
#include "anim/EffectorClasses.h"
#include "core/EventNames.h"
#include "core/Installed.h"
#include "core/KEvent.h"
#include "kit/ofAppRunner.h"
#include "kit/ofGraphics.h"
#include "platform/win/ExternalConfig.h"
#include "platform/win/window/AppFrame.h"
#include "platform/win/window/AppGlutWindow.h"
#include "platform/win/window/TestHooks.h"
#include "platform/win/window/WinZSApp.h"
#include "render/CharacterMap.h"
#include "render/FontManager.h"
#include "render/ImageManager.h"
#include "render/ScreenScaler.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/KCheckButton.h"
#include "ui/ProgressBar.h"
#include "ui/Widget.h"
#include "ui/WidgetHost.h"
#include "DemoScreen.h"
#include "DemoWindow.h"

namespace {

constexpr double kFrameMs = 40;  // a fixed clock, whatever time passed

class WidgetsFrame : public AppFrame {
public:
    // Order matters. Widget classes are registered before the layout is read, because unregistered
    // tags are skipped, and the image manager, character map and fonts are in place before any
    // widget loads its resources.
    void setup() override {
        ScreenScaler::instance().setDesignSize(800, 600);
        registerBasicWidgetClasses();
        registerEffectorClasses();
        registerAnimationWidgetClasses();
        registerSkeletonWidgetClass();
        m_images = std::make_unique<ImageManager>();
        m_images->setDataPath(ZS_DATA_DIR);
        m_images->setResolution(0, {"1024x768", 1.0f});
        // Makes m_images the installed manager for as long as the scope object lives.
        m_imageScope = std::make_unique<Installed<ImageManager>::Scope>(m_images.get());
        CharacterMap::setCurrent(std::make_shared<CharacterMap>(""));
        m_fonts.createFont("default", std::string(ZS_DATA_DIR) + "/fonts/DejaVuSans-Bold.ttf", 22, 26, false,
                           CharacterMap::current());

        m_host.fonts = &m_fonts;
        m_root.setHost(&m_host);
        m_root.loadFromFile("demo");
        m_root.willAppear();
        m_root.didAppear();
        // findChild() may return null and the cast fails on another type, so a layout without this
        // widget is simply left alone.
        if (auto* radial = dynamic_cast<RadialProgressBarWidget*>(m_root.findChild("radial", true)))
            radial->setValue(0.75);
        if (auto* radio = dynamic_cast<KCheckButton*>(m_root.findChild("radio_a", true)))
            radio->setCheckState(KCheckButton::kOn);
        // Sent last, once the widgets that may listen for it exist.
        KEvent loading(kEventApplicationProgressLoading, 0, R"({"val":0.5})");
        EventManager::instance().sendEvent(&loading);
    }
    // Ignoring the real time step makes a given number of updates always advance the widgets
    // equally: ten make 400 ms.
    void update(double /*dtMs*/) override { m_root.update(kFrameMs); }
    void draw() override {
        ofEnableAlphaBlending();  // the pictures' transparent corners
        m_root.draw();
    }
    void touchBegan(const ofPoint& p) override {
        // The host's mouse position is set before the tree sees the event, so a widget that asks
        // the host during the call gets this point and not the previous one. The other touch
        // methods do the same.
        m_host.mouse = p;
        m_root.mousePressed(p);
    }
    void touchDragged(const ofPoint& p) override {
        m_host.mouse = p;
        m_root.mouseDragged(p);
    }
    void touchMoved(const ofPoint& p) override {
        m_host.mouse = p;
        m_root.mouseMoved(p);
    }
    void touchEnded(const ofPoint& p) override {
        m_host.mouse = p;
        m_root.mouseReleased(p);
    }
    // Tears down in reverse of setup(): the widgets go while the image manager is still installed,
    // then the installation ends, and only then is the manager destroyed, so no installed pointer
    // is left dangling.
    void stopWorkers() override {
        m_root.removeAllChildren();
        m_imageScope.reset();
        m_images.reset();
    }

private:
    zs::test::DemoHost m_host{ZS_DATA_DIR, "1366x768", ZS_DEMO_LAYOUT};
    FontManager m_fonts;
    std::unique_ptr<ImageManager> m_images;
    std::unique_ptr<Installed<ImageManager>::Scope> m_imageScope;
    // Declared last and so destroyed first, while the host, fonts and images declared above it are
    // still alive.
    Widget m_root{"root"};
};

}  // namespace

int main(int argc, char** argv) {
    // Leaves out the program name, so the option parser sees only real arguments.
    std::vector<std::string> args(argv + 1, argv + argc);
    TestHookOptions options = takeTestHookOptions(args);
    // The window has the same 800 by 600 as the design size in setup().
    return zs::test::runDemoWindow(options, std::make_unique<WidgetsFrame>(), 800, 600);
}
