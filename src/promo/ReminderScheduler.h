#pragma once
// Return reminders: when the player leaves the game, the device is asked to show notifications
// some time later that invite the player back (episodes still to be played, each hint still
// recharging outside the free-to-play edition, the refilled light in it); on return every one is
// cancelled. Which episodes, with which texts (localisation keys) and after which delays comes
// from data/notifications.xml:
//
//   <Notifications>
//     <Interval value="86400"/>
//     <Episode name="0"><Notification text="NOTIFY_START_" action="CONFIRM_NOTIFY_START_"/></Episode>
//     <Episode name="main_game_2" element="fire"><Notification text="NOTIFY_EP2_" action="..."/></Episode>
//   </Notifications>
//
// "0" stands for the first game of the current package. A reminder is always moved into the
// player's afternoon or evening (12:00 to 21:59 local time). Made by the application only on a
// device with local notifications. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Config;
class GameFlow;
class ICommodityManager;

struct ReminderHooks {
    // The settings store; null (or unset) while there is none.
    std::function<Config*()> settings;
    // The game flow; null without one (then no episode reminders). Not owned.
    GameFlow* gameFlow = nullptr;
    // The goods (the hints); null without them.
    std::function<ICommodityManager*()> commodities;
    // The free-to-play edition: light reminders in place of hint reminders.
    std::function<bool()> freeToPlay;
    // The application clock, seconds since 1970.
    std::function<std::int64_t()> now;
    // The title's own reminders, after the three producers (IZibbleGame::onNotificationsRescheduled).
    std::function<void()> titleHook;
};

class ReminderScheduler {
public:
    static constexpr const char* kFile = "data/notifications.xml";
    static constexpr std::uint32_t kExtraMinSeconds = 3600;    // the extra reminder: 1 hour ...
    static constexpr std::uint32_t kExtraMaxSeconds = 82800;   // ... to 23 hours

    using TextPairs = std::vector<std::pair<std::string, std::string>>;  // (text prefix, action prefix)

    // Loads nothing yet; the application then calls load, cancels the device's notifications and
    // arms the scheduler (start).
    explicit ReminderScheduler(ReminderHooks hooks);
    // load(path), Device::cancelLocalNotifications, armed.
    void start(const std::string& path);

    // Reads the data file through the device; a missing or broken file, or one without
    // "Notifications", leaves the tables empty (logged).
    void load(const std::string& path);
    // Schedules one batch of reminders when armed and "options_notifications" is on; disarms.
    void onFocusLost();
    // Cancels the device's notifications and arms.
    void onFocusGained();

    // Moves t = now + delay into 12:00..21:59:59 local time and hands the reminder to the device.
    void scheduleReminder(const std::string& message, const std::string& confirm, std::uint32_t delaySeconds);
    // (message, confirm text); both empty when the key has no texts.
    std::pair<std::string, std::string> buildReminderTexts(const std::string& episodeKey,
                                                           const std::vector<std::string>& arguments);
    // A hint (else a random) reaction's sources, then its results; empty for an unknown game.
    std::vector<std::string> collectReminderArguments(const std::string& gameName);
    void scheduleEpisodeReminders();
    void scheduleHintReminders();
    void scheduleLightReminder();

    // Seconds to add to a delay so that now + delay + result falls in 12:00..21:59:59 local time.
    static std::int64_t afternoonShift(std::int64_t dueWallSeconds);

    bool isArmed() const { return m_armed; }
    const std::map<std::string, TextPairs>& episodeTexts() const { return m_episodeTexts; }
    const std::vector<std::string>& elementEpisodes() const { return m_elementEpisodes; }
    const std::vector<std::uint32_t>& intervals() const { return m_intervals; }

private:
    bool playable(const std::string& gameName) const;

    ReminderHooks m_hooks;
    std::map<std::string, TextPairs> m_episodeTexts;
    std::vector<std::string> m_elementEpisodes;
    std::vector<std::uint32_t> m_intervals;
    bool m_armed = false;
};
