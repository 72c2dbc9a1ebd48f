/*
 * Answers the episode menu's commands, asking first when a game is completed or about to be reset.
 * A question does not wait for its answer: the game id is kept in m_selectedGame, and
 * dialogDidClose picks it up and tells the two questions apart by dialog id.
 */
#include "screens/menus/EpisodesMenu.h"

#include "GameFlow/GameFlow.h"
#include "core/Command.h"
#include "game/Game.h"
#include "screens/menus/MenuActions.h"
#include "ui/Dialog.h"
#include "ui/WidgetHost.h"

bool EpisodesMenu::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name == "play_episode") {
        if (params.empty()) return m_playAnswer;
        // A game that is not found is not asked about and goes straight to play.
        if (const Game* game = menus::findGame(host(), params[0]); game && game->isCompleted()) {
            m_selectedGame = params[0];
            menus::askYesNo(this, kCompletedBox, completedText(*game));
            return m_playAnswer;
        }
        play(params[0], menus::param(params, 1));
        return m_playAnswer;
    }
    if (name == "reset") {
        if (params.empty()) return false;
        m_selectedGame = params[0];
        menus::askYesNo(this, m_resetBox, resetText(params));
        return true;
    }
    if (name == "show_reset") {
        widgetCommands().dispatch(Command("toggle", {}, "reset"));
        return true;
    }
    if (name == "refresh") {
        willAppear();
        return false;
    }
    return false;
}

void EpisodesMenu::dialogDidClose(Dialog* dialog, int dialogId) {
    // Closing the box with another result changes nothing.
    if (!isMessageBox(dialog) || messageBoxResult(dialog) != kMessageBoxLeft) return;
    if (dialogId == m_resetBox) {
        // Resetting must come first, or the command below would find the game completed and ask
        // again.
        if (GameFlow* flow = widgetGameFlow()) flow->resetGame(m_selectedGame);
        // No longer completed: it starts.
        handleCommand("play_episode", {m_selectedGame});
    } else if (dialogId == kCompletedBox) {
        play(m_selectedGame, std::string());
    }
}
