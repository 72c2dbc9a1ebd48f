/*
 * Runs the play side of the program: it loads the episode library, makes one Game per episode, and
 * keeps a current game by name. Commands, reactions and frame updates are directed to that game.
 * Loading binds conditions and games to the library's episodes, restores progress and then runs
 * unlock commands that are already due; clear and reload repeat this for another save folder. The
 * current game, the opened-elements lists and the held-saves flag are shared by nearly every step.
 * A reaction spends pentagram power, and the resulting power event starts an animation that update
 * carries forward frame by frame.
 */
#include "GameFlow/GameFlow.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "core/MessageBoard.h"
#include "core/Localization.h"
#include "core/SharedConstants.h"
#include "core/StringUtils.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "core/INotificationManager.h"
#include "game/LogicCondition.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"

namespace {

constexpr char kGameTypeMain[] = "main";
constexpr char kDefaultLayout[] = "Groups";
// One key serves two places: the property kept on the main game and the config value getGameToPlay
// falls back on.
constexpr const char* kEpisodeNameProperty = kKeyInitgameEpisodeName;
// The animation step per second, as a fraction of the whole move (single precision, as stored).
constexpr double kPercentSpeed = static_cast<double>(0.35f);

// An empty result stands for a missing property as well as one set to empty text; the callers
// treat both alike.
std::string propertyOf(const StringStringProperty& owner, const std::string& key) {
    return owner.getPropertyOr(key, std::string());
}

}  // namespace

GameFlow::GameFlow(SymbolResolver* gameListSymbols, const MessageBoxQuery* messageBoxes)
    : m_library(gameListSymbols),
      m_pentagram([this] {
          // The callback holds this, so it is valid only while the object stays at its address.
          auto counts = getElementCounts(std::string(), false);
          return std::make_pair(static_cast<unsigned>(counts.first), static_cast<unsigned>(counts.second));
      }),
      m_messageBoxes(messageBoxes),
      m_gotoBank(messageBoxes) {
    // The event manager is handed a bare pointer to this object, so the destructor has to take it
    // back from every event.
    EventManager::instance().addListener(kPentagramPowerChanged, this);
    EventManager::instance().addListener(kEventReturnToGameFromReaction, this);
}

GameFlow::~GameFlow() {
    // Asked first because the event manager may already be gone at shutdown.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
    // The hold is lifted before the last saves below, so that they are not made while writes are
    // still being held back.
    releaseSaveWrites();
    m_openedElements.save();
    // The last chance for a failed save: tried now, whatever its pause.
    for (const auto& [name, game] : m_games)
        if (game->hasPendingSave()) game->save();
    // The games go while every member still lives, so the library's episodes they are bound to
    // outlast them.
    m_games.clear();
}

// --- Loading ---------------------------------------------------------------------------------------

void GameFlow::loadGames(const std::string& listPath) {
    // Made on the first load and kept over later ones.
    if (!m_unlockGameWidget) m_unlockGameWidget = Factory::create<im::FactoryObject>(kUnlockGameWidgetClass);
    m_pentagram.start();
    m_openedElements.setup();
    IApplication* app = IApplication::instance();
    // The library rebuilds every episode: nothing may keep a pointer into the earlier ones.
    m_pendingCommand = nullptr;
    m_announcedCommand = nullptr;
    // Without an application the list path is used as it was given.
    m_library.load(app ? app->getDataPath(listPath) : listPath);
    for (const std::string& name : m_library.getGameNames()) {
        LogicEpisode* episode = m_library.findEpisode(name);
        if (!episode) continue;
        for (auto& [id, condition] : episode->getActions()) {
            if (!condition) continue;
            // Conditions get their owner, and the optional set-up hook runs, before any game is
            // bound below and before applyUnlockCommands asks isMet.
            condition->setOwner(this);
            if (m_conditionSetUp) m_conditionSetUp(*condition);
        }
    }
    // Games kept from an earlier load are bound to the new episodes here; one whose episode has
    // left the list is erased. erase returns the next position, so the loop advances by hand.
    for (auto it = m_games.begin(); it != m_games.end();) {
        LogicEpisode* episode = m_library.findEpisode(it->first);
        if (!episode) {
            it = m_games.erase(it);
            continue;
        }
        // A game made by an earlier load is bound to the new episode and restored from its save.
        it->second->init(episode);
        it->second->reset(0);
        ++it;
    }
    // loadGame skips names already in the map, so this adds just the games that are new to the
    // list.
    for (const std::string& name : m_library.getGameNames()) loadGame(name);
    applyKidsSafe();
    // Comes after the loop that makes the games, because findGame, and with it unlockGame, knows a
    // game only once it is in m_games.
    applyUnlockCommands();
    m_openedElements.save();
    // All three values start equal, so the shown power stands at its real value with no move under
    // way.
    m_powerPercentFrom = m_powerPercentShown = m_powerPercentTo = Pentagram::getPowerPercent();
    m_powerPercentAnimating = false;
}

