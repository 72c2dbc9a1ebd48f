// The program's entry: the window and its frame loop, or the same program without a window.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/LocalStore.h"
#include "platform/win/window/EditionOption.h"
#include "platform/win/window/HeadlessMain.h"
#include "platform/win/window/WinMain.h"

// Turns the command line into a run and an exit code. --help and --version are answered as the
// scan meets them, so the first of the two wins and a bad option elsewhere goes unreported. The
// edition, store and headless options are then read in turn from one shared argument vector, and
// the first error goes to stderr with exit code 2.
int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: zibblesky [--version] [--edition paid|f2p] [--store off|emulated|script:FILE] [--headless [--frames N]]\n");
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Zibble Sky %s\n", ZS_VERSION);
            return 0;
        }
        args.emplace_back(argv[i]);
    }
    const EditionOption edition = takeEditionOption(args);
    if (!edition.error.empty()) {
        std::fprintf(stderr, "zibblesky: %s\n", edition.error.c_str());
        return 2;
    }
    std::string storeError;
    if (!takeStoreOption(args, storeError)) {
        std::fprintf(stderr, "zibblesky: %s\n", storeError.c_str());
        return 2;
    }
    const HeadlessOptions headless = takeHeadlessOptions(args);
    if (!headless.error.empty()) {
        std::fprintf(stderr, "zibblesky: %s\n", headless.error.c_str());
        return 2;
    }
    // args is not handed on here: a headless run gets just its own options and the game type.
    if (headless.headless) return HeadlessMain(headless, edition.gameType);
    return WinMain(args, edition.gameType);
}
