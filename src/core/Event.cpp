/*
 * Delivers events synchronously to the listeners of a name and keeps a delivery valid while its
 * handlers subscribe, unsubscribe or destroy listeners. Each EventManager enters itself in a
 * process-wide list, which a dying EventListener walks to leave every bus. sendEvent works on a
 * snapshot that it publishes in m_deliveries, where forgetDestroyed can reach it. The mutex covers
 * the list of buses; adding, removing and sending take no lock.
 */
#include "core/Event.h"

#include <algorithm>
#include <mutex>

#include "core/Installed.h"

namespace {

// Every bus alive, so a listener going leaves each of them. The lock only guards the list:
// listeners may be destroyed on a worker thread that never touches a bus otherwise.
struct LiveBuses {
    std::mutex mutex;
    std::vector<EventManager*> buses;
};
LiveBuses& liveBuses() {
    static auto* live = new LiveBuses;  // never destroyed: listeners with static lifetime go at exit
    return *live;
}

void eraseFirst(std::vector<EventListener*>& list, EventListener* listener) {
    auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end()) list.erase(it);
}

}  // namespace

EventListener::~EventListener() {
    LiveBuses& live = liveBuses();
    std::lock_guard<std::mutex> lock(live.mutex);
    // The lock is held for the whole walk, so no bus can finish its destruction meanwhile.
    // forgetDestroyed must not lock this mutex again, as std::mutex is not recursive. The derived
    // part of the listener is already gone, so its pointer may be compared but onEvent not called.
    for (EventManager* bus : live.buses) bus->forgetDestroyed(this);
}

EventManager::EventManager() {
    LiveBuses& live = liveBuses();
    std::lock_guard<std::mutex> lock(live.mutex);
    live.buses.push_back(this);
}

EventManager::~EventManager() {
    LiveBuses& live = liveBuses();
    std::lock_guard<std::mutex> lock(live.mutex);
    std::erase(live.buses, this);
}

EventManager& EventManager::instance() {
    if (EventManager* installed = Installed<EventManager>::get()) return *installed;
    // Deliberately never destroyed: listeners with static lifetime leave it at exit.
    static EventManager* processBus = new EventManager;
    return *processBus;
}

bool EventManager::exists() {
    LiveBuses& live = liveBuses();
    std::lock_guard<std::mutex> lock(live.mutex);
    return !live.buses.empty();
}

void EventManager::addListener(const std::string& name, EventListener* listener) {
    if (!listener || name.empty()) return;
    auto& list = m_listeners[name];
    // Subscribing A, B, A leaves {A, B}: a repeat keeps the first position.
    if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void EventManager::removeListener(const std::string& name, EventListener* listener) {
    if (!listener || name.empty()) return;
    auto it = m_listeners.find(name);
    if (it != m_listeners.end()) eraseFirst(it->second, listener);
}

void EventManager::removeListenerFromAll(EventListener* listener) {
    for (auto& entry : m_listeners) eraseFirst(entry.second, listener);
}

void EventManager::forgetDestroyed(EventListener* listener) {
    removeListenerFromAll(listener);
    // Entries are nulled, not erased, to keep the indices of sendEvent's loop. If A in {A, B, C}
    // destroys itself at index 0, the loop goes on with B at index 1; erasing would move B to 0
    // and skip it.
    for (auto* snapshot : m_deliveries)
        std::replace(snapshot->begin(), snapshot->end(), listener, static_cast<EventListener*>(nullptr));
}

bool EventManager::sendEvent(Event* event) {
    if (!event) return false;
    auto it = m_listeners.find(event->name);
    if (it == m_listeners.end()) return false;

    std::vector<EventListener*> snapshot = it->second;
    m_deliveries.push_back(&snapshot);
    // Removes the snapshot on each way out, exceptions included. Declared after the snapshot, it
    // is destroyed before it, so m_deliveries never keeps a dangling pointer. Nested sends end
    // innermost first, which makes pop_back remove the right one.
    struct Pop {
        std::vector<std::vector<EventListener*>*>& deliveries;
        ~Pop() { deliveries.pop_back(); }
    } pop{m_deliveries};

    // By index: a listener destroyed meanwhile is nulled in place.
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        EventListener* listener = snapshot[i];
        if (listener && listener->onEvent(event)) return true;
    }
    return false;
}

std::vector<EventListener*> EventManager::listeners(std::string_view name) const {
    auto it = m_listeners.find(name);
    return it == m_listeners.end() ? std::vector<EventListener*>{} : it->second;
}

bool EventManager::hasEntry(std::string_view name) const { return m_listeners.find(name) != m_listeners.end(); }

bool sendNamedEvent(const std::string& name, EventParam first, EventParam second) {
    return sendNamedEvent(EventManager::instance(), name, first, second);
}

bool sendNamedEvent(EventManager& bus, const std::string& name, EventParam first, EventParam second) {
    // The event dies when this function returns, so a listener must copy what it needs later.
    Event event(name, first, second);
    return bus.sendEvent(&event);
}
