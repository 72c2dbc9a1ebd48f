/*
 * Ties each landscape class to the name it is created by, in one constant table that the register
 * function runs against the factory it is given.
 */
#include "screens/main/LandscapeScreenClasses.h"

#include "core/Factory.h"
#include "screens/main/AlphabetWidget.h"
#include "screens/main/BaseGroupLandscapeGameWidget.h"
#include "screens/main/GroupLandscapeWidgetElements.h"
#include "screens/main/GroupLandscapeWidgetGroups.h"
#include "screens/main/LayoutGroupsLandscape.h"
#include "screens/main/ReactionLogWidget.h"

namespace {

// Each string is the lookup key and has to match the tag used in the layouts exactly; renaming a
// class does not change its key.
const FactoryRow kLandscapeRows[] = {
    {"AlphabetLine", factoryCreate<AlphabetLine>},
    {"AlphabetWidget", factoryCreate<AlphabetWidget>},
    {"GroupLandscapeGameWidget", factoryCreate<GroupLandscapeGameWidget>},
    {"GroupLandscapeWidgetElements", factoryCreate<GroupLandscapeWidgetElements>},
    {"GroupLandscapeWidgetGroups", factoryCreate<GroupLandscapeWidgetGroups>},
    {"LayoutGroupsLandscape", factoryCreate<LayoutGroupsLandscape>},
    {"ReactionLogItem", factoryCreate<ReactionLogItem>},
    {"ReactionLogWidget", factoryCreate<ReactionLogWidget>},
};

}  // namespace

void registerLandscapeScreenClasses(Factory& registry) { runFactoryRows(kLandscapeRows, registry); }
