// The falling-blocks board of the shipped "vuvurized" game in a real window, in the aspect folder
// named on the command line ("1366x768" landscape, "1024x768" portrait): the widget's 320-unit
// space scaled by 1.7 about the screen's middle over a dark panel, a board placed cell by cell,
// at frame 10 a landing that blasts the two bottom rows, at frame 17 one that fuses into the piece
// below, their floating scores, the row above coming down into the freed cells and reacting
// there, and a help bubble of each direction around the board. One step of 40 ms each drawn frame. Each bubble's rectangle is printed ("bubble D x y w h"), and the cells' screen
// centres are those of cellCenter scaled from the board's place ("board LEFT TOP SCALE").
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DemoScreen.h"
#include "DemoWindow.h"
#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "core/Installed.h"
#include "core/SavePath.h"
#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "kit/ofGraphics.h"
#include "minigames/fallingblocks/TutFrameRender.h"
#include "minigames/fallingblocks/VuvurIzed.h"
#include "platform/host/CrtRand.h"
#include "render/CharacterMap.h"
#include "render/ElementImagesManager2.h"
#include "render/FontManager.h"
#include "render/ImageManager.h"
#include "render/ScalingFont.h"
#include "render/ScreenScaler.h"

namespace {

constexpr double kFrameMs = 40;
constexpr float kScale = 1.7f;
constexpr float kBoardW = 322, kBoardH = 420;  // the widget's space: origin (-2, 42), 6 x 7 cells of pitch 52
const char* const kRows[] = {
    ". . . . . .", ". . . . . .", ". . . . . .", ". . . . Water .",
    ". . Air Earth Fire Air", "Water Air Earth Sea Water Earth", "Fire Earth Air Air Earth Water",
};
const ofColor kPanel{40, 50, 112};

class FallingBlocksFrame : public AppFrame {
public:
    FallingBlocksFrame(const std::string& aspect, int width) : m_width(width), m_demo(ZS_DATA_DIR, aspect) {}

