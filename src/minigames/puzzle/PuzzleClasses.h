#pragma once
// The puzzle's rows of the class tables.

class Factory;

// Game modes "PuzzleGame" and "puzzle"; layouts "PuzzleLayout", "PuzzlePortraitLayout" and
// "UndoLayout"; the widget "PuzzleUndoWidget".
void registerPuzzleClasses(Factory& registry);
