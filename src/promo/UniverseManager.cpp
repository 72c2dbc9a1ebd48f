/*
 * Turns JSON texts into one record per game id, then fetches the web pictures these records name
 * into the cache. The hooks have to be set before load, and load has to run before downloadImages,
 * which walks the records. The records keep their web addresses throughout; getBanner swaps in
 * cache paths on a copy only. Two collections follow a fetch: the pending set holds plain
 * addresses, while the request map leads from the address really asked for, often a scaled one,
 * back to the plain one. The download manager's answers are matched through that map.
 */
#include "promo/UniverseManager.h"

#include <algorithm>
#include <sstream>

#include "core/Config.h"
#include "core/Device.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "kit/ofLog.h"
#include "promo/FeaturedManager.h"

namespace {

constexpr char kModule[] = "UniverseManager";
constexpr char kIdsKey[] = "universe_baners";

// False for a missing node, an array or scalar, and also for "{}", so the parsers treat an empty
// object like no data.
bool hasMembers(JsonNode node) { return node && (node.type() == JSON_OBJECT) && node.childCount() > 0; }

std::string text(JsonNode node, const char* name) { return node.child(name).asString(std::string()); }

UniverseImage image(JsonNode node, const char* name) { return UniverseImage{text(node, name), false}; }

// The lines of the text; a last line without a line break counts, "\r" before a break is dropped.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines are kept: load finds the texts by their position, and a dropped line would
        // shift all later ones to the wrong game.
        out.push_back(std::move(line));
    }
    return out;
}

// The one walk over a record's pictures, shared by getBanner and downloadImages so that both cover
// the same ones. f takes the picture by reference, so it may change it, and a flag that is true
// for screenshots, which downloadImages judges more strictly.
template <class F>
void eachPicture(UniverseBanner& banner, F&& f) {
    f(banner.banner, false);
    f(banner.logo, false);
    f(banner.logo2, false);
    f(banner.icon, false);
    for (UniverseButton& b : banner.buttons) {
        f(b.image, false);
        f(b.image2, false);
    }
    for (UniverseImage& s : banner.screenshots) f(s, true);
}

}  // namespace

// Downloads may still hold this object as their delegate. The downloads hook is called here, so
// what it reaches must still exist if a picture was ever asked for.
UniverseManager::~UniverseManager() {
    if (!m_asked) return;
    if (DownloadManager* downloads = downloadManager()) downloads->removeDelegate(this);
}

// Expects a form like {"ids":["a","b"]}. The ids are appended, so the caller clears the list
// first.
void UniverseManager::readIds(const std::string& idsText) {
    JsonDocument document(idsText);
    JsonNode root = document.rootNode();
    if (!hasMembers(root)) return;
    JsonNode list = root.child("ids");
    if (!list) return;
    for (JsonNode id : list.children()) m_ids.push_back(id.asString(std::string()));
}

// Replaces the whole record under the key, an earlier button order included, so it has to run
// before parseOrder. A text without members or without "banner_uri" still stores a record, marked
// invalid, and nothing else of it is read.
void UniverseManager::parseBanner(const std::string& key, const std::string& bannerText) {
    UniverseBanner record;
    JsonDocument document(bannerText);
    JsonNode root = document.rootNode();
    if (!hasMembers(root) || text(root, "banner_uri").empty()) {
        record.valid = false;
        m_banners[key] = std::move(record);
        return;
    }
    record.id = text(root, "id");
    record.banner = image(root, "banner_uri");
    JsonNode buttons = root.child("buttons");
    if (buttons.type() == JSON_ARRAY) {
        for (JsonNode b : buttons.children()) {
            UniverseButton button;
            button.type = b.child("type").asInt(0);
            button.id = text(b, "id");
            button.image = image(b, "img_uri");
            button.image2 = image(b, "img_uri2");
            button.click = text(b, "click_uri");
            if (Device* device = getDevice(); device && !button.click.empty()) {
                // The device may know another address for this click; an empty answer keeps the
                // one from the data.
                const std::string linked = device->getPlistLink(button.click);
                if (!linked.empty()) button.click = linked;
            }
            record.buttons.push_back(std::move(button));
        }
    }
    JsonNode shots = root.child("scr");
    if (shots.type() == JSON_ARRAY)
        for (JsonNode s : shots.children()) record.screenshots.push_back(UniverseImage{s.asString(std::string()), false});
    record.logo = image(root, "game_img");
    record.logo2 = image(root, "game_img2");
    record.icon = image(root, "icon");
    record.desc1 = text(root, "desc1");
    record.desc2 = text(root, "desc2");
    record.desc3 = text(root, "desc3");
    record.desc4 = text(root, "desc4");
    m_banners[key] = std::move(record);
}

