#pragma once
// The quests menu ("QuestsMenu"): buttons of its layout start quests; the "new" marks of the
// quests go when it appears; the commands and boxes are those of every episodes menu, except that
// "play_episode" answers false. Main thread only.

#include <string>
#include <vector>

#include "screens/menus/EpisodesMenu.h"

class QuestsMenu : public EpisodesMenu {
public:
    static constexpr int kResetBox = 0;

    QuestsMenu() : EpisodesMenu(kResetBox, false) {}

    void willAppear() override;
    void playQuest(const std::string& game, const std::string& animation);

protected:
    void play(const std::string& game, const std::string& animation) override { playQuest(game, animation); }
    // The puzzle's text for a completed game of the puzzle kind.
    std::string completedText(const Game& game) const override;
    // The second parameter of "reset" when there is one.
    std::string resetText(const std::vector<std::string>& params) const override;
};
