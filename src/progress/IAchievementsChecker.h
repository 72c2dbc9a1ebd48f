#pragma once
// The rules that decide which achievements a check earns. The title registers its rules in the
// class factory under "achievements_checker"; the manager makes a fresh checker for every check.

#include <set>
#include <string>

#include "core/Factory.h"
#include "game/Game.h"

class AchievementsMng;

class IAchievementsChecker : public im::FactoryObject {
public:
    ~IAchievementsChecker() override = default;

    // text: what just happened (one line of comma-separated cells); opened: the current game's
    // opened visible elements and groups at that moment (empty without a current game).
    virtual void check(AchievementsMng& manager, const std::string& text, const Game::ElementMap& opened,
                       const std::set<std::string>& openedGroups) = 0;
};
