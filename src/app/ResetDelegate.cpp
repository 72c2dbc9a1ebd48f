/*
 * Any result other than the left button leaves the games untouched; the resets are all called
 * before the play menu is asked for.
 */
#include "app/ResetDelegate.h"

#include <utility>

#include "app/Application.h"
#include "ui/Dialog.h"

ResetDelegate::ResetDelegate(Application& app, std::vector<std::string> games)
    : m_app(app), m_games(std::move(games)) {}

void ResetDelegate::dialogDidClose(Dialog* dialog, int /*dialogId*/) {
    if (messageBoxResult(dialog) != kMessageBoxLeft) return;
    for (const std::string& name : m_games) m_app.getGameFlow().resetGame(name);
    m_app.handleCommand("main_menu_play", {"PlayMenu"});
}
