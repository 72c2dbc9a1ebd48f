/*
 * Marks the finished puzzles each time the menu appears and starts a chosen one through the
 * application's "play_episode" command. The tiles carry their game's name as a property, and the
 * state comes from the game objects, so nothing about completion is stored here.
 */
#include "screens/menus/PuzzlesMenu.h"

#include "GameFlow/GameFlow.h"
#include "core/SharedConstants.h"
#include "game/Game.h"
#include "screens/menus/MenuActions.h"
#include "ui/KButton.h"

void PuzzlesMenu::willAppear() {
    Layout::willAppear();
    refreshPuzzleButtons();
    if (GameFlow* flow = widgetGameFlow()) flow->clearNewFlags(kGameModePuzzle);
}

void PuzzlesMenu::refreshPuzzleButtons() {
    Widget* puzzles = findChild("puzzles", true);
    if (!puzzles) return;
    // Tiles without a "game" property are passed over. The parts "ready" and "play" are each
    // optional.
    for (Widget* tile : puzzles->getChildren()) {
        const std::string name = tile->getPropertyOr("game", std::string());
        if (name.empty()) continue;
        // A tile naming no game keeps the look its layout gives it.
        const Game* game = menus::findGame(host(), name);
        if (!game) continue;
        const bool completed = game->isCompleted();
        if (Widget* ready = tile->findChild("ready", true)) ready->setVisible(completed);
        // The empty state is set explicitly, so a puzzle that is no longer completed loses its
        // "ready" look.
        if (auto* play = dynamic_cast<KButton*>(tile->findChild("play", true))) play->setState(completed ? "ready" : "");
    }
}

void PuzzlesMenu::playPuzzle(const std::string& game, const std::string& animation) {
    // The current game is left before the command that starts the next one goes out.
    if (GameFlow* flow = widgetGameFlow()) flow->leaveCurrentGame(game);
    menus::applicationCommand(host(), "play_episode", {game, animation, "1"});
}

std::string PuzzlesMenu::completedText(const Game& /*game*/) const { return "PUZZLE_GAME_CLICKED_COMPLETED_EPISODE"; }

std::string PuzzlesMenu::resetText(const std::vector<std::string>& /*params*/) const { return "PUZ_MSG_RESET_CONFIRM"; }
