#pragma once
// The pure rules of the main window: its size from the screen, the window mode at start, the
// smallest size a user can drag it to, and the codes its input arrives with.

class ExternalConfig;

// In: the start size (1024×768). Out: 1366 wide when the screen's ratio is nearer 1366/768 than
// 4/3 (a tie gives 1024), 768 high; on a screen narrower or lower than that, 0.9 of the screen's
// width with the height scaled by the same factor, unless that window would be higher than the
// screen or wider than the chosen width: then 0.9 of the screen's height, the width scaled by the
// same factor. Floats, as the caller truncates them.
void chooseWindowSize(float& width, float& height, unsigned screenWidth, unsigned screenHeight);

// True when the stored "Windowed" value reads as false (a missing value means full screen); a
// settings file that exists but cannot be read as settings gives a window.
bool isFullscreenRequested(ExternalConfig& config);

// The size hints that keep the window's aspect while the user drags its border.
struct SizingHints {
    int minWidth = 0, minHeight = 0;
    int aspectWidth = 0, aspectHeight = 0;  // width : height, both minimum and maximum
};
SizingHints sizingHints(int windowWidth, int windowHeight);

// Special keys carry 256 on top of their GLUT code (F4 260, left Alt 372, right Alt 373).
int specialKeyCode(int glutKey);
// A wheel step away from the user (direction > 0) is -64, toward the user +64.
int wheelStep(int direction);
// The focus a GLUT window status means: 1 for fully or partly visible, 0 for hidden or fully
// covered (iconified windows are hidden).
int focusForWindowStatus(int glutWindowStatus);
