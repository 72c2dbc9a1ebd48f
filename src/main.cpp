// The program's entry. The window and the frame loop arrive with the application frame;
// until then the program reports its version and exits.

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: zibblesky [--version]\n");
            return 0;
        }
    }
    std::printf("Zibble Sky %s\n", ZS_VERSION);
    return 0;
}
