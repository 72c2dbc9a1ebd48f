/*
 * Ties the layout names of container and input widgets to their creators, in one row list that a
 * single call runs into the given registry.
 */
#include "ui/ContainerWidgetClasses.h"

#include "ui/EditWidget.h"
#include "ui/GridWidget.h"
#include "ui/PageController.h"
#include "ui/ParallaxController.h"
#include "ui/ScrollView.h"

namespace {

// Each name here also stands in the widget table of ClassTables.cpp, which is how classesToCome
// notices a missing row.
const FactoryRow kContainerWidgetRows[] = {
    {"ScrollView", factoryCreate<ScrollView>},
    {"Grid", factoryCreate<GridWidget>},
    {"WidgetArrange", factoryCreate<WidgetArrange>},
    {"TabWidget", factoryCreate<TabWidget>},
    {"ParallaxController", factoryCreate<ParallaxController>},
    {"PageController", factoryCreate<PageController>},
    {"ProductID", factoryCreate<ProductID>},
    {"EditWidget", factoryCreate<EditWidget>},
};

}  // namespace

void registerContainerWidgetClasses(Factory& registry) { runFactoryRows(kContainerWidgetRows, registry); }
