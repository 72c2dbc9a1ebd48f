/*
 * Sets up the title's services at start-up: the auto-play cheat, the artifacts manager and the
 * tree screen. The owner must be set before start(), which passes the game flow on to the first
 * two.
 */
#include "ZibbleSky/ZibbleSkyGame.h"

#include "ZibbleSky/TitleClasses.h"
#include "ZibbleSky/zsAutoPlayGame.h"
#include "app/Application.h"
#include "app/Cheats.h"
#include "core/IApplication.h"
#include "progress/ArtifactMng.h"

ZibbleSkyGame::ZibbleSkyGame() = default;

// The flag is set even for a null table, so null means no cheat rather than a fallback to the
// application's table.
ZibbleSkyGame::ZibbleSkyGame(Cheats* cheats) : m_cheats(cheats), m_cheatsGiven(true) {}

ZibbleSkyGame::~ZibbleSkyGame() = default;

void ZibbleSkyGame::setOwner(GameOwner* owner) { m_flow = dynamic_cast<GameFlow*>(owner); }

void ZibbleSkyGame::start() {
    Cheats* cheats = m_cheats;
    if (!m_cheatsGiven)
        if (Application* app = Application::instance()) cheats = &app->getCheats();
    // The flow is captured by value: a later setOwner does not reach this action.
    if (cheats)
        cheats->registerCheat(kAutoPlayCheat, [flow = m_flow] {
            zsAutoPlayGame& autoPlay = zsAutoPlayGame::instance();
            autoPlay.setGameFlow(flow);
            autoPlay.start();
        });
    // The old manager is destroyed before the new one is built, so the two never exist together.
    m_artifactMng.reset();
    m_artifactMng = std::make_unique<ArtifactMng>();
    m_artifactMng->setGameFlow(m_flow);
    registerTitleTreeMainGame();
}

void ZibbleSkyGame::stop() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
    if (IApplication* app = IApplication::instance())
        if (SchedulerTime* scheduler = app->getScheduler()) scheduler->cancel(this);
}

void ZibbleSkyGame::afterReaction() {
    if (m_artifactMng) m_artifactMng->notifyNewArtifacts();
}
