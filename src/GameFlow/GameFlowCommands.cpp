// The game commands that conditions release, the ghost purchase and the two message boxes.

#include <algorithm>
#include <string>
#include <vector>

#include "GameFlow/GameFlow.h"
#include "core/CSVReader.h"
#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/MessageBoard.h"
#include "core/SharedConstants.h"
#include "game/ICommodity.h"
#include "game/IApplication.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"

namespace {

const std::string& firstParam(const Command& command) {
    static const std::string empty;
    return command.params.empty() ? empty : command.params.front();
}

// {"game":"<game>","results":[{"name":"<element>","new":true}]} on one line.
std::string reactionResultMessage(const std::string& game, const std::string& element) {
    JsonDocument json("{}");
    json.addChild("game", JSON_STRING).setString(game);
    JsonNode results = json.addChild("results", JSON_ARRAY);
    JsonNode entry = results.addChild("", JSON_OBJECT);
    entry.addChild("name", JSON_STRING).setString(element);
    entry.addChild("new", JSON_BOOL).setBool(true);
    return json.toString("");
}

}  // namespace

void GameFlow::saveCurrentGame() {
    if (Game* game = getCurrentGame()) game->save();
}

void GameFlow::requestLayout(const std::string& layout, const std::string& param, Command* command) {
    m_requestedLayoutName = layout;
    m_requestedLayoutParam = param;
    m_pendingCommand = command;
}

void GameFlow::applyPendingFinish() {
    if (!m_pendingCommand) return;
    m_pendingCommand->completed = true;
    m_pendingCommand = nullptr;
    m_announcedCommand = nullptr;
    saveCurrentGame();
}

void GameFlow::runGameCommands() {
    Game* game = getCurrentGame();
    if (!game) return;
    LogicEpisode* episode = game->getEpisode();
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
        if (!command) return;
        handleCommand(command);
        if (!command->completed) return;
        // The command may have switched games (next_episode): go on with the game now current.
        game = getCurrentGame();
        if (!game || game->getEpisode() != episode) return;
    }
}

