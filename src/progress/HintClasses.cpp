#include "progress/HintClasses.h"

#include "progress/HintDialog.h"
#include "progress/StaticHintItem.h"

void registerHintClasses(Factory& registry) {
    static const FactoryRow rows[] = {
        {"HintDialog", &factoryCreate<HintDialog>},
        {"StaticHintItem", &factoryCreate<StaticHintItem>},
    };
    runFactoryRows(rows, registry);
}
