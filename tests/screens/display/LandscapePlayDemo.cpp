// The game's own start-up in a 1366 x 768 window, the landscape groups screen played by a scripted
// player through the pointer, as a player would: each step takes a reaction the game would hint at
// that makes something new, opens the first element's group in the left pane and the second's in
// the right one by tapping their pictures (closing a group shown before with its button), drags
// the first icon onto the second, waits out the reaction and taps the result's "back". Every few
// steps the drag starts from the left pane's search list instead. The run ends after the number
// of new elements given on the command line (default 20), on the log page of the right pane.
// Each step is printed; screenshots (in the folder given as second argument) show the panes
// before the first drag ("open.png"), the search list ("search.png"), the first result
// ("result.png") and the log ("log.png").
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DemoWindow.h"
#include "GameFlow/GameFlow.h"
#include "app/Application.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "kit/ofAppRunner.h"
#include "kit/ofGraphics.h"
#include "kit/ofImage.h"
#include "platform/win/window/ApplicationFrame.h"
#include "platform/win/window/ofAppGlutWindow.h"
#include "screens/main/AlphabetWidget.h"
#include "screens/main/BaseGroupLandscapeGameWidget.h"
#include "screens/main/ElementImage.h"
#include "screens/main/GroupImage.h"
#include "screens/main/GroupLandscapeWidgetElements.h"
#include "screens/main/GroupLandscapeWidgetGroups.h"
#include "screens/main/LayoutGroupsLandscape.h"
#include "screens/main/PaneControllerWidget.h"

