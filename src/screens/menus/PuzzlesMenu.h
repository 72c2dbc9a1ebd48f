#pragma once
// The puzzles menu ("PuzzlesMenu"): its tiles are layout data; it marks each tile of the
// container "puzzles" (property "game") completed or not, asks before a completed puzzle is played
// again, confirms a reset (which wipes the puzzle and starts it anew), and clears the "new" marks
// of the puzzles when it appears. Main thread only.

#include <string>
#include <vector>

#include "core/DialogDelegate.h"
#include "ui/Layout.h"

class PuzzlesMenu : public Layout, public DialogDelegate {
public:
    static constexpr int kResetBox = 1;
    static constexpr int kCompletedBox = 2;

    PuzzlesMenu() = default;

    void willAppear() override;
    // "play_episode", "reset", "show_reset", "refresh"; see the source for what each answers.
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    // Shows "ready" on the tiles of completed puzzles and sets their "play" button's state.
    void refreshPuzzleButtons();
    // Makes the puzzle the current game and starts it.
    void playPuzzle(const std::string& game, const std::string& animation);
    const std::string& getSelectedGame() const { return m_selectedGame; }

private:
    std::string m_selectedGame;
};
