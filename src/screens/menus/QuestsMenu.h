#pragma once
// The quests menu ("QuestsMenu"): buttons of its layout start quests, ask before a completed quest
// is played again and confirm a reset, which wipes the quest and starts it anew; the "new" marks
// of the quests go when it appears. Main thread only.

#include <string>
#include <vector>

#include "core/DialogDelegate.h"
#include "ui/Layout.h"

class QuestsMenu : public Layout, public DialogDelegate {
public:
    static constexpr int kResetBox = 0;
    static constexpr int kCompletedBox = 2;

    QuestsMenu() = default;

    void willAppear() override;
    // "play_episode" answers false (the application may take the command on), "reset" and
    // "show_reset" true, "refresh" false.
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    void playQuest(const std::string& game, const std::string& animation);
    const std::string& getSelectedGame() const { return m_selectedGame; }

private:
    std::string m_selectedGame;
};
