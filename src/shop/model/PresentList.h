#pragma once
// The presents of "data/present.xml": amounts of a good granted when a named event has happened a
// given number of times in a kind of game, or once for being in a given game. One process-wide
// list, read on first use (PresentList::instance) and kept for the run. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

struct Services;

struct Present {
    std::string infoID;
    bool enabled = true;
    std::string gameType;  // the current game's episode type must equal it ("" matches "")
    std::string format, name, title, icon;  // the notification's four texts
    std::int32_t quantity = 0;      // granted each time; clamped to 0 .. kMaxQuantity
    std::string rewards;            // the good's name
    std::string event;              // the event whose occurrences count
    std::int32_t openedNumber = 0;  // occurrences per grant
    std::string gameID;             // set: a one-time present for being in that game
};

class PresentList {
public:
    static constexpr std::int32_t kMaxQuantity = 1000000;

    // The list of the data file, read through the device on first use at the services' content
    // path ("present.xml"; without services "data/present.xml" as it stands).
    static PresentList& instance(const Services* services = nullptr);
    // For tests: the next instance() reads the file again.
    static void reset();

    // A file that is missing or does not parse gives an empty list (logged when it does not parse);
    // a "present" with a bad number is skipped with a logged line.
    bool loadFromText(const std::string& text, const std::string& where);
    const std::vector<Present>& presents() const { return m_presents; }

private:
    std::vector<Present> m_presents;
};

// The setting that counts a present: "reward_commodity_<rewards>_for_game_<gameID>" with a game,
// else "reward_commodity_<rewards>".
std::string presentCounterKey(const Present& present);
