#pragma once
// The falling-blocks game's bonus target: an element exactly two reactions away from what the
// player has found. Making it scores a bonus and a new one is chosen.

#include <string>
#include <vector>

#include "minigames/ReactionRecord.h"

class IMTGame;

class TargetElement {
public:
    static constexpr const char* kEventName = "e_mt_bonus_ele";

    // Picks a name at rand() mod count among the elements depth reactions away and announces it;
    // with none the name stays empty and nothing is sent.
    void choose(const std::vector<std::string>& foundNames, const std::vector<ReactionRecord>& reactions);
    // Sends kEventName with this target and its JSON (the element and its bonus text).
    void announce();
    // The sorted, distinct results of every usable record over the names.
    std::vector<std::string> collectResults(const std::vector<std::string>& names,
                                            const std::vector<ReactionRecord>& reactions) const;
    // Both sources in the names; while kids-safe is on, every result known to the game too.
    bool isReactionUsable(const ReactionRecord& record, const std::vector<std::string>& names) const;

    std::string name;
    int depth = 2;
    IMTGame* game = nullptr;  // not owned; may be null (then results are not checked against the table)
};
