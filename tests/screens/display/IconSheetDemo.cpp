// The application with the shipped data, showing a sheet of element icons in every frame style
// and group pictures with their badges over its first screen. The display test checks its
// screenshot at chosen pixels.
#include <memory>
#include <string>
#include <vector>

#include "DemoWindow.h"
#include "GameFlow/GameFlow.h"
#include "app/Application.h"
#include "kit/ofGraphics.h"
#include "platform/win/window/ApplicationFrame.h"
#include "render/ElementImagesManager2.h"
#include "screens/main/ElementWidget.h"
#include "screens/main/GroupImage.h"
#include "ui/Widget.h"

namespace {

// The sheet's backdrop: a calm blue, so both light and dark parts of the icons show.
class Backdrop : public Widget {
public:
    void drawSelf() override {
        ofSetColor(58, 92, 140, 255);
        ofRect(0, 0, getBounds().width, getBounds().height);
        ofSetColor(255, 255, 255, 255);
    }
};

// Where the icons and pictures stand; the display test reads the same numbers.
constexpr float kLeft = 40, kTop = 8, kStepX = 100, kStepY = 106;
const char* const kElements[] = {"Water", "Fire", "Steam", "Mud", "Lava", "Tree", "Dragon", "Snowman", "Rainbow",
                                 "Christmas tree"};
const char* const kFrames[] = {"solid", "noPair", "final", "ghost", "transparency"};
const char* const kGroups[] = {"Elements", "Animals", "Plants", "Weather", "Holiday"};

class IconSheetFrame : public ApplicationFrame {
public:
    IconSheetFrame() : ApplicationFrame(std::string()) {}

    void update(double dtMs) override {
        ApplicationFrame::update(dtMs);
        Application* app = application();
        // The load's last step shows the main menu: the fonts and the pictures are made by then.
        if (m_built || !app || app->getCurrentLayoutName().empty() || !app->getElementImages() ||
            !app->getElementImages()->isLoaded() || !app->getGroupImages() || !app->getGroupImages()->isLoaded())
            return;
        m_built = true;
        build(app);
    }

private:
    void build(Application* app) {
        auto sheet = std::make_unique<Backdrop>();
        sheet->setRect(ofRectangle(0, 0, 1366, 768));
        Widget* root = app->getRootWidget().addOwnedChild(std::move(sheet), 0);
        // rows: the frame styles; the last row's icons carry the selection border
        for (std::size_t row = 0; row < std::size(kFrames) + 1; ++row) {
            for (std::size_t col = 0; col < 10; ++col) {
                auto icon = std::make_unique<ElementWidget>();
                icon->storeElementName(kElements[col]);
                icon->setFrameStyle(ElementWidget::frameStyleByName(row < std::size(kFrames) ? kFrames[row] : "solid"));
                icon->setExtraLayerShown(row == std::size(kFrames));
                icon->setPosition(kLeft + kStepX * static_cast<float>(col), kTop + kStepY * static_cast<float>(row));
                Widget* added = root->addOwnedChild(std::move(icon));
                added->willAppear();
            }
        }
        // the groups with 0, 1, 2 and 7 new elements, their names and the halo
        GameFlow& flow = app->getGameFlow();
        if (flow.getCurrentGameName().empty() && !flow.getGames().empty())
            flow.setCurrentGameName(flow.getGames().begin()->first);
        Game* game = flow.getCurrentGame();
        const int news[] = {0, 1, 2, 7, 1};
        for (std::size_t i = 0; i < std::size(kGroups); ++i) {
            if (game)
                for (int n = 0; n < news[i]; ++n) game->addNewInGroup(kGroups[i]);
            auto picture = std::make_unique<GroupImage>(kGroups[i], "");
            picture->setShowText(true);
            picture->setPosition(kLeft + 120 * static_cast<float>(i), kTop + kStepY * 6 + 6);
            GroupImage* added = static_cast<GroupImage*>(root->addOwnedChild(std::move(picture)));
            added->willAppear();
        }
    }

    bool m_built = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const TestHookOptions options = takeTestHookOptions(args);
    return zs::test::runDemoWindow(options, std::make_unique<IconSheetFrame>(), 1366, 768);
}
