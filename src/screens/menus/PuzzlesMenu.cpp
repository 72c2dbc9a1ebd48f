#include "screens/menus/PuzzlesMenu.h"

#include "GameFlow/GameFlow.h"
#include "core/SharedConstants.h"
#include "game/Game.h"
#include "screens/menus/MenuActions.h"
#include "ui/KButton.h"

void PuzzlesMenu::willAppear() {
    Layout::willAppear();
    refreshPuzzleButtons();
    if (GameFlow* flow = GameFlow::active()) flow->clearNewFlags(kGameModePuzzle);
}

void PuzzlesMenu::refreshPuzzleButtons() {
    Widget* puzzles = findChild("puzzles", true);
    if (!puzzles) return;
    for (Widget* tile : puzzles->getChildren()) {
        const std::string name = tile->getPropertyOr("game", std::string());
        if (name.empty()) continue;
        // A tile naming no game keeps the look its layout gives it.
        const Game* game = menus::findGame(name);
        if (!game) continue;
        const bool completed = game->isCompleted();
        if (Widget* ready = tile->findChild("ready", true)) ready->setVisible(completed);
        if (auto* play = dynamic_cast<KButton*>(tile->findChild("play", true))) play->setState(completed ? "ready" : "");
    }
}

void PuzzlesMenu::playPuzzle(const std::string& game, const std::string& animation) {
    if (GameFlow* flow = GameFlow::active()) flow->leaveCurrentGame(game);
    menus::applicationCommand("play_episode", {game, animation, "1"});
}

bool PuzzlesMenu::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name == "play_episode") {
        if (params.empty()) return true;
        if (menus::isCompleted(params[0])) {
            m_selectedGame = params[0];
            menus::askYesNo(this, kCompletedBox, "PUZZLE_GAME_CLICKED_COMPLETED_EPISODE");
            return true;
        }
        playPuzzle(params[0], menus::param(params, 1));
        return true;
    }
    if (name == "reset") {
        if (params.empty()) return false;
        m_selectedGame = params[0];
        menus::askYesNo(this, kResetBox, "PUZ_MSG_RESET_CONFIRM");
        return true;
    }
    if (name == "show_reset") {
        CommandRegistry::instance().dispatch(Command("toggle", {}, "reset"));
        return true;
    }
    if (name == "refresh") {
        willAppear();
        return false;
    }
    return false;
}

void PuzzlesMenu::dialogDidClose(Dialog* dialog, int dialogId) {
    if (!isMessageBox(dialog) || messageBoxResult(dialog) != kMessageBoxLeft) return;
    if (dialogId == kResetBox) {
        if (GameFlow* flow = GameFlow::active()) flow->resetGame(m_selectedGame);
        handleCommand("play_episode", {m_selectedGame});
    } else if (dialogId == kCompletedBox) {
        playPuzzle(m_selectedGame, std::string());
    }
}
