/*
 * Pairs widget class names with functions that create them in a constant table, which the one
 * public function hands to runFactoryRows with the registry. A further class needs its header and
 * a row.
 */
#include "screens/main/ElementIconClasses.h"

#include "core/Factory.h"
#include "screens/main/ElementSlot.h"
#include "screens/main/ElementWidget.h"
#include "screens/main/GroupImage.h"
#include "screens/main/ShopToolbarButton.h"
#include "screens/main/ToolbarButton.h"

namespace {

const FactoryRow kElementIconRows[] = {
    {"ElementWidget", factoryCreate<ElementWidget>},
    {"ElementSlot", factoryCreate<ElementSlot>},
    {"GroupImage", factoryCreate<GroupImage>},
    {"ToolbarButton", factoryCreate<ToolbarButton>},
    {"ShopToolbarButton", factoryCreate<ShopToolbarButton>},
};

}  // namespace

void registerElementIconClasses(Factory& registry) { runFactoryRows(kElementIconRows, registry); }
