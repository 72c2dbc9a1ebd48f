#pragma once
// The title's achievement rules ("achievements_checker"): each check tests every rule in a fixed
// order and completes the achievement of each rule that holds; the manager ignores a repeat.

#include "progress/IAchievementsChecker.h"

class AchievementsCheckerZibbleSky : public IAchievementsChecker {
public:
    void check(AchievementsMng& manager, const std::string& text, const Game::ElementMap& opened,
               const std::set<std::string>& openedGroups) override;
};
