#pragma once
// The title's episode tree: the tree's screen, and for an episode that artifacts still lock a box
// that lists the artifacts it needs, leading to the artifacts screen (left), into the episode as
// it stands (middle) or opening it for good (right). Without any artifact in the game an episode
// that cannot be opened is opened, saved and played at once. A message in the queue "show_a_msg"
// when the screen appears shows the box for the current game once. Registered under
// "TreeMainGame" by the title's game object, replacing the base. Main thread only.

#include <string>

#include "progress/ArtifactsEpisodeMessageBox.h"
#include "screens/menus/TreeMainGame.h"

class Game;

class ZSTreeMainGame : public TreeMainGame {
public:
    static constexpr const char* kBoxName = "adialog";
    static constexpr const char* kMessageQueue = "show_a_msg";
    static constexpr const char* kArtifactsLayout = "ArtifactsMenu";

    ZSTreeMainGame();
    ~ZSTreeMainGame() override;

    void willAppear() override;
    void episodeNotOpenable(const std::string& game) override;
    // The artifact box's buttons; every other box goes to the tree's own handling.
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    ArtifactsEpisodeMessageBox& artifactBox() { return m_artifactBox; }

private:
    // Queues the box listing the artifacts the game's episode needs.
    void showArtifactBox(const Game* game);
    // Sets the game's "CanOpened" flag, saves it and plays it.
    void openForGood(const std::string& game);

    ArtifactsEpisodeMessageBox m_artifactBox;
};