void GameFlow::holdSaveWrites() {
    // Holds do not nest: a second call changes nothing, and one release ends the hold however
    // often it was asked for.
    if (m_holdingSaves) return;
    m_holdingSaves = true;
    for (const auto& [name, game] : m_games) game->holdSaveWrites();
}

void GameFlow::releaseSaveWrites() {
    if (!m_holdingSaves) return;
    m_holdingSaves = false;
    for (const auto& [name, game] : m_games) game->releaseSaveWrites();
}

void GameFlow::loadGame(const std::string& name) {
    if (m_games.count(name)) return;
    LogicEpisode* episode = m_library.findEpisode(name);
    if (!episode) return;
    std::unique_ptr<Game> game = Factory::createOrDefault<Game>(episode->getGameType());
    game->setOwner(this);
    game->init(episode);
    // The plain pointer is taken before the move into the map leaves game empty; the map owns the
    // object from then on.
    Game* raw = game.get();
    m_games.emplace(name, std::move(game));
    // A game made during a hold joins it before its reset, so saves the reset may cause are held
    // too. The flag outlives clear, so this also covers a reload.
    if (m_holdingSaves) raw->holdSaveWrites();
    raw->reset(0);
    // A game that already has progress must be open to the player, whatever its own unlock state
    // says.
    if (raw->getProgress(false, false, false).first != 0) raw->unlock();
}

void GameFlow::applyUnlockCommands() {
    // The name is swapped directly, not through leaveCurrentGame, which would reset each game and
    // remember it as the main episode. While a game's commands run, getCurrentGame therefore has
    // to find that game.
    const std::string remembered = m_currentGameName;
    for (const auto& [name, game] : m_games) {
        m_currentGameName = name;
        LogicEpisode* episode = game->getEpisode();
        if (!episode) continue;
        // The episode's own commands: they are marked completed as in play, and saved so.
        std::vector<Command*> unlocks;
        // The due commands are gathered before any of them runs, so what one unlock changes cannot
        // alter the choice within this episode. Games later in the map do see the effects.
        for (const auto& [id, condition] : episode->getActions()) {
            if (!condition || !condition->isMet()) continue;
            for (Command& command : condition->commands())
                if (command.name == "unlock" && !command.completed) unlocks.push_back(&command);
        }
        if (unlocks.empty()) continue;
        for (Command* command : unlocks) handleCommand(command);
        game->save();
    }
    m_currentGameName = remembered;
}

void GameFlow::clear() {
    // Nothing is saved here: a reload runs after the save folder became the new profile's, and
    // the frames have written the old profile's lists already.
    m_games.clear();
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(&m_openedElements);
    m_openedElements.clearMainLists();
    // The next save folder may hold no quest file: its load would keep these lists, and the next
    // save would write the old profile's quests into the new folder.
    m_openedElements.clearQuestLists();
    // The library is emptied after the games, because each game is bound to one of its episodes.
    m_library.clear();
    m_currentGameName.clear();
    m_requestedLayoutName.clear();
    m_requestedLayoutParam.clear();
    m_isMainGame = false;
    m_pendingCommand = nullptr;
    m_announcedCommand = nullptr;
    if (IAppInterface* ui = IAppInterface::instance()) ui->purgeIdleLayouts();
}

void GameFlow::reload() {
    // Before the first load there is nothing to reload. Otherwise clear empties the map, so every
    // game is made anew from the default list path.
    if (m_games.empty()) return;
    clear();
    loadGames();
}

Game* GameFlow::findGame(const std::string& name) const {
    if (name.empty()) return nullptr;
    auto it = m_games.find(name);
    return it == m_games.end() ? nullptr : it->second.get();
}

// --- Switching, resetting, unlocking ---------------------------------------------------------------

void GameFlow::leaveCurrentGame(const std::string& name) {
    // Entering the game that is already current skips the reset and the saves and just runs its
    // commands. For a name with no game, findGame gives null: the name is still taken, but nothing
    // is reset and the main flag goes off.
    if (name != m_currentGameName) {
        m_currentGameName = name;
        m_announcedCommand = nullptr;
        Game* game = findGame(name);
        m_isMainGame = game && game->getGameType() == kGameTypeMain;
        if (game) game->reset(0);
        if (m_isMainGame) rememberMainEpisode(name);
        m_openedElements.save();
    }
    runGameCommands();
}

void GameFlow::rememberMainEpisode(const std::string& name) {
    // The main game stores the name of the episode last entered, and getGameToPlay reads it first.
    // It is saved at once.
    Game* main = findGame(m_library.getMainGame());
    if (!main) return;
    main->setProperty(kEpisodeNameProperty, name);
    main->save();
}

