#pragma once
// Pictures for the render tests, written as PNG files through the kit's image (FreeImage).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/ofImage.h"

namespace zs::test {

// A w x h picture whose pixel (x, y) is colourAt(x, y) as 0xRRGGBBAA, its parent folders made.
inline bool writePng(const std::string& path, int w, int h, const std::function<unsigned(int x, int y)>& colourAt) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned rgba = colourAt(x, y);
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                        static_cast<std::size_t>(x)) * 4];
            p[0] = static_cast<unsigned char>(rgba >> 24);
            p[1] = static_cast<unsigned char>(rgba >> 16);
            p[2] = static_cast<unsigned char>(rgba >> 8);
            p[3] = static_cast<unsigned char>(rgba);
        }
    ofImage image;
    image.setUseTexture(false);
    image.setFromPixels(pixels.data(), w, h, OF_IMAGE_COLOR_ALPHA);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // saved under a .png name, then renamed, so that "x.png_2" is a PNG too
    const std::string temporary = path + ".tmp.png";
    if (!image.saveImage(temporary)) return false;
    std::filesystem::rename(temporary, path);
    return true;
}

// A w x h picture of one colour (0xRRGGBBAA).
inline bool writeSolidPng(const std::string& path, int w, int h, unsigned rgba) {
    return writePng(path, w, h, [rgba](int, int) { return rgba; });
}

}  // namespace zs::test
