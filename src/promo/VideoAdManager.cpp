/*
 * Reads the list of video ads, registers a layout for those that name one, and keeps a map from
 * element names to ad names for callers to query. load() fills the ads first and derives the map
 * from them, because updateShowElements() drops an ad name it does not find among the loaded ads.
 * After that two bus events drive the class: one plays a video through the device, the other
 * rebuilds the map from the settings.
 */
#include "promo/VideoAdManager.h"

#include <cctype>

#include "core/Config.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/SharedConstants.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"

namespace {
// Relative paths in the list are resolved against this short name, not against the full path that
// load() opens.
constexpr char kListName[] = "videoads/videoads.json";
}

VideoAdManager::~VideoAdManager() = default;

bool VideoAdManager::load(const std::string& path) {
    Device* device = getDevice();
    if (!device || !device->isVideoAdAvailable()) return false;
    EventManager::instance().addListener(kPlayEvent, this);
    m_ads.clear();
    std::string text;
    const bool read = device->readDataFile(path, text);
    if (read) {
        JsonDocument doc(text);
        if (!doc.root()) ofLogError("VideoAdManager") << path << ": " << (doc.errorDescription() ? doc.errorDescription() : "no list");
        for (JsonNode member : doc.rootNode().children()) {
            VideoAd ad;
            ad.name = member.name();
            std::string layout = member.child("layout").asString("");
            if (!layout.empty()) ad.layout = resolveRelativePath(kListName, layout);
            JsonNode files = member.child("files");
            if (files.type() == JSON_ARRAY)
                for (JsonNode f : files.children())
                    if (std::string file = f.asString(""); !file.empty()) ad.files.push_back(resolveRelativePath(kListName, file));
            // Tested before the layout is registered, so an ad without files adds neither a layout
            // nor an entry.
            if (ad.files.empty()) continue;
            if (!ad.layout.empty() && m_hooks.addLayout) {
                std::string lower = ad.name;
                // tolower() is defined only for unsigned char values and EOF, hence the inner
                // cast. An ad named "Fire" registers "videoad_fire_layout".
                for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                m_hooks.addLayout("videoad_" + lower + "_layout", "Layout", ad.layout);
            }
            m_ads[ad.name] = std::move(ad);
        }
    }
    // The defaults come before updateShowElements(), which reads one of them, and are set even
    // when the list could not be read.
    if (Config* config = m_hooks.settings ? m_hooks.settings() : nullptr) {
        config->setDefaultBool(kKeyVideoAdEnabled, false);
        config->setDefaultUInt(kKeyVideoAdLastShow, 0);
        config->setDefaultUInt(kKeyVideoAdShowInterval, 3600);
        config->setDefaultString(kKeyVideoAdShowElements, "");
    }
    updateShowElements();
    EventManager::instance().addListener(kEventConfigFileUpdate, this);
    return read;
}

void VideoAdManager::updateShowElements() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_adsByElement.clear();
    Config* config = m_hooks.settings ? m_hooks.settings() : nullptr;
    if (!config) return;
    JsonDocument doc(config->getString(kKeyVideoAdShowElements));
    for (JsonNode member : doc.rootNode().children()) {
        if (!m_ads.count(member.name())) continue;
        // emplace() keeps an existing entry, so an element listed under two ads stays with the ad
        // visited first.
        for (JsonNode element : member.children())
            if (std::string name = element.asString(""); !name.empty()) m_adsByElement.emplace(name, member.name());
    }
}

std::map<std::string, std::string> VideoAdManager::adsByElement() const {
    // The copy is made under the lock, so a caller can walk the result while the original is
    // rebuilt.
    std::lock_guard<std::mutex> lock(m_lock);
    return m_adsByElement;
}

bool VideoAdManager::onEvent(Event* event) {
    Device* device = getDevice();
    if (!event || !device || !device->isVideoAdAvailable()) return false;
    if (event->name == kPlayEvent) {
        const auto* texts = eventParamAs<const std::vector<std::string>>(event->param2);
        if (texts && !texts->empty()) {
            const std::string path = m_hooks.dataPath ? m_hooks.dataPath((*texts)[0]) : (*texts)[0];
            device->playVideoAd(path, nullptr, 1);
        }
    } else if (event->name == kEventConfigFileUpdate) {
        updateShowElements();
    }
    return false;
}
