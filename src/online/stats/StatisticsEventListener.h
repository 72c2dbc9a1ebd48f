#pragma once
// Turns events of the bus into statistics events: each event name it knows maps to one "STAT_"
// name and a value text, handed to the statistics manager. It never consumes an event, so the
// other listeners of a name still hear it. Main thread only, like the bus.
//
// Parameters as the senders give them (param2 unless noted):
//   text        a std::string*
//   C text      a const char* (zero-terminated)
//   JSON        the JsonDocument* of a KEvent
//   list        a std::vector<std::string>*
//   number      a std::uint32_t* (rewards, bonuses); an unsigned* power for pentagram_power_changed;
//               a double* of seconds for event_teaser_watch_time (param1 the teaser layout)
//   records     commodities, artifacts, achievements, bonus packs, games and layouts, read through
//               the manager's StatisticsSources
//   checked     the shop's events carry a checked record (core/EventPayload.h): the good's name as
//               a RecordEvent<std::string> (event_shop_item_click), the good as a
//               RecordEvent<ICommodity> (event_shop_item_buy, event_shop_item_sold); any other
//               payload there is logged and ignored
// Any parameter may be 0; each handler then sends what its rule gives for a missing value, or
// nothing.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Event.h"

class StatisticsManager;

class IStatisticsEventListener : public EventListener {
public:
    virtual void start(StatisticsManager* manager) = 0;
};

class StatisticsEventListener final : public IStatisticsEventListener {
public:
    // (event, manager); the manager is null only for handlers that do not use it.
    using Handler = std::function<void(const Event&, StatisticsManager*)>;

    // The one listener, made on first use and kept for the program's life.
    static StatisticsEventListener& instance();

    ~StatisticsEventListener() override;
    StatisticsEventListener(const StatisticsEventListener&) = delete;
    StatisticsEventListener& operator=(const StatisticsEventListener&) = delete;

    // Always false: the event goes on to the other listeners.
    bool onEvent(Event* event) override;
    // A non-null manager replaces the stored one (not owned). With a manager stored, the listener
    // leaves every name of the bus and subscribes to every name it handles.
    void start(StatisticsManager* manager) override;
    // Called by a manager that goes away: when it is the stored one, the listener leaves the bus
    // and forgets it, so no event reaches a destroyed manager.
    void release(StatisticsManager* manager);

    StatisticsManager* manager() const { return m_manager; }
    // Every bus event name handled, ascending.
    std::vector<std::string> handledNames() const;

private:
    StatisticsEventListener() = default;
    void fillHandlers();

    std::map<std::string, Handler> m_handlers;
    StatisticsManager* m_manager = nullptr;  // not owned
};

// done * 100 / total in whole numbers (truncated), as decimal text; "0" for a total of 0.
std::string progressPercentText(unsigned done, unsigned total);
