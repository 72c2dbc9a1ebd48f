#pragma once
// What the runtime asks of the program that uses it: the bytes of a file and a page's picture.
// Main thread only.

#include <string>

namespace spine {

struct AtlasPage;

class Platform {
public:
    virtual ~Platform() = default;
    // The whole file; false when it is missing or cannot be read.
    virtual bool readFile(const std::string& path, std::string& out) = 0;
    // Gives the page its texture (AtlasPage::texture) and may set its size from the picture; a
    // page left without a texture draws its regions untextured.
    virtual void loadPageTexture(AtlasPage& page, const std::string& path) = 0;

protected:
    Platform() = default;
    Platform(const Platform&) = default;
    Platform& operator=(const Platform&) = default;
};

}  // namespace spine
