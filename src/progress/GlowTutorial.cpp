#include "progress/GlowTutorial.h"

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "game/IApplication.h"
#include "game/Pentagram.h"

void incrementGlowEndCount() {
    Config* config = appConfig();
    if (!config) return;
    config->setUInt(cfg::kGlowEndCount, config->getUInt(cfg::kGlowEndCount) + 1);
}
