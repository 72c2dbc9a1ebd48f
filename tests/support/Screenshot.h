#pragma once
// A PNG the program wrote, read back with the kit's image class, for checks at chosen pixels.

#include <string>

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

private:
    ofImage m_image;
};

}  // namespace zs::test
