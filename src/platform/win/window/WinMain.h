#pragma once
// The start-up of the windowed program: the window mode from the stored settings, the window size
// from the screen, the platform application object, the GL window, the main loop, and the exit
// step once the loop ends (window closed, Alt+F4, the device's exit). Answers the exit code.

#include <string>
#include <vector>

// args: the command line without the program name; the --test-* options are taken from it.
// gameType: the edition the device answers (4 paid, 16 free-to-play).
int WinMain(std::vector<std::string> args, int gameType = 4);
