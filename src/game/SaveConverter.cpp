#include "game/SaveConverter.h"

#include <string>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"

bool hasLegacyProgressZS16x(const Config* store) {
    return store && !store->has(cfg::kVersion) && store->has("max_episode") && store->has("has_save_princess") &&
           store->has("passed_save_princess");
}

bool hasLegacyProgressZF14x(const Config* store) {
    return store && !store->has(cfg::kVersion) && store->has("max_episode");
}

bool hasLegacyProgress(const Config* store) {
    Device* device = getDevice();
    if (!device) return false;
    const std::string id = device->getGameID();
    if (id == "ZibbleSky") return hasLegacyProgressZS16x(store);
    if (id == "ZibbleFiend") return hasLegacyProgressZF14x(store);
    return false;
}

void installLegacyProgressCheck() {
    Config::setLegacyDetector([](const Config& candidate) { return hasLegacyProgress(&candidate); });
}
