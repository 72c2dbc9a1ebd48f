#pragma once
// What the screen demos (test window programs that draw widgets from layouts) share: the widget
// host that finds layouts in one aspect folder of the data and hands the pointer to the current
// screen, the widget classes every layout uses, and the English texts, pictures and fonts of the
// shipped data. Header only: for the demo programs, which link the ui and render layers.

#include <memory>
#include <string>
#include <utility>

#include "Spine/SkeletonWidget/SkeletonWidget.h"
#include "anim/EffectorClasses.h"
#include "core/Installed.h"
#include "core/Localization.h"
#include "render/CharacterMap.h"
#include "render/FontManager.h"
#include "render/ImageManager.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/ClassTables.h"
#include "ui/ContainerWidgetClasses.h"
#include "ui/Widget.h"
#include "ui/WidgetHost.h"

class OfferTimes;
class RewardBoxQueue;

namespace zs::test {

// Layouts come from <data>/aspect/<aspect>/; the name "demo" is the demo's own layout file. The
// pointer position is the last one handed on.
class DemoHost : public WidgetHost {
public:
    DemoHost(std::string dataDir, std::string aspect, std::string demoLayout = "")
        : m_dataDir(std::move(dataDir)), m_aspect(std::move(aspect)), m_demoLayout(std::move(demoLayout)) {
        offered().offer<RewardBoxQueue>([this] { return rewardBoxes; });
        offered().offer<OfferTimes>([this] { return offerTimes; });
        offered().offer<FontManager>([this] { return fonts; });
        offered().offer<GameFlow>([this] { return flow; });
    }

    std::string getLayoutPath(const std::string& fileName) override {
        if (fileName == "demo" && !m_demoLayout.empty()) return m_demoLayout;
        return m_dataDir + "/aspect/" + m_aspect + "/" + fileName;
    }
    ofPoint getMousePosition() override { return mouse; }
    void touchBegan(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}
    Widget* getCurrentLayout() override { return screen; }

    // The pointer handed to the current screen (nothing while there is none).
    void press(const ofPoint& p) {
        mouse = p;
        if (screen) screen->mousePressed(p);
    }
    void drag(const ofPoint& p) {
        mouse = p;
        if (screen) screen->mouseDragged(p);
    }
    void release(const ofPoint& p) {
        mouse = p;
        if (screen) screen->mouseReleased(p);
    }

    const std::string& aspect() const { return m_aspect; }

    ofPoint mouse;
    Widget* screen = nullptr;  // not owned; the screen shown
    RewardBoxQueue* rewardBoxes = nullptr;  // not owned; the chest's and the sale's boxes
    OfferTimes* offerTimes = nullptr;  // not owned; the status bar's sales
    FontManager* fonts = nullptr;  // not owned; the screen's fonts
    GameFlow* flow = nullptr;  // not owned; the flow the screen plays through

private:
    std::string m_dataDir, m_aspect, m_demoLayout;
};

// The widget classes of every layout: basic, ui, container widgets, effectors and animations.
inline void registerDemoWidgetClasses() {
    registerBasicWidgetClasses();
    registerUiWidgetClasses(Factory::instance());
    registerContainerWidgetClasses();
    registerEffectorClasses();
    registerAnimationWidgetClasses();
    registerSkeletonWidgetClass();
}

// A screen of the shipped data in one aspect folder: the host (each demo sets it on its trees), the
// English texts, the aspect's pictures and the fonts the layouts name. A member of the demo's frame,
// after its device and application; load() in setup, releaseImages() in stopWorkers.
class DemoScreen {
public:
    DemoScreen(const std::string& dataDir, const std::string& aspect, const std::string& demoLayout = "")
        : m_dataDir(dataDir), m_localization(dataDir + "/localization", "EN"), m_host(dataDir, aspect, demoLayout) {
        m_host.fonts = &m_fonts;
    }

    // Once the window's context and the demo's device exist. withTitle adds the "title" font.
    void load(bool withTitle = false) {
        CharacterSet characters;
        m_localization.loadLanguage("EN", characters);
        m_images = std::make_unique<ImageManager>();
        m_images->setDataPath(m_dataDir);
        m_images->setResolution(0, {m_host.aspect(), 1.0f});
        m_imageScope = std::make_unique<Installed<ImageManager>::Scope>(m_images.get());
        CharacterMap::setCurrent(std::make_shared<CharacterMap>(""));
        const std::string regular = m_dataDir + "/fonts/DejaVuSans.ttf";
        const std::string bold = m_dataDir + "/fonts/DejaVuSans-Bold.ttf";
        m_fonts.createFont("small", regular, 16, 20, false, CharacterMap::current());
        m_fonts.createFont("default", regular, 20, 25, false, CharacterMap::current());
        m_fonts.createFont("medium", regular, 24, 30, false, CharacterMap::current());
        m_fonts.createFont("big", bold, 30, 37, false, CharacterMap::current());
        if (withTitle) m_fonts.createFont("title", bold, 40, 50, false, CharacterMap::current());
    }
    // While the window's context still exists.
    void releaseImages() {
        m_imageScope.reset();
        m_images.reset();
    }

    DemoHost& host() { return m_host; }

private:
    std::string m_dataDir;
    Localization m_localization;
    Installed<Localization>::Scope m_localizationScope{&m_localization};
    DemoHost m_host;
    FontManager m_fonts;
    std::unique_ptr<ImageManager> m_images;
    std::unique_ptr<Installed<ImageManager>::Scope> m_imageScope;
};

}  // namespace zs::test
