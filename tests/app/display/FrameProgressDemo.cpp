// The frame-progress box of the game's own layout and pictures over a plain screen, for one
// feature and threshold given on the command line: "--feature NAME" and "--needed N" (the setting
// of every feature; without it the built-in numbers hold). No game is loaded, so nothing is opened.
// The texts are the shipped ones of "--language CODE" (English without it).
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DemoScreen.h"
#include "DemoWindow.h"
#include "DialogRecorder.h"
#include "HeadlessApplication.h"
#include "KMessageBoxManager/KMessageBoxManager.h"
#include "Spine/SkeletonWidget/SkeletonWidget.h"
#include "anim/EffectorClasses.h"
#include "app/MessageBoxFrameProgress.h"
#include "core/ConfigKeys.h"
#include "core/Installed.h"
#include "core/Localization.h"
#include "core/Utf8.h"
#include "core/MainThreadQueue.h"
#include "kit/ofGraphics.h"
#include "render/CharacterMap.h"
#include "render/FontManager.h"
#include "render/ImageManager.h"
#include "render/ScreenScaler.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/ClassTables.h"
#include "ui/DialogManager.h"
#include "ui/Widget.h"
#include "ui/WidgetHost.h"

namespace {

// Each frame advances the queue and the widgets by this fixed step, because update() ignores the
// time it is given. What a screenshot shows thus depends on the frame number and not on machine
// speed: 18 updates make 720 ms.
constexpr double kFrameMs = 40;

// Drives one box through the frame callbacks: setup() builds and queues it, update() advances it,
// draw() paints it and stopWorkers() takes it all down. Members are built in declaration order and
// destroyed in reverse, so those whose addresses are passed on stand before their users.
class FrameProgressFrame : public AppFrame {
public:
    FrameProgressFrame(std::string feature, std::string needed, std::string language)
        : m_feature(std::move(feature)), m_needed(std::move(needed)), m_language(std::move(language)) {}

    void setup() override {
        ScreenScaler::instance().setDesignSize(1366, 768);
        registerBasicWidgetClasses();
        registerUiWidgetClasses(Factory::instance());
        registerEffectorClasses();
        registerAnimationWidgetClasses();
        registerSkeletonWidgetClass();
        // The test is for an empty string, not for zero: "0" is still written to all three keys
        // and gives a threshold of 0, while a missing option leaves the configuration alone.
        if (!m_needed.empty())
            for (const char* key : {cfg::kSteamShowFinalEnableAfter, cfg::kSteamDottedEnableAfter,
                                    cfg::kSteamDisableRepetitionEnableAfter})
                m_app.config().setString(key, m_needed);
        m_images = std::make_unique<ImageManager>();
        m_images->setDataPath(ZS_DATA_DIR);
        m_images->setResolution(0, {"1366x768", 1.0f});
        m_imageScope = std::make_unique<Installed<ImageManager>::Scope>(m_images.get());
        // The texts of the language, whose characters the fonts draw.
        CharacterSet characters;
        // Digits, space and slash are added by hand, so the count can be drawn even if no text of
        // the language contains them.
        addUtf8Characters(characters, " 0123456789/");
        m_localization.loadLanguage(m_language.empty() ? "EN" : m_language, characters);
        // The character set must be complete by here, and the map must be current before
        // createFont() below, which receives it through CharacterMap::current().
        CharacterMap::setCurrent(std::make_shared<CharacterMap>(joinCharacters(characters)));
        const std::string font = std::string(ZS_DATA_DIR) + "/fonts/DejaVuSans-Bold.ttf";
        m_fonts.createFont("default", font, 22, 26, false, CharacterMap::current());
        m_fonts.createFont("medium", font, 26, 32, false, CharacterMap::current());
        m_host.fonts = &m_fonts;
        m_screen.setHost(&m_host);
        m_boxes.root.setHost(&m_host);
        m_screen.setRect({0, 0, 1366, 768});
        m_boxes.root.setRect({0, 0, 1366, 768});
        m_host.screen = &m_screen;

        // The factory hands its unique_ptr to the pool, so the pointer kept here does not own the
        // box. The cast holds because this factory is the only one used with the key in this pool.
        auto* box = static_cast<MessageBoxFrameProgress*>(m_pool->getBox(
            MessageBoxFrameProgress::kPoolKey, [&] { return std::make_unique<MessageBoxFrameProgress>(m_feature); }));
        box->fill("", "DISMISS", "");
        m_queue->enqueue(box, &m_boxes, box, 0);
    }
    void update(double) override {
        // Work posted to the main thread runs first, then the queue, then the widgets, so a box
        // that the queue attaches is updated in the same frame.
        m_app.mainThread.runPending();
        m_queue->update(kFrameMs);
        m_boxes.root.update(kFrameMs);
        m_screen.update(kFrameMs);
    }
    void draw() override {
        ofBackground(40, 60, 90);
        ofEnableAlphaBlending();
        m_screen.draw();
        m_boxes.root.draw();
    }
    // Touches are ignored, so no press can dismiss the box during a run.
    void touchBegan(const ofPoint&) override {}
    void touchDragged(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}
    void stopWorkers() override {
        // The queue was given the plain box pointer, so it goes before the pool.
        m_queue.reset();
        m_pool.reset();
        m_boxes.root.removeAllChildren();
        // The scope holds the plain pointer to the image manager and must end before the manager
        // is destroyed.
        m_imageScope.reset();
        m_images.reset();
    }

private:
    std::string m_feature;
    std::string m_needed;
    std::string m_language;
    zs::test::HeadlessApplication m_app;
    Localization m_localization{std::string(ZS_DATA_DIR) + "/localization", "EN"};
    Installed<Localization>::Scope m_localizationScope{&m_localization};
    zs::test::DemoHost m_host{ZS_DATA_DIR, "1366x768"};
    FontManager m_fonts;
    std::unique_ptr<ImageManager> m_images;
    std::unique_ptr<Installed<ImageManager>::Scope> m_imageScope;
    Widget m_screen{"screen"};
    // The box attaches to its root, drawn over the screen.
    zs::test::DialogRecorder m_boxes;
    std::unique_ptr<KMessageBoxManager> m_pool = std::make_unique<KMessageBoxManager>(&m_host);
    std::unique_ptr<DialogManager> m_queue = std::make_unique<DialogManager>(&m_host);
};

// Removes "--name VALUE" from the arguments; "" when absent.
std::string takeOption(std::vector<std::string>& args, const std::string& name) {
    // Writing i + 1 < size() avoids unsigned wrap-around on an empty list and leaves a name
    // without a value in place. With "--feature gray --needed 0", asking for "--needed" matches at
    // i = 2, erases elements 2 and 3 and returns "0".
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) {
            // Copied before erase(), which would invalidate a reference to the element.
            std::string value = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            return value;
        }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string feature = takeOption(args, "--feature");
    const std::string needed = takeOption(args, "--needed");
    const std::string language = takeOption(args, "--language");
    // Parsed after the three options above are removed, so it sees only the remaining arguments.
    TestHookOptions options = takeTestHookOptions(args);
    return zs::test::runDemoWindow(options, std::make_unique<FrameProgressFrame>(feature, needed, language), 1366, 768);
}
