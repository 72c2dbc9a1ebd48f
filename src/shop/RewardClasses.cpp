/*
 * Makes the bonus list and the first-visit bonus creatable by name through the registry.
 */
#include "shop/RewardClasses.h"

#include "shop/BonusScrollList.h"
#include "shop/FirstVisitBonus.h"

void registerRewardClasses(Factory& registry) {
    registry.registerClass("BonusList", factoryCreate<BonusScrollList>);
    registry.registerClass("FirstVisitBonus", factoryCreate<FirstVisitBonus>);
}
