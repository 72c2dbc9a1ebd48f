/*
 * Extends the episode tree with a box for episodes that still need artifacts. The box is filled
 * either from a queued message when the screen appears or when a locked episode is chosen, and
 * dialogDidClose turns its button into the next step. The selected game's name links the choice of
 * an episode to the button pressed later.
 */
#include "ZibbleSky/ZSTreeMainGame.h"

#include "GameFlow/GameFlow.h"
#include "app/Application.h"
#include "core/MessageBoard.h"
#include "game/Game.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "progress/ArtifactMng.h"
#include "ui/Dialog.h"

ZSTreeMainGame::ZSTreeMainGame() : m_artifactBox("") {}

ZSTreeMainGame::~ZSTreeMainGame() = default;

void ZSTreeMainGame::willAppear() {
    TreeMainGame::willAppear();
    IApplication* app = IApplication::instance();
    MessageBoard* board = app ? app->getMessageBoard() : nullptr;
    // Popping consumes the message, so it is spent even if no current game is found below.
    if (!board || board->popMessage(kMessageQueue).empty()) return;
    // Without a current game there is no episode to list the artifacts of.
    GameFlow* flow = widgetGameFlow();
    if (const Game* current = flow ? flow->getCurrentGame() : nullptr) showArtifactBox(current);
}

void ZSTreeMainGame::episodeNotOpenable(const std::string& name) {
    // Done first because the box's buttons read the selected game back when it closes.
    setSelectedGame(name);
    GameFlow* flow = widgetGameFlow();
    Game* game = flow ? flow->findGame(name) : nullptr;
    if (!game) return;
    const ArtifactMng* artifacts = ArtifactMng::instance();
    // With no artifacts there is nothing to craft, so the box is skipped and the episode opened
    // directly.
    if (!artifacts || !artifacts->hasArtifacts()) {
        openForGood(name);
        return;
    }
    // The box marks the current game openable once its artifacts are crafted: it must be this one.
    flow->leaveCurrentGame(name);
    showArtifactBox(game);
}

// The screen keeps ownership of the box and hands out its address, so the list and name are set
// again before each showing.
void ZSTreeMainGame::showArtifactBox(const Game* game) {
    m_artifactBox.setArtifacts(ArtifactMng::neededArtifacts(game));
    m_artifactBox.setName(kBoxName);
    if (Application* app = Application::instance())
        app->fillMessageBox(&m_artifactBox, std::string(), this, 0, std::string(), std::string());
}

void ZSTreeMainGame::openForGood(const std::string& name) {
    GameFlow* flow = widgetGameFlow();
    if (Game* game = flow ? flow->findGame(name) : nullptr) ArtifactMng::markGameOpenable(game);
    playEpisode(name, std::string());
}

void ZSTreeMainGame::dialogDidClose(Dialog* dialog, int dialogId) {
    // The box's layout file names it anew when it first shows: the box is known by itself too.
    const bool artifactBox = dialog && (dialog == &m_artifactBox || dialog->getName() == kBoxName);
    // Other dialogs go to the base class; the artifact box's result is handled here alone.
    if (!artifactBox || !isMessageBox(dialog)) {
        TreeMainGame::dialogDidClose(dialog, dialogId);
        return;
    }
    switch (messageBoxResult(dialog)) {
        case kMessageBoxLeft:
            if (IAppInterface* app = IAppInterface::instance()) app->switchLayout(kArtifactsLayout, std::string());
            break;
        case kMessageBoxMiddle:
            // Plays without marking the game openable, unlike the right button.
            playEpisode(getSelectedGame(), std::string());
            break;
        case kMessageBoxRight:
            openForGood(getSelectedGame());
            break;
        default:
            break;
    }
}
