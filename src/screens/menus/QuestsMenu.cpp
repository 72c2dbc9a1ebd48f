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

std::string QuestsMenu::completedText(const Game& game) const {
    return game.getGameType() == kGameModePuzzle ? "PUZZLE_GAME_CLICKED_COMPLETED_EPISODE"
                                                 : "QUEST_GAME_CLICKED_COMPLETED_EPISODE";
}

std::string QuestsMenu::resetText(const std::vector<std::string>& params) const {
    return params.size() > 1 ? params[1] : "MESSAGEBOX_RESET_CONFIRM_QUEST";
}
