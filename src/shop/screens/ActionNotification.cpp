/*
 * Feeds a fixed table of class names and creator functions to the registry, so both overlays can
 * be made by name.
 */
#include "shop/screens/ActionNotification.h"

#include "core/Factory.h"
#include "shop/screens/CommodityPresenter.h"

namespace {
const FactoryRow kOverlayRows[] = {
    {"CommodityPresenter", factoryCreate<CommodityPresenter>},
    {"ActionNotification", factoryCreate<ActionNotification>},
};
}  // namespace

void registerShopOverlayClasses(Factory& registry) { runFactoryRows(kOverlayRows, registry); }
