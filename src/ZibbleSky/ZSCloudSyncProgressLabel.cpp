/*
 * Turns the stored cloud counts into three localized lines and writes them into the label's
 * children. Both a new set of counts and each appearance rewrite the lines, so counts set early
 * still show up later.
 */
#include "ZibbleSky/ZSCloudSyncProgressLabel.h"

#include "core/Localization.h"
#include "ui/Label.h"

std::string ZSCloudSyncProgressLabel::countText(std::int32_t count, const std::string& key) {
    // Without a number no plural form can be picked, so a fixed text is used; 0 is a known count
    // and takes the plural path.
    if (count < 0) return "? " + localizeOrKey("MESSAGEBOX_CLOUD_ELEMENTS") + " " + localizeOrKey(key);
    return std::to_string(count) + " " + localizePlural(count, "ELEMENTS") + " " + localizeOrKey(key);
}

void ZSCloudSyncProgressLabel::setCounts(const CloudSyncProgress& counts) {
    m_counts = counts;
    writeTexts();
}

void ZSCloudSyncProgressLabel::willAppear() { writeTexts(); }

void ZSCloudSyncProgressLabel::writeTexts() {
    const struct {
        const char* child;
        std::int32_t count;
        const char* key;
    } lines[] = {
        {"main_game", m_counts.progress, "MESSAGEBOX_CLOUD_MAIN_GAME_ELEMENTS"},
        {"quests", m_counts.quests, "MESSAGEBOX_CLOUD_QUESTS_ELEMENTS"},
        {"puzzles", m_counts.puzzles, "MESSAGEBOX_CLOUD_PUZZLES_ELEMENTS"},
    };
    for (const auto& line : lines) {
        // The cast gives null both for an absent child and for one that is not a Label; either is
        // skipped.
        auto* label = dynamic_cast<Label*>(findChild(line.child, true));
        if (!label) continue;
        label->setText(false, countText(line.count, line.key));
        label->setVisible(true);
    }
}
