// The crafting screen of the aspect folder named on the command line ("1366x768" landscape,
// "1024x768" portrait) from the game's own layouts, pictures and English texts, for the artifact
// "steam_whistle" (Water, Fire, Steam) while the player has found Air, Earth, Fire, Steam and
// Water. Message boxes are shown over the screen as the application shows them; when the
// completion is answered the demo moves on to the description page of the crafted artifact.
// The display test drives it with scripted input and reads what it prints.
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
#include "core/Installed.h"
#include "core/SavePath.h"
#include "kit/ofGraphics.h"
#include "progress/ArtifactMng.h"
#include "progress/ArtifactSubmit.h"
#include "progress/ArtifactsDesc.h"
#include "progress/ArtifactsLayoutForms.h"
#include "progress/Conditions.h"
#include "progress/HintClasses.h"
#include "render/ElementImagesManager2.h"
#include "render/ScreenScaler.h"
#include "screens/main/ElementIconClasses.h"
#include "screens/main/LandscapeScreenClasses.h"
#include "screens/main/ReactionScreenClasses.h"
#include "ui/KMessageBox.h"
#include "ui/Widget.h"

namespace {

// Each update advances the screens by this step and ignores the measured time, so a script meets
// the same state on a slow machine: 20 updates are always 800 ms.
constexpr double kFrameMs = 40;

// Shows the boxes the screens ask for over the current screen and tells their delegates.
class ShowingApplication : public zs::test::HeadlessApplication {
public:
    void showLayoutMessageBox(const std::string& layout, DialogDelegate* delegate, int id, const std::string& text,
                              const std::string& c1, const std::string& c2) override {
        HeadlessApplication::showLayoutMessageBox(layout, delegate, id, text, c1, c2);
        // The request is only queued here and the box is built in update(), so the screen that
        // asks does not gain a child in the middle of its own call.
        pending.push_back({layout, delegate, id, text, c1, c2});
    }
    void switchLayout(const std::string& layout, const std::string& animation) override {
        // The base call matters beyond its record: update() looks at the size of the base's
        // layouts to learn that an answer asked for a switch.
        HeadlessApplication::switchLayout(layout, animation);
        std::printf("switch %s\n", layout.c_str());
        std::fflush(stdout);
    }
    std::vector<Box> pending;
};

// Runs in two stages. While m_desc is null, update() and draw() serve the crafting screen with any
// box over it; once an answered box has led to a layout switch, showDescription() creates m_desc
// and both serve only that page. The printed lines are what the display test compares, so their
// wording is part of the contract.
class CraftingFrame : public AppFrame {
public:
    CraftingFrame(const std::string& aspect, int width)
        : m_width(width), m_portrait(aspect == "1024x768"), m_demo(ZS_DATA_DIR, aspect) {}

