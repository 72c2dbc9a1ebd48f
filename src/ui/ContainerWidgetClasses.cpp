#include "ui/ContainerWidgetClasses.h"

#include "ui/ScrollView.h"

namespace {

const FactoryRow kContainerWidgetRows[] = {
    {"ScrollView", factoryCreate<ScrollView>},
};

}  // namespace

void registerContainerWidgetClasses(Factory& registry) { runFactoryRows(kContainerWidgetRows, registry); }
