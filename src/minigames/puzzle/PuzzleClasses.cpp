#include "minigames/puzzle/PuzzleClasses.h"

#include "core/Factory.h"
#include "minigames/puzzle/PuzzleGame.h"
#include "minigames/puzzle/PuzzleLayout.h"
#include "minigames/puzzle/PuzzleUndoWidget.h"
#include "minigames/puzzle/UndoLayout.h"

namespace {

// "puzzle" (the episode type the game flow makes games by) shares the creator of "PuzzleGame".
const FactoryRow kPuzzleRows[] = {
    {"PuzzleGame", factoryCreate<PuzzleGame>},
    {"puzzle", factoryCreate<PuzzleGame>},
    {"PuzzleLayout", factoryCreate<PuzzleLayout>},
    {"PuzzlePortraitLayout", factoryCreate<PuzzlePortraitLayout>},
    {"UndoLayout", factoryCreate<UndoLayout>},
    {"PuzzleUndoWidget", factoryCreate<PuzzleUndoWidget>},
};

}  // namespace

void registerPuzzleClasses(Factory& registry) { runFactoryRows(kPuzzleRows, registry); }