void UniverseManager::parseOrder(const std::string& key, const std::string& orderText) {
    JsonDocument document(orderText);
    JsonNode root = document.rootNode();
    if (!hasMembers(root)) return;
    // Adds to the record parseBanner stored, or makes a default one when the id had no banner
    // text.
    UniverseBanner& record = m_banners[key];
    JsonNode list = root.child("banners");
    if (list.type() != JSON_ARRAY) return;
    for (JsonNode id : list.children()) record.buttonOrder.push_back(id.asString(std::string()));
}

void UniverseManager::load() {
    m_ids.clear();
    m_bannerTexts.clear();
    m_orderTexts.clear();
    m_banners.clear();
    Config* config = m_hooks.settings ? m_hooks.settings() : nullptr;
    const std::string fromSettings = config ? config->getString(kIdsKey) : std::string();
    // The choice rests on the setting being non-empty, not on the ids it yields: a text that
    // cannot be parsed does not lead to the data file. A non-empty text also proves that config is
    // not null below.
    if (!fromSettings.empty()) {
        readIds(fromSettings);
        for (const std::string& id : m_ids) m_bannerTexts.push_back(config->getString(id));
        for (const std::string& id : m_ids) m_orderTexts.push_back(config->getString(id + "_order"));
    } else {
        Device* device = getDevice();
        const std::string path = m_hooks.layoutPath ? m_hooks.layoutPath(kDataFile) : std::string(kDataFile);
        std::string file;
        if (!device || !device->readDataFile(path, file)) {
            ofLogNotice(kModule) << "no games to promote: " << path << " cannot be read";
            return;
        }
        const std::vector<std::string> all = lines(file);
        if (all.empty()) return;
        readIds(all[0]);
        // The file holds the ids on its first line, then one order line per id, then one banner
        // line per id. With two ids, all[1] and all[2] are orders, all[3] and all[4] banners. A
        // short file leaves the last texts out, hence the double bounds in the loops.
        std::size_t next = 1;
        for (std::size_t i = 0; i < m_ids.size() && next < all.size(); ++i) m_orderTexts.push_back(all[next++]);
        for (std::size_t i = 0; i < m_ids.size() && next < all.size(); ++i) m_bannerTexts.push_back(all[next++]);
    }
    for (std::size_t i = 0; i < m_bannerTexts.size() && i < m_ids.size(); ++i) parseBanner(m_ids[i], m_bannerTexts[i]);
    for (std::size_t i = 0; i < m_orderTexts.size() && i < m_ids.size(); ++i) parseOrder(m_ids[i], m_orderTexts[i]);
    for (const std::string& id : m_ids) {
        UniverseBanner& record = m_banners[id];
        // Order and selection in one: buttons a, b, c with the order c, a become c, a, and b is
        // dropped. Without an order no button remains. Buttons are copied, not moved, because the
        // order may name one twice.
        std::vector<UniverseButton> ordered;
        for (const std::string& wanted : record.buttonOrder)
            for (const UniverseButton& b : record.buttons)
                if (b.id == wanted) ordered.push_back(b);
        record.buttons = std::move(ordered);
    }
}

std::string UniverseManager::cachePath(const std::string& address) const {
    const std::string name = featuredPictureName(address);
    if (name.empty()) return {};
    return m_hooks.cachePath ? m_hooks.cachePath(name) : name;
}

std::string UniverseManager::scaledName(const std::string& name) const { return scaledImageName(name, scale()); }

