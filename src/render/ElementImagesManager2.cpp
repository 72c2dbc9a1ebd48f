/*
 * Loads the pictures and frame styles from which cards are drawn, answers lookups by picture name
 * or style number, and can pack their images into one texture. load() fills both tables from a
 * description file or falls back to built-in styles; entries already present are kept.
 * buildAtlas() then rewrites the image pointers and rectangles inside those tables, so the lookups
 * return atlas positions without knowing it. Images taken from the ImageManager are recorded by
 * path and given back in the destructor.
 */
#include "render/ElementImagesManager2.h"

#include <algorithm>
#include <utility>

#include "GameFlow/GameFlow.h"
#include "core/Device.h"
#include "core/Installed.h"
#include "core/LayoutValues.h"
#include "core/Localization.h"
#include "core/StringUtils.h"
#include "kit/GraphicsBackend.h"
#include "kit/ofLog.h"
#include "kit/ofxXmlSettings.h"
#include "render/BackgroundDescription.h"
#include "render/ImageManager.h"
#include "render/ScalingImage.h"
#include "render/ScreenScaler.h"

namespace {

struct BuiltInStyle {
    int style;
    const char* image;  // "" for none
};

// Stored in this order when a file names no styles of its own.
const BuiltInStyle kBuiltInStyles[] = {
    {ElementImagesManager2::Solid, "elements/border_solid.png"},
    {ElementImagesManager2::NoPair, "elements/border_dotted.png"},
    {ElementImagesManager2::Final, "elements/border_gray.png"},
    {ElementImagesManager2::Duplicate, "elements/border_gray.png"},
    {ElementImagesManager2::Ghost, "elements/border_orange.png"},
    {ElementImagesManager2::Transparency, ""},
    {ElementImagesManager2::Shadow, "elements/border_shadow.png"},
    {ElementImagesManager2::Overflow, "elements/border_overflow.png"},
    {ElementImagesManager2::SelectBorder, "elements/border_select.png"},
    {ElementImagesManager2::Substrate, "elements/substrate.png"},
};

// Styles are looked up in the file by these tags, so the order of the table, not that of the file,
// decides the order of storing.
struct NamedStyle {
    const char* tag;  // the child of "Layout" that configures it; the file's own spelling
    int style;
};

const NamedStyle kNamedStyles[] = {
    {"Solid", ElementImagesManager2::Solid},
    {"Dublicate", ElementImagesManager2::Duplicate},
    {"Substrate", ElementImagesManager2::Substrate},
    {"NoPair", ElementImagesManager2::NoPair},
    {"Final", ElementImagesManager2::Final},
    {"Ghost", ElementImagesManager2::Ghost},
    {"Shadow", ElementImagesManager2::Shadow},
    {"SelectBorder", ElementImagesManager2::SelectBorder},
    {"Transparency", ElementImagesManager2::Transparency},
    {"Overflow", ElementImagesManager2::Overflow},
};

// The last fallback: used when neither a style nor "Layout" gives a colour, for the built-in
// styles, and for styles that were not stored.
constexpr std::uint32_t kBlack = 0xff000000u;

}  // namespace

ElementImagesManager2::ElementImagesManager2(const GameFlow* flow) : m_flow(flow) {}

ElementImagesManager2::~ElementImagesManager2() {
    ImageManager* images = Installed<ImageManager>::get();
    if (!images) return;
    // One release for each successful request: the cache asks once per path, while wholeImage()
    // asks anew on every call and so may list a path several times. "elements/border_gray.png",
    // used by two built-in styles, is released twice.
    for (const auto& [path, image] : m_imageCache) images->releaseImage(path);
    for (const std::string& path : m_heldImages) images->releaseImage(path);
}

ScalingImage* ElementImagesManager2::getImage(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto found = m_imageCache.find(path); found != m_imageCache.end()) return found->second;
    ImageManager* images = Installed<ImageManager>::get();
    ScalingImage* image = images ? images->getImage(path) : nullptr;
    // A failed request is not cached, so a later call for the same path asks the ImageManager
    // again.
    if (image) m_imageCache.emplace(path, image);
    return image;
}

SubImage ElementImagesManager2::wholeImage(const std::string& path) {
    ImageManager* images = Installed<ImageManager>::get();
    ScalingImage* image = images ? images->getImage(path) : nullptr;
    if (!image) return {};
    // Recorded only after success, so that the destructor releases nothing that was not obtained.
    m_heldImages.push_back(path);
    return {image, ofRectangle(0, 0, image->getWidth(), image->getHeight())};
}

