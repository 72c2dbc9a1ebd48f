#pragma once
// A texture atlas: pages (one picture file each) cut into named regions, read from the text
// format a packer writes:
//
//   page.png                  a page starts with its file name (relative to the atlas file)
//   size: 256, 128            optional page lines: size, format, filter, repeat
//   head                      a region starts with its name, followed by indented lines:
//     rotate: false           stored turned 90 degrees clockwise when true
//     xy: 2, 2                top-left corner in the page, pixels
//     size: 60, 40            size before rotation, pixels (whitespace stripped)
//     orig: 64, 48            size of the picture before stripping
//     offset: 2, 4            where the stripped part sits in it, from its bottom-left
//     index: -1
//
// A blank line ends a page. Main thread only.

#include <memory>
#include <string>
#include <vector>

namespace spine {

class Platform;

// What a platform keeps for a page's picture; owned by the page, deleted with it.
class PageTexture {
public:
    virtual ~PageTexture() = default;
};

struct AtlasPage {
    std::string name;  // file name as written in the atlas
    int width = 0, height = 0;  // pixels; the page texture may set them, else the "size" line
    std::unique_ptr<PageTexture> texture;  // null when the platform made none
};

struct AtlasRegion {
    std::string name;
    const AtlasPage* page = nullptr;  // not owned; one of the atlas's pages
    int x = 0, y = 0, width = 0, height = 0;  // in the page, unrotated width and height
    float u = 0, v = 0, u2 = 0, v2 = 0;       // the page area as fractions of the page size
    float offsetX = 0, offsetY = 0;
    int originalWidth = 0, originalHeight = 0;
    bool rotate = false;
    int index = -1;
};

class Atlas {
public:
    // Parses the text; each page's texture is asked of the platform (may be null: no textures)
    // with the page file's path beside atlasPath. Null, logged, when the text is no atlas.
    static std::unique_ptr<Atlas> parse(const std::string& text, const std::string& atlasPath, Platform* platform);
    // Reads the file through the platform first; null when it is missing or empty.
    static std::unique_ptr<Atlas> load(const std::string& path, Platform& platform);

    const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return m_pages; }
    const std::vector<AtlasRegion>& regions() const { return m_regions; }
    // The first region of that name, or null.
    const AtlasRegion* findRegion(const std::string& name) const;

private:
    std::vector<std::unique_ptr<AtlasPage>> m_pages;
    std::vector<AtlasRegion> m_regions;
};

}  // namespace spine
