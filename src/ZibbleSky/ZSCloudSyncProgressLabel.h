#pragma once
// The title's progress label of the cloud dialog ("CloudSyncProgressLabel" in layouts): its Label
// children "main_game", "quests" and "puzzles" (each optional) read "37 elements in the main game"
// or, for an unknown count, "? elements in the main game", in the current language. Main thread only.

#include <string>

#include "screens/menus/ICloudSyncProgressLabel.h"

class ZSCloudSyncProgressLabel : public ICloudSyncProgressLabel {
public:
    ZSCloudSyncProgressLabel() = default;

    void setCounts(const CloudSyncProgress& counts) override;
    // Writes the stored counts (the Widget behaviour is not run first).
    void willAppear() override;
    const CloudSyncProgress& getCounts() const { return m_counts; }

    // The text of one count with the key of its line ("MESSAGEBOX_CLOUD_MAIN_GAME_ELEMENTS" ...).
    static std::string countText(std::int32_t count, const std::string& key);

private:
    void writeTexts();

    CloudSyncProgress m_counts;
};
