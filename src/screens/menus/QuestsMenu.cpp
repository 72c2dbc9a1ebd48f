#include "screens/menus/QuestsMenu.h"

#include "GameFlow/GameFlow.h"
#include "core/SharedConstants.h"
#include "game/Game.h"
#include "screens/menus/MenuActions.h"

void QuestsMenu::willAppear() {
    Layout::willAppear();
    if (GameFlow* flow = GameFlow::active()) flow->clearNewFlags(kGameModeQuest);
}

void QuestsMenu::playQuest(const std::string& game, const std::string& animation) {
    menus::applicationCommand("play_episode", {game, animation, "1"});
}

bool QuestsMenu::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name == "play_episode") {
        if (params.empty()) return false;
        if (const Game* game = menus::findGame(params[0]); game && game->isCompleted()) {
            m_selectedGame = params[0];
            const bool puzzle = game->getGameType() == kGameModePuzzle;
            menus::askYesNo(this, kCompletedBox,
                            puzzle ? "PUZZLE_GAME_CLICKED_COMPLETED_EPISODE" : "QUEST_GAME_CLICKED_COMPLETED_EPISODE");
            return false;
        }
        playQuest(params[0], menus::param(params, 1));
        return false;
    }
    if (name == "reset") {
        if (params.empty()) return false;
        m_selectedGame = params[0];
        menus::askYesNo(this, kResetBox, params.size() > 1 ? params[1] : "MESSAGEBOX_RESET_CONFIRM_QUEST");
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

void QuestsMenu::dialogDidClose(Dialog* dialog, int dialogId) {
    if (!isMessageBox(dialog) || messageBoxResult(dialog) != kMessageBoxLeft) return;
    if (dialogId == kResetBox) {
        if (GameFlow* flow = GameFlow::active()) flow->resetGame(m_selectedGame);
        handleCommand("play_episode", {m_selectedGame});
    } else if (dialogId == kCompletedBox) {
        playQuest(m_selectedGame, std::string());
    }
}
