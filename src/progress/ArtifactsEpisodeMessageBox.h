#pragma once
// The box shown for an episode locked by artifacts: one slot per needed artifact (picture, name,
// a check mark when crafted) spread over the "artifacts_content" row, a text about the episode,
// and either one continue button (the episode may be opened) or "FIND_ARTIFACTS" and a skip
// button; in the free-to-play mode the skip costs "mana_for_open_episode" mana, shown in a row
// centred on the right button. When every listed artifact is crafted the current game is marked
// openable and saved. Its owner (the episode tree) sets the list, queues the box and answers
// the buttons (1 left, 2 middle, 3 right, 4 close). Main thread only.

#include <string>
#include <vector>

#include "ui/KMessageBox.h"

inline constexpr char kArtifactEpisodeBoxLayout[] = "message_box/message_box_artifact_episode.xml";
inline constexpr char kEventSetArtifactPositions[] = "set_ar_pos";

class ArtifactsEpisodeMessageBox : public KMessageBox {
public:
    // An empty path stands for message_box/message_box_artifact_episode.xml.
    explicit ArtifactsEpisodeMessageBox(const std::string& layoutPath = "");
    ~ArtifactsEpisodeMessageBox() override;

    // Artifact ids in the order the slots show them.
    void setArtifacts(std::vector<std::string> names) { m_artifactNames = std::move(names); }
    const std::vector<std::string>& getArtifacts() const { return m_artifactNames; }

    // Fills the slots, marks the game, then sets the texts and the buttons.
    void willAppear() override;

    // The x of slot i (from 1) of width slotWidth, centred in the i-th of n equal columns of a
    // row contentWidth wide.
    static float slotX(int i, int n, float contentWidth, float slotWidth);

private:
    void fillTexts(bool freeToPlay);
    void layoutSkipRow();

    std::vector<std::string> m_artifactNames;
};
