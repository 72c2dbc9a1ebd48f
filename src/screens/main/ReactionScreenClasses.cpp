/*
 * Maps the class names used by layouts to functions that create the matching objects, in one table
 * for widgets and one for whole layouts, and hands both to the caller's factory.
 */
#include "screens/main/ReactionScreenClasses.h"

#include "core/Factory.h"
#include "screens/main/LayoutReaction.h"
#include "screens/main/LayoutReactionResultForms.h"
#include "screens/main/PaneControllerWidget.h"
#include "screens/main/QuoteWidget.h"
#include "screens/main/ScoreWidget.h"

namespace {

// The quoted text is the lookup key and need not match the C++ name: "Quote" creates a
// QuoteWidget. Renaming a class is free, but changing a key breaks the layouts that use it.
const FactoryRow kReactionWidgetRows[] = {
    {"PaneController", factoryCreate<PaneControllerWidget>},
    {"Quote", factoryCreate<QuoteWidget>},
    {"ScoreWidget", factoryCreate<ScoreWidget>},
    {"SynergyWidget", factoryCreate<SynergyWidget>},
};

const FactoryRow kReactionLayoutRows[] = {
    {"LayoutReaction", factoryCreate<LayoutReaction>},
    {"LayoutReactionResultPortrait", factoryCreate<LayoutReactionResultPortrait>},
    {"LayoutReactionResultLandscape", factoryCreate<LayoutReactionResultLandscape>},
};

}  // namespace

void registerReactionScreenClasses(Factory& registry) {
    runFactoryRows(kReactionWidgetRows, registry);
    runFactoryRows(kReactionLayoutRows, registry);
}
