/*
 * Keeps the buttons and scores of two mini-games in step with the game flow and turns menu
 * commands into layout switches. Every refresh reads the state afresh, on appearing and on each
 * event received. A reset takes two steps: confirmReset remembers the game and asks, and
 * dialogDidClose acts on the answer and forgets the game.
 */
#include "screens/menus/MiniGamesMenu.h"

#include <cctype>

#include "GameFlow/GameFlow.h"
#include "core/EventNames.h"
#include "game/Game.h"
#include "kit/ofLog.h"
#include "screens/menus/MenuActions.h"
#include "ui/Dialog.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

void MiniGamesMenu::refreshGame(const std::string& name, const char* scoreLabel) {
    bool unlocked = false;
    if (const Game* game = menus::findGame(host(), name)) {
        if (auto* label = dynamic_cast<Label*>(findChild(scoreLabel, true))) showScore(label, game);
        unlocked = menus::isUnlocked(game);
    } else {
        // A game that does not exist keeps the look its layout gives it.
        return;
    }
    Widget* play = findChild("play_" + name, true);
    Widget* locked = findChild("locked_" + name, true);
    // The buttons change only as a pair, so a layout with just one of them, say "play_vuvurized"
    // without "locked_vuvurized", keeps its own look.
    if (play && locked) {
        play->setVisible(unlocked);
        locked->setVisible(!unlocked);
    }
}

void MiniGamesMenu::refreshGames() {
    refreshGame("vuvurized", "mt_score_value");
    if (Widget* reset = findChild("btn_reset_mt", true)) reset->setVisible(false);
    refreshGame("zozeride", "bej_score_value");
}

void MiniGamesMenu::showScore(Label* label, const Game* game) {
    if (!label || !game) return;
    label->setText(true, std::to_string(Game::getSavedScore(game)));
}

void MiniGamesMenu::willAppear() {
    Layout::willAppear();
    // This refresh catches whatever was unlocked before the listener is added.
    refreshGames();
    widgetEvents().addListener(kEGameUnlocked, this);
}

void MiniGamesMenu::willDisappear() {
    Layout::willDisappear();
    widgetEvents().removeListenerFromAll(this);
}

bool MiniGamesMenu::onEvent(Event* /*event*/) {
    refreshGames();
    return false;
}

bool MiniGamesMenu::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name == "layout") {
        // Without a parameter nothing opens, yet the command still counts as handled.
        if (!params.empty()) openGame(params[0], menus::param(params, 1));
        return true;
    }
    if (name == "play") {
        if (!params.empty()) openGame(params[0], std::string());
        return true;
    }
    if (name == "reset") {
        if (params.empty()) return false;
        confirmReset(params[0]);
        return true;
    }
    return false;
}

void MiniGamesMenu::openGame(const std::string& layout, const std::string& animation) {
    if (!menus::knowsLayout(host(), layout)) {
        ofLogError("MiniGamesMenu") << "no screen \"" << layout << "\" to start; the menu stays";
        return;
    }
    menus::switchLayout(layout, animation);
}

void MiniGamesMenu::confirmReset(const std::string& widgetName) {
    Widget* widget = findChild(widgetName, true);
    if (!widget) return;
    menus::askYesNo(this, 0, widget->getPropertyOr("msg", std::string()));
    m_selectedGame = widget->getPropertyOr("game", std::string());
}

void MiniGamesMenu::dialogDidClose(Dialog* dialog, int /*dialogId*/) {
    // Other dialogs closing here must not touch the remembered game.
    if (!isMessageBox(dialog)) return;
    // Both commands go out whatever the answer was.
    widgetCommands().dispatch(Command("hide", {}, "reset_anim"));
    widgetCommands().dispatch(Command("show", {}, "leader_anim"));
    if (messageBoxResult(dialog) == kMessageBoxLeft) {
        std::string lower = m_selectedGame;
        // The cast keeps tolower defined for characters with a negative value.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (GameFlow* flow = widgetGameFlow()) flow->resetGame(lower);
        // Runs after the reset, so the game opens from its reset state. The name goes out as the
        // widget spelled it, since it serves as the layout name here; only resetGame gets the
        // lower-case form.
        handleCommand("play", {m_selectedGame});
    }
    m_selectedGame.clear();
}
