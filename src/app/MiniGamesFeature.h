#pragma once
// The mini-games' wiring (src/minigames/): the puzzle mode's game ("puzzle", the episode type the
// game flow makes its games by), layouts and undo widget, registered with the class factory. The
// games run inside their screens, which the layouts make by name (the match-three and the
// falling-blocks screens are the title's classes); the feature holds nothing of its own yet.
// Main thread only.

#include <memory>

#include "app/Feature.h"

class Factory;

class MiniGamesFeature : public Feature {
public:
    MiniGamesFeature() = default;

    // Needs nothing yet.
    static std::unique_ptr<Feature> make(const FeatureNeeds& needs);
    // The puzzle mode's game, layouts and widgets.
    static void registerClasses(Factory& registry);

    const char* name() const override { return "minigames"; }
};
