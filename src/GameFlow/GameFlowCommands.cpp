// The game commands that conditions release, the ghost purchase and the two message boxes.

#include <algorithm>
#include <string>
#include <vector>

#include "GameFlow/GameFlow.h"
#include "GameFlow/ReactionRules.h"
#include "core/CSVReader.h"
#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/MessageBoard.h"
#include "core/SharedConstants.h"
#include "core/ICommodity.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "core/Wallet.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"

namespace {

// The shared empty string gives a command without parameters something to refer to that outlives
// the call. In the other case the result points into the command's own parameter list and is valid
// only as long as that list is.
const std::string& firstParam(const Command& command) {
    static const std::string empty;
    return command.params.empty() ? empty : command.params.front();
}

}  // namespace

// Does nothing while no game is current, so handlers may call it without checking. It goes by the
// current name at the moment of the call, which matters around a game switch.
void GameFlow::saveCurrentGame() {
    if (Game* game = getCurrentGame()) game->save();
}

// Only records the wish; no layout is switched here. The command stays uncompleted until
// applyPendingFinish, and a second request before that replaces the first.
void GameFlow::requestLayout(const std::string& layout, const std::string& param, Command* command) {
    m_requestedLayoutName = layout;
    m_requestedLayoutParam = param;
    m_pendingCommand = command;
}

// Completes the command that was waiting for its layout. The flag is set before the save, and
// forgetting the announced command lets the same command post its result again if it is ever
// released anew.
void GameFlow::applyPendingFinish() {
    if (!m_pendingCommand) return;
    m_pendingCommand->completed = true;
    m_pendingCommand = nullptr;
    m_announcedCommand = nullptr;
    saveCurrentGame();
}

// Works through the released commands until one has to wait for a layout or none is left. For
// example, with set_status, open_element and next_episode in one condition, set_status completes
// at once, open_element requests the result layout and ends the run, and next_episode has its turn
// in the first run after applyPendingFinish.
void GameFlow::runGameCommands() {
    Game* game = getCurrentGame();
    if (!game) return;
    LogicEpisode* episode = game->getEpisode();
    // Each run starts from the episode's own layout and drops the earlier request. A command that
    // is still waiting is found again below and repeats its request, so handlers that request a
    // layout must stand being run many times.
    m_requestedLayoutName = episode && !episode->getLayout().empty() ? episode->getLayout() : kLayoutGroups;
    m_requestedLayoutParam.clear();
    m_pendingCommand = nullptr;
    if (!episode) return;
    while (LogicCondition* condition = findReadyCondition(episode->getActions())) {
        Command* command = nullptr;
        for (Command& c : condition->commands()) {
            if (!c.completed) {
                command = &c;
                break;
            }
        }
        // A ready condition with no open command gives the loop nothing to complete, so going on
        // could find the same condition without end.
        if (!command) return;
        handleCommand(command);
        // The completed flag decides, not the handler's return value. An uncompleted command
        // blocks those behind it, which keeps the commands of a condition in their order.
        if (!command->completed) return;
        // The command may have switched games (next_episode): go on with the game now current.
        game = getCurrentGame();
        // leaveCurrentGame has already run the commands of the game it switched to. Stopping here
        // keeps the layout that run requested and avoids going on with the former episode's
        // conditions.
        if (!game || game->getEpisode() != episode) return;
    }
}

// What one handler sees of the command it runs.
struct GameFlow::CommandContext {
    Command& command;
    // Refers into the command, so a handler that may end the command's game has to copy it first.
    const std::string& param;  // the first parameter, or empty
    bool hasParam;
    IApplication* app;  // may be null
    IAppInterface* ui;  // may be null
    Game* game;         // the current game; may be null
};

// Looks the handler up by the command's name and gathers what it may need afresh for each command,
// since the current game can change between two of them. A name without a handler returns false
// and leaves the command uncompleted.
bool GameFlow::handleCommand(Command* command) {
    if (!command) return false;
    const CommandTable& table = commandTable();
    auto it = table.find(command->name);
    if (it == table.end()) return false;
    CommandContext context{*command, firstParam(*command), !command->params.empty(), IApplication::instance(),
                           IAppInterface::instance(), getCurrentGame()};
    return (this->*(it->second))(context);
}