void GameFlow::resetGame(const std::string& name) {
    // A chain of reset "next" that loops back stops at a game already reset in this call.
    std::set<std::string> done;
    std::string current = name;
    m_announcedCommand = nullptr;  // a reset command runs as new
    while (Game* game = findGame(current)) {
        // With A leading to B and B back to A, both are reset once; the second insert of A fails
        // and ends the chain. An empty next name ends it too, since findGame returns null.
        if (!done.insert(current).second) break;
        game->reset(1);
        LogicEpisode* episode = game->getEpisode();
        if (!episode || !episode->isResetNext()) break;
        current = m_library.getNextGame(current);
    }
    collectPackageReactions();
}

Game* GameFlow::unlockGame(const std::string& name, bool silent) {
    Game* game = findGame(name);
    if (!game) return nullptr;
    LogicEpisode* episode = game->getEpisode();
    // A game that is already open, by itself or through its episode, is returned without a
    // notification or a save. Null means the name is unknown.
    if (game->isUnlocked() || (episode && episode->isUnlocked())) return game;
    game->unlock();
    const std::string sent = propertyOf(*game, "sendUnlockNotification");
    if (sent.empty() || parseInt(sent) == 0) {
        // Marked as sent even when silent is set or the texts are missing, so a silent unlock uses
        // up the notification.
        game->setProperty("sendUnlockNotification", "1");
        if (!silent && episode) {
            const std::string text = propertyOf(*episode, "unlockNotificationMsg");
            const std::string gameName = propertyOf(*episode, "gameName");
            const std::string icon = propertyOf(*episode, "unlockNotificationIcon");
            IApplication* app = IApplication::instance();
            INotificationManager* notifications = app ? app->getNotificationManager() : nullptr;
            if (!text.empty() && !gameName.empty() && notifications)
                notifications->addUnlockNotification(text, icon, gameName);
        }
    }
    m_openedElements.save();
    return game;
}

std::string GameFlow::getGameToPlay() {
    const std::string mainName = m_library.getMainGame();
    std::string name;
    // The remembered episode wins, then the config value, then the package. With A completed and B
    // not, the package gives B; with every game completed it gives the last one, and an empty
    // package gives an empty name.
    if (Game* main = findGame(mainName)) name = propertyOf(*main, kEpisodeNameProperty);
    if (name.empty()) {
        if (Config* config = appConfig()) name = config->getString(kKeyInitgameEpisodeName);
    }
    if (!name.empty()) return name;
    const std::list<std::string> package = m_library.getPackageGames(mainName, true);
    for (const std::string& game : package) {
        Game* g = findGame(game);
        if (!g || !g->isCompleted()) return game;
    }
    return package.empty() ? std::string() : package.back();
}

std::vector<std::string> GameFlow::getUnlockedGames() const {
    std::vector<std::string> names;
    for (const auto& [name, game] : m_games)
        if (game->isUnlockedOrByEpisode()) names.push_back(name);
    return names;
}

void GameFlow::inheritProgress(const std::string& source, const std::string& target) {
    Game* from = findGame(source);
    Game* to = findGame(target);
    // Both games must be loaded, otherwise nothing is copied or saved.
    if (!from || !to) return;
    to->inheritFrom(from);
    to->save();
}

// --- Reactions -------------------------------------------------------------------------------------

bool GameFlow::react(const ReactionSource& source, const ReactionResult& result) {
    Game* game = getCurrentGame();
    if (!game) return false;
    // Before the game's conditions run: their boxes see the reaction under way.
    m_reactionOnScreen = true;
    // Read before the cost is taken, so the flag tells the light the reaction started with and not
    // what it leaves.
    game->setLightLacking(!game->hasLight());
    if (game->usesLight() && Pentagram::getLightType() != Pentagram::kNoLightType) {
        // Priced before game->react runs, so a result counts as old or new by whether it was
        // opened before this reaction.
        const unsigned cost = getReactionLightCost(result);
        if (cost >= 1) {
            const unsigned power = Pentagram::getPower();
            // The power is unsigned: with power 5 and cost 10 a plain subtraction would wrap to a
            // huge number, so it stops at 0.
            Pentagram::setPower(cost > power ? 0 : power - cost);
        }
    }
    game->react(source);
    return false;
}

unsigned GameFlow::getReactionLightCost(const ReactionResult& result) {
    // Held at 255 rather than wrapped: 26 new results at 10 must not cost 4.
    unsigned total = 0;
    for (const std::string& name : result.names()) total = std::min(255u, total + getElementLightCost(name));
    return total;
}

