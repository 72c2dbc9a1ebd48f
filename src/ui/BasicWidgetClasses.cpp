/*
 * Ties a class name to a creating function for each standard widget and enters the whole table
 * into the given registry in one call.
 */
#include "ui/BasicWidgetClasses.h"

#include "ui/AnimatedImage.h"
#include "ui/DynamicImage.h"
#include "ui/KButton.h"
#include "ui/KCheckButton.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"

namespace {

// The string is the name a widget is created by and need not match the C++ class: "Text" makes a
// Label, "Animation" an AnimatedImage. A new widget needs its header above and a row here, or the
// registry will not learn of it from this table.
const FactoryRow kBasicWidgetRows[] = {
    {"Image", factoryCreate<KImage>},
    {"ImageScale9", factoryCreate<KImageScale9>},
    {"Button", factoryCreate<KButton>},
    {"CheckButton", factoryCreate<KCheckButton>},
    {"RadioButton", factoryCreate<KRadioButton>},
    {"Text", factoryCreate<Label>},
    {"PropertyText", factoryCreate<PropertyLabel>},
    {"ReactionPropertyText", factoryCreate<ReactionPropertyLabel>},
    {"VersionWidget", factoryCreate<VersionWidget>},
    {"DynamicImage", factoryCreate<DynamicImage>},
    {"BkgImage", factoryCreate<BkgImage>},
    {"Animation", factoryCreate<AnimatedImage>},
    {"PeriodicAnimation", factoryCreate<PeriodicAnimatedImage>},
    {"ProgressBarWidget", factoryCreate<ProgressBarWidget>},
    {"RadialProgressBarWidget", factoryCreate<RadialProgressBarWidget>},
    {"SplashProgressBarWidget", factoryCreate<SplashProgressBarWidget>},
    {"RectWidget", factoryCreate<RectWidget>},
};

}  // namespace

void registerBasicWidgetClasses(Factory& registry) { runFactoryRows(kBasicWidgetRows, registry); }
