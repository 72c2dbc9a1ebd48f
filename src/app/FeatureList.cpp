#include "app/FeatureList.h"

#include <iterator>

#include "app/OnlineFeature.h"
#include "app/ProgressFeature.h"
#include "app/PromoFeature.h"
#include "app/ShopFeature.h"

namespace {

struct FeatureRow {
    const char* name;
    std::unique_ptr<Feature> (*make)(const Services& services, FeatureHooks& hooks);
    void (*registerClasses)(Factory& registry);  // null when the feature has no classes
};

std::unique_ptr<Feature> makeOnline(const Services& services, FeatureHooks& hooks) {
    return std::make_unique<OnlineFeature>(services, std::move(hooks.online));
}

std::unique_ptr<Feature> makeProgress(const Services& services, FeatureHooks& hooks) {
    return std::make_unique<ProgressFeature>(services, hooks.gameFlow);
}

std::unique_ptr<Feature> makeShop(const Services& services, FeatureHooks& hooks) {
    return std::make_unique<ShopFeature>(services, std::move(hooks.shop));
}

std::unique_ptr<Feature> makePromo(const Services& services, FeatureHooks& hooks) {
    return std::make_unique<PromoFeature>(services, std::move(hooks.promo));
}

// Library order.
const FeatureRow kFeatures[] = {
    {"online", makeOnline, &OnlineFeature::registerClasses},
    {"progress", makeProgress, nullptr},
    {"shop", makeShop, &ShopFeature::registerClasses},
    {"promo", makePromo, &PromoFeature::registerClasses},
};

}  // namespace

std::vector<std::unique_ptr<Feature>> makeFeatures(const Services& services, FeatureHooks hooks) {
    std::vector<std::unique_ptr<Feature>> features;
    features.reserve(std::size(kFeatures));
    for (const FeatureRow& row : kFeatures) features.push_back(row.make(services, hooks));
    return features;
}

void registerFeatureClasses(Factory& registry) {
    for (const FeatureRow& row : kFeatures)
        if (row.registerClasses) row.registerClasses(registry);
}
