/*
 * Ties the layout names of the episode tiles and reset controls to their creator functions in one
 * table, whose rows registerEpisodeTreeClasses enters into the given registry.
 */
#include "screens/main/EpisodeTreeClasses.h"

#include "core/Factory.h"
#include "screens/main/EpisodeButton.h"
#include "screens/main/ResetControl.h"

namespace {

// "EpisodeControl" shares the creator of "EpisodeButton".
const FactoryRow kEpisodeTreeRows[] = {
    {"EpisodeButton", factoryCreate<EpisodeButton>},
    {"EpisodeControl", factoryCreate<EpisodeButton>},
    {"ResetControl", factoryCreate<ResetControl>},
    {"DragResetWidget", factoryCreate<DragResetWidget>},
};

}  // namespace

void registerEpisodeTreeClasses(Factory& registry) { runFactoryRows(kEpisodeTreeRows, registry); }
