/*
 * Fills the given registry with the tutorial classes in three steps: the conditions, the arrow's
 * own row, then the glow classes.
 */
#include "progress/TutorialClasses.h"

#include "progress/GlowTutorial.h"
#include "progress/TutorialArrow.h"
#include "progress/TutorialCondition.h"

void registerTutorialClasses(Factory& registry) {
    registerTutorialConditions(registry);
    static const FactoryRow rows[] = {
        {"TutorialArrow", &factoryCreate<TutorialArrow>},
    };
    runFactoryRows(rows, registry);
    registerGlowTutorialClasses(registry);
}
