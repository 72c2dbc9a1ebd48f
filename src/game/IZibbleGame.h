#pragma once
// The base of the title's game object: the one object the application makes at load under the
// factory name "current_game" and keeps as its current game for the rest of the run (it calls
// stop() at shutdown and never deletes it while running). The game modes do not derive from it.
// Main thread only.

#include <cstddef>
#include <iterator>

#include "core/Factory.h"

class Config;
class GameOwner;

class IZibbleGame : public im::FactoryObject {
public:
    // The factory name under which the application makes the current game object.
    static constexpr const char* kFactoryName = "current_game";

    ~IZibbleGame() override;

    // Before start(): the games the object reads (the application's game flow); not owned,
    // outlives the object.
    virtual void setOwner(GameOwner* /*owner*/) {}
    // Right after the application made and stored the object.
    virtual void start() = 0;
    // When the application shuts down.
    virtual void stop() = 0;
    // After the local notifications were scheduled while notifications are switched on.
    virtual void onNotificationsRescheduled() = 0;
    // True when the title shows reaction results itself; the reaction-result screen then only hides.
    virtual bool handlesReactionResult() { return false; }
    // Right after start(), with the settings store.
    virtual void applySettings(Config& /*settings*/) {}
    // Right after the groups screens made a reaction.
    virtual void afterReaction() {}
};

// The element at the index, counted from the front by walking the list; null when the index is
// not smaller than the list's length.
template <class List>
auto listElementAt(List& list, std::size_t index) -> decltype(&*std::begin(list)) {
    auto it = std::begin(list);
    for (std::size_t i = 0; i < index; ++i) {
        if (it == std::end(list)) return nullptr;
        ++it;
    }
    return it == std::end(list) ? nullptr : &*it;
}
