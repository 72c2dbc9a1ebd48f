/*
 * Looks the current game up through the screen's layout on each use and turns its state into
 * message boxes. The win box is held back by a property saved with the game, the dead-end box by a
 * name kept in the screen object, so only the first guard outlasts the screen. The dead-end box's
 * left button comes back as an "undo" command sent through the layout. The target's name is first
 * read into a member and then posted to the message board, so reading must come before posting.
 */
#include "minigames/puzzle/PuzzleCommon.h"

#include <memory>

#include "GameFlow/GameFlow.h"
#include "core/Command.h"
#include "core/MessageBoard.h"
#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "minigames/puzzle/PuzzleGame.h"
#include "ui/Dialog.h"
#include "ui/KImage.h"
#include "ui/KMessageBox.h"
#include "ui/Layout.h"
#include "ui/WidgetHost.h"

namespace {

// A missing game, episode or key all give "", so callers need a single empty test.
std::string episodeProperty(const Game* game, const std::string& key) {
    const LogicEpisode* episode = game ? game->getEpisode() : nullptr;
    return episode ? episode->getPropertyOr(key, "") : std::string();
}

}  // namespace

PuzzleCommon::~PuzzleCommon() = default;

namespace {

// The tree's host of the screen; null while it has none.
WidgetHost* hostOf(const Layout* layout) { return layout ? layout->host() : nullptr; }

}  // namespace

GameFlow* PuzzleCommon::gameFlow() const {
    // the screen's tree knows the flow; asking for the screen changes nothing
    const Layout* layout = const_cast<PuzzleCommon*>(this)->getLayout();
    return layout ? layout->widgetGameFlow() : nullptr;
}

Game* PuzzleCommon::currentGame() const {
    GameFlow* flow = gameFlow();
    return flow ? flow->findGame(flow->getCurrentGameName()) : nullptr;
}

// Compares with "1" rather than testing for presence: an absent property and the "0" left by an
// undo both mean the box is still owed.
bool PuzzleCommon::isWinDialogPending() const {
    const Game* game = currentGame();
    return game && game->isCompleted() && game->getPropertyOr("showWinDlg", "") != "1";
}

void PuzzleCommon::showWinDialog() {
    Game* game = currentGame();
    WidgetHost* ui = hostOf(getLayout());
    // Leaves before the win is marked, so without a host the box stays pending for a later
    // appearance.
    if (!game || !ui) return;
    const std::string message = episodeProperty(game, "winMsg");
    game->setProperty("showWinDlg", "1");
    game->save();
    // The application's pool keeps the box: a second win on this screen gets the same one back.
    ui->showLayoutMessageBox(kWinBoxLayout, getDialogDelegate(), kWinBox, message, "CONTINUE", "");
}

// For a puzzle "p1" at a dead end, the first call stores "p1" and shows the box, and the second
// returns early. Once an undo ends the dead end, the next call clears the name, so a later dead
// end is told again.
void PuzzleCommon::showDeadEndDialogWhenNew() {
    GameFlow* flow = gameFlow();
    const std::string name = flow ? flow->getCurrentGameName() : std::string();
    const Game* game = flow ? flow->findGame(name) : nullptr;
    const bool deadEnd = dynamic_cast<const PuzzleGame*>(game) && !game->isCompleted() &&
                         PuzzleSolver::recordedDeadEnd(*game) > 0;
    if (!deadEnd) {
        m_deadEndShownFor.clear();
        return;
    }
    if (m_deadEndShownFor == name) return;
    WidgetHost* ui = hostOf(getLayout());
    if (!ui) return;
    // Stored only after a host was found; otherwise the box would count as shown without having
    // appeared.
    m_deadEndShownFor = name;
    ui->showMessageBox(&m_deadEndBox, kDeadEndBox, "PUZ_DEAD_END_MSG", "PUZ_UNDO", "CONTINUE");
}

void PuzzleCommon::DeadEndBox::dialogDidClose(Dialog* dialog, int /*dialogId*/) {
    const auto* box = dynamic_cast<const KMessageBox*>(dialog);
    Layout* layout = m_owner.getLayout();
    if (box && layout && box->getResult() == kMessageBoxLeft)
        layout->widgetCommands().dispatch(Command("undo", {}, "undo"));
}

// Dialog id 0 keeps this box apart from kWinBox, which the screens' dialog callbacks test for.
void PuzzleCommon::showNoFreeSlotMessage() {
    if (WidgetHost* ui = hostOf(getLayout()))
        ui->showMessageBox(getDialogDelegate(), 0, "PUZ_NO_FREE_SLOT_MSG", "CONTINUE", "");
}

void PuzzleCommon::showNotEnoughElementsMessage() {
    if (WidgetHost* ui = hostOf(getLayout()))
        ui->showMessageBox(getDialogDelegate(), 0, "PUZ_NO_ENOUGH_ELE_MSG", "CONTINUE", "");
}

void PuzzleCommon::setWinIcon(Dialog* dialog) {
    if (!dialog) return;
    Widget* icon = dialog->findChild("icon", true);
    const std::string picture = episodeProperty(currentGame(), "winIcon");
    if (!icon || picture.empty()) return;
    if (Widget* old = icon->findChild("img", false)) {
        if (dynamic_cast<KImage*>(old)) {
            old->releaseResources();
            icon->removeChild(old);
        }
    }
    auto image = std::make_unique<KImage>("img");
    image->setImagePath(picture);
    image->setContentMode(KImage::kAspectFit);
    image->setRect(ofRectangle(0, 0, icon->getRect().width, icon->getRect().height));
    // The move below empties image, so the raw pointer for the appear calls is taken first.
    KImage* shown = image.get();
    icon->addOwnedChild(std::move(image), 0, true);
    shown->willAppear();
    shown->didAppear();
}

bool PuzzleCommon::handleMessageBoxCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name != "msg_box" || params.empty()) return false;
    if (params[0] == "no_free_slot") {
        showNoFreeSlotMessage();
    } else if (params[0] == "no_enough_ele") {
        showNotEnoughElementsMessage();
    }
    // An unknown parameter is also reported as handled, which keeps "msg_box" from reaching the
    // layout's base class.
    return true;
}

void PuzzleCommon::readTargetElement() { m_targetElement = episodeProperty(currentGame(), "targetElement"); }

void PuzzleCommon::postTargetElement() const {
    MessageBoard* board = widgetBoard(hostOf(const_cast<PuzzleCommon*>(this)->getLayout()));
    if (!board) return;
    // Screens post on appearing and on disappearing; without clearing, old names would pile up
    // ahead of the current one.
    board->clearMessages(kTargetQueue);
    board->addMessage(kTargetQueue, m_targetElement);
}
