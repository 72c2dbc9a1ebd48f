/*
 * Filters the edition choice out of the argument list in one pass. Words that belong to the option
 * are consumed, while the others are collected in order and replace the caller's list at the end.
 */
#include "platform/win/window/EditionOption.h"

#include "core/Device.h"

namespace {

constexpr char kOption[] = "--edition";

// Only the editions this program has: paid and free-to-play.
bool known(int gameType) { return gameType == 4 || gameType == 16; }

}  // namespace

EditionOption takeEditionOption(std::vector<std::string>& args) {
    EditionOption option;
    const std::string prefix = std::string(kOption) + "=";
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string word;
        if (args[i] == kOption) {
            if (i + 1 == args.size()) {
                if (option.error.empty()) option.error = "--edition needs a word: paid or f2p";
                continue;
            }
            // The increment consumes the word whatever it looks like: in "--edition --headless"
            // the second word is taken as the edition and never reaches rest.
            word = args[++i];
        } else if (args[i].compare(0, prefix.size(), prefix) == 0) {
            word = args[i].substr(prefix.size());
        } else {
            rest.push_back(args[i]);
            continue;
        }
        const int gameType = gameTypeFromString(word);
        if (!known(gameType)) {
            if (option.error.empty()) option.error = "unknown edition \"" + word + "\" (paid or f2p)";
            continue;
        }
        option.gameType = gameType;
    }
    args = std::move(rest);
    return option;
}
