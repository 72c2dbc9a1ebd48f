#include "app/FeatureList.h"

#include <iterator>

#include "app/ShopFeature.h"

namespace {

struct FeatureRow {
    const char* name;
    std::unique_ptr<Feature> (*make)(const Services& services);
    void (*registerClasses)(Factory& registry);  // null when the feature has no classes
};

template <class T>
std::unique_ptr<Feature> makeFeature(const Services& services) {
    return std::make_unique<T>(services);
}

// Library order.
const FeatureRow kFeatures[] = {
    {"shop", makeFeature<ShopFeature>, &ShopFeature::registerClasses},
};

}  // namespace

std::vector<std::unique_ptr<Feature>> makeFeatures(const Services& services) {
    std::vector<std::unique_ptr<Feature>> features;
    features.reserve(std::size(kFeatures));
    for (const FeatureRow& row : kFeatures) features.push_back(row.make(services));
    return features;
}

void registerFeatureClasses(Factory& registry) {
    for (const FeatureRow& row : kFeatures)
        if (row.registerClasses) row.registerClasses(registry);
}
