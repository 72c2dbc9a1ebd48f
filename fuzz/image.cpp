// Pictures from hostile bytes through the kit's decode over FreeImage: a picture either decodes
// within the side limit, its pixels matching its size, or is refused; nothing larger is allocated.
#include <cstddef>
#include <cstdint>

#include "kit/ofImage.h"
#include "kit/ofLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        return true;
    }();
    (void)quiet;
    ofImage image;
    const int result = image.decodeImage(data, size);
    if (result == ofImage::kLoaded) {
        const int w = image.pixelWidth(), h = image.pixelHeight();
        if (w < 0 || h < 0 || w > ofImage::kMaxSide || h > ofImage::kMaxSide) __builtin_trap();
        const std::size_t bpp = image.getType() == OF_IMAGE_GRAYSCALE ? 1 : image.getType() == OF_IMAGE_COLOR ? 3 : 4;
        if (image.pixels().size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * bpp) __builtin_trap();
    } else if (image.isDecoded()) {
        __builtin_trap();
    }
    return 0;
}
