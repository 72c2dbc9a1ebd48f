#pragma once
// A PNG the program wrote, read back with the kit's image class, for checks at chosen pixels; pixel
// counts of a box; and a series of screenshots of one run, for moments whose frame depends on the
// machine's speed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit/ofImage.h"
#include "kit/ofTypes.h"

namespace zs::test {

class Screenshot {
public:
    // False (and an empty picture) when the file cannot be decoded.
    bool load(const std::string& path);
    int width() const { return m_image.pixelWidth(); }
    int height() const { return m_image.pixelHeight(); }
    // The colour at (x, y), top-left origin; alpha 255 for pictures without it.
    ofColor at(int x, int y) const;
    // Every channel within tolerance of the expected one (alpha not compared).
    bool near(int x, int y, const ofColor& expected, int tolerance = 8) const;
    // Pixels of the box [x0, x1) x [y0, y1) near the colour.
    int countNear(int x0, int y0, int x1, int y1, const ofColor& color, int tolerance = 8) const;
    // Whether some pixel of the box is near the colour (thin text: a few pixels suffice).
    bool anyNear(int x0, int y0, int x1, int y1, const ofColor& color, int tolerance = 8) const;
    // The probe of a colour: whether share of the box's pixels are near it. A patch instead of one
    // pixel, since a drifting star, a sparkle or an antialiased edge may cover any one of them.
    bool patchNear(int x0, int y0, int x1, int y1, const ofColor& color, int tolerance = 8, double share = 0.75) const;
    // The same for the square of 2 * radius + 1 pixels a side centred on (x, y).
    bool patchAround(int x, int y, const ofColor& color, int tolerance = 8, int radius = 6, double share = 0.75) const {
        return patchNear(x - radius, y - radius, x + radius + 1, y + radius + 1, color, tolerance, share);
    }

private:
    ofImage m_image;
};

// The menus' night sky (8, 12, 38) in the window's top left corner: three quarters of its 40 x 40
// pixels, for the sky's drifting stars pass through any one pixel now and then.
inline bool skyInTopLeft(const Screenshot& shot) { return shot.patchNear(0, 0, 40, 40, {8, 12, 38}, 12); }

// Copies one screenshot of a run to the folder of $ZS_KEEP_SCREENSHOTS, if set (made if missing),
// as name; nothing is copied elsewhere, so runs of several work trees on one machine keep their own
// pictures.
void keepScreenshot(const std::string& path, const std::string& name);

// A named check of one screenshot.
using ShotCheck = std::pair<std::string, std::function<bool(const Screenshot&)>>;

// Screenshots of one run at several frames, written as <prefix><frame>.png: the frames of a moment
// that comes sooner or later with the frame rate, so a busy machine still catches it in one of them.
class ShotSeries {
public:
    ShotSeries(std::string prefix, std::vector<int> frames) : m_prefix(std::move(prefix)), m_frames(std::move(frames)) {}
    const std::vector<int>& frames() const { return m_frames; }
    std::string file(int frame) const { return m_prefix + std::to_string(frame) + ".png"; }
    // Adds a --test-screenshot option for every frame.
    void addOptions(std::vector<std::string>& options) const;
    // Success when one screenshot passes every check; otherwise, for every frame, the checks it failed
    // (or that it could not be read).
    ::testing::AssertionResult oneShows(const std::vector<ShotCheck>& checks) const;
    // The first frame whose screenshot passes every check, -1 when none does (misses: as oneShows).
    int firstShowing(const std::vector<ShotCheck>& checks, std::string* misses = nullptr) const;
    // Copies the screenshots to the folder of $ZS_KEEP_SCREENSHOTS, if set, as <name><frame>.png.
    void keep(const std::string& name) const;

private:
    std::string m_prefix;
    std::vector<int> m_frames;
};

}  // namespace zs::test
