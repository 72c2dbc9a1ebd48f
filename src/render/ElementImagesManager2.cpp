#include "render/ElementImagesManager2.h"

#include <algorithm>
#include <utility>

#include "GameFlow/GameFlow.h"
#include "core/Device.h"
#include "core/Installed.h"
#include "core/LayoutValues.h"
#include "core/Localization.h"
#include "core/StringUtils.h"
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

constexpr std::uint32_t kBlack = 0xff000000u;

}  // namespace

ElementImagesManager2::~ElementImagesManager2() {
    ImageManager* images = Installed<ImageManager>::get();
    if (!images) return;
    for (const auto& [path, image] : m_imageCache) images->releaseImage(path);
    for (const std::string& path : m_heldImages) images->releaseImage(path);
}

ScalingImage* ElementImagesManager2::getImage(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto found = m_imageCache.find(path); found != m_imageCache.end()) return found->second;
    ImageManager* images = Installed<ImageManager>::get();
    ScalingImage* image = images ? images->getImage(path) : nullptr;
    if (image) m_imageCache.emplace(path, image);
    return image;
}

SubImage ElementImagesManager2::wholeImage(const std::string& path) {
    ImageManager* images = Installed<ImageManager>::get();
    ScalingImage* image = images ? images->getImage(path) : nullptr;
    if (!image) return {};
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
    if (!text.empty() && !document.loadFromBuffer(text)) text.clear();

    const float scale = ScreenScaler::instance().scaleFactor > 0 ? ScreenScaler::instance().scaleFactor : 1.0f;
    if (!text.empty()) {
        for (const auto& [imagePath, layers] : readBackgroundDescription(document, nullptr)) {
            ScalingImage* atlas = getImage(resolveRelativePath(fileName, imagePath));
            for (const auto& [name, layer] : layers) {
                if (m_pictures.count(name)) continue;  // the first load's picture stays
                ElementPicture picture;
                picture.picture.image = atlas;
                picture.picture.rect.set(layer.rect.x / scale, layer.rect.y / scale, layer.rect.width / scale,
                                         layer.rect.height / scale);
                if (!layer.addition.empty())
                    picture.addition = wholeImage(resolveRelativePath(fileName, layer.addition));
                m_pictures.emplace(name, picture);
            }
        }
    }

    if (!text.empty() && document.tagExists("Layout")) {
        const std::uint32_t defaultColor = parseHexColor(document.getAttribute("Layout", "color", ""), kBlack);
        document.pushTag("Layout");
        for (const NamedStyle& named : kNamedStyles) {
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
    if (m_styles.count(style)) return;  // the first style of a number stays
    FrameStyle frameStyle;
    frameStyle.imageFile = imageFile;
    frameStyle.color = color;
    if (!imageFile.empty()) {
        frameStyle.frame = wholeImage(imageFile);
        if (!frameStyle.frame.empty()) {
            elementSize.x = std::max(elementSize.x, frameStyle.frame.rect.width);
            elementSize.y = std::max(elementSize.y, frameStyle.frame.rect.height);
        }
    }
    m_styles.emplace(style, std::move(frameStyle));
}

int ElementImagesManager2::frameStyleOf(const Game::ElementInfo& element) const {
    if (element.ghostTime > 0) return Ghost;
    const GameFlow* flow = GameFlow::active();
    int style = Solid;
    if (flow && flow->isNonPairedMarkActive() && !element.HasPair) style = NoPair;
    if (flow && flow->isFinalMarkActive() && element.Final) style = Final;
    return style;
}

std::uint32_t ElementImagesManager2::getStyleColor(int style) const {
    auto found = m_styles.find(style);
    return found == m_styles.end() ? kBlack : found->second.color;
}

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