    void setup() override {
        ScreenScaler::instance().setDesignSize(m_width, 768);
        Factory& f = Factory::instance();
        // The factory has to know the widget classes before the layouts that name them are loaded
        // further down.
        zs::test::registerDemoWidgetClasses();
        registerLayoutSwitchAnimations(f);
        registerElementIconClasses(f);
        registerLandscapeScreenClasses(f);
        registerReactionScreenClasses(f);
        registerHintClasses();
        registerConditions();
        f.registerClass("ArtifactSubmit", factoryCreate<ArtifactSubmit>);
        setSaveFolder("");
        // The same tree is mounted under two prefixes, so a file is found by its short "data" path
        // and by its full one.
        m_device.addDataTree(ZS_DATA_DIR, "data");
        m_device.addDataTree(ZS_DATA_DIR, ZS_DATA_DIR);
        m_deviceScope = std::make_unique<zs::test::ScopedDevice>(&m_device);
        m_demo.load();
        m_elements.load("elements/elements.xml");

        m_flow->loadGames();
        if (Game* game = m_flow->findGame("main_game_1")) {
            // Water, Fire and Steam make the recipe; Air and Earth are found but not needed. A
            // name the game lacks is skipped.
            for (const char* name : {"Air", "Earth", "Fire", "Steam", "Water"}) {
                auto it = game->getElements().find(name);
                if (it != game->getElements().end()) m_flow->getOpenedElements().addElement(game, it->second);
            }
        }
        m_artifacts = std::make_unique<ArtifactMng>();
        m_artifacts->setGameFlow(m_flow.get());
        m_demo.host().flow = m_flow.get();
        m_artifacts->checkNewArtifacts();

        // Posted before the screen appears, because the board is how it learns which artifact to
        // craft; showDescription() passes the id to its page under the same key.
        m_app.board.addMessage("artifactID", "steam_whistle");
        if (m_portrait) {
            m_screen = std::make_unique<ArtifactsPortraitLayout>();
        } else {
            m_screen = std::make_unique<ArtifactsLandscapeLayout>();
        }
        m_screen->setHost(&m_demo.host());
        m_screen->loadFromFile("artifacts/artifacts.xml");
        m_screen->willAppear();
        m_screen->didAppear();
        m_demo.host().screen = m_screen.get();
        // The handler refers to m_screen without owning it, so stopWorkers() unregisters the name
        // before it destroys the screen.
        CommandRegistry::instance().registerHandler("cur_layout", m_screen.get());
    }
    void update(double /*dtMs*/) override {
        if (m_desc) {
            m_desc->update(kFrameMs);
            return;
        }
        // The screen goes first, so a box it asks for during this step is shown in the same
        // update.
        m_screen->update(kFrameMs);
        // Boxes asked for: shown over the screen, as the application's queue does.
        while (!m_app.pending.empty()) {
            // A copy, since the erase on the next line would leave a reference to the front
            // element dangling.
            const auto box = m_app.pending.front();
            m_app.pending.erase(m_app.pending.begin());
            m_box = std::make_unique<KMessageBox>(box.layoutPath);
            m_box->setHost(&m_demo.host());
            m_box->fill(box.textKey, box.caption1, box.caption2);
            m_box->willAppear();
            m_screen->addChild(m_box.get(), KMessageBox::kBackdropZ + 1, true);
            m_boxDelegate = box.delegate.get();
            m_boxId = box.dialogId;
            if (m_boxDelegate) m_boxDelegate->dialogDidShow(m_box.get(), m_boxId);
            std::printf("box %d shown\n", m_boxId);
            std::fflush(stdout);
        }
        // Zero means not answered yet; the continue button of the completion box gives 2.
        if (m_box && m_box->getResult() != 0) {
            std::printf("box %d answered %d\n", m_boxId, m_box->getResult());
            std::fflush(stdout);
            m_box->detachFromParent();
            m_box->didDisappear();
            // The member is cleared before the call, so a delegate hears of the close once per box
            // shown. The box itself is still alive while the delegate is told.
            DialogDelegate* delegate = m_boxDelegate;
            m_boxDelegate = nullptr;
            if (delegate) delegate->dialogDidClose(m_box.get(), m_boxId);
            // More switches recorded than handled means one was asked for since the last check,
            // for example 1 against 0 after the completion is answered.
            if (m_app.layouts.size() > m_switches) {
                m_switches = m_app.layouts.size();
                showDescription();
            }
        }
        // The flag keeps this to one line, although Opened stays set on later updates.
        if (Artifact* a = m_artifacts->getArtifact("steam_whistle"); a && a->Opened && !m_reportedOpen) {
            std::printf("crafted steam_whistle\n");
            std::fflush(stdout);
            m_reportedOpen = true;
        }
    }
    void draw() override {
        ofEnableAlphaBlending();
        if (m_desc) {
            m_desc->draw();
            return;
        }
        m_screen->draw();
    }
    void touchBegan(const ofPoint& p) override { m_demo.host().press(p); }
    void touchDragged(const ofPoint& p) override { m_demo.host().drag(p); }
    void touchEnded(const ofPoint& p) override { m_demo.host().release(p); }
    // Teardown runs from users to what they use: the box leaves its parent before it is destroyed,
    // the screens go before the artifacts, and those before the flow they point to. The device
    // scope ends last, as the flow still saves when it is destroyed.
    void stopWorkers() override {
        CommandRegistry::instance().unregisterHandler("cur_layout", nullptr);
        if (m_box) m_box->detachFromParent();
        m_box.reset();
        if (m_desc) m_desc->didDisappear();
        m_desc.reset();
        m_screen->didDisappear();
        m_screen.reset();
        m_artifacts.reset();
        m_demo.host().flow = nullptr;
        m_flow.reset();  // its saves go to the demo's device, never to the working folder
        m_elementsScope.reset();
        m_demo.releaseImages();
        m_deviceScope.reset();
    }

private:
    // The menu would open it for the artifact just crafted: "opened_artifact" names it.
    void showDescription() {
        const std::string id = m_app.board.popMessage("opened_artifact");
        // Without an id the crafting screen stays up and update() carries on with it.
        if (id.empty()) return;
        m_app.board.addMessage("artifactID", id);
        // The crafting screen is told it is gone but not destroyed, as the "cur_layout" handler
        // still points to it.
        m_screen->didDisappear();
        m_desc = std::make_unique<ArtifactsDesc>();
        m_desc->setHost(&m_demo.host());
        m_desc->loadFromFile("artifacts/artifacts_desc.xml");
        m_desc->setRect({0, 0, static_cast<float>(m_width), 768});
        m_desc->willAppear();
        m_desc->didAppear();
        // Presses go through the host, so from here on they reach the page instead of the crafting
        // screen.
        m_demo.host().screen = m_desc.get();
        std::printf("description of %s\n", m_desc->getArtifact() ? m_desc->getArtifact()->id.c_str() : "nothing");
        std::fflush(stdout);
    }

    int m_width;
    bool m_portrait;
    zs::test::MemoryDevice m_device;
    std::unique_ptr<zs::test::ScopedDevice> m_deviceScope;
    ShowingApplication m_app;
    zs::test::DemoScreen m_demo;
    ElementImagesManager2 m_elements;
    // Held by pointer so that stopWorkers() can end the installation early, while m_elements lives
    // on until the frame is destroyed.
    std::unique_ptr<Installed<ElementImagesManager2>::Scope> m_elementsScope =
        std::make_unique<Installed<ElementImagesManager2>::Scope>(&m_elements);
    KMessageBoxManager m_pool{&m_demo.host()};
    std::unique_ptr<GameFlow> m_flow = std::make_unique<GameFlow>();  // goes before the demo's device
    std::unique_ptr<ArtifactMng> m_artifacts;
    std::unique_ptr<ArtifactsLayout> m_screen;
    std::unique_ptr<ArtifactsDesc> m_desc;
    std::unique_ptr<KMessageBox> m_box;
    DialogDelegate* m_boxDelegate = nullptr;
    int m_boxId = 0;
    // Count of layout switches already handled by update().
    std::size_t m_switches = 0;
    bool m_reportedOpen = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Has to run before args[0] is read, so that the test options are taken out and the aspect is
    // what remains in front.
    TestHookOptions options = takeTestHookOptions(args);
    const std::string aspect = args.empty() ? "1366x768" : args[0];
    const int width = aspect == "1024x768" ? 1024 : 1366;
    return zs::test::runDemoWindow(options, std::make_unique<CraftingFrame>(aspect, width), width, 768);
}
