/*
 * Turns atlas text into pages and regions in one pass over its lines, then completes the regions
 * in steps whose order matters. load fetches the text through the platform and hands it to parse,
 * which builds the whole atlas. Original sizes are filled in first, then the platform is asked for
 * page textures, and texture coordinates come last because the platform may set a page's size. A
 * failure is logged and returned as null.
 */
#include "Spine/Atlas.h"

#include <algorithm>
#include <sstream>

#include "Spine/Platform.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"

namespace spine {

namespace {

// Page and region numbers beyond this are data errors; clamping keeps their sums in range.
constexpr int kMaxPixels = 1 << 20;

int clampPixels(int value) { return std::clamp(value, -kMaxPixels, kMaxPixels); }

// "a, b" into two clamped integers; missing pieces keep their values.
void readPair(const std::string& value, int& first, int& second) {
    std::vector<std::string> pieces;
    split(pieces, value, ",", true);
    if (!pieces.empty()) first = clampPixels(leadingInt(pieces[0]));
    if (pieces.size() > 1) second = clampPixels(leadingInt(pieces[1]));
}

// Gives what stands before the last slash of either kind: "data/hero.atlas" gives "data", a bare
// file name gives an empty string.
std::string folderOfPath(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Needs the page's final size; a page without a positive size leaves the coordinates at 0 instead
// of dividing by zero. On a 256 x 128 page, a region at 2, 2 of size 60, 40 stored turned covers
// 40 x 60 pixels, so u2 is 42 / 256 and v2 is 62 / 128.
void computeUvs(AtlasRegion& region) {
    const AtlasPage& page = *region.page;
    if (page.width <= 0 || page.height <= 0) return;
    // a rotated region covers height x width pixels of its page
    const int spanX = region.rotate ? region.height : region.width;
    const int spanY = region.rotate ? region.width : region.height;
    region.u = static_cast<float>(region.x) / static_cast<float>(page.width);
    region.v = static_cast<float>(region.y) / static_cast<float>(page.height);
    region.u2 = static_cast<float>(region.x + spanX) / static_cast<float>(page.width);
    region.v2 = static_cast<float>(region.y + spanY) / static_cast<float>(page.height);
}

}  // namespace

std::unique_ptr<Atlas> Atlas::parse(const std::string& text, const std::string& atlasPath, Platform* platform) {
    auto atlas = std::make_unique<Atlas>();
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    // These two hold the reader's state: without a page the next line names one, with a page but
    // no region key lines belong to the page, and with a region they belong to that region. A
    // blank line resets both.
    AtlasPage* page = nullptr;
    AtlasRegion* region = nullptr;
    std::vector<std::string> pagePaths;
    while (std::getline(lines, line)) {
        ++lineNumber;
        const std::string content = trim(line);
        if (content.empty()) {
            page = nullptr;
            region = nullptr;
            continue;
        }
        const std::size_t colon = content.find(':');
        // Tested before the colon, so the first line after a blank one is a page name even when it
        // contains a colon.
        if (!page) {
            // Pages are held by pointer, so page and the regions' page pointers stay valid while
            // this vector grows.
            atlas->m_pages.push_back(std::make_unique<AtlasPage>());
            page = atlas->m_pages.back().get();
            page->name = content;
            const std::string folder = folderOfPath(atlasPath);
            // One path is added per page, which lets the loading loop below pair both lists by
            // index.
            pagePaths.push_back(folder.empty() ? content : folder + "/" + content);
            continue;
        }
        if (colon == std::string::npos) {
            atlas->m_regions.emplace_back();
            // Adding a region may move the earlier ones, so the pointer is taken afresh each time.
            region = &atlas->m_regions.back();
            region->name = content;
            region->page = page;
            continue;
        }
        const std::string key = trim(content.substr(0, colon));
        const std::string value = trim(content.substr(colon + 1));
        if (!region) {
            if (key == "size") readPair(value, page->width, page->height);
            continue;  // format, filter and repeat are the texture's business
        }
        if (key == "rotate") {
            region->rotate = value == "true" || value == "90";
        } else if (key == "xy") {
            readPair(value, region->x, region->y);
        } else if (key == "size") {
            readPair(value, region->width, region->height);
        } else if (key == "orig") {
            readPair(value, region->originalWidth, region->originalHeight);
        } else if (key == "offset") {
            int x = 0, y = 0;
            readPair(value, x, y);
            region->offsetX = static_cast<float>(x);
            region->offsetY = static_cast<float>(y);
        } else if (key == "index") {
            region->index = clampPixels(leadingInt(value));
        } else if (key != "split" && key != "pad") {
            ofLogWarning("Spine") << atlasPath << ":" << lineNumber << ": unknown region line \"" << key << "\"";
        }
    }
    if (atlas->m_pages.empty()) {
        ofLogError("Spine") << atlasPath << ": no atlas pages";
        return nullptr;
    }
    // regions are pointed into from here on: the vector no longer grows
    for (AtlasRegion& r : atlas->m_regions) {
        // Without an "orig" line nothing counts as stripped: a 60 x 40 region gets an original
        // size of 60 x 40. RegionAttachment::updateOffset divides by these sizes.
        if (r.originalWidth <= 0) r.originalWidth = r.width;
        if (r.originalHeight <= 0) r.originalHeight = r.height;
    }
    if (platform) {
        for (std::size_t i = 0; i < atlas->m_pages.size(); ++i) platform->loadPageTexture(*atlas->m_pages[i], pagePaths[i]);
    }
    for (AtlasRegion& r : atlas->m_regions) computeUvs(r);
    return atlas;
}

std::unique_ptr<Atlas> Atlas::load(const std::string& path, Platform& platform) {
    std::string text;
    if (!platform.readFile(path, text) || text.empty()) {
        ofLogError("Spine") << path << ": cannot read the atlas";
        return nullptr;
    }
    return parse(text, path, &platform);
}

// Searches in file order. The result points into the atlas and is valid only as long as the atlas
// lives.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const AtlasRegion& r : m_regions) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

}  // namespace spine
