/*
 * Runs the episode tree's commands: play_episode starts a game or asks first, while reset stores a
 * name and waits for the player's answer. The two questions are asynchronous, so m_selectedGame
 * carries the game from handleCommand to dialogDidClose, which tells the boxes apart by their id.
 * A confirmed reset goes through resetAndPlay and ends in handleCommand again; a confirmed replay
 * goes straight to playEpisode.
 */
#include "screens/menus/TreeMainGame.h"

#include "GameFlow/GameFlow.h"
#include "core/EventPayload.h"
#include "game/Game.h"
#include "core/IAppInterface.h"
#include "screens/menus/MenuActions.h"
#include "ui/Dialog.h"
#include "ui/WidgetHost.h"

namespace {

constexpr char kMainGame[] = "main_game";
// Whatever the list calls it, the main package starts with this game when the list names none.
constexpr char kFirstMainGame[] = "main_game_1";

}  // namespace

TreeMainGame::~TreeMainGame() = default;

void TreeMainGame::willAppear() {
    Layout::willAppear();
    // An index of -1 is left alone; any other value returns to 0 on each appearance.
    if (m_selectionIndex != -1) m_selectionIndex = 0;
    // The name travels as a text list, so a listener never reads the pointer on trust.
    sendTextListEvent(widgetEvents(), kAppearEvent, toEventParam(this), {m_selectedGame});
}

void TreeMainGame::update(double dtMs) {
    Layout::update(dtMs);
    m_chain.update(dtMs);
}

// Both reset commands return true, even a reset without a name; play_episode returns false on
// every path, including those where it acted.
bool TreeMainGame::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name == "show_reset") {
        widgetCommands().dispatch(Command("toggle", {}, "reset"));
        return true;
    }
    if (name == "reset") {
        if (params.empty()) return true;
        m_selectedGame = params[0];
        menus::askYesNo(this, kResetBox, "MESSAGEBOX_RESET_CONFIRM");
        return true;
    }
    if (name != "play_episode") return false;

    // Asked before the name is resolved, on the parameter as sent. The start then waits for
    // dialogDidClose.
    if (!params.empty() && menus::isCompleted(host(), params[0])) {
        m_selectedGame = params[0];
        menus::askYesNo(this, kCompletedBox, "TREE_MAIN_GAME_CLICKED_COMPLETED_EPISODE");
        return false;
    }
    std::string game = menus::param(params, 0);
    GameFlow* flow = widgetGameFlow();
    // Without a flow the name stays "main_game" and is looked up as it is.
    if (game == kMainGame && flow) game = flow->getGameToPlay();
    const Game* found = menus::findGame(host(), game);
    if (!found) return false;
    if (!found->canBeOpened()) {
        episodeNotOpenable(game);
    } else if (!params.empty()) {
        playEpisode(game, menus::param(params, 1));
    }
    return false;
}

void TreeMainGame::episodeNotOpenable(const std::string& /*game*/) {}

void TreeMainGame::playEpisode(const std::string& game, const std::string& animation) {
    if (IAppInterface* app = IAppInterface::instance()) app->consumeFirstShowPlanet(game);
    menus::applicationCommand(host(), "play_episode", {game, animation, "1"});
}

void TreeMainGame::dialogDidClose(Dialog* dialog, int dialogId) {
    // Recognised by name and handled first, so its id is never compared with those of the two
    // questions.
    if (dialog && dialog->getName() == "no_mana") {
        if (messageBoxResult(dialog) == kMessageBoxLeft) menus::switchLayout("ShopMoney", "");
        return;
    }
    if (!isMessageBox(dialog) || messageBoxResult(dialog) != kMessageBoxLeft) return;
    if (dialogId == kResetBox) {
        resetAndPlay();
    } else if (dialogId == kCompletedBox) {
        // Calls playEpisode directly: going through play_episode would find the game still
        // completed and ask again.
        playEpisode(m_selectedGame, "");
    }
}

void TreeMainGame::resetAndPlay() {
    GameFlow* flow = widgetGameFlow();
    if (!flow) return;
    // "main_game" stands for the whole package, so it is replaced by a real game name before the
    // calls below use it.
    if (m_selectedGame == kMainGame) {
        EpisodeLibrary& library = flow->getLibrary();
        for (const std::string& name : library.getGameNames()) {
            const LogicEpisode* episode = library.findEpisode(name);
            // Library games of another type keep their progress.
            if (episode && episode->getGameType() == "main") flow->resetGame(name);
        }
        const std::string& first = library.getMainGame();
        m_selectedGame = first.empty() ? kFirstMainGame : first;
    }
    flow->resetGame(m_selectedGame);
    flow->leaveCurrentGame(m_selectedGame);
    // No longer completed: it starts without the question.
    handleCommand("play_episode", {m_selectedGame});
}
