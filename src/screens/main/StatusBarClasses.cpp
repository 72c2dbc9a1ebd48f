/*
 * Ties the class names used in layout files to the functions that create those widgets, and hands
 * the whole table to a Factory in one call.
 */
#include "screens/main/StatusBarClasses.h"

#include "core/Factory.h"
#include "screens/main/Badge.h"
#include "screens/main/GameProgressWidget.h"
#include "screens/main/StatusBar.h"
#include "screens/main/StatusBarActionBox.h"
#include "screens/main/StatusBarGoal.h"
#include "screens/main/StatusBarPentagram.h"

namespace {

// The text is the name a layout file uses, so renaming a class must leave it alone or the layouts
// have to change with it. A new widget needs a row here and its header above, since factoryCreate
// is instantiated with the class itself.
const FactoryRow kStatusBarRows[] = {
    {"StatusBarElements", factoryCreate<StatusBarElements>},
    {"StatusBarGroups", factoryCreate<StatusBarGroups>},
    {"StatusBarProgress", factoryCreate<StatusBarProgress>},
    {"StatusBarItem", factoryCreate<StatusBarItem>},
    {"StatusBarArtDescHeader", factoryCreate<StatusBarArtDescHeader>},
    {"StatusBarQuestEndMsg", factoryCreate<StatusBarQuestEndMsg>},
    {"StatusBarQuestGoal", factoryCreate<StatusBarQuestGoal>},
    {"StatusBarControl", factoryCreate<StatusBarControl>},
    {"StatusBarPentagram", factoryCreate<StatusBarPentagram>},
    {"StatusBarGoal", factoryCreate<StatusBarGoal>},
    {"StatusBarActionBox", factoryCreate<StatusBarActionBox>},
    {"Badge", factoryCreate<Badge>},
    {"QuestProgressBadge", factoryCreate<QuestProgressBadge>},
    {"EpisodeBadge", factoryCreate<EpisodeBadge>},
    {"GameProgressWidget", factoryCreate<GameProgressWidget>},
    {"NextEpisodeWidget", factoryCreate<NextEpisodeWidget>},
};

}  // namespace

void registerStatusBarClasses(Factory& registry) { runFactoryRows(kStatusBarRows, registry); }