// Built once, at first use. The handlers fall into two groups: finish, show_teaser, open_element
// and show_layout request a layout and are completed later by applyPendingFinish, while the others
// set the completed flag themselves.
const GameFlow::CommandTable& GameFlow::commandTable() {
    static const CommandTable table = {
        {"finish", &GameFlow::commandFinish},
        {"show_teaser", &GameFlow::commandShowTeaser},
        {"teaser_shown", &GameFlow::commandTeaserShown},
        {"open_element", &GameFlow::commandOpenElement},
        {"next_episode", &GameFlow::commandNextEpisode},
        {"unlock", &GameFlow::commandUnlock},
        {"inherit_progress", &GameFlow::commandInheritProgress},
        {"set_reaction_background", &GameFlow::commandSetReactionBackground},
        {"complete", &GameFlow::commandComplete},
        {"failed", &GameFlow::commandFailed},
        {"show_layout", &GameFlow::commandShowLayout},
        {"enable_daily_bonus", &GameFlow::commandEnableDailyBonus},
        {"set_status", &GameFlow::commandSetStatus},
        {"promo_dialog", &GameFlow::commandPromoDialog},
        {"add_element_to_open_list", &GameFlow::commandAddElementToOpenList},
    };
    return table;
}

bool GameFlow::commandFinish(CommandContext& c) {
    // A parameter names the screen to go back to (a quest's menu); without one, the main menu.
    requestLayout(c.hasParam && !c.param.empty() ? c.param : std::string(kLayoutMainMenu), std::string(), &c.command);
    // A finished quest is announced by the screen it returns to, once, however often the
    // pending command runs again.
    if (c.game && c.game->getGameType() == kGameModeQuest && c.game->isCompleted()) {
        if (MessageBoard* board = c.app ? c.app->getMessageBoard() : nullptr) {
            // The handler runs again while its command is pending, so the queue is emptied first
            // and never collects a second copy of the name.
            board->clearMessages(kQuestCompletedQueue);
            board->addMessage(kQuestCompletedQueue, m_currentGameName);
        }
    }
    return true;
}

bool GameFlow::commandShowTeaser(CommandContext& c) {
    if (!c.hasParam) return false;
    requestLayout(kLayoutTeaser, c.param, &c.command);
    return false;
}

bool GameFlow::commandTeaserShown(CommandContext& c) {
    // Completed and saved before the event goes out, so a listener that runs the game commands
    // again does not meet this one a second time.
    c.command.completed = true;
    saveCurrentGame();
    sendNamedEvent(kEventTeaserShown, 0, 0);
    return true;
}

bool GameFlow::commandOpenElement(CommandContext& c) {
    if (!c.hasParam) return true;
    // While the command waits for its layout it runs again every frame; the result is posted once
    // per waiting command. Not while the reaction screen plays (a goal reached by the reaction
    // opens the next episode then): its own result, posted when it ends, comes first.
    const bool reactionPlays = c.ui && c.ui->getCurrentLayoutName() == kLayoutReaction;
    if (m_announcedCommand != &c.command && !reactionPlays) {
        m_reactionResults.postResult(announcedElement(m_currentGameName, c.param));
        // Set only when the result was posted. A pass during the reaction screen leaves it alone,
        // and the first pass after that screen still finds the command unannounced and posts then.
        m_announcedCommand = &c.command;
    }
    // Opening the element does not wait for the reaction screen; only the announcement does.
    if (c.game) c.game->openElement(c.param, 0, false);
    requestLayout(kLayoutReactionResult, std::string(), &c.command);
    return true;
}