bool GameFlow::handleCommand(Command* command) {
    if (!command) return false;
    const std::string& name = command->name;
    const std::string& param = firstParam(*command);
    const bool hasParam = !command->params.empty();
    IApplication* app = IApplication::instance();
    Game* game = getCurrentGame();

    if (name == "finish") {
        requestLayout(kLayoutMainMenu, std::string(), command);
        return true;
    }
    if (name == "show_teaser") {
        if (!hasParam) return false;
        requestLayout(kLayoutTeaser, param, command);
        return false;
    }
    if (name == "teaser_shown") {
        command->completed = true;
        saveCurrentGame();
        sendNamedEvent(kEventTeaserShown, 0, 0);
        return true;
    }
    if (name == "open_element") {
        if (!hasParam) return true;
        // While the command waits for its layout it runs again every frame; the result message is
        // posted once per waiting command, so the board's one-message rule reports nothing.
        if (m_announcedCommand != command) {
            MessageBoard* board = app ? app->getMessageBoard() : nullptr;
            if (board) board->addMessage(MessageBoard::kReactionResultQueue, reactionResultMessage(m_currentGameName, param));
            m_announcedCommand = command;
        }
        if (game) game->openElement(param, 0, false);
        requestLayout(kLayoutReactionResult, std::string(), command);
        return true;
    }
    if (name == "next_episode") {
        if (!hasParam) return false;
        command->completed = true;
        saveCurrentGame();
        const std::vector<std::string> unlocked = getUnlockedGames();
        if (std::find(unlocked.begin(), unlocked.end(), param) != unlocked.end()) {
            if (Game* next = findGame(param)) {
                next->reset(next->isCompleted() ? 1 : 2);
                next->save();
                leaveCurrentGame(param);
            }
        }
        saveCurrentGame();
        return true;
    }
    if (name == "unlock") {
        if (!hasParam) return false;
        unlockGame(param, false);
        command->completed = true;
        return true;
    }
    if (name == "inherit_progress") {
        if (!hasParam) return false;
        CSVParser parser(',', '"');
        parser.feed(param);
        if (parser.cellCount(0) >= 2) inheritProgress(parser.cell(0, 0), parser.cell(0, 1));
        command->completed = true;
        return true;
    }
    if (name == "set_reaction_background") {
        if (!hasParam) return false;
        if (app) app->loadImageInBackground(param);
        if (game) game->setProperty(kReactionBackgroundFilename, param);
        command->completed = true;
        return true;
    }
    if (name == "complete") {
        if (ICommodity* mana = findCommodity("mana")) {
            Config* config = appConfig();
            mana->add(config ? config->getUInt(cfg::kInitgameParamsNewEpisodeReward) : 0, false);
        } else {
            ofLogError("GameFlow") << "complete: no \"mana\" commodity, no episode reward given";
        }
        command->completed = true;
        if (game) {
            game->setCompleted(true);
            if (game->getGameType() == kGameModeQuest && game->isCompleted() && app) app->showFullscreenPromo();
        }
        return true;
    }
    if (name == "failed") {
        if (app)
            app->showLayoutMessageBox(kQuestFailedBoxLayout, this, kQuestFailedDialogId, "MESSAGEBOX_QUEST_FAILED",
                                      "MESSAGEBOX_QUEST_FAILED_OK", std::string());
        command->completed = true;
        return true;
    }
    if (name == "show_layout") {
        if (!hasParam) return false;
        requestLayout(param, std::string(), command);
        return true;
    }
    if (name == "enable_daily_bonus") {
        if (Config* config = appConfig()) config->setBool(cfg::kSocialNetDbEnabled, true);
        command->completed = true;
        return true;
    }
    if (name == "set_status") {
        if (game) {
            game->setProperty("game_status", param);
            sendNamedEvent(kGameStatusChange, toEventParam(this), toEventParam(game));
        }
        command->completed = true;
        return true;
    }
    if (name == "promo_dialog") {
        command->completed = true;
        saveCurrentGame();
        if (hasParam) {
            const std::string text = param;  // alive for the synchronous delivery
            sendNamedEvent(kPromoteGame, toEventParam(this), toEventParam(text.c_str()));
        }
        return true;
    }
    if (name == "add_element_to_open_list") {
        command->completed = true;
        saveCurrentGame();
        if (hasParam && game) {
            if (Game::ElementInfo* element = game->findElement(param)) m_openedElements.addElement(game, element);
        }
        return true;
    }
    return false;
}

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
    if (!element || !game->getOpenedElements().count(name) || element->ghostTime == 0) return false;
    if (price < 0) return false;
    Config* config = appConfig();
    const bool unlimited = config && config->getBool(cfg::kManaUnlimitedPurchased);
    IApplication* app = IApplication::instance();
    if (mana->getCount() < price && !unlimited) {
        if (app) {
            Device* device = getDevice();
            if (device && device->hasInAppSupport())
                app->showMessageBox(&m_gotoBank, 0, "ENOUGH_MANA", "MESSAGEBOX_YES", "MESSAGEBOX_CANCEL");
            else
                app->showMessageBox(&m_gotoBank, 0, "SHOP_NO_MANA", "MESSAGEBOX_CANCEL", std::string());
        }
        return false;
    }
    mana->spend(price);
    game->makeGhostReal(name);
    sendNamedEvent(kEventElementOpened, toEventParam(game), toEventParam(game->findElement(name)));
    if (config) config->setUInt(cfg::kGhostElementUnlocksCount, config->getUInt(cfg::kGhostElementUnlocksCount) + 1);
    return true;
}

void GameFlow::dialogDidClose(Dialog* dialog, int dialogId) {
    if (!isMessageBox(dialog) || dialogId != kQuestFailedDialogId) return;
    const std::string name = m_currentGameName;
    resetGame(name);
    leaveCurrentGame(name);
    if (IApplication* app = IApplication::instance()) app->switchLayout(kLayoutMainGameMenu, std::string());
}

void GotoBankHandler::dialogDidClose(Dialog* dialog, int /*dialogId*/) {
    if (messageBoxResult(dialog) != kMessageBoxLeft) return;
    if (IApplication* app = IApplication::instance()) app->switchLayout(kLayoutShopMoney, std::string());
}