void ElementImagesManager2::load(const std::string& fileName) {
    // Set first, so that a failing load is not tried again by the set-up.
    m_loaded = true;

    std::string text;
    ImageManager* images = Installed<ImageManager>::get();
    Device* device = Installed<Device>::get();
    if (images && device) device->readDataFile(images->getImagePath(fileName, 0), text);
    ofxXmlSettings document;
    // Unreadable and unparsable files end up alike as an empty text: no pictures are read and the
    // built-in styles are used.
    if (!text.empty() && !document.loadFromBuffer(text)) text.clear();

    // Cells are given in sheet pixels but stored divided by the screen's factor. A factor that is
    // not positive counts as 1, which also avoids a division by zero.
    const float scale = ScreenScaler::instance().scaleFactor > 0 ? ScreenScaler::instance().scaleFactor : 1.0f;
    if (!text.empty()) {
        for (const auto& [imagePath, layers] : readBackgroundDescription(document, nullptr)) {
            ScalingImage* atlas = getImage(resolveRelativePath(fileName, imagePath));
            for (const auto& [name, layer] : layers) {
                // This also settles a name that occurs under two sheets of one file: the table is
                // ordered by path, so the sheet whose path sorts first keeps the name.
                if (m_pictures.count(name)) continue;  // the first load's picture stays
                ElementPicture picture;
                picture.picture.image = atlas;
                // With a scale of 2, a cell at 200, 50 of size 100 x 50 is stored as 100, 25 of
                // size 50 x 25.
                picture.picture.rect.set(layer.rect.x / scale, layer.rect.y / scale, layer.rect.width / scale,
                                         layer.rect.height / scale);
                if (!layer.addition.empty())
                    picture.addition = wholeImage(resolveRelativePath(fileName, layer.addition));
                m_pictures.emplace(name, picture);
            }
        }
    }

    if (!text.empty() && document.tagExists("Layout")) {
        // Read before pushTag(), while "Layout" is still a child of the current level. A style's
        // own colour comes first, then this one, then black.
        const std::uint32_t defaultColor = parseHexColor(document.getAttribute("Layout", "color", ""), kBlack);
        document.pushTag("Layout");
        for (const NamedStyle& named : kNamedStyles) {
            // A style the file leaves out is not filled in from the built-in table; its lookups
            // give black and an empty frame.
            if (!document.tagExists(named.tag)) continue;
            storeStyle(named.style, document.getAttribute(named.tag, "image", ""),
                       parseHexColor(document.getAttribute(named.tag, "color", ""), defaultColor));
        }
        document.popTag();
    } else {
        for (const BuiltInStyle& builtIn : kBuiltInStyles) storeStyle(builtIn.style, builtIn.image, kBlack);
    }
}

void ElementImagesManager2::storeStyle(int style, const std::string& imageFile, std::uint32_t color) {
    // Leaving before wholeImage() also avoids taking an image for a style that would be thrown
    // away.
    if (m_styles.count(style)) return;  // the first style of a number stays
    FrameStyle frameStyle;
    frameStyle.imageFile = imageFile;
    frameStyle.color = color;
    if (!imageFile.empty()) {
        frameStyle.frame = wholeImage(imageFile);
        if (!frameStyle.frame.empty()) {
            // The element size grows to the largest frame in each direction separately: frames of
            // 100 x 80 and 90 x 120 give 100 x 120.
            elementSize.x = std::max(elementSize.x, frameStyle.frame.rect.width);
            elementSize.y = std::max(elementSize.y, frameStyle.frame.rect.height);
        }
    }
    m_styles.emplace(style, std::move(frameStyle));
}

// The later tests override the earlier ones. A ghost is a ghost whatever the marks say; otherwise
// Final beats NoPair, and NoPair beats Solid. Without a flow, only Ghost and Solid can result.
int ElementImagesManager2::frameStyleOf(const Game::ElementInfo& element) const {
    if (element.ghostTime > 0) return Ghost;
    const GameFlow* flow = m_flow;
    int style = Solid;
    if (flow && flow->isNonPairedMarkActive() && !element.HasPair) style = NoPair;
    if (flow && flow->isFinalMarkActive() && element.Final) style = Final;
    return style;
}

std::uint32_t ElementImagesManager2::getStyleColor(int style) const {
    auto found = m_styles.find(style);
    return found == m_styles.end() ? kBlack : found->second.color;
}

// The result is a copy. One taken before buildAtlas() still names the old image and rectangle, and
// that image stays held until the destructor.
SubImage ElementImagesManager2::getStyleRect(int style) const {
    auto found = m_styles.find(style);
    return found == m_styles.end() ? SubImage{} : found->second.frame;
}

