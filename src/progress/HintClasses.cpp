/*
 * Registers creators for the hint dialog, its item classes and a hint layout by handing one static
 * table of names and functions to runFactoryRows.
 */
#include "progress/HintClasses.h"

#include "progress/HintDialog.h"
#include "progress/HintItem.h"
#include "progress/LayoutHint1.h"
#include "progress/StaticHintItem.h"

void registerHintClasses(Factory& registry) {
    static const FactoryRow rows[] = {
        {"HintDialog", &factoryCreate<HintDialog>},
        {"StaticHintItem", &factoryCreate<StaticHintItem>},
        {"HintItem", &factoryCreate<HintItem>},
        {"LayoutHint1", &factoryCreate<LayoutHint1>},
    };
    runFactoryRows(rows, registry);
}
