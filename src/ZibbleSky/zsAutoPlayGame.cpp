/*
 * Plays an episode by itself as a small state machine driven by layout events and a timer. start()
 * opens the first playable game; arriving on the groups screen makes the first move, and each
 * later arrival schedules another. A finished package or a user interaction on that screen ends
 * the run, and stop() returns to the main menu.
 */
#include "ZibbleSky/zsAutoPlayGame.h"

#include <set>
#include <vector>

#include "GameFlow/GameFlow.h"
#include "core/Command.h"
#include "core/EventNames.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "platform/host/CrtRand.h"

namespace {

// The application's command handler is the one registered under the empty name.
void sendToApplication(const std::string& name, std::vector<std::string> params) {
    CommandRegistry::instance().dispatch(Command(name, std::move(params), ""));
}

SchedulerTime* scheduler() {
    IApplication* app = IApplication::instance();
    return app ? app->getScheduler() : nullptr;
}

// Uniform in [0, 1) from the run-time generator.
float unitDraw() { return static_cast<float>(host::crtRand()) / 32768.0f; }

}  // namespace

zsAutoPlayGame& zsAutoPlayGame::instance() {
    // Allocated once and not deleted, so no destructor runs at exit.
    static auto* object = new zsAutoPlayGame;
    return *object;
}

void zsAutoPlayGame::start() {
    // A second start during a run is ignored; stop() clears the flag, so a new run can follow.
    if (m_running) return;
    m_running = true;
    m_state = kStarting;
    step();
}

void zsAutoPlayGame::step() {
    switch (m_state) {
        case kStarting: playNextGame(); break;
        case kPlaying: makeMove(); break;
        case kStopping: stop(); break;
        default: break;
    }
}

void zsAutoPlayGame::playNextGame() {
    const std::string name = findGameToPlay();
    if (name.empty()) {
        m_state = kStopping;
        stop();
        return;
    }
    // Listening starts before the command is sent, so the layout change it causes is not missed.
    EventManager::instance().addListener(kEventLayoutDidChange, this);
    EventManager::instance().addListener(kEUserInteraction, this);
    sendToApplication("play_episode", {name, "", "1"});
}

void zsAutoPlayGame::makeMove() {
    if (isPackageDone()) {
        m_state = kStopping;
        stop();
        return;
    }
    CommandRegistry::instance().dispatch(Command("initialize", {}, "cur_layout"));
}

float zsAutoPlayGame::moveDelay(float u, float r) { return u < 0.85f ? 22.0f + 15.0f * r : 2.0f + 8.0f * r; }

void zsAutoPlayGame::scheduleMove() {
    // Spreads u over [-1, 1), so the long delay is drawn in about 92.5% of cases (1.85 / 2).
    const float u = unitDraw() * 2.0f - 1.0f;
    const float r = unitDraw();
    SchedulerTime* timers = scheduler();
    // A pending timer is kept, so repeated arrivals on the groups screen do not stack moves.
    if (timers && !timers->isScheduled(this)) timers->schedule(this, moveDelay(u, r), 0);
}

void zsAutoPlayGame::stop() {
    // The state is idle and the listeners are gone before the menu is requested, so that layout
    // change cannot drive the machine again.
    m_running = false;
    m_state = kIdle;
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
    if (SchedulerTime* timers = scheduler()) timers->cancel(this);
    sendToApplication("layout", {"MainMenu"});
}

bool zsAutoPlayGame::isOnGroupsScreen() const {
    IAppInterface* ui = IAppInterface::instance();
    return ui && ui->getCurrentLayoutName() == kGroupsLayout;
}

bool zsAutoPlayGame::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == kEventLayoutDidChange) {
        IAppInterface* ui = IAppInterface::instance();
        const std::string layout = ui ? ui->getLayoutName(reinterpret_cast<const void*>(event->param2)) : "";
        if (m_state == kStarting && layout == kGroupsLayout) {
            m_state = kPlaying;
            step();
        } else if (m_state == kPlaying) {
            // Leaving the result screen leads to the next move only through a later arrival on the
            // groups screen.
            if (layout == kReactionResultLayout)
                sendToApplication("layout", {"back"});
            else if (layout == kGroupsLayout)
                scheduleMove();
        }
    } else if (event->name == kEUserInteraction) {
        // Interactions on other screens, or before play has begun, do not end the run.
        if (m_state == kPlaying && isOnGroupsScreen()) {
            m_state = kStopping;
            step();
        }
    }
    return false;
}

void zsAutoPlayGame::onTimer(double) {
    // A timer that fires after the screen was left does nothing; the next arrival schedules a new
    // one.
    if (m_state != kPlaying || !isOnGroupsScreen()) return;
    if (IAppInterface* ui = IAppInterface::instance()) ui->closeAllDialogs();
    makeMove();
}

std::string zsAutoPlayGame::findGameToPlay() const {
    GameFlow* flow = m_flow;
    if (!flow) return {};
    EpisodeLibrary& library = flow->getLibrary();
    std::string name = library.getMainGame();
    // The next-chain may loop in broken data: each name is visited once.
    std::set<std::string> seen;
    while (!name.empty() && seen.insert(name).second) {
        const Game* game = flow->findGame(name);
        // An unknown, completed or locked game is passed over, and the chain goes on from its
        // name.
        if (game && !game->isCompleted() && game->isUnlockedOrByEpisode()) return name;
        name = library.getNextGame(name);
    }
    return {};
}

bool zsAutoPlayGame::isPackageDone() const {
    GameFlow* flow = m_flow;
    // Without a flow the package counts as done, which makes makeMove stop the run.
    if (!flow) return true;
    EpisodeLibrary& library = flow->getLibrary();
    for (const std::string& name : library.getPackageGames(flow->getGameToPlay(), true)) {
        const Game* game = flow->findGame(name);
        // Names without a game object do not hold the package open, and an empty package is done.
        if (game && !game->isCompleted()) return false;
    }
    return true;
}
