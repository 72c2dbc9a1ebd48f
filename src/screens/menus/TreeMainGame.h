#pragma once
// The episode tree ("TreeMainGame"): the episodes of the main game as buttons that send
// "play_episode" (a game name, or "main_game" for wherever the player stands), "reset" (a game
// name, or "main_game" for the whole main package) and "show_reset" (the reset buttons slide
// through the handler "reset"). A completed episode is asked about before it is replayed; a reset
// is confirmed, wipes the progress and starts the episode anew. An episode that cannot be opened
// yet goes to episodeNotOpenable, which the title's form fills. Main thread only.

#include <string>
#include <vector>

#include "anim/base/EffectorChain.h"
#include "core/DialogDelegate.h"
#include "ui/KButton.h"
#include "ui/Layout.h"

class TreeMainGame : public Layout, public DialogDelegate, public KButtonDelegate {
public:
    static constexpr int kResetBox = 1;
    static constexpr int kCompletedBox = 2;
    static constexpr const char* kAppearEvent = "event_maingamemenu_willappear";

    TreeMainGame() = default;
    ~TreeMainGame() override;

    void willAppear() override;
    void update(double dtMs) override;
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    // The reset (id 1) and replay (id 2) questions: only their left button acts. A box named
    // "no_mana" leads to the money page of the shop.
    void dialogDidClose(Dialog* dialog, int dialogId) override;
    void buttonClicked(KButton* /*button*/) override {}

    // An existing game that cannot be opened yet was picked; nothing happens here.
    virtual void episodeNotOpenable(const std::string& game);
    // Starts the game through the application's "play_episode" (name, animation, "1").
    void playEpisode(const std::string& game, const std::string& animation);

    // The game of the last "reset" or completed "play_episode".
    const std::string& getSelectedGame() const { return m_selectedGame; }
    int getSelectionIndex() const { return m_selectionIndex; }

protected:
    void setSelectedGame(const std::string& game) { m_selectedGame = game; }

    EffectorChain m_chain;  // for the title's own animations; advanced with the screen

private:
    void resetAndPlay();

    int m_selectionIndex = -1;
    std::string m_selectedGame;
};
