#pragma once
// The title's game object: the application makes it under "current_game" at load, calls start()
// at once and stop() at shutdown. It owns the artifacts manager and adds the auto-play cheat to
// the application's cheat table. Main thread only.

#include <cstdint>
#include <memory>

#include "core/Event.h"
#include "core/IReload.h"
#include "core/SchedulerTime.h"
#include "game/IZibbleGame.h"

class ArtifactMng;
class Cheats;
class GameFlow;

class ZibbleSkyGame : public IZibbleGame, public EventListener, public TimerListener, public IReload {
public:
    // The auto-play cheat: the steps 7, 9, 10, 6.
    static constexpr std::uint32_t kAutoPlayCheat = 0x07090A06;

    // The object the factory makes: start() adds its cheat to the installed application's table.
    ZibbleSkyGame();
    // start() adds its cheat to this table (not owned; outlives the object; null: none).
    explicit ZibbleSkyGame(Cheats* cheats);
    ~ZibbleSkyGame() override;

    // Registers the auto-play cheat (the cheat table keeps the first action of a code; nothing
    // without a table: no application and none handed in), replaces
    // the artifacts manager with a new one and registers the title's episode-tree screen once.
    // Keeps the owner when it is a game flow: the artifacts manager and the auto-play read it.
    void setOwner(GameOwner* owner) override;
    void start() override;
    // Leaves every event name while the bus exists and cancels its timer.
    void stop() override;
    void onNotificationsRescheduled() override {}
    // Runs the artifacts manager's check; nothing before start().
    void afterReaction() override;

    bool onEvent(Event*) override { return false; }
    void onTimer(double) override {}
    void reload() override {}

    // Null before start(); owned by this object.
    ArtifactMng* getArtifactMng() const { return m_artifactMng.get(); }

private:
    std::unique_ptr<ArtifactMng> m_artifactMng;
    Cheats* m_cheats = nullptr;  // not owned; handed in
    GameFlow* m_flow = nullptr;  // not owned; handed in
    bool m_cheatsGiven = false;  // false: the installed application's table
};
