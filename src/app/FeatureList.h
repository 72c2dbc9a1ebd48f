#pragma once
// The one list of the application's features (FeatureList.cpp), in library order: lower
// libraries first, as src/CMakeLists.txt lists them. See app/Feature.h for how to add one.

#include <memory>
#include <vector>

#include "app/Feature.h"

class Factory;
struct Services;

// Every feature of the list, built in list order over the services (kept by reference: they must
// outlive the features).
std::vector<std::unique_ptr<Feature>> makeFeatures(const Services& services);
// Every feature's classes into the registry, in list order; part of registerApplicationClasses.
void registerFeatureClasses(Factory& registry);
