/*
 * Makes the mini-games' feature without reading its needs and forwards class registration to
 * registerMiniGameClasses.
 */
#include "app/MiniGamesFeature.h"

#include "minigames/MiniGameClasses.h"

std::unique_ptr<Feature> MiniGamesFeature::make(const FeatureNeeds& /*needs*/) {
    return std::make_unique<MiniGamesFeature>();
}

void MiniGamesFeature::registerClasses(Factory& registry) { registerMiniGameClasses(registry); }
