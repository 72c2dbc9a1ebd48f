/*
 * Works out, without keeping any state, the numbers the main window runs on: its start size and
 * mode, its aspect lock, and the values that GLUT's key, wheel and status codes turn into.
 */
#include "platform/win/window/WindowRules.h"

#include <GL/freeglut.h>

#include <cmath>

#include "platform/win/ExternalConfig.h"

void chooseWindowSize(float& width, float& height, unsigned screenWidth, unsigned screenHeight) {
    float w = static_cast<float>(screenWidth);
    float h = static_cast<float>(screenHeight);
    float ratio = w / h;
    float d16 = static_cast<float>(std::fabs(ratio - 1.7786458730697632));
    float d4 = static_cast<float>(std::fabs(ratio - 1.3333333730697632));
    width = d16 < d4 ? 1366.0f : 1024.0f;
    height = 768.0f;
    // A 1280×720 screen picks 1366, then shrinks to 1152 by about 647.7. A 1920×720 screen would
    // give 1728, wider than 1366, so the height leads: 648 high and about 1152.6 wide.
    if (w < width || h < 768.0f) {
        float shrunk = w * 0.9f;
        float shrunkHeight = 768.0f * shrunk / width;
        if (shrunk > width || shrunkHeight > h) {
            // a wide but low screen: the width's factor would make the window grow past the
            // chosen size and the screen's height, so the height gives the factor
            shrunkHeight = h * 0.9f;
            shrunk = width * shrunkHeight / 768.0f;
        }
        width = shrunk;
        height = shrunkHeight;
    }
}

bool isFullscreenRequested(ExternalConfig& config) {
    if (config.isBroken()) return false;
    return !config.getBool("Windowed");
}

SizingHints sizingHints(int windowWidth, int windowHeight) {
    SizingHints hints;
    // Zero hints come back here, which also keeps the aspect division from a zero height.
    if (windowWidth <= 0 || windowHeight <= 0) return hints;
    float aspect = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
    hints.minWidth = 640;
    // Truncated, not rounded: 1366×768 gives 359.8, so 359.
    hints.minHeight = static_cast<int>(640 / aspect);
    hints.aspectWidth = windowWidth;
    hints.aspectHeight = windowHeight;
    return hints;
}

int specialKeyCode(int glutKey) { return glutKey + 256; }

int wheelStep(int direction) { return direction > 0 ? -64 : 64; }

int focusForWindowStatus(int glutWindowStatus) {
    return glutWindowStatus == GLUT_FULLY_RETAINED || glutWindowStatus == GLUT_PARTIALLY_RETAINED ? 1 : 0;
}
