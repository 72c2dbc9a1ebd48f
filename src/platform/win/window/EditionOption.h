#pragma once
// The edition the program runs as, chosen by the player on the command line:
//   --edition paid   (the default) everything is bought once; no light is spent
//   --edition f2p    free-to-play: making elements spends light, which comes back over time
// "--edition=WORD" works as well; the word is not case-sensitive.

#include <string>
#include <vector>

struct EditionOption {
    int gameType = 4;   // the device's game type: 4 paid, 16 free-to-play
    std::string error;  // not empty: the option could not be read (the program should not start)
};

// Takes every --edition option out of the arguments (the last one counts); others stay as they
// are. A missing or unknown word is an error, the first one is kept.
EditionOption takeEditionOption(std::vector<std::string>& args);
