#pragma once
// The player's achievements: the definitions of data/achievements.xml and the progress in the save
// file "achievements_save.xml". Game events become checks handed to the title's rules (the class
// factory's "achievements_checker"); completions are announced ("event_achievement": the manager,
// the record), posted to the social feed, noted in the notification log and saved. Delayed
// completions count down on a 5-second timer. The application's progress feature makes the one
// manager in its load and deletes it at the end; the achievements screen reaches it through its
// host (WidgetHost::service<AchievementsMng>). Main thread only.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/Event.h"
#include "core/IReload.h"
#include "core/QueuedSave.h"
#include "core/SchedulerTime.h"
#include "game/Game.h"
#include "progress/Achievement.h"

class Factory;
class GameFlow;

inline constexpr char kAchievementsFile[] = "data/achievements.xml";
inline constexpr char kAchievementsSaveFile[] = "achievements_save.xml";
// Counts the discoveries in a row, across runs.
inline constexpr char kConsequentDiscoveries[] = "initgame_params_consequent_discoveries";

class AchievementsMng : public EventListener, public TimerListener, public IReload {
public:
    using Map = std::map<std::string, std::unique_ptr<Achievement>>;  // by openfeintid

    // Loads the definitions and the save, announces every record (with an empty name, so nothing
    // counts it as earned now), listens to the game's events and schedules its timer on the
    // application's scheduler. checkers: where the rules are made; null: the process registry.
    // flow: whose current game the checks read; not owned, outlives the manager; null: no game.
    explicit AchievementsMng(Factory* checkers = nullptr, GameFlow* flow = nullptr);
    ~AchievementsMng() override;
    AchievementsMng(const AchievementsMng&) = delete;
    AchievementsMng& operator=(const AchievementsMng&) = delete;

    // Null when no record has the id.
    Achievement* find(const std::string& openfeintid) const;
    // Completes the record now, or after delaySeconds (kept in its dt, counted down by the timer);
    // nothing for an unknown or done record.
    void complete(const std::string& openfeintid, int delaySeconds);
    // Hands the text and the snapshots to a fresh checker, then saves.
    void runChecker(const std::string& text, const Game::ElementMap& opened, const std::set<std::string>& openedGroups);
    // Every record not done and not shown; delays are kept. Saves.
    void resetAll();
    // "event_achievement" for every done record, in id order.
    void announceDone();
    // Writes the save file through the device's safe write, unless its text is what the file
    // holds already.
    void save();
    // Forgets everything and loads again, as at construction.
    void reload() override;

    bool onEvent(Event* event) override;  // never consumes
    void onTimer(double elapsedMs) override;

    const Map& achievements() const { return m_achievements; }
    // The flow handed in; null without one.
    GameFlow* gameFlow() const { return m_flow; }

private:
    void load();
    void loadDefinitions();
    void loadSave();
    void announce(Achievement& record);
    void notify(const Achievement& record);
    std::string buildSaveText() const;

    Factory* m_checkers;  // not owned; null: Factory::instance()
    GameFlow* m_flow;     // not owned
    Map m_achievements;
    std::string m_savedText;  // what the save file holds, as last read or written
    QueuedSave m_saveFile;    // its writes, on the save worker
};
