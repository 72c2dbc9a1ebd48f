// The folders of the screen: the aspect folder of the layouts, the resolution folders of the
// images with their fall-backs, and the images to shrink on this device.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "app/Application.h"
#include "core/Device.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"
#include "kit/ofxXmlSettings.h"
#include "render/ImageManager.h"
#include "render/ScreenScaler.h"

namespace {

// The program's data folder holds the game data in "data/": the aspect and resolution folders,
// the fonts, the texts.
constexpr char kContent[] = "data";

// "WIDTHxHEIGHT" in decimal, neither 0.
bool readFolderSize(const std::string& name, unsigned& w, unsigned& h) {
    // %u would also take leading blanks or a sign, so the first character must be a digit.
    if (name.empty() || name[0] < '0' || name[0] > '9') return false;
    char rest = 0;
    // The %c catches trailing text: "1024x768" converts two values and passes, "1024x768b"
    // converts three and "1024" one, so both are refused.
    if (std::sscanf(name.c_str(), "%ux%u%c", &w, &h, &rest) != 2) return false;
    return w != 0 && h != 0;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    split(out, text, "\n", true);
    return out;
}

std::vector<std::string> entryNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const FolderEntry& entry : listFolderByName(folder)) names.push_back(entry.name);
    return names;
}

// The line without the blanks around it, split at its last blank or tab.
bool splitAtLastBlank(const std::string& line, std::string& before, std::string& after) {
    const std::string text = trim(line);
    // Only the last blank splits, so the first part may hold blanks itself: "Some Tablet 7
    // list.txt" gives "Some Tablet 7" and "list.txt". A line of one word is refused.
    const std::size_t at = text.find_last_of(" \t");
    if (at == std::string::npos) return false;
    before = text.substr(0, at);
    after = text.substr(at + 1);
    return true;
}

}  // namespace

void Application::createImageManager() {
    // Later calls do nothing, so chooseResolution can call this each time without replacing the
    // manager that the listener and the two helpers below refer to.
    if (m_images) return;
    m_images = std::make_unique<ImageManager>();
    m_images->setDataPath(getDataPath(kContent));
    // a change of aspect empties the resolution table
    EventManager::instance().addListener(kSystemAspectChangingEvent, m_images.get());
    m_textImages = std::make_unique<ManagedTextImages>(*m_images);
    m_installedImages.emplace(m_images.get());
}

std::string Application::getImagePath(const std::string& name, int index) {
    if (!m_images) return {};
    // The index goes through the resolution table: chooseResolution puts its chosen folder at 0
    // and the fall-backs from 1 up.
    return getDataPath(joinPath(kContent, joinPath("resolution", joinPath(m_images->resolveImage(index).folder, name))));
}

std::string Application::getLayoutPath(const std::string& fileName) {
    // m_aspectFolder comes from chooseAspect, so layouts can be found only after it has run.
    return getDataPath(joinPath(kContent, joinPath("aspect", joinPath(m_aspectFolder, fileName))));
}

std::string Application::getContentPath(const std::string& name) { return getDataPath(joinPath(kContent, name)); }

// Picks the aspect folder nearest the screen's shape and takes the design size from its name. Must
// run before chooseResolution, which measures the image folders against that size.
void Application::chooseAspect() {
    ScreenScaler& scaler = ScreenScaler::instance();
    const float screenAspect = static_cast<float>(scaler.usableWidth) / static_cast<float>(scaler.usableHeight);
    // distance from the screen's aspect, then the folder's aspect against it
    std::map<float, std::map<float, std::string>> byDistance;
    for (const std::string& name : entryNames(getDataPath(joinPath(kContent, "aspect")))) {
        unsigned w = 0, h = 0;
        if (!readFolderSize(name, w, h)) continue;
        // On a 1920x1080 screen a folder "4x3" gives 1.333 / 1.778 = 0.75, a distance of 0.25,
        // while "16x9" gives 1 and a distance of 0. Two folders of the same ratio share one slot,
        // and the later name stays.
        const float ratio = (static_cast<float>(w) / static_cast<float>(h)) / screenAspect;
        byDistance[std::fabs(ratio - 1.0f)][ratio] = name;
    }
    if (byDistance.empty()) {
        ofLogFatalError("Application") << "Cannot find proper aspect for current resolution; build fail";
        return;
    }
    // The map is sorted, so its first entry is the smallest distance. On a square screen "3x2"
    // (ratio 1.5) and "1x2" (0.5) are both 0.5 away; the last inner entry, "3x2", is taken.
    const std::map<float, std::string>& nearest = byDistance.begin()->second;
    // equally far: a wide window takes the wider folder, a tall one the narrower
    m_aspectFolder = screenAspect >= 1.0f ? nearest.rbegin()->second : nearest.begin()->second;
    unsigned w = 0, h = 0;
    // The folder's name doubles as the design size; the scaler and the root widget must get the
    // same one.
    if (readFolderSize(m_aspectFolder, w, h)) {
        scaler.setDesignSize(w, h);
        m_rootWidget.setRect(ofRectangle(0, 0, static_cast<float>(w), static_cast<float>(h)));
    }
}

