/*
 * Runs takeEditionOption over a table of argument lists and checks the chosen game type, whether
 * an error was reported, and which arguments stay in the vector.
 */
#include "platform/win/window/EditionOption.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(EditionOption, TheEditionWordChoosesTheGameTypeAndLeavesTheOtherArguments) {
    const struct {
        std::vector<std::string> args;
        int gameType;
        // Independent of gameType: a refused word followed by a valid one gives 16 and still an
        // error, so the game type alone does not reveal a refusal.
        bool error;
        // What is left, in its original order; refused edition words are taken out too, so
        // "--headless --edition" leaves just "--headless".
        std::vector<std::string> rest;
    } rows[] = {
        {{}, 4, false, {}},
        {{"--test-frames", "10"}, 4, false, {"--test-frames", "10"}},
        {{"--edition", "f2p"}, 16, false, {}},
        {{"--edition=F2P", "--headless"}, 16, false, {"--headless"}},
        {{"--frames", "3", "--edition", "paid"}, 4, false, {"--frames", "3"}},
        {{"--edition", "f2p", "--edition=paid"}, 4, false, {}},  // the last one counts
        // editions this program does not have, a missing word, a typo: refused, paid stays
        {{"--edition", "free"}, 4, true, {}},
        {{"--edition", "lite"}, 4, true, {}},
        {{"--edition=f2pp"}, 4, true, {}},
        {{"--edition="}, 4, true, {}},
        {{"--headless", "--edition"}, 4, true, {"--headless"}},
        {{"--edition", "nonsense", "--edition", "f2p"}, 16, true, {}},  // an error is not forgotten
        {{"--editions", "f2p"}, 4, false, {"--editions", "f2p"}},       // not the option
    };
    for (const auto& r : rows) {
        // A copy, because the call removes what it takes from the vector, while r.args must stay
        // whole for the failure message.
        std::vector<std::string> args = r.args;
        const EditionOption option = takeEditionOption(args);
        std::string line;
        for (const auto& a : r.args) line += a + " ";
        EXPECT_EQ(option.gameType, r.gameType) << line;
        // Only the presence of an error text is compared, so its wording can change without
        // touching the table.
        EXPECT_EQ(!option.error.empty(), r.error) << line << option.error;
        EXPECT_EQ(args, r.rest) << line;
    }
}
