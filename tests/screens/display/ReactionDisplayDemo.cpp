// The game's own start-up (the platform application object with the application frame, the
// desktop device and the shipped data) in a window, playing reactions as the groups screen asks
// for them: once the main menu shows, the main game becomes current and every time the result
// screen has shown for a while, one reaction the player can make now is requested, until the
// number given on the command line (default 20) made new elements. Each request is printed.
// The display test checks screenshots of the reaction and the result screen at chosen pixels.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DemoWindow.h"
#include "GameFlow/GameFlow.h"
#include "app/Application.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "kit/ofAppRunner.h"
#include "platform/win/window/ApplicationFrame.h"
#include "platform/win/window/ofAppGlutWindow.h"
#include "screens/main/ReactionRequest.h"

namespace {

// The groups screen's entry, with the icons' rectangles it would have measured.
class PlayRequest : public ReactionRequest {
public:
    // host: the tree the groups screen would ask from, the application's.
    void react(WidgetHost* host, const std::string& a, const std::string& b) {
        m_host = host;
        requestReaction({a, nullptr, {200, 300, 96, 96}}, {b, nullptr, {728, 300, 96, 96}});
    }

protected:
    WidgetHost* requestHost() override { return m_host; }
    void wobbleFailedPair(const ReactionOperand&, const ReactionOperand&) override {}
    EventParam reactionEventSender() override { return 0; }
    DialogDelegate* commentBoxDelegate() override { return nullptr; }

private:
    WidgetHost* m_host = nullptr;
};

class ReactionPlayFrame : public ApplicationFrame {
public:
    // The first result stays longer, so that a screenshot finds it whatever the frame rate.
    static constexpr int kFirstResultFrames = 240;
    static constexpr int kResultFrames = 20;

    explicit ReactionPlayFrame(int reactions) : m_wanted(reactions) {}

    void update(double dtMs) override {
        ApplicationFrame::update(dtMs);
        Application* app = application();
        if (!app || !app->isLoadComplete() || m_leaving) return;
        const std::string layout = app->getCurrentLayoutName();
        if (app->getLayoutSwitcher().isSwitching()) return;
        if (!m_started) {
            if (layout != "MainMenu") return;
            // From the episode's start, whatever earlier runs saved.
            app->getGameFlow().resetGame("main_game_1");
            // Twenty reactions in a row: the light they cost never runs out (the groups screen
            // between them would stop at the light-shortage box).
            if (Config* config = app->getConfig()) config->setUInt(cfg::kInitgameParamsLightType, 3);
            app->getGameFlow().leaveCurrentGame("main_game_1");
            m_started = true;
            requestNext(*app);
            return;
        }
        // Back on the groups screen after a result, the player goes on at once.
        if (layout == "Groups") {
            if (m_made >= m_wanted) m_shownFrames = kFirstResultFrames;
            else return requestNext(*app);
        }
        if (layout != "ReactionResult" && layout != "Groups") return;
        if (++m_shownFrames < (m_made == 1 ? kFirstResultFrames : kResultFrames)) return;
        if (m_made >= m_wanted) {
            m_leaving = true;
            std::printf("played %d reactions\n", m_made);
            std::fflush(stdout);
            // The run ends here rather than at the frame limit.
            if (auto* window = dynamic_cast<ofAppGlutWindow*>(ofGetWindowPtr())) window->leaveMainLoop();
            return;
        }
        requestNext(*app);
    }

private:
    void requestNext(Application& app) {
        m_shownFrames = 0;
        Game* game = app.getGameFlow().getCurrentGame();
        // Of a few hinted reactions, the first that discovers something, as a player looking for new elements would.
        LogicReactionInfo hint;
        bool discovers = false;
        for (int tries = 0; tries < 10 && !discovers; ++tries) {
            hint = app.getGameFlow().pickHintReaction();
            for (const std::string& result : hint.result.names()) discovers = discovers || (game && !game->isElementOpen(result));
        }
        const std::vector<std::string>& names = hint.source.names();
        if (names.empty()) {
            m_wanted = m_made;  // nothing left to make
            return;
        }
        const std::string a = names[0], b = names.size() > 1 ? names[1] : names[0];
        ++m_made;
        std::printf("reaction %d: %s + %s%s\n", m_made, a.c_str(), b.c_str(), discovers ? " (new)" : "");
        std::fflush(stdout);
        m_request.react(&app, a, b);
    }

    PlayRequest m_request;
    int m_wanted;
    int m_made = 0;
    int m_shownFrames = 0;
    bool m_started = false;
    bool m_leaving = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    TestHookOptions options = takeTestHookOptions(args);
    const int reactions = args.empty() ? 20 : std::atoi(args[0].c_str());
    return zs::test::runDemoWindow(options, std::make_unique<ReactionPlayFrame>(reactions), 1024, 768);
}
