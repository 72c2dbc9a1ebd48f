#pragma once
// The one list of the application's features (FeatureList.cpp), in library order: lower
// libraries first, as src/CMakeLists.txt lists them. See app/Feature.h for how to add one.

#include <memory>
#include <vector>

#include "app/Feature.h"

class Factory;
class ServiceRegistry;
struct Services;

// Every feature of the list, made in list order from the services (kept by reference: they must
// outlive the features) and the offers: each row's needs are read from what is offered when it is
// made (the application's face, offered by the caller first, then the rows above), and its own
// offers join them before the next row is made. The offers must outlive the features.
std::vector<std::unique_ptr<Feature>> makeFeatures(const Services& services, ServiceRegistry& offers);
// Every feature's classes into the registry, in list order; part of registerApplicationClasses.
void registerFeatureClasses(Factory& registry);
