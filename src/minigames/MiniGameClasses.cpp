#include "minigames/MiniGameClasses.h"

void registerMiniGameClasses(Factory& /*registry*/) {}
