/*
 * Maps the three class names of the achievements screen to functions that create them, and adds
 * these rows to the given registry when called.
 */
#include "progress/AchievementClasses.h"

#include "core/Factory.h"
#include "progress/AchievementsLayout.h"
#include "progress/SocialCheck.h"

namespace {

const FactoryRow kAchievementRows[] = {
    {"LayoutAchievements", factoryCreate<AchievementsLayout>},
    {"SocialCheck", factoryCreate<SocialCheck>},
    {"SocialSelector", factoryCreate<SocialSelector>},
};

}  // namespace

void registerAchievementClasses(Factory& registry) { runFactoryRows(kAchievementRows, registry); }