SubImage ElementImagesManager2::getImageRect(const std::string& pictureName) const {
    auto found = m_pictures.find(pictureName);
    return found == m_pictures.end() ? SubImage{} : found->second.picture;
}

SubImage ElementImagesManager2::getImageInnerRect(const std::string& pictureName) const {
    auto found = m_pictures.find(pictureName);
    return found == m_pictures.end() ? SubImage{} : found->second.addition;
}

// A ghost shows the text for "LOCKED" in place of its name, and purely decorative styles such as
// Shadow give no text.
std::string ElementImagesManager2::getStateText(const std::string& elementName, int style) const {
    switch (style) {
        case Solid:
        case NoPair:
        case Final:
        case Duplicate:
        case Transparency:
        case Substrate:
            return localizeOrKey(elementName);
        case Ghost:
            return localizeOrKey("LOCKED");
        default:
            return std::string();
    }
}

namespace {

constexpr int kAtlasWidth = 2048;  // texels; the atlas grows downwards in shelves

// RGBA texels of an image decoded again from its file at the size it was loaded with; empty when
// that cannot be done.
std::vector<unsigned char> rgbaOf(ScalingImage& image) {
    ofImage copy;
    // Only the pixels are wanted, so no texture is made for this copy.
    copy.setUseTexture(false);
    if (image.fileName().empty() || copy.loadImage(image.fileName(), image.divisor, false) != ofImage::kLoaded)
        return {};
    // The stored rectangles belong to the size of the loaded image, so a copy of another size
    // cannot stand in for it.
    if (copy.pixelWidth() != image.pixelWidth() || copy.pixelHeight() != image.pixelHeight()) return {};
    const int bpp = copy.bpp();
    const std::vector<unsigned char>& pixels = copy.pixels();
    const size_t count = static_cast<size_t>(copy.pixelWidth()) * copy.pixelHeight();
    // Checked before the loop, which reads bpp bytes for each pixel and would otherwise run past
    // the end of a short buffer.
    if (pixels.size() < count * static_cast<size_t>(bpp) || (bpp != 1 && bpp != 3 && bpp != 4)) return {};
    std::vector<unsigned char> rgba(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = pixels.data() + i * static_cast<size_t>(bpp);
        // One channel is repeated as grey and a missing alpha becomes opaque: a single byte 90
        // gives 90, 90, 90, 255.
        rgba[i * 4] = p[0];
        rgba[i * 4 + 1] = bpp == 1 ? p[0] : p[1];
        rgba[i * 4 + 2] = bpp == 1 ? p[0] : p[2];
        rgba[i * 4 + 3] = bpp == 4 ? p[3] : 255;
    }
    return rgba;
}

}  // namespace

