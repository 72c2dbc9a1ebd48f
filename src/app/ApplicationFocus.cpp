// The window's focus: what goes when it is lost, what comes back when it returns, and the return
// to the main menu after a long absence. Main thread only.

#include "app/Application.h"
#include "app/OnlineFeature.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/SharedConstants.h"
#include "platform/host/Clock.h"
#include "render/ParticleSystem.h"
#include "ui/Layout.h"

namespace {

// Runs the application's pause and resume as two mirrored sequences under one lock. m_focusState
// marks which is in progress, and a call that finds it not idle skips the main sequence. focusLost
// stores the session end that focusGained later compares with the clock to decide on a reload. It
// also clears m_visitCounted, which lets countVisit count the next return as a new visit.
constexpr int kFocusIdle = 0;
constexpr int kFocusGaining = 1;
constexpr int kFocusLosing = 2;

// Holds a critical section for a scope.
class FocusGuard {
public:
    // The destructor leaves the section, so the early returns below cannot keep it locked.
    explicit FocusGuard(CriticalSection& lock) : m_lock(lock) { m_lock.enter(); }
    ~FocusGuard() { m_lock.leave(); }
    FocusGuard(const FocusGuard&) = delete;
    FocusGuard& operator=(const FocusGuard&) = delete;

private:
    CriticalSection& m_lock;
};

}  // namespace

void Application::focusLost() {
    FocusGuard guard(m_focusLock);
    if (m_focusState != kFocusIdle) return;
    // Emptied before the purges further down, so queued preloads do not bring back what is about
    // to be freed.
    m_layoutSwitcher.clearPreloadQueue();
    if (Layout* layout = findCurrentLayout()) {
        layout->onAppPause();
        m_layoutSwitcher.update(0.0);
    }
    m_focusState = kFocusLosing;
    if (m_layouts) m_layouts->purgeIdleLayouts();
    if (m_images) m_images->purgeUnused();
    clearParticleCache();
    m_messageBoxes.purgeFree();
    m_music.setAppFlag(false);
    m_music.stopMusic(m_music.getMusicName());
    m_music.update(0.0);
    Widget::clearXmlCache();
    if (m_config) {
        m_config->setUInt(cfg::kSocialNetSessionEnd, static_cast<std::uint32_t>(m_clock.load()));
        m_config->save();
        // Without this reset the next focusGained would not count a new visit.
        m_visitCounted = false;
    }
    // Sent while the state is still kFocusLosing; it turns idle only after the listeners have run.
    sendNamedEvent(kEventApplicationClose, reinterpret_cast<EventParam>(this), 0);
    m_focusState = kFocusIdle;
    m_soundBank.releaseLazySounds();
    for (const auto& f : m_features) f->focusLost();
}

void Application::focusGained() {
    // The features are told before the state check, so they hear of the gain even when the rest is
    // skipped.
    for (const auto& f : m_features) f->focusGained();
    FocusGuard guard(m_focusLock);
    if (m_focusState != kFocusIdle) return;
    m_focusState = kFocusGaining;
    countVisit();
    if (m_config) {
        // Signed 64-bit values let the difference go negative when the clock was set back, which
        // then causes no reload. With an end of 1000, a limit of 600 and a clock of 1700, 700
        // seconds exceed the limit and the game reloads; exactly 600 would not.
        const std::int64_t away = host::clock().wallSeconds() -
                                  static_cast<std::int64_t>(m_config->getUInt(cfg::kSocialNetSessionEnd));
        const auto limit = static_cast<std::int64_t>(m_config->getUInt(cfg::kInitgameParamsResetToMainMenuTimeout));
        if (away > limit && m_loadComplete) reloadGame();
        m_music.setAppFlag(m_config->getBool(cfg::kOptionsMusic));
    }
    // Looked up after a possible reload, so the layout that is current now gets the resume call.
    if (Layout* layout = findCurrentLayout()) layout->onAppResume();
    m_justResumed = true;
    if (!m_justLaunched) sendNamedEvent(kEventApplicationReturn, reinterpret_cast<EventParam>(this), 0);
    m_focusState = kFocusIdle;
    // The check keeps repeated gains from registering the timer twice.
    if (!m_scheduler.isScheduled(this)) m_scheduler.schedule(this, 0.0f, 0);
}

void Application::reloadGame() {
    if (Layout* layout = findCurrentLayout()) {
        layout->willDisappear();
        layout->didDisappear();
    }
    m_layoutSwitcher.reset();
    goToMainMenu();
    if (m_layouts) m_layouts->purgeIdleLayouts();
    if (m_images) m_images->purgeUnused();
    if (!step(kSetupBudgetMs) && m_loadComplete) m_layoutSwitcher.update(0.0);
}

void Application::countVisit() {
    // Counts once between two focus losses, however often focus is gained.
    if (!m_config || m_visitCounted) return;
    m_config->setUInt(cfg::kSocialNetSessionNumber, m_config->getUInt(cfg::kSocialNetSessionNumber) + 1);
    m_config->setUInt(cfg::kSocialNetSessionBegin, static_cast<std::uint32_t>(m_clock.load()));
    m_config->save();
    m_visitCounted = true;
}

void Application::onTimer(double /*elapsedMs*/) {
    if (auto* online = feature<OnlineFeature>()) online->requestReward();
}