void Application::chooseResolution() {
    createImageManager();
    ScreenScaler& scaler = ScreenScaler::instance();
    const float designW = static_cast<float>(scaler.designWidth);
    const float designH = static_cast<float>(scaler.designHeight);
    struct Candidate {
        unsigned w, h;
        std::string name;
    };
    std::map<std::uint32_t, Candidate> byArea;  // a later folder of an equal area is dropped
    for (const std::string& name : entryNames(getDataPath(joinPath(kContent, "resolution")))) {
        unsigned w = 0, h = 0;
        if (!readFolderSize(name, w, h) || designW == 0 || designH == 0) continue;
        // Keeps folders that scale the design evenly both ways. For a 1024x768 design, 2048x1536
        // gives 2 - 2 = 0 and stays; 1280x720 gives 1.25 - 0.9375 = 0.3125 and is skipped. The
        // check above keeps the divisors from being 0.
        if (std::fabs(static_cast<float>(w) / designW - static_cast<float>(h) / designH) >= 0.002f) continue;
        byArea.emplace(static_cast<std::uint32_t>(w * h), Candidate{w, h, name});
    }
    if (byArea.empty()) {
        ofLogFatalError("Application") << "Cannot find proper images for current resolution; build fail";
        return;
    }
    const std::uint32_t screenArea = scaler.usableWidth * scaler.usableHeight;
    // The smallest folder with at least the screen's area wins, else the largest there is. With
    // 1024x768 and 2048x1536, a 1280x960 screen takes 2048x1536, and so does a 4096x3072 one.
    // std::prev is valid because the map is not empty here.
    auto chosen = byArea.lower_bound(screenArea);
    if (chosen == byArea.end()) chosen = std::prev(byArea.end());
    const Candidate& c = chosen->second;
    // Entry 0 must be set before the fall-back file is read, since getImagePath looks in that
    // entry's folder.
    m_images->setResolution(0, ResolutionEntry{c.name, 1.0f});

    std::string text;
    Device* device = getDevice();
    ofxXmlSettings fallback;
    if (device && device->readDataFile(getImagePath("fallback.xml", 0), text) && fallback.loadFromBuffer(text) &&
        fallback.pushTag("Fallback")) {
        // The fall-backs are optional: without a readable file this loop is not reached. The first
        // Resolution tag goes to index 1, the next to 2; a missing upscale counts as 1.
        for (int j = 0, n = fallback.getNumTags("Resolution"); j < n; ++j) {
            m_images->setResolution(j + 1, ResolutionEntry{fallback.getAttribute("Resolution", "value", "", j),
                                                           static_cast<float>(fallback.getAttribute(
                                                               "Resolution", "upscale", 1.0, j))});
        }
    }
    // Image pixels per design unit: 2048x1536 images for a 1024x768 design give 2. The two ratios
    // may differ by just under 0.002, and the smaller is used.
    scaler.setScaleFactor(std::min(static_cast<float>(c.w) / designW, static_cast<float>(c.h) / designH));
}

// Works in two lookups: one file maps the device's description to a list file, and that list maps
// image names to divisors. Both sit in the folder at index 0, so chooseResolution comes first.
void Application::loadShrinkList() {
    Device* device = getDevice();
    std::string text;
    if (!m_images || !device || !device->readDataFile(getImagePath("shrink_images_devices.txt", 0), text)) return;
    const std::string desc = device->getDeviceDesc();
    std::string listFile;
    for (const std::string& line : lines(text)) {
        std::string before, after;
        // The description must match exactly, and the first matching line decides. A device that
        // is not listed shrinks nothing.
        if (splitAtLastBlank(line, before, after) && before == desc) {
            listFile = after;
            break;
        }
    }
    if (listFile.empty() || !device->readDataFile(getImagePath(listFile, 0), text)) return;
    for (const std::string& line : lines(text)) {
        std::string name, divisor;
        if (!splitAtLastBlank(line, name, divisor)) continue;
        float value = 0;
        // A divisor that is no number still adds the name, with 0.
        if (std::sscanf(divisor.c_str(), "%f", &value) != 1) value = 0;
        m_images->addShrinkName(name, value);
    }
}