// Without a device, or for an address without a usable picture name, the file counts as missing
// too.
bool UniverseManager::isCacheFileMissing(const std::string& address) const {
    const std::string path = cachePath(address);
    Device* device = getDevice();
    return path.empty() || !device || !device->cacheFileExists(path);
}

std::string UniverseManager::localPath(const std::string& address) const {
    const std::string scaled = scaledName(address);
    // At scale 1 both names are equal and the check is skipped. The plain path is returned without
    // a check, so the file it names may not be there yet.
    if (scaled != address && !isCacheFileMissing(scaled)) return cachePath(scaled);
    return cachePath(address);
}

UniverseBanner UniverseManager::getBanner(const std::string& id) {
    // Works on a copy, as downloadImages needs the web addresses in the stored record. An unknown
    // id gets an empty record added to the map.
    UniverseBanner copy = m_banners[id];
    eachPicture(copy, [this](UniverseImage& picture, bool) {
        if (!isHttpAddress(picture.address)) return;
        picture.address = localPath(picture.address);
        picture.local = true;
    });
    return copy;
}

bool UniverseManager::request(const std::string& address, const std::string& plain) {
    DownloadManager* downloads = downloadManager();
    const std::string name = featuredPictureName(address);
    if (!downloads || name.empty()) {
        if (name.empty()) ofLogWarning(kModule) << "picture " << address << " has no png or jpeg name; not fetched";
        return false;
    }
    m_asked = true;
    // Noted before the download is asked for, since the delegate calls ignore an address that is
    // not in this map.
    m_requested[address] = plain;
    // The prefix and name must lead to the same file as cachePath, or a fetched picture would
    // still count as missing.
    return downloads->downloadPicture(address, m_hooks.downloadPrefix + name, this);
}

void UniverseManager::downloadImages() {
    m_pending.clear();
    for (auto& [key, record] : m_banners) {
        eachPicture(record, [this](UniverseImage& picture, bool screenshot) {
            if (!isHttpAddress(picture.address)) return;
            const bool scaledMissing = isCacheFileMissing(scaledName(picture.address));
            // With scale 2 and only the plain file cached, a logo is left as it is but a
            // screenshot is fetched again in its scaled form. The set keeps a picture shared by
            // several games from being asked for twice.
            const bool needed = screenshot ? scaledMissing : scaledMissing && isCacheFileMissing(picture.address);
            if (needed) m_pending.insert(picture.address);
        });
    }
    if (m_pending.empty()) return;
    if (!downloadManager()) {
        ofLogNotice(kModule) << "no download manager; " << m_pending.size() << " pictures not fetched";
        return;
    }
    for (const std::string& address : m_pending) request(scaledName(address), address);
}

void UniverseManager::addListener(UniverseManagerListener* listener) {
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void UniverseManager::removeListener(UniverseManagerListener* listener) { std::erase(m_listeners, listener); }

void UniverseManager::downloadFinished(const std::string& address, const std::string& /*localPath*/) {
    auto it = m_requested.find(address);
    if (it == m_requested.end()) return;
    // Copied, because erasing the entry destroys the string it holds.
    const std::string plain = it->second;
    m_requested.erase(it);
    if (!m_pending.erase(plain)) return;
    // A copy: a listener may leave while it is told.
    const std::vector<UniverseManagerListener*> listeners = m_listeners;
    // The lookup in the live list skips a listener removed by an earlier one in this round, which
    // may be deleted by now. One added meanwhile is first told at the next picture.
    for (UniverseManagerListener* l : listeners)
        if (std::find(m_listeners.begin(), m_listeners.end(), l) != m_listeners.end()) l->universeDataUpdated();
}

void UniverseManager::downloadFailed(const std::string& address, const std::string& /*message*/) {
    // The plain address stays pending and no listener is told; the next downloadImages builds the
    // pending set anew and decides again.
    m_requested.erase(address);
}

void UniverseManager::downloadAnswered(const std::string& address, int status, const std::string& /*message*/) {
    auto it = m_requested.find(address);
    if (it == m_requested.end()) return;
    const std::string plain = it->second;
    m_requested.erase(it);
    // The server has no picture of this scale: the plain one, once.
    if (status == 404 && plain != address && m_pending.count(plain)) request(plain, plain);
}
