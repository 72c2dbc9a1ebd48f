#pragma once
// Saves of the two mini-games one move short of their first level's goal, for the display tests
// that win a level in the real program: each game's "userData" entries, put by replaceUserData in
// place of those a first start saved (the save file is the Base64 of its XML).

#include <string>

namespace zs::test {

// Zozeride: 29 elements opened, the level's goal 30, the start-up text seen. Cloud and Earth side
// by side in the top row, columns 3 and 4 (they make Fog, not new); Rain and Sun in the bottom row,
// columns 2 and 3 (Rainbow, the 30th); every other cell an element that reacts with none of the
// opened ones (Fog reacts with none either). Column by column, 6 x 7.
inline std::string zozerideOneMoveFromTheGoal() {
    const char* const inert[] = {"Ash", "Fog", "Day", "Comet"};
    const char* const opened =
        "Water,Fire,Earth,Air,Steam,Mud,Lava,Dust,Energy,Sea,Pressure,Ash,Spark,Cloud,Rain,Wind,Storm,Lightning,"
        "Fog,Sky,Sun,Star,Day,Space,Comet,Stone,Mountain,Sand,Glass";
    std::string cells;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 7; ++y) {
            std::string name = inert[(x + 2 * y) % 4];
            if (x == 3 && y == 0) name = "Cloud";
            if (x == 4 && y == 0) name = "Earth";
            if (x == 2 && y == 6) name = "Rain";
            if (x == 3 && y == 6) name = "Sun";
            cells += (cells.empty() ? "" : ",") + name;
        }
    return "fieldContents = " + cells + ";level = 0;openedElements = " + opened +
           ";score = 480;tutorial_chain = 0;tutorial_match = 0;tutorial_new_element = 0;tutorial_nomatch = 0;"
           "tutorial_rockz = 0;tutorial_startup = 1;version = 1.0;";
}

// VuvurIzed: nine elements found, the level's goal ten. Fire is the only found element that reacts
// with anything, so every queued piece is Fire; column 0 is empty down to the Water at its foot
// (the only deepest column, so the piece enters it), column 1 has two free cells, the others three,
// filled with elements that are no reaction's source. Row by row from the top, 6 x 7. helpSeen:
// the start-up help frames were tapped away before (a first start that saw them).
inline std::string vuvurIzedOneDropFromTheGoal(bool helpSeen) {
    const char* const inert[] = {"Drought", "Day", "Meteor", "Comet", "Salt", "Obsidian", "Rust", "Magnet"};
    const int depth[6] = {6, 2, 3, 3, 3, 3};
    std::string contents, flags;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 6; ++c) {
            std::string name;
            if (c == 0 && r == 6) name = "Water";
            else if (r >= depth[c]) name = inert[(c + 3 * r) % 8];
            const bool first = r == 0 && c == 0;
            contents += (first ? "" : "`") + name;
            flags += (first ? "" : "`") + std::string(name.empty() ? "" : "0");
        }
    std::string found = "Fire";
    for (const char* name : inert) found += std::string("`") + name;
    return "contents = " + contents + ";flags = " + flags + ";foundElts = " + found +
           ";gridHeight = 7;gridWidth = 6;level = 1;openAtLevelStart = Fire`Water`Earth`Air;playedTime = 40.000000000;"
           "score = 260;scoresAtLevelStart = 0;survivalMode = 0;swapElement = ;" +
           std::string(helpSeen ? "tutorial = startup;" : "") + "version = 1.6;";
}

// Replaces the decoded save's entries from the one starting with first to the end of last (the
// version entry, which ends them) by data; false when either is missing.
inline bool replaceUserData(std::string& save, const std::string& first, const std::string& last, const std::string& data) {
    const std::size_t from = save.find(first);
    const std::size_t to = from == std::string::npos ? from : save.find(last, from);
    if (to == std::string::npos) return false;
    save.replace(from, to + last.size() - from, data);
    return true;
}

}  // namespace zs::test