bool GameFlow::commandNextEpisode(CommandContext& c) {
    if (!c.hasParam) return false;
    c.command.completed = true;
    // Writes the game being left, while its name is still the current one. The save at the end
    // goes to whichever game is current by then.
    saveCurrentGame();
    const std::string param = c.param;  // the switch below may end the command's game
    const std::vector<std::string> unlocked = getUnlockedGames();
    if (std::find(unlocked.begin(), unlocked.end(), param) != unlocked.end()) {
        if (Game* next = findGame(param)) {
            next->reset(next->isCompleted() ? 1 : 2);
            // Has to come before the switch: leaveCurrentGame restores the game from its save, so
            // an unsaved reset would be lost.
            next->save();
            leaveCurrentGame(param);
        }
    }
    saveCurrentGame();
    return true;
}

bool GameFlow::commandUnlock(CommandContext& c) {
    if (!c.hasParam) return false;
    // Not silent, so the player gets the unlock notification. The result is not looked at: a name
    // without a game completes the command too and does not hold up those behind it.
    unlockGame(c.param, false);
    c.command.completed = true;
    return true;
}

bool GameFlow::commandInheritProgress(CommandContext& c) {
    if (!c.hasParam) return false;
    // The parameter is one CSV row, source first: "a,b" lets b open what a has opened. Quotes
    // allow a comma inside a name. With fewer than two cells nothing is inherited, yet the command
    // completes.
    CSVParser parser(',', '"');
    parser.feed(c.param);
    if (parser.cellCount(0) >= 2) inheritProgress(parser.cell(0, 0), parser.cell(0, 1));
    c.command.completed = true;
    return true;
}

bool GameFlow::commandSetReactionBackground(CommandContext& c) {
    if (!c.hasParam) return false;
    if (c.ui) c.ui->loadImageInBackground(c.param);
    // Shown at once through the interface and also kept as a property of the game, so the choice
    // does not depend on an interface being there.
    if (c.game) c.game->setProperty(kReactionBackgroundFilename, c.param);
    c.command.completed = true;
    return true;
}

// The reward is given once, because runGameCommands passes over completed commands. What follows
// depends on the game type: a quest brings up the promo, a main game leaves a message, and other
// types only become completed.
bool GameFlow::commandComplete(CommandContext& c) {
    if (ICommodity* mana = findCommodity("mana")) {
        Config* config = appConfig();
        mana->add(config ? config->getUInt(cfg::kInitgameParamsNewEpisodeReward) : 0, false);
    } else {
        ofLogError("GameFlow") << "complete: no \"mana\" commodity, no episode reward given";
    }
    c.command.completed = true;
    if (c.game) {
        c.game->setCompleted(true);
        if (c.game->getGameType() == kGameModeQuest && c.game->isCompleted() && c.ui) c.ui->showFullscreenPromo();
        // A finished episode is announced by the next game screen that shows (the next episode's).
        if (c.game->getGameType() == kGameModeMain) {
            if (MessageBoard* board = c.app ? c.app->getMessageBoard() : nullptr) {
                board->clearMessages(kEpisodeCompletedQueue);
                board->addMessage(kEpisodeCompletedQueue, m_currentGameName);
            }
        }
    }
    return true;
}

// Completes without waiting for the answer. The reset happens in dialogDidClose, which recognises
// this box by the id passed here.
bool GameFlow::commandFailed(CommandContext& c) {
    if (c.ui)
        c.ui->showLayoutMessageBox(kQuestFailedBoxLayout, this, kQuestFailedDialogId, "MESSAGEBOX_QUEST_FAILED",
                                    "MESSAGEBOX_QUEST_FAILED_OK", std::string());
    c.command.completed = true;
    return true;
}

bool GameFlow::commandShowLayout(CommandContext& c) {
    if (!c.hasParam) return false;
    requestLayout(c.param, std::string(), &c.command);
    return true;
}

bool GameFlow::commandEnableDailyBonus(CommandContext& c) {
    if (Config* config = appConfig()) config->setBool(cfg::kSocialNetDbEnabled, true);
    c.command.completed = true;
    return true;
}