namespace {

ofPoint centreOnScreen(Widget* widget) {
    const ofRectangle b = widget->getBounds();
    return Widget::convertPointTo(ofPoint(b.x + b.width / 2, b.y + b.height / 2, 0), widget, nullptr);
}

std::string text(const ofPoint& p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

class LandscapePlayFrame : public ApplicationFrame {
public:
    static constexpr int kSearchEvery = 5;    // the second of every five drags out of the search list
    static constexpr int kSearchTries = 12;   // pairs tried for a search drag before one goes from the pane
    static constexpr int kSettleFrames = 6;   // frames of calm before the next move
    static constexpr int kResultFrames = 30;  // the result shows this long (the first one longer)

    LandscapePlayFrame(int wanted, std::string shots) : m_wanted(wanted), m_shots(std::move(shots)) {}

    void update(double dtMs) override {
        ApplicationFrame::update(dtMs);
        Application* app = application();
        if (!app || !app->isLoadComplete() || m_done) return;
        if (!m_gesture.empty()) return playGesture();
        if (app->getLayoutSwitcher().isSwitching()) return;
        const std::string layout = app->getCurrentLayoutName();
        if (!m_started) {
            if (layout != "MainMenu") return;
            app->getGameFlow().resetGame("main_game_1");
            // Twenty reactions in a row: the light they cost never runs out.
            if (Config* config = app->getConfig()) config->setUInt(cfg::kInitgameParamsLightType, 3);
            app->getGameFlow().leaveCurrentGame("main_game_1");
            m_startCount = openedCount(*app);
            for (const auto& [name, element] : app->getGameFlow().getCurrentGame()->getOpenedElements()) m_known.insert(name);
            app->switchLayout("Groups", "");
            m_started = true;
            return;
        }
        // A box nobody in this script answers (a tutorial, an offer) is put away.
        if (app->getDialogQueue().currentDialog() || app->getDialogQueue().waitingCount()) {
            std::printf("closing a dialog\n");
            app->closeAllDialogs();
            return;
        }
        if (layout == "ReactionResult") return onResult(*app);
        m_resultFrames = 0;
        if (layout != "Groups") return;
        auto* screen = dynamic_cast<LayoutGroupsLandscape*>(app->getCurrentLayout());
        BaseGroupLandscapeGameWidget* game = screen ? screen->getGameWidget() : nullptr;
        if (!game || game->isAnimating() || !game->paneActions().empty()) {
            m_calm = 0;
            return;
        }
        if (++m_calm < kSettleFrames) return;
        m_calm = 0;
        if (m_made >= m_wanted) return finish(*app, *game);
        step(*app, *game);
    }

    void draw() override {
        ApplicationFrame::draw();
        if (m_shot.empty()) return;
        ofImage shot;
        if (!shot.grabScreen(0, 0, ofGetWidth(), ofGetHeight()) || !shot.saveImage(m_shots + "/" + m_shot))
            std::printf("no screenshot %s\n", m_shot.c_str());
        m_shot.clear();
        if (m_leaveAfterShot) {
            if (auto* window = dynamic_cast<ofAppGlutWindow*>(ofGetWindowPtr())) window->leaveMainLoop();
        }
    }

private:
    struct Move {
        int kind;  // 0 press, 1 drag, 2 release
        ofPoint at;
    };

    static std::size_t openedCount(Application& app) {
        Game* game = app.getGameFlow().getCurrentGame();
        return game ? game->getOpenedElements().size() : 0;
    }

    void tap(const ofPoint& at) { m_gesture = {{0, at}, {2, at}}; }

    void dragFromTo(const ofPoint& from, const ofPoint& to) {
        m_gesture.push_back({0, from});
        for (int i = 1; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10;
            m_gesture.push_back({1, ofPoint(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, 0)});
        }
        m_gesture.push_back({2, to});
    }

    void playGesture() {
        const Move move = m_gesture.front();
        m_gesture.erase(m_gesture.begin());
        if (move.kind == 0) touchBegan(move.at);
        if (move.kind == 1) touchDragged(move.at);
        if (move.kind == 2) touchEnded(move.at);
    }

    // Picks the next pair: of a few hinted reactions, the first that discovers something.
    bool choosePair(Application& app) {
        Game* game = app.getGameFlow().getCurrentGame();
        for (int tries = 0; tries < 20; ++tries) {
            const LogicReactionInfo hint = app.getGameFlow().pickHintReaction();
            const std::vector<std::string>& names = hint.source.names();
            if (names.empty()) return false;
            bool discovers = false;
            for (const std::string& result : hint.result.names()) discovers = discovers || !game->isElementOpen(result);
            if (!discovers) continue;
            m_first = names[0];
            m_second = names.size() > 1 ? names[1] : names[0];
            return true;
        }
        return false;
    }

    // One move towards the pair's drag: a group to open or close, the search page, then the drag.
    void step(Application& app, BaseGroupLandscapeGameWidget& game) {
        Game* current = app.getGameFlow().getCurrentGame();
        if (m_first.empty() && !choosePair(app)) {
            std::printf("nothing left to make\n");
            m_wanted = m_made;
            return;
        }
        const bool fromSearch = m_made % kSearchEvery == 1 && !m_searchFailed;
        const std::string groups[2] = {current->findElement(m_first)->group, current->findElement(m_second)->group};
        for (int pane = 0; pane < 2; ++pane) {
            if (pane == 0 && fromSearch) continue;
            if (ensureGroup(game, pane, groups[pane])) return;
        }
        if (fromSearch && ensureSearch(game)) return;
        BaseElementImage* to = game.getPaneWidgets()[1].second->findElementIcon(m_second);
        BaseElementImage* from = fromSearch ? searchItem(game, m_first)
                                            : game.getPaneWidgets()[0].second->findElementIcon(m_first);
        if (fromSearch && !from) {
            // Scrolled out of the list (it shows a few letters): the pair the other way round, else
            // another pair, else this one goes from the pane.
            if (searchItem(game, m_second)) {
                std::swap(m_first, m_second);
                return;
            }
            if (++m_searchMisses < kSearchTries) {
                m_first.clear();
                return;
            }
            m_searchFailed = true;
            return;
        }
        if (!from || !to) {
            std::printf("no icon for %s or %s; another pair\n", m_first.c_str(), m_second.c_str());
            m_first.clear();
            if (++m_misses > 50) m_wanted = m_made;
            return;
        }
        if (m_made == 0) m_shot = "open.png";
        if (fromSearch && !m_searched) m_shot = "search.png";
        m_searched = m_searched || fromSearch;
        const std::size_t before = openedCount(app);
        std::printf("drag%s %s %s -> %s %s\n", fromSearch ? " from the search list" : "", m_first.c_str(),
                    text(centreOnScreen(from)).c_str(), m_second.c_str(), text(centreOnScreen(to)).c_str());
        dragFromTo(centreOnScreen(from), centreOnScreen(to));
        m_pendingBefore = before;
        m_first.clear();
    }

    // True when a tap went out to bring the group into the pane.
    bool ensureGroup(BaseGroupLandscapeGameWidget& game, int pane, const std::string& group) {
        PaneControllerWidget* controller = game.getPaneController(pane);
        const auto widgets = game.getPaneWidgets()[pane];
        if (controller && controller->getCurrentPage() != "game") {
            if (KButton* search = game.getSearchButton(pane)) {
                tap(centreOnScreen(search));
                return true;
            }
        }
        BaseGroupLandscapeWidgetElements* elements = widgets.second;
        if (elements && elements->isVisible()) {
            if (elements->getGroupName() == group) return false;
            Widget* button = elements->getGroupButton();
            if (!button) return false;
            tap(centreOnScreen(button));
            return true;
        }
        if (!widgets.first) return false;
        for (KButton* picture : widgets.first->getPictures()) {
            auto* image = dynamic_cast<GroupImage*>(picture);
            if (!image || image->getGroup() != group) continue;
            std::printf("open %s in the %s pane\n", group.c_str(), pane == 0 ? "left" : "right");
            tap(centreOnScreen(image));
            return true;
        }
        return false;
    }

    bool ensureSearch(BaseGroupLandscapeGameWidget& game) {
        PaneControllerWidget* controller = game.getPaneController(0);
        if (!controller || controller->getCurrentPage() == "search_panel") return false;
        KButton* search = game.getSearchButton(0);
        if (!search) return false;
        std::printf("open the search list\n");
        tap(centreOnScreen(search));
        return true;
    }

    // The list's icon of the element when the list shows it whole; null otherwise.
    static BaseElementImage* searchItem(BaseGroupLandscapeGameWidget& game, const std::string& element) {
        Widget* page = game.getPaneController(0)->findPage("search_panel");
        auto* list = page ? dynamic_cast<AlphabetWidget*>(page->findChild("search", true)) : nullptr;
        if (!list) return nullptr;
        const ofRectangle view = list->getBounds();
        for (ElementImage* item : list->items()) {
            if (item->getElementName() != element) continue;
            const ofPoint at = Widget::convertPointTo(centreOnScreen(item), nullptr, list);
            if (at.y > view.y + 20 && at.y < view.y + view.height - 20) return item;
        }
        return nullptr;
    }

    void onResult(Application& app) {
        if (m_pendingBefore) {
            const std::size_t now = openedCount(app);
            if (now > m_pendingBefore) {
                ++m_made;
                m_searchFailed = false;
                m_searchMisses = 0;
            }
            std::printf("result: %zu new, %d made\n", now - m_pendingBefore, m_made);
            for (const auto& [name, element] : app.getGameFlow().getCurrentGame()->getOpenedElements())
                if (m_known.insert(name).second) std::printf("new element %s\n", name.c_str());
            m_pendingBefore = 0;
        }
        ++m_resultFrames;
        if (m_made == 1 && m_resultFrames == kResultFrames * 4) m_shot = "result.png";
        if (m_resultFrames < (m_made == 1 ? kResultFrames * 5 : kResultFrames)) return;
        Widget* layout = app.getCurrentLayout();
        Widget* back = layout ? layout->findChild("back", true) : nullptr;
        if (back) tap(centreOnScreen(back));
        m_resultFrames = 0;
    }

    void finish(Application& app, BaseGroupLandscapeGameWidget& game) {
        PaneControllerWidget* right = game.getPaneController(1);
        if (right && right->getCurrentPage() != "log_panel" && m_logTaps++ < 3) {
            Widget* layout = app.getCurrentLayout();
            Widget* toolbar = layout ? layout->findChild("toolbar", false) : nullptr;
            if (Widget* button = toolbar ? toolbar->findChild("log", false) : nullptr) tap(centreOnScreen(button));
            return;
        }
        std::printf("made %zu new elements in %d steps\n", openedCount(app) - m_startCount, m_made);
        std::fflush(stdout);
        m_shot = "log.png";
        m_leaveAfterShot = true;
        m_done = true;
    }

    int m_wanted;
    std::string m_shots;
    bool m_started = false;
    bool m_done = false;
    bool m_searched = false;
    bool m_leaveAfterShot = false;
    bool m_searchFailed = false;
    int m_searchMisses = 0;  // pairs passed over since the last result because the list hid them
    int m_made = 0;
    int m_misses = 0;
    int m_logTaps = 0;
    int m_calm = 0;
    int m_resultFrames = 0;
    std::size_t m_startCount = 0;
    std::size_t m_pendingBefore = 0;
    std::string m_first, m_second;
    std::vector<Move> m_gesture;
    std::set<std::string> m_known;  // the elements opened so far
    std::string m_shot;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    TestHookOptions options = takeTestHookOptions(args);
    const int wanted = args.empty() ? 20 : std::atoi(args[0].c_str());
    const std::string shots = args.size() > 1 ? args[1] : ".";
    return zs::test::runDemoWindow(options, std::make_unique<LandscapePlayFrame>(wanted, shots), 1366, 768);
}
