#pragma once
// The puzzles menu ("PuzzlesMenu"): its tiles are layout data; it marks each tile of the container
// "puzzles" (property "game") completed or not and clears the "new" marks of the puzzles when it
// appears; the commands and boxes are those of every episodes menu. Main thread only.

#include <string>
#include <vector>

#include "screens/menus/EpisodesMenu.h"

class PuzzlesMenu : public EpisodesMenu {
public:
    static constexpr int kResetBox = 1;

    PuzzlesMenu() : EpisodesMenu(kResetBox, true) {}

    void willAppear() override;

    // Shows "ready" on the tiles of completed puzzles and sets their "play" button's state.
    void refreshPuzzleButtons();
    // Makes the puzzle the current game and starts it.
    void playPuzzle(const std::string& game, const std::string& animation);

protected:
    void play(const std::string& game, const std::string& animation) override { playPuzzle(game, animation); }
    std::string completedText(const Game& game) const override;
    std::string resetText(const std::vector<std::string>& params) const override;
};
