#pragma once
// The three opened-element counts cloud saves compare: the main game's, over all quests and over
// all puzzles. -1 is unknown: {-1, -1, -1} when the cloud could not be asked, {0, 0, 0} when it
// holds no save.

#include <cstdint>

struct CloudSyncProgress {
    std::int32_t progress = 0;
    std::int32_t quests = 0;
    std::int32_t puzzles = 0;

    static constexpr CloudSyncProgress unknown() { return {-1, -1, -1}; }
    friend bool operator==(const CloudSyncProgress&, const CloudSyncProgress&) = default;
};
