#pragma once
// The achievements manager: the achievement definitions and what the player earned. The
// application makes it in its load stage and deletes it at the end. Main thread only.
//
// So far it holds no achievements.

class AchievementsMng {
public:
    AchievementsMng() = default;
    virtual ~AchievementsMng() = default;
    AchievementsMng(const AchievementsMng&) = delete;
    AchievementsMng& operator=(const AchievementsMng&) = delete;
};