bool GameFlow::commandSetStatus(CommandContext& c) {
    if (c.game) {
        c.game->setProperty("game_status", c.param);
        // Sent after the property is set, so listeners read the new status from the game. Without
        // a parameter the status becomes the empty string.
        sendNamedEvent(kGameStatusChange, toEventParam(this), toEventParam(c.game));
    }
    c.command.completed = true;
    return true;
}

bool GameFlow::commandPromoDialog(CommandContext& c) {
    c.command.completed = true;
    saveCurrentGame();
    if (c.hasParam) {
        const std::string text = c.param;  // alive for the synchronous delivery
        sendNamedEvent(kPromoteGame, toEventParam(this), toEventParam(text.c_str()));
    }
    return true;
}

bool GameFlow::commandAddElementToOpenList(CommandContext& c) {
    c.command.completed = true;
    saveCurrentGame();
    if (c.hasParam && c.game) {
        if (Game::ElementInfo* element = c.game->findElement(c.param)) m_openedElements.addElement(c.game, element);
    }
    return true;
}

// Null when the application, its manager or the commodity is absent, so each caller has to check.
ICommodity* GameFlow::findCommodity(const std::string& name) const {
    IApplication* app = IApplication::instance();
    ICommodityManager* manager = app ? app->getCommodityManager() : nullptr;
    return manager ? manager->getCommodity(name) : nullptr;
}

bool GameFlow::buyGhostElement(const std::string& name, std::int64_t price) {
    Game* game = getCurrentGame();
    if (!game) return false;
    ICommodity* mana = findCommodity("mana");
    if (!mana) {
        ofLogError("GameFlow") << "buyGhostElement: no \"mana\" commodity; \"" << name << "\" stays a ghost";
        return false;
    }
    // Only an opened element that is still a ghost can be bought, and only for a price the
    // player can pay; otherwise nothing is spent.
    Game::ElementInfo* element = game->findElement(name);
    // The map of opened elements is asked as well as the element itself, because findElement alone
    // does not tell whether it was opened. A ghostTime of 0 means there is no ghost left to buy.
    if (!element || !game->getOpenedElements().count(name) || element->ghostTime == 0) return false;
    if (price < 0) return false;
    Config* config = appConfig();
    Wallet wallet(mana, config);
    IAppInterface* ui = IAppInterface::instance();
    // The last condition, placed after all the others so that mana is taken only when the purchase
    // will go through.
    if (!wallet.spend(price)) {
        if (ui) {
            Device* device = getDevice();
            if (device && device->hasInAppSupport())
                ui->showMessageBox(&m_gotoBank, 0, "ENOUGH_MANA", "MESSAGEBOX_YES", "MESSAGEBOX_CANCEL");
            else
                ui->showMessageBox(&m_gotoBank, 0, "SHOP_NO_MANA", "MESSAGEBOX_CANCEL", std::string());
        }
        return false;
    }
    game->makeGhostReal(name);
    sendNamedEvent(kEventElementOpened, toEventParam(game), toEventParam(game->findElement(name)));
    if (config) config->setUInt(cfg::kGhostElementUnlocksCount, config->getUInt(cfg::kGhostElementUnlocksCount) + 1);
    return true;
}

void GameFlow::dialogDidClose(Dialog* dialog, int dialogId) {
    if (!isMessageBox(m_messageBoxes, dialog) || dialogId != kQuestFailedDialogId) return;
    // A copy, because both calls below take the name by reference and the switch may assign the
    // member it would refer to.
    const std::string name = m_currentGameName;
    resetGame(name);
    leaveCurrentGame(name);
    // Last, so that the menu opens on the game after its reset.
    if (IAppInterface* ui = IAppInterface::instance()) ui->switchLayout(kLayoutMainGameMenu, std::string());
}

void GotoBankHandler::dialogDidClose(Dialog* dialog, int /*dialogId*/) {
    if (messageBoxResult(m_messageBoxes, dialog) != kMessageBoxLeft) return;
    if (IAppInterface* ui = IAppInterface::instance()) ui->switchLayout(kLayoutShopMoney, std::string());
}
