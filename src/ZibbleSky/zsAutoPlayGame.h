#pragma once
// Auto-play, started by a debug cheat: plays the games of the current package by itself. It
// starts the next playable game, asks the groups screen for a hinted move, dismisses the
// reaction result screen, waits a random time and repeats, until the package is finished or the
// player clicks a button on the groups screen. One object for the whole run. Main thread only:
// it is driven by the bus's layout events and by the frame loop's scheduler.

#include <cstdint>
#include <string>

#include "core/Event.h"
#include "core/SchedulerTime.h"

class GameFlow;

class zsAutoPlayGame : public EventListener, public TimerListener {
public:
    enum State : std::int32_t { kIdle = 0, kStarting = 1, kPlaying = 2, kStopping = 3 };

    static constexpr const char* kGroupsLayout = "Groups";
    static constexpr const char* kReactionResultLayout = "ReactionResult";

    // Made on first use, never destroyed.
    static zsAutoPlayGame& instance();

    // The cheat's action: from idle, state 1 and the first step; nothing while running.
    void start();
    // The work of the current state.
    void step();
    // State 1: "play_episode" for the next playable game, or stop when there is none.
    void playNextGame();
    // The first game from the main game on, along the game list's next-chain, that exists, is
    // unlocked and not completed; "" when the chain ends.
    std::string findGameToPlay() const;
    // State 2: stop when the package is done, else "initialize" to the current layout.
    void makeMove();
    // True when every game of the package of the game to play is completed (or has no game).
    bool isPackageDone() const;
    // Schedules the next move: 22 to 37 s in 92.5 % of the draws, 2 to 10 s otherwise. A pending
    // move keeps its time.
    void scheduleMove();
    // Idle again: leaves the bus, cancels the timer, back to "MainMenu".
    void stop();

    bool onEvent(Event* event) override;
    void onTimer(double elapsedMs) override;

    bool isRunning() const { return m_running; }
    // The game flow the player's moves go through; not owned, outlives the run. Unset: no game
    // to play.
    void setGameFlow(GameFlow* flow) { m_flow = flow; }
    State getState() const { return static_cast<State>(m_state); }
    // The delay in seconds for the two draws u in [-1, 1) and r in [0, 1).
    static float moveDelay(float u, float r);

    zsAutoPlayGame(const zsAutoPlayGame&) = delete;
    zsAutoPlayGame& operator=(const zsAutoPlayGame&) = delete;

private:
    zsAutoPlayGame() = default;
    ~zsAutoPlayGame() override = default;
    bool isOnGroupsScreen() const;

    GameFlow* m_flow = nullptr;  // not owned
    bool m_running = false;
    std::int32_t m_state = kIdle;
};