// Works in three stages: collect the distinct images and their texels, place them on shelves, then
// copy them and redirect the table entries. Returns the number of images moved, and 0 when nothing
// was. The tables stay unchanged until the texture has been made, so each early return leaves the
// pictures drawable from their own images.
int ElementImagesManager2::buildAtlas() {
    ofAssertMainThread();
    // A second pass would shift rectangles that are already in atlas coordinates. Pictures loaded
    // after a successful build therefore stay on their own images.
    if (m_atlas) return 0;
    const float screen = ScreenScaler::instance().scaleFactor > 0 ? ScreenScaler::instance().scaleFactor : 1.0f;

    // every image a card may draw, in a fixed order
    std::vector<SubImage*> uses;
    // Pointers into the tables are collected, so the entries themselves can be changed at the end;
    // nothing may be added to or removed from the tables in between.
    for (auto& [style, frameStyle] : m_styles) uses.push_back(&frameStyle.frame);
    for (auto& [name, picture] : m_pictures) {
        uses.push_back(&picture.picture);
        uses.push_back(&picture.addition);
    }
    struct Placed {
        ScalingImage* image;
        std::vector<unsigned char> rgba;
        int x = 0, y = 0;  // texels of the atlas, inside the border
    };
    std::vector<Placed> placed;
    std::map<ScalingImage*, size_t> index;
    float scale = 0;
    for (SubImage* use : uses) {
        ScalingImage* image = use->image;
        // Many pictures share one sheet; the index lets each packed sheet into the atlas only
        // once.
        if (!image || index.count(image)) continue;
        if (scale == 0) scale = image->scale;
        // The atlas has a single scale, set by the first image found, so images of another scale
        // are left out. The 2 extra texels are the border on both sides, which limits an image to
        // a width of 2046.
        if (image->scale != scale || image->pixelWidth() <= 0 || image->pixelWidth() + 2 > kAtlasWidth) continue;
        std::vector<unsigned char> rgba = rgbaOf(*image);
        if (rgba.empty()) continue;
        index.emplace(image, placed.size());
        placed.push_back({image, std::move(rgba)});
    }
    if (placed.empty()) return 0;

    // shelves, tallest images first; the limit is what the device takes
    const int maxSide = std::min(GraphicsBackend::current().maxTextureSize() > 0 ? GraphicsBackend::current().maxTextureSize()
                                                                                 : kAtlasWidth,
                                 8192);
    // A device limit below 2048 narrows the atlas; images that no longer fit its width are passed
    // over in the loop below.
    const int width = std::min(kAtlasWidth, maxSide);
    std::vector<size_t> order(placed.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorting by height keeps shelves tightly filled, since the first image on a shelf is its
    // tallest. Only indices are sorted, and equal heights keep the order in which they were
    // collected.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return placed[a].image->pixelHeight() > placed[b].image->pixelHeight();
    });
    int x = 0, y = 0, shelf = 0;
    std::vector<size_t> fitting;
    for (size_t i : order) {
        Placed& p = placed[i];
        const int w = p.image->pixelWidth() + 2, h = p.image->pixelHeight() + 2;
        if (w > width) continue;
        // With a width of 2048, images of 1000 x 300, 1000 x 200 and 500 x 100 take 1002, 1002 and
        // 502 texels. The first two go to x 1 and 1003 at y 1; the third would end at 2506, so it
        // opens a shelf at y 302 and lands at 1, 303. The final height is 302 + 102 = 404.
        if (x + w > width) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        // Neither x nor shelf has advanced, so a shorter image later in the order may still take
        // the place.
        if (y + h > maxSide) continue;  // no room left: this one stays on its own image
        p.x = x + 1;
        p.y = y + 1;
        x += w;
        shelf = std::max(shelf, h);
        fitting.push_back(i);
    }
    const int height = y + shelf;
    if (fitting.empty() || height <= 0) return 0;

    std::vector<unsigned char> texels(static_cast<size_t>(width) * height * 4, 0);
    for (size_t i : fitting) {
        const Placed& p = placed[i];
        const int w = p.image->pixelWidth(), h = p.image->pixelHeight();
        // rows -1 .. h and columns -1 .. w, the border repeating the edge
        for (int row = -1; row <= h; ++row) {
            // The rows above and below the image repeat its first and last row. Filtering at an
            // edge then meets the image's own colour instead of a neighbour's.
            const int from = std::clamp(row, 0, h - 1);
            // p.x and p.y are at least 1, so row -1 and the column to the left still lie inside
            // the buffer.
            unsigned char* to = texels.data() + (static_cast<size_t>(p.y + row) * width + (p.x - 1)) * 4;
            const unsigned char* src = p.rgba.data() + static_cast<size_t>(from) * w * 4;
            // Three copies make one atlas row: the left edge texel, the whole image row, and the
            // right edge texel.
            std::copy(src, src + 4, to);
            std::copy(src, src + static_cast<size_t>(w) * 4, to + 4);
            std::copy(src + static_cast<size_t>(w - 1) * 4, src + static_cast<size_t>(w) * 4, to + 4 + static_cast<size_t>(w) * 4);
        }
    }
    auto atlas = std::make_unique<ScalingImage>();
    atlas->setFromPixels(texels.data(), width, height, OF_IMAGE_COLOR_ALPHA);
    atlas->scale = scale;
    if (atlas->update() != ofImage::kLoaded) {
        ofLogError("ElementImagesManager2") << "cannot make the element atlas of " << width << "x" << height
                                            << " texels: the pictures stay on their own images";
        // m_atlas is still null here, so a later call may try again.
        return 0;
    }

    // design units of a texel of these images: drawSubsectionScaled takes source x design = texels
    const float unit = scale / screen;
    // Keyed by the old image, so that each table entry finds where its sheet went. The pointers
    // into placed hold because that vector no longer grows.
    std::map<ScalingImage*, const Placed*> moved;
    for (size_t i : fitting) moved.emplace(placed[i].image, &placed[i]);
    for (SubImage* use : uses) {
        auto found = moved.find(use->image);
        if (found == moved.end()) continue;
        use->image = atlas.get();
        // The offset is added, not assigned, because the rectangle may be one cell within its
        // sheet; width and height stay the same. With an image scale of 1 and a screen factor of
        // 2, a sheet placed at x 1003 moves a cell from 10 to 511.5.
        use->rect.x += static_cast<float>(found->second->x) * unit;
        use->rect.y += static_cast<float>(found->second->y) * unit;
    }
    // Moving the unique_ptr does not move the image, so the raw pointers just stored in the tables
    // stay valid.
    m_atlas = std::move(atlas);
    return static_cast<int>(fitting.size());
}