unsigned GameFlow::getElementLightCost(const std::string& name) {
    if (name.empty()) return 0;
    Game* game = getCurrentGame();
    // With no current game the element is priced as new. Light type 1 uses the regular keys and
    // any other type the advanced ones.
    const bool opened = game && game->getOpenedElements().count(name) != 0;
    const bool regular = Pentagram::getLightType() == 1;
    const char* key = regular ? (opened ? cfg::kLightpowerIncByRegularOld : cfg::kLightpowerIncByRegularNew)
                              : (opened ? cfg::kLightpowerIncByAdvancedOld : cfg::kLightpowerIncByAdvancedNew);
    Config* config = appConfig();
    // Holding one cost at 255 also keeps the sum in getReactionLightCost from wrapping, as it adds
    // two values of at most 255.
    return config ? std::min(255u, config->getUInt(key)) : 0u;
}

// --- Frames ----------------------------------------------------------------------------------------

void GameFlow::update(double dtMs) {
    if (m_powerPercentAnimating) {
        // The step depends on the whole distance, not on what is left, so the speed is even. From
        // 20 to 80, a frame of 100 ms moves 60 * 0.35 * 0.1 = 2.1, and the full move takes just
        // under three seconds.
        const double step = std::fabs(m_powerPercentFrom - m_powerPercentTo) * kPercentSpeed * dtMs / 1000.0;
        // std::clamp needs its lower bound first, so rising and falling moves pass the two ends in
        // opposite order.
        if (m_powerPercentFrom < m_powerPercentTo) {
            m_powerPercentShown = std::clamp(m_powerPercentShown + step, m_powerPercentFrom, m_powerPercentTo);
        } else {
            m_powerPercentShown = std::clamp(m_powerPercentShown - step, m_powerPercentTo, m_powerPercentFrom);
        }
        // Being within 0.1 counts as arrived. A move between equal values has a step of zero and
        // ends here in its first frame.
        if (std::fabs(m_powerPercentShown - m_powerPercentTo) <= 0.1) m_powerPercentAnimating = false;
    }
    m_openedElements.saveIfDue(dtMs);
    retryPendingSaves(getCurrentGame(), dtMs);  // the current game retries its own in its update
    if (Game* game = getCurrentGame()) {
        game->update(dtMs);
        runGameCommands();
    }
}

void GameFlow::retryPendingSaves(const Game* skip, double dtMs) {
    // With no current game skip is null, and every game is retried here.
    for (const auto& [name, game] : m_games)
        if (game.get() != skip) game->retryPendingSave(dtMs);
}

bool GameFlow::onEvent(Event* event) {
    // Ends the state that react began when it set the flag.
    if (event && event->name == kEventReturnToGameFromReaction) m_reactionOnScreen = false;
    if (event && event->name == kPentagramPowerChanged) {
        // The former target becomes the start of the new move: at rest on 40 with the power now
        // 70, the value runs from 40 to 70.
        m_powerPercentFrom = m_powerPercentTo;
        m_powerPercentTo = Pentagram::getPowerPercent();
        m_powerPercentAnimating = true;
    }
    return false;
}

// --- Location messages -----------------------------------------------------------------------------

void GameFlow::queueNextLocation() {
    IApplication* app = IApplication::instance();
    MessageBoard* board = app ? app->getMessageBoard() : nullptr;
    if (!board) return;
    // Cleared before the checks below, so an earlier name does not linger when there is no current
    // or next game, and at most one name waits.
    board->clearMessages(kShowLocationQueue);
    if (!getCurrentGame()) return;
    const std::string next = m_library.getNextGame(m_currentGameName);
    if (next.empty()) return;
    board->addMessage(kShowLocationQueue, next);
    if (IAppInterface* ui = IAppInterface::instance()) ui->consumeFirstShowPlanet(next);
}

void GameFlow::showSwitchedToEpisodeMessage() {
    IApplication* app = IApplication::instance();
    MessageBoard* board = app ? app->getMessageBoard() : nullptr;
    if (!board) return;
    // Popping spends the name even when no box follows. With "B" queued during game A, the box
    // appears if B is current at this call; a call made while A is still current drops the name.
    const std::string message = board->popMessage(kShowLocationQueue);
    Game* game = getCurrentGame();
    if (!game || m_currentGameName != message) return;
    LogicEpisode* episode = game->getEpisode();
    const std::string gameName = episode ? propertyOf(*episode, "gameName") : std::string();
    // The translated format comes from data: it is filled only where it fits one text.
    const std::string text = mainLocalization()
                                 ? localizeFormat("SWITCHED_TO_EPISODE", {localizeOrKey(gameName)})
                                 : std::string("SWITCHED_TO_EPISODE");
    if (IAppInterface* ui = IAppInterface::instance())
        ui->showMessageBox(nullptr, 0, text, "MESSAGEBOX_CONTINUE", std::string());
}
