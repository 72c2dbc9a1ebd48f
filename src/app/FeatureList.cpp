/*
 * Keeps one constant table of features and walks it for two separate jobs: building the feature
 * objects and passing their classes to the factory. Building alternates with offering, so a row's
 * make can find what earlier rows offered but not yet what later rows will offer. Registration
 * goes through static functions, so it needs no feature object to exist.
 */
#include "app/FeatureList.h"

#include <iterator>

#include "app/MiniGamesFeature.h"
#include "app/OnlineFeature.h"
#include "app/ProgressFeature.h"
#include "app/PromoFeature.h"
#include "app/ShopFeature.h"

namespace {

struct FeatureRow {
    const char* name;
    std::unique_ptr<Feature> (*make)(const FeatureNeeds& needs);
    void (*registerClasses)(Factory& registry);  // null when the feature has no classes
};

// Library order.
const FeatureRow kFeatures[] = {
    {"online", &OnlineFeature::make, &OnlineFeature::registerClasses},
    {"progress", &ProgressFeature::make, nullptr},
    {"shop", &ShopFeature::make, &ShopFeature::registerClasses},
    {"minigames", &MiniGamesFeature::make, &MiniGamesFeature::registerClasses},
    {"promo", &PromoFeature::make, &PromoFeature::registerClasses},
};

}  // namespace

std::vector<std::unique_ptr<Feature>> makeFeatures(const Services& services, ServiceRegistry& offers) {
    std::vector<std::unique_ptr<Feature>> features;
    // One slot per table row, so the loop below never reallocates.
    features.reserve(std::size(kFeatures));
    for (const FeatureRow& row : kFeatures) {
        features.push_back(row.make(FeatureNeeds(services, offers)));
        features.back()->offerServices(offers);
    }
    return features;
}

void registerFeatureClasses(Factory& registry) {
    for (const FeatureRow& row : kFeatures)
        if (row.registerClasses) row.registerClasses(registry);
}
