#pragma once
// The program without a window (--headless): the platform application object with the
// Application sets up, runs a number of frames and ends, in the order the window would run it.
// Main thread only.

#include <functional>
#include <string>
#include <vector>

class ApplicationFrame;
class WinZSApp;

struct HeadlessOptions {
    bool headless = false;
    int frames = 1;     // frames after the set-up's first update
    std::string error;  // not empty: the options could not be read
};

// Takes "--headless" and "--frames N" (N from 1 to 1000000) out of the arguments; others stay.
HeadlessOptions takeHeadlessOptions(std::vector<std::string>& args);

// Runs the object as the window's runner does: set-up, one update, then `frames` frames of update
// and draw (afterFrame, when set, after each with the frame's number from 1), then the exit steps
// (the sound system closes, the object's exit). The caller keeps and destroys the object.
void runHeadless(WinZSApp& app, int frames, const std::function<void(int frame)>& afterFrame = {});

// The program's headless run of runHeadless, whose outcome does not depend on the machine's speed:
// its clock (host::clock) moves by 1000/60 ms a frame and by nothing else, and a load the splash
// starts ends within that frame. frame is the object app drives.
void runHeadlessByFrames(WinZSApp& app, ApplicationFrame& frame, int frames,
                         const std::function<void(int frame)>& afterFrame = {});

// The program without a window at the default window size, in the edition of gameType (4 paid,
// 16 free-to-play); its exit code.
int HeadlessMain(const HeadlessOptions& options, int gameType = 4);