    void setup() override {
        // The game record saves as it reacts: into a folder of the run's own, never the working one.
        char folder[] = "/tmp/zs-falling-demo-XXXXXX";
        if (mkdtemp(folder)) m_saveFolder = folder;
        setSaveFolder(m_saveFolder);
        ScreenScaler::instance().setDesignSize(m_width, 768);
        zs::test::registerDemoWidgetClasses();
        m_device.addDataTree(ZS_DATA_DIR, "data");
        m_demo.load();
        m_fonts.createFont("font", std::string(ZS_DATA_DIR) + "/fonts/DejaVuSans-Bold.ttf", 20, 25, false,
                           CharacterMap::current());
        m_demo.host().fonts = &m_fonts;  // the game's one font, in place of the screen's
        m_elements.load("elements/elements.xml");

        m_episode.load("data/episodes/vuvurized/episode.xml");
        m_game.init(&m_episode);
        m_game.reset(0);
        host::crtSrand(5);
        m_board = std::make_unique<VuvurIzed>();
        m_board->setHost(&m_demo.host());
        m_board->loadElements(&m_game);
        m_board->configure();
        m_board->startGame(VuvurIzed::kNewGame);
        m_board->tutorial.markShown(VuvurIzedTut::kStartup);  // the board plays on, without help frames
        m_board->setFallingPiece(nullptr);  // the placed board alone: nothing falls
        if (ImageManager* images = Installed<ImageManager>::get())
            for (const char* smoke : {"minigames/smoke01.png", "minigames/smoke02.png"})
                if (ScalingImage* image = images->getImage(smoke)) m_board->smokeImages.push_back(image);
        m_left = static_cast<float>(m_width) / 2 - kBoardW * kScale / 2;
        m_top = 384 - kBoardH * kScale / 2;
        m_board->setRect(ofRectangle(m_left, m_top, kBoardW * kScale, kBoardH * kScale));
        for (int row = 0; row < 7; ++row) {
            std::istringstream in(kRows[row]);
            std::string name;
            for (int column = 0; in >> name; ++column) {
                if (name == ".") continue;
                auto* piece = new RenderedTetrisElement(m_board->findElementEntry(name));
                piece->setPosition(m_board->cellCenter(row, column));
                m_board->grid.at(row, column).piece = piece;
            }
        }
        std::printf("board %.1f %.1f %.2f\n", m_left, m_top, kScale);
        m_help = std::make_unique<TutFrameRender>();
        m_help->fonts = &m_fonts;
        std::fflush(stdout);
    }
    // One board step a drawn frame, so that the screenshots' frame numbers are the board's.
    void draw() override {
        ++m_frame;
        if (m_frame == 10) report("blast", m_board->resolveLanding({6, 0}));
        if (m_frame == 17) report("fuse", m_board->resolveLanding({3, 4}));
        m_board->update(kFrameMs);
        ofEnableAlphaBlending();
        ofSetColor(22, 28, 70, 255);
        ofRect(0, 0, static_cast<float>(m_width), 768);
        ofSetColor(kPanel);
        ofRect(m_left - 2 * kScale, m_top + 42 * kScale, 324 * kScale, 376 * kScale);
        ofSetColor(255, 255, 255, 255);
        ofPushMatrix();
        ofTranslate(m_left, m_top, 0);
        ofScale(kScale, kScale, 1);
        m_board->drawSelf();
        ofPopMatrix();
        ofSetColor(255, 255, 255, 255);
        bubbles();
    }
    void stopWorkers() override {
        m_help.reset();
        if (ImageManager* images = Installed<ImageManager>::get())
            for (const char* smoke : {"minigames/smoke01.png", "minigames/smoke02.png"}) images->releaseImage(smoke);
        m_board.reset();
        m_elementsScope.reset();
        m_demo.releaseImages();
        if (!m_saveFolder.empty()) std::filesystem::remove_all(m_saveFolder);
    }

private:
    void report(const char* what, int answer) {
        std::printf("%s %d score %d\n", what, answer, m_board->scoreCounter.score);
        std::fflush(stdout);
    }
    // One bubble a direction, each pointing at a spot beside the board.
    void bubbles() {
        const float right = m_left + kBoardW * kScale;
        struct Help {
            const char* text;
            ofRectangle target;
            int direction;
            float s;
        };
        const float margin = m_left / 2;
        const Help helps[] = {
            {"Swap it", {right + 4, 150, 2, 2}, 0, 0.08f},
            {"Next one", {m_left - 4, 150, 2, 2}, 1, 0.88f},
            {"Drag it", {margin - 10, 420, 2, 2}, 2, 0.08f},
            {"Drop it", {right + margin - 10, 700, 2, 2}, 3, 0.8f},
        };
        ScalingFont* font = m_fonts.getFont("font");
        for (const Help& help : helps) {
            m_help->draw(help.text, help.target, help.direction, help.s);
            if (m_printed || !font) continue;
            const ofRectangle box = font->getStringBoundingBox(help.text, 0, 0);
            const ofPoint centre(help.target.x + 1, help.target.y + 1);
            const ofRectangle r = m_help->bubbleRect(centre, box.width, box.height, help.direction, help.s);
            std::printf("bubble %d %.1f %.1f %.1f %.1f\n", help.direction, r.x, r.y, r.width, r.height);
        }
        if (!m_printed) std::fflush(stdout);
        m_printed = true;
    }

    int m_width;
    zs::test::MemoryDevice m_device;
    zs::test::ScopedDevice m_deviceScope{&m_device};
    std::string m_saveFolder;
    zs::test::HeadlessApplication m_app;
    zs::test::DemoScreen m_demo;
    FontManager m_fonts;
    ElementImagesManager2 m_elements;
    std::unique_ptr<Installed<ElementImagesManager2>::Scope> m_elementsScope =
        std::make_unique<Installed<ElementImagesManager2>::Scope>(&m_elements);
    LogicEpisode m_episode{"vuvurized"};
    Game m_game;
    std::unique_ptr<VuvurIzed> m_board;
    std::unique_ptr<TutFrameRender> m_help;
    float m_left = 0, m_top = 0;
    int m_frame = 0;
    bool m_printed = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    TestHookOptions options = takeTestHookOptions(args);
    const std::string aspect = args.empty() ? "1366x768" : args[0];
    const int width = aspect == "1024x768" ? 1024 : 1366;
    return zs::test::runDemoWindow(options, std::make_unique<FallingBlocksFrame>(aspect, width), width, 768);
}
