#include "core/Event.h"

#include <algorithm>

namespace {

bool g_busExists = false;

void eraseFirst(std::vector<EventListener*>& list, EventListener* listener) {
    auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end()) list.erase(it);
}

}  // namespace

EventListener::~EventListener() {
    if (EventManager::exists()) EventManager::instance().forgetDestroyed(this);
}

EventManager::EventManager() { g_busExists = true; }

EventManager::~EventManager() { g_busExists = false; }

EventManager& EventManager::instance() {
    // Deliberately never destroyed: listeners with static lifetime leave it at exit.
    static EventManager* manager = new EventManager;
    return *manager;
}

bool EventManager::exists() { return g_busExists; }

void EventManager::addListener(const std::string& name, EventListener* listener) {
    if (!listener || name.empty()) return;
    auto& list = m_listeners[name];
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
    for (auto* snapshot : m_deliveries)
        std::replace(snapshot->begin(), snapshot->end(), listener, static_cast<EventListener*>(nullptr));
}

bool EventManager::sendEvent(Event* event) {
    if (!event) return false;
    auto it = m_listeners.find(event->name);
    if (it == m_listeners.end()) return false;

    std::vector<EventListener*> snapshot = it->second;
    m_deliveries.push_back(&snapshot);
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
    Event event(name, first, second);
    return bus.sendEvent(&event);
}
