#pragma once
// The event bus: senders hand an Event to an EventManager, which calls the listeners subscribed
// to its name, in subscription order, until one consumes it. Delivery is synchronous, on the
// sender's stack. The application owns its bus and installs it; EventManager::instance() is that
// one, or the process's own before any is installed (a test may make and install its own). Main
// thread only: a worker thread must hand its news to the main thread (see core/MainThreadQueue.h)
// instead of touching a bus.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An untyped event parameter, wide enough for a pointer.
using EventParam = std::intptr_t;

inline EventParam toEventParam(const void* pointer) { return reinterpret_cast<EventParam>(pointer); }
template <class T>
T* eventParamAs(EventParam param) {
    return reinterpret_cast<T*>(param);
}

class Event {
public:
    Event(std::string eventName, EventParam first, EventParam second)
        : name(std::move(eventName)), param1(first), param2(second) {}
    virtual ~Event() = default;

    // Compared exactly, case-sensitive (names: core/EventNames.h).
    std::string name;
    // Meaning fixed by the sender of each name; the bus never reads, copies or frees what they
    // point to. The sender keeps it alive until its send returns.
    EventParam param1;
    EventParam param2;
};

class EventListener {
public:
    // Leaves every name of every bus alive; never creates a bus.
    virtual ~EventListener();
    // True when the event is consumed: delivery stops after this listener.
    virtual bool onEvent(Event* event) = 0;

protected:
    EventListener() = default;
    // A copy subscribes to nothing.
    EventListener(const EventListener&) {}
    EventListener& operator=(const EventListener&) { return *this; }
};

class EventManager {
public:
    // An empty bus of its own; destroying it drops its subscriptions.
    EventManager();
    ~EventManager();

    // The installed bus (Installed<EventManager>), else the process's own, made on first use and
    // never destroyed, so listeners destroyed at exit still find it.
    static EventManager& instance();
    // Whether any bus is alive, so that instance() makes none.
    static bool exists();

    // A null listener or an empty name does nothing; a listener is subscribed to a name at most once.
    void addListener(const std::string& name, EventListener* listener);
    // The name's entry stays, also when it becomes empty.
    void removeListener(const std::string& name, EventListener* listener);
    void removeListenerFromAll(EventListener* listener);

    // Delivers to the listeners subscribed when the call began: one subscribed meanwhile is not
    // called by this delivery; one unsubscribed meanwhile but alive still is; one destroyed
    // meanwhile is not. True when a listener consumed the event; false for null.
    bool sendEvent(Event* event);

    // The listeners of a name in subscription order (empty when it has no entry).
    std::vector<EventListener*> listeners(std::string_view name) const;
    // Whether the name has an entry (it gets one at its first subscription).
    bool hasEntry(std::string_view name) const;

    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

private:
    friend class EventListener;
    // Unsubscribes and removes the listener from every delivery under way.
    void forgetDestroyed(EventListener* listener);

    std::map<std::string, std::vector<EventListener*>, std::less<>> m_listeners;  // not owned
    // Snapshots of the deliveries under way, outermost first; a destroyed listener is nulled in each.
    std::vector<std::vector<EventListener*>*> m_deliveries;
};

// Builds an Event on the stack, sends it on the bus (the process's unless given) and returns what
// the manager's send returned.
bool sendNamedEvent(const std::string& name, EventParam first, EventParam second);
bool sendNamedEvent(EventManager& bus, const std::string& name, EventParam first, EventParam second);
