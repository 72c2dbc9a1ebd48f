#include "screens/main/ElementIconClasses.h"

#include "core/Factory.h"
#include "screens/main/ElementSlot.h"
#include "screens/main/ElementWidget.h"

namespace {

const FactoryRow kElementIconRows[] = {
    {"ElementWidget", factoryCreate<ElementWidget>},
    {"ElementSlot", factoryCreate<ElementSlot>},
};

}  // namespace

void registerElementIconClasses(Factory& registry) { runFactoryRows(kElementIconRows, registry); }
