/*
 * Fits the shared puzzle behaviour into the landscape and portrait groups screens by wrapping
 * their appear, disappear, command and dialog callbacks. On appearing, the target's name is posted
 * before the base class runs, and the boxes are asked for after it. Commands go to the message-box
 * handler first and reach the base class only when nothing here took them. The win box gets its
 * picture when it shows and leads to a promotion when it closes.
 */
#include "minigames/puzzle/PuzzleLayout.h"

#include "core/Command.h"
#include "core/Event.h"
#include "core/IAppInterface.h"
#include "game/Game.h"
#include "screens/main/PaneControllerWidget.h"
#include "ui/WidgetHost.h"

namespace {

// The next fullscreen promotion, through the face the tree's host was handed.
void showNextPromo(WidgetHost* host) {
    if (IAppInterface* ui = host ? host->face() : nullptr) ui->showFullscreenPromo();
}

}  // namespace

// --- Landscape ---------------------------------------------------------------------------------

void PuzzleLayout::willAppear() {
    // The goal page's target takes the name from the queue as it appears, so it goes there first:
    // the goal shows on the first visit, and always this puzzle's.
    readTargetElement();
    postTargetElement();
    LayoutGroupsLandscape::willAppear();
    // Paired with the unregistering in didDisappear; the commands hold this screen by pointer in
    // between.
    widgetCommands().registerHandler(kHandlerName, this);
}

void PuzzleLayout::didAppear() {
    LayoutGroupsLandscape::didAppear();
    // At most one of the two boxes is asked for here, as the dead-end check passes over a
    // completed game.
    if (isWinDialogPending()) showWinDialog();
    showDeadEndDialogWhenNew();
    const Game* game = currentGame();
    // Calls the base class directly, so the command skips this class's own handling. A completed
    // game opens on "log_panel", others on "game".
    LayoutGroupsLandscape::handleCommand("left_pane", {game && game->isCompleted() ? "log_panel" : "game"});
}

void PuzzleLayout::willDisappear() {
    // Posted a second time because the goal page may have taken the name put there by willAppear.
    postTargetElement();
    LayoutGroupsLandscape::willDisappear();
}

void PuzzleLayout::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    widgetCommands().unregisterHandler(kHandlerName, this);
    LayoutGroupsLandscape::didDisappear();
}

bool PuzzleLayout::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (handleMessageBoxCommand(name, params)) return true;
    if (name == "change_pane") {
        auto* pane = dynamic_cast<PaneControllerWidget*>(findChild("left", true));
        std::string page = params.empty() ? "hints" : params[0];
        if (pane) {
            // Makes "hints" a toggle: asked for while already showing, it becomes "back". Other
            // pages are shown as named.
            if (page == "hints" && pane->getCurrentPage() == "hints") page = "back";
            pane->showPage(page, params.size() > 1 ? params[1] : "");
        }
        // Counts as handled even when there is no "left" pane to change.
        return true;
    }
    return LayoutGroupsLandscape::handleCommand(name, params);
}

void PuzzleLayout::dialogDidShow(Dialog* dialog, int dialogId) {
    if (dialogId == kWinBox && dialog) setWinIcon(dialog);
}

void PuzzleLayout::dialogDidClose(Dialog* dialog, int dialogId) {
    if (dialogId == kWinBox && dialog) showNextPromo(host());
}

// --- Portrait ----------------------------------------------------------------------------------

void PuzzlePortraitLayout::willAppear() {
    // Read and posted before the base class appears, so that a goal page finds this puzzle's name
    // waiting.
    readTargetElement();
    postTargetElement();
    LayoutGroups::willAppear();
}

void PuzzlePortraitLayout::didAppear() {
    LayoutGroups::didAppear();
    // Runs after the base class has appeared; a box that could not be shown for lack of a host is
    // tried again at the next appearance.
    if (isWinDialogPending()) showWinDialog();
    showDeadEndDialogWhenNew();
}

void PuzzlePortraitLayout::willDisappear() {
    postTargetElement();
    LayoutGroups::willDisappear();
}

// Handles only "msg_box" itself; "change_pane" has no special meaning here and goes to the base
// class.
bool PuzzlePortraitLayout::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (handleMessageBoxCommand(name, params)) return true;
    return LayoutGroups::handleCommand(name, params);
}

void PuzzlePortraitLayout::dialogDidShow(Dialog* dialog, int dialogId) {
    LayoutGroups::dialogDidShow(dialog, dialogId);
    // The picture is added after the base class has had its turn with the dialog; ids other than
    // kWinBox get none.
    if (dialogId == kWinBox && dialog) setWinIcon(dialog);
}

void PuzzlePortraitLayout::dialogDidClose(Dialog* dialog, int dialogId) {
    LayoutGroups::dialogDidClose(dialog, dialogId);
    if (dialogId == kWinBox) showNextPromo(host());
}
