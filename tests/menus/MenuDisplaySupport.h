#pragma once
// Pixel counts of the menus' screenshots and the clicks of their input scripts.

#include <string>

#include "support/Screenshot.h"

namespace zs::test {

// Pixels of the box near the colour.
inline int countNear(const Screenshot& shot, int x0, int y0, int x1, int y1, const ofColor& color, int tolerance) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += shot.near(x, y, color, tolerance) ? 1 : 0;
    return n;
}

// Whether some pixel of the box is near the colour (thin text: a few pixels suffice).
inline bool anyNear(const Screenshot& shot, int x0, int y0, int x1, int y1, const ofColor& color, int tolerance = 8) {
    return countNear(shot, x0, y0, x1, y1, color, tolerance) > 0;
}

// A press at the pass and its release two passes later, as script lines.
inline std::string click(int pass, int x, int y) {
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
    return std::to_string(pass) + " press" + at + std::to_string(pass + 2) + " release" + at;
}

// The main menu's page control, centred at x: a 48-wide button, a dot of 18 per planet, the next
// button, 12 apart.
inline constexpr int kMainMenuPlanets = 6;
inline int pageControlLeft(int centre) { return centre - (48 + 12 + kMainMenuPlanets * 30 + 48) / 2; }
// The left edge of a dot (with 2 to spare), and the centre of the next button.
inline int dotLeft(int centre, int dot) { return pageControlLeft(centre) + 58 + dot * 30; }
inline int nextButtonX(int centre) { return pageControlLeft(centre) + 60 + kMainMenuPlanets * 30 + 24; }

}  // namespace zs::test
