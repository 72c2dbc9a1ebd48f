/*
 * Ties the names "BonusList" and "FirstVisitBonus" to the creators of their widgets in the given
 * registry.
 */
#include "shop/screens/RewardClasses.h"

#include "shop/screens/BonusScrollList.h"
#include "shop/screens/FirstVisitBonus.h"

void registerRewardClasses(Factory& registry) {
    registry.registerClass("BonusList", factoryCreate<BonusScrollList>);
    registry.registerClass("FirstVisitBonus", factoryCreate<FirstVisitBonus>);
}
