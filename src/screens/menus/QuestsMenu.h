#pragma once
// The quests menu ("QuestsMenu"): buttons of its layout start quests, ticked once finished; the "new" marks of the
// quests go when it appears; a quest that finished on its way back here is announced in a box
// ("QUEST_COMPLETED_BOX", with the sound "synthesis_complete"); the commands and boxes are those of
// every episodes menu, except that "play_episode" answers false. Main thread only.

#include <string>
#include <vector>

#include "screens/menus/EpisodesMenu.h"

class QuestsMenu : public EpisodesMenu {
public:
    static constexpr int kResetBox = 0;

    QuestsMenu() : EpisodesMenu(kResetBox, false) {}

    void willAppear() override;
    void didAppear() override;
    // The tiles follow their quests: one bought for mana here opens its tile at once.
    void update(double dtMs) override;
    // Ticks ("ready") the tiles of the container "quests" (property "game") whose quest is
    // finished and sets their "play_<game>" button's state "ready". A tile with a
    // "locked_<game>" button shows it instead of "play_<game>" while the quest is locked.
    void refreshQuestTiles();
    // Starts the quest; a locked one with "unlock_params" is offered through "quest_unlock" instead.
    void playQuest(const std::string& game, const std::string& animation);

protected:
    void play(const std::string& game, const std::string& animation) override { playQuest(game, animation); }
    // The puzzle's text for a completed game of the puzzle kind.
    std::string completedText(const Game& game) const override;
    // The second parameter of "reset" when there is one.
    std::string resetText(const std::vector<std::string>& params) const override;
};
