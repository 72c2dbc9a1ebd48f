#include "Screenshot.h"

#include <cstdlib>

namespace zs::test {

bool Screenshot::load(const std::string& path) {
    m_image.clear();
    return m_image.decodeImage(path) == ofImage::kLoaded;
}

ofColor Screenshot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return {0, 0, 0, 0};
    int bpp = m_image.bpp();
    const unsigned char* p = m_image.pixels().data() + (static_cast<size_t>(y) * width() + x) * bpp;
    if (bpp == 1) return {static_cast<float>(p[0]), static_cast<float>(p[0]), static_cast<float>(p[0]), 255};
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
            bpp == 4 ? static_cast<float>(p[3]) : 255.0f};
}

bool Screenshot::near(int x, int y, const ofColor& expected, int tolerance) const {
    ofColor c = at(x, y);
    return std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
           std::abs(c.b - expected.b) <= tolerance;
}

}  // namespace zs::test
