/*
 * Loads the group picture description once into a table of atlas cells and colours, and keeps the
 * atlas images it needs. load fills the table through getImage, and the lookups then answer from
 * it without touching a file. Until load has succeeded, each lookup gives its default value. The
 * image cache holds one image manager reference per file name, and the destructor returns them.
 */
#include "screens/main/GroupImagesManager.h"

#include <algorithm>

#include "core/Device.h"
#include "core/Installed.h"
#include "kit/ofLog.h"
#include "kit/ofxXmlSettings.h"
#include "render/BackgroundDescription.h"
#include "render/ImageManager.h"
#include "render/ScalingImage.h"
#include "render/ScreenScaler.h"
#include "ui/Widget.h"
#include "ui/WidgetHost.h"

GroupImagesManager::~GroupImagesManager() {
    ImageManager* images = Installed<ImageManager>::get();
    if (!images) return;
    for (const auto& [name, image] : m_imageCache) images->releaseImage(name, false);
}

// A repeated name is served from the cache without asking the image manager again, so a name costs
// one reference however often it is requested. The destructor's single release per entry relies on
// that.
ScalingImage* GroupImagesManager::getImage(const std::string& fileName) {
    if (fileName.empty()) return nullptr;
    if (auto found = m_imageCache.find(fileName); found != m_imageCache.end()) return found->second;
    ImageManager* images = Installed<ImageManager>::get();
    ScalingImage* image = images ? images->getImage(fileName) : nullptr;
    if (image) m_imageCache.emplace(fileName, image);
    return image;
}

void GroupImagesManager::load(const std::string& fileName) {
    m_loaded = true;
    ImageManager* images = Installed<ImageManager>::get();
    Device* device = getDevice();
    if (!images || !device) return;
    const std::string path = images->getImagePath(fileName, 0);
    std::string text;
    if (!device->readDataFile(path, text) || text.empty()) {
        ofLogError("GroupImages") << "cannot read " << path << "; the groups have no pictures";
        return;
    }
    ofxXmlSettings document;
    if (!document.loadFromBuffer(text)) {
        ofLogError("GroupImages") << "cannot parse " << path << "; the groups have no pictures";
        return;
    }
    std::map<std::string, std::uint32_t> colours;
    const BackgroundTable table = readBackgroundDescription(document, &colours, true);
    // Cell rectangles are divided by the scale factor to get design units: at factor 2, a cell 256
    // wide at x 128 becomes 128 wide at x 64. A factor of zero or less counts as 1, which avoids
    // dividing by zero.
    const float scale = ScreenScaler::instance().scaleFactor > 0 ? ScreenScaler::instance().scaleFactor : 1.0f;
    for (const auto& [atlasPath, layers] : table) {
        ScalingImage* atlas = getImage("groups/" + atlasPath);
        for (const auto& [name, layer] : layers) {
            GroupLayer group;
            // The atlas may be null when its image did not load. The group is still recorded, so
            // its colour and cell size stay available.
            group.picture.image = atlas;
            group.picture.rect.set(layer.rect.x / scale, layer.rect.y / scale, layer.rect.width / scale,
                                   layer.rect.height / scale);
            groupPictureSize.x = std::max(groupPictureSize.x, group.picture.rect.width);
            groupPictureSize.y = std::max(groupPictureSize.y, group.picture.rect.height);
            if (auto colour = colours.find(name); colour != colours.end()) group.color = colour->second;
            m_groups.emplace(name, group);
        }
    }
}

SubImage GroupImagesManager::getGroupImage(const std::string& group) const {
    auto found = m_groups.find(group);
    return found == m_groups.end() ? SubImage{} : found->second.picture;
}

std::uint32_t GroupImagesManager::getGroupColor(const std::string& group) const {
    auto found = m_groups.find(group);
    return found == m_groups.end() ? kDefaultColor : found->second.color;
}

GroupImagesManager* groupImagesOf(const Widget& widget) {
    WidgetHost* host = widget.host();
    return widgetService<GroupImagesManager>(host);
}
