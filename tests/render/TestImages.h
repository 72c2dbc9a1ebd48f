#pragma once
// Pictures for the render tests, written as PNG files through the kit's image (FreeImage).

#include <filesystem>
#include <string>
#include <vector>

#include "kit/ofImage.h"

namespace zs::test {

// A w x h picture of one colour (0xRRGGBBAA), its parent folders made.
inline bool writeSolidPng(const std::string& path, int w, int h, unsigned rgba) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<unsigned char>(rgba >> 24);
        pixels[i + 1] = static_cast<unsigned char>(rgba >> 16);
        pixels[i + 2] = static_cast<unsigned char>(rgba >> 8);
        pixels[i + 3] = static_cast<unsigned char>(rgba);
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

}  // namespace zs::test
