#pragma once
// What the puzzles and the quests menus share: buttons send "play_episode" with a game name (a
// completed game is not replayed before a box asks), "reset" with a game name (a box confirms, then
// the game is wiped and started anew), "show_reset" (the reset buttons slide in or out through the
// handler "reset") and "refresh" (the appearance runs again). Main thread only.

#include <string>
#include <vector>

#include "core/DialogDelegate.h"
#include "ui/Layout.h"

class Game;

class EpisodesMenu : public Layout, public DialogDelegate {
public:
    static constexpr int kCompletedBox = 2;

    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    // Only the left button of a box resets or plays.
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    // The game named by the last "reset" or completed "play_episode".
    const std::string& getSelectedGame() const { return m_selectedGame; }

protected:
    // resetBox: the dialog id of the reset box; playAnswer: what "play_episode" answers.
    EpisodesMenu(int resetBox, bool playAnswer) : m_resetBox(resetBox), m_playAnswer(playAnswer) {}

    // Starts the game through the application.
    virtual void play(const std::string& game, const std::string& animation) = 0;
    // The text keys of the two boxes.
    virtual std::string completedText(const Game& game) const = 0;
    virtual std::string resetText(const std::vector<std::string>& params) const = 0;

private:
    std::string m_selectedGame;
    int m_resetBox;
    bool m_playAnswer;
};
