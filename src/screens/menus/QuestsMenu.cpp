#include "screens/menus/QuestsMenu.h"

#include "GameFlow/GameFlow.h"
#include "core/SharedConstants.h"
#include "core/MessageBoard.h"
#include "core/KEvent.h"
#include "core/EventNames.h"
#include "game/LogicEpisode.h"
#include "game/Game.h"
#include "core/IAppInterface.h"
#include "screens/menus/MenuActions.h"
#include "ui/KButton.h"
#include "ui/WidgetHost.h"

void QuestsMenu::willAppear() {
    Layout::willAppear();
    refreshQuestTiles();
    if (GameFlow* flow = widgetGameFlow()) flow->clearNewFlags(kGameModeQuest);
}

void QuestsMenu::update(double dtMs) {
    EpisodesMenu::update(dtMs);
    refreshQuestTiles();
}

void QuestsMenu::refreshQuestTiles() {
    Widget* quests = findChild("quests", true);
    if (!quests) return;
    for (Widget* tile : quests->getChildren()) {
        const std::string name = tile->getPropertyOr("game", std::string());
        const Game* game = name.empty() ? nullptr : menus::findGame(host(), name);
        // A tile naming no game keeps the look its layout gives it.
        if (!game) continue;
        const bool completed = game->isCompleted();
        if (Widget* ready = tile->findChild("ready", true)) ready->setVisible(completed);
        auto* play = dynamic_cast<KButton*>(tile->findChild("play_" + name, true));
        if (play) play->setState(completed ? "ready" : "");
        // A tile with a "locked_<game>" button offers the locked quest instead of starting it.
        if (Widget* locked = tile->findChild("locked_" + name, true)) {
            const bool open = game->isUnlockedOrByEpisode();
            locked->setVisible(!open);
            if (play) play->setVisible(open);
        }
    }
}

void QuestsMenu::didAppear() {
    Layout::didAppear();
    MessageBoard* board = widgetBoard();
    if (!board || board->popMessage(kQuestCompletedQueue).empty()) return;
    if (IAppInterface* ui = IAppInterface::instance()) {
        ui->playSound("synthesis_complete");
        ui->showMessageBox(nullptr, 0, "QUEST_COMPLETED_BOX", "MESSAGEBOX_CONTINUE", "");
    }
}

void QuestsMenu::playQuest(const std::string& game, const std::string& animation) {
    // A locked quest that can be opened for mana is offered, never started: "play_episode" would
    // unlock it for nothing. The tile's own locked button normally stands in front of it.
    const Game* quest = menus::findGame(host(), game);
    const LogicEpisode* episode = quest ? quest->getEpisode() : nullptr;
    if (quest && !menus::isUnlocked(quest) && episode && episode->hasProperty("unlock_params")) {
        KEvent offer(kQuestUnlock, 0, "{\"game\": \"" + game + "\"}");
        widgetEvents().sendEvent(&offer);
        return;
    }
    menus::applicationCommand(host(), "play_episode", {game, animation, "1"});
}

std::string QuestsMenu::completedText(const Game& game) const {
    return game.getGameType() == kGameModePuzzle ? "PUZZLE_GAME_CLICKED_COMPLETED_EPISODE"
                                                 : "QUEST_GAME_CLICKED_COMPLETED_EPISODE";
}

std::string QuestsMenu::resetText(const std::vector<std::string>& params) const {
    return params.size() > 1 ? params[1] : "MESSAGEBOX_RESET_CONFIRM_QUEST";
}
