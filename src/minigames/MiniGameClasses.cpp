/*
 * Passes the given registry on to the puzzle classes' own registration.
 */
#include "minigames/MiniGameClasses.h"

#include "minigames/puzzle/PuzzleClasses.h"

void registerMiniGameClasses(Factory& registry) { registerPuzzleClasses(registry); }
