#pragma once
// The one list of the application's features (FeatureList.cpp), in library order: lower
// libraries first, as src/CMakeLists.txt lists them. See app/Feature.h for how to add one.

#include <memory>
#include <vector>

#include "app/Feature.h"
#include "app/OnlineFeature.h"
#include "app/PromoFeature.h"
#include "app/ShopFeature.h"

class Factory;
class GameFlow;
struct Services;

// What features read of the application above them, one struct of each feature that needs one;
// handed to the feature at construction.
struct FeatureHooks {
    OnlineHooks online;
    ShopHooks shop;
    PromoHooks promo;
    // The application's game flow, for the features whose managers read the games; outlives them.
    GameFlow* gameFlow = nullptr;
};

// Every feature of the list, built in list order over the services (kept by reference: they must
// outlive the features) and the hooks.
std::vector<std::unique_ptr<Feature>> makeFeatures(const Services& services, FeatureHooks hooks);
// Every feature's classes into the registry, in list order; part of registerApplicationClasses.
void registerFeatureClasses(Factory& registry);
