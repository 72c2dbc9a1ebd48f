// The program's entry: the window and its frame loop.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/window/WinMain.h"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: zibblesky [--version]\n");
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Zibble Sky %s\n", ZS_VERSION);
            return 0;
        }
        args.emplace_back(argv[i]);
    }
    return WinMain(args);
}
