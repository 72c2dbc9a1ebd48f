#pragma once
// The mini-games menu ("MiniGamesMenu"): for "vuvurized" and "zozeride" it shows the saved score
// and the play or the locked button, refreshes when a game is unlocked while it is shown, opens a
// game's layout on "play" and "layout", and resets a mini-game after a confirmation. Main thread only.

#include <string>
#include <vector>

#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "ui/Layout.h"

class Game;
class Label;

class MiniGamesMenu : public Layout, public DialogDelegate, public EventListener {
public:
    MiniGamesMenu() = default;

    void willAppear() override;
    void willDisappear() override;
    // "layout" and "play" true, "reset" true with a widget name; any other false.
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;
    // "e_game_unlocked": refreshes; never consumes the event.
    bool onEvent(Event* event) override;

    void refreshGames();
    // The box for the reset the widget describes (properties "msg" and "game").
    void confirmReset(const std::string& widgetName);
    static void showScore(Label* label, const Game* game);
    const std::string& getSelectedGame() const { return m_selectedGame; }

private:
    void refreshGame(const std::string& game, const char* scoreLabel);
    // A game whose screen the layout index does not name is logged, and the menu stays.
    void openGame(const std::string& layout, const std::string& animation);

    std::string m_selectedGame;
};
