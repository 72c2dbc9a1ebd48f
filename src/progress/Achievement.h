#pragma once
// One achievement: its definition (data/achievements.xml) and the player's progress with it.

#include <cstdint>
#include <string>

class Achievement {
public:
    virtual ~Achievement() = default;

    bool done = false;
    bool animationComplete = false;  // the completion has been shown to the player
    std::int32_t points = 0;
    std::string name;         // localisation key of the title
    std::string desc;         // localisation key of the description
    std::string openfeintid;  // the achievement's key everywhere in the program
    std::string image;        // path of its picture
    std::int32_t dt = 0;      // seconds left before a delayed completion; 0: none pending
};
