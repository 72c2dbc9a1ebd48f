// A message box from the pool over the sample screen, drawn from the game's own message-box layout
// and pictures. The display test clicks its left button through scripted input and checks
// screenshots at chosen pixels; the box's result is printed in the frame the queue reports it closed.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "KMessageBoxManager/KMessageBoxManager.h"
#include "Spine/SkeletonWidget/SkeletonWidget.h"
#include "anim/EffectorClasses.h"
#include "core/Installed.h"
#include "core/MainThreadQueue.h"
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
#include "shop/screens/PriceTag.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/ClassTables.h"
#include "ui/DialogManager.h"
#include "ui/KMessageBox.h"
#include "ui/Widget.h"
#include "ui/WidgetHost.h"
#include "DemoScreen.h"
#include "DialogRecorder.h"
#include "DemoWindow.h"

namespace {

constexpr double kFrameMs = 40;  // a fixed clock, whatever time passed

class MessageBoxFrame : public AppFrame {
public:
    void setup() override {
        ScreenScaler::instance().setDesignSize(1024, 768);
        registerBasicWidgetClasses();
        registerUiWidgetClasses(Factory::instance());
        registerEffectorClasses();
        registerAnimationWidgetClasses();
        registerSkeletonWidgetClass();
        registerPriceTagClass();
        m_images = std::make_unique<ImageManager>();
        m_images->setDataPath(ZS_DATA_DIR);
        m_images->setResolution(0, {"1024x768", 1.0f});
        m_imageScope = std::make_unique<Installed<ImageManager>::Scope>(m_images.get());
        CharacterMap::setCurrent(std::make_shared<CharacterMap>(""));
        const std::string font = std::string(ZS_DATA_DIR) + "/fonts/DejaVuSans-Bold.ttf";
        m_fonts.createFont("default", font, 22, 26, false, CharacterMap::current());
        m_fonts.createFont("medium", font, 26, 32, false, CharacterMap::current());
        m_fonts.createFont("small", font, 16, 20, false, CharacterMap::current());

        m_host.fonts = &m_fonts;
        m_screen.setHost(&m_host);
        m_boxes.root.setHost(&m_host);
        m_screen.loadFromFile("demo");
        m_screen.setRect({0, 0, 1024, 768});
        m_screen.willAppear();
        m_screen.didAppear();
        m_boxes.root.setRect({0, 0, 1024, 768});
        m_host.screen = &m_screen;

        KMessageBox* box = m_pool->getBox("");
        box->fill("Save the game?", "Yes", "No");
        box->setPrice("25");
        m_queue->enqueue(box, &m_boxes, &m_boxes, 1);
    }
    // The application's order: posted work, dialogs, the root widget, the screen.
    void update(double /*dtMs*/) override {
        m_mainThread.runPending();
        m_queue->update(kFrameMs);
        printClosedBoxes();
        m_boxes.root.update(kFrameMs);
        m_screen.update(kFrameMs);
    }
    void draw() override {
        ofEnableAlphaBlending();
        m_screen.draw();
        m_boxes.root.draw();
    }
    // The root widget takes the pointer while it holds a dialog.
    Widget& target() { return m_boxes.root.getChildren().empty() ? m_screen : m_boxes.root; }
    void touchBegan(const ofPoint& p) override {
        m_host.mouse = p;
        target().mousePressed(p);
    }
    void touchDragged(const ofPoint& p) override {
        m_host.mouse = p;
        target().mouseDragged(p);
    }
    void touchEnded(const ofPoint& p) override {
        m_host.mouse = p;
        m_boxes.root.mouseReleased(p);
        m_screen.mouseReleased(p);
    }
    void stopWorkers() override {
        m_queue.reset();
        printClosedBoxes();
        m_pool.reset();
        m_boxes.root.removeAllChildren();
        m_screen.removeAllChildren();
        m_imageScope.reset();
        m_images.reset();
    }

private:
    MainThreadQueue m_mainThread;
    Installed<MainThreadQueue>::Scope m_installedMainThread{&m_mainThread};
    // Prints each box the queue reported closed since the last frame, with its result.
    void printClosedBoxes() {
        for (; m_printed < m_boxes.closed.size(); ++m_printed)
            std::printf("box %d closed with result %d\n", m_boxes.closed[m_printed], m_boxes.results[m_printed]);
        std::fflush(stdout);
    }

    zs::test::DemoHost m_host{ZS_DATA_DIR, "1024x768", ZS_DEMO_LAYOUT};
    FontManager m_fonts;
    std::unique_ptr<ImageManager> m_images;
    std::unique_ptr<Installed<ImageManager>::Scope> m_imageScope;
    Widget m_screen{"screen"};
    // The boxes attach to its root, drawn over the screen.
    zs::test::DialogRecorder m_boxes;
    std::size_t m_printed = 0;  // closed boxes already printed
    std::unique_ptr<KMessageBoxManager> m_pool = std::make_unique<KMessageBoxManager>(&m_host);
    std::unique_ptr<DialogManager> m_queue = std::make_unique<DialogManager>(&m_host);
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    TestHookOptions options = takeTestHookOptions(args);
    return zs::test::runDemoWindow(options, std::make_unique<MessageBoxFrame>(), 1024, 768);
}
