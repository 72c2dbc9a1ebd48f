#include "ui/BasicWidgetClasses.h"

#include "ui/KButton.h"
#include "ui/KImage.h"

namespace {

const FactoryRow kBasicWidgetRows[] = {
    {"Image", factoryCreate<KImage>},
    {"ImageScale9", factoryCreate<KImageScale9>},
    {"Button", factoryCreate<KButton>},
};

}  // namespace

void registerBasicWidgetClasses(Factory& registry) { runFactoryRows(kBasicWidgetRows, registry); }
