/*
 * Turns the server's or the cache's banner XML into records keyed by id plus a separate display
 * order, and hands out one banner at a time as a copy with local picture paths. A parse rebuilds
 * the order and clears the selection; nextBanner then sets the selection, which registerClick and
 * markSelectedImageMissing act on, so those two must follow it. Picture downloads run beside this:
 * m_downloads maps each requested address to the plain address in the record, and the delegate
 * methods use that map to retry or to make a banner eligible again. A click is written to the
 * cache file at once.
 */
#include "promo/FeaturedManager.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <tinyxml.h>

#include "core/Device.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"
#include "promo/PromoManager.h"

namespace {

constexpr char kModule[] = "FeaturedManager";

std::string attribute(const TiXmlElement* e, const char* name) {
    const char* value = e->Attribute(name);
    return value ? value : "";
}

// The fallback stands in for an absent attribute, not a bad one: text without leading digits comes
// back from strtol as 0.
std::int32_t intAttribute(const TiXmlElement* e, const char* name, std::int32_t fallback) {
    const char* value = e->Attribute(name);
    if (!value) return fallback;
    return static_cast<std::int32_t>(std::strtol(value, nullptr, 10));
}

// Encodes quotes, angle brackets and ampersands, so that a value cannot end the attribute that
// cacheText writes it into.
std::string escaped(const std::string& value) {
    std::string out;
    TiXmlBase::EncodeString(value, &out);
    return out;
}

// The banner elements as the list gives them: under "Banners", else at the top, else under "result".
std::vector<const TiXmlElement*> bannerElements(const TiXmlDocument& document) {
    // These pointers lead into the document, which has to outlive the returned vector.
    std::vector<const TiXmlElement*> found;
    auto children = [&](const TiXmlNode* parent) {
        for (const TiXmlElement* e = parent->FirstChildElement("banner"); e; e = e->NextSiblingElement("banner"))
            found.push_back(e);
    };
    if (const TiXmlElement* root = document.FirstChildElement("Banners"))
        children(root);
    else
        children(&document);
    // Also reached when "Banners" exists but holds no banner.
    if (found.empty())
        if (const TiXmlElement* result = document.FirstChildElement("result")) children(result);
    return found;
}

}  // namespace

// Both tests are needed: a data picture named "http_logo.png" passes the first but has no "://",
// so it stays a local name.
bool isHttpAddress(const std::string& text) { return text.rfind("http", 0) == 0 && text.find("://") != std::string::npos; }

std::string scaledImageName(const std::string& name, float scaleFactor) {
    const std::size_t dot = name.rfind('.');
    if (!(scaleFactor > 1.0f) || dot == std::string::npos) return name;
    const unsigned long whole = static_cast<unsigned long>(scaleFactor);
    return name.substr(0, dot) + "@" + std::to_string(whole) + "x" + name.substr(dot);
}

std::string featuredPictureName(const std::string& address) {
    const std::size_t slash = address.rfind('/');
    return promoPictureName(slash == std::string::npos ? address : address.substr(slash + 1));
}

// Without a download asked there is nothing to take back, and the hook is not called. Otherwise
// the download manager must drop its pointer to this object before it dies.
FeaturedManager::~FeaturedManager() {
    if (!m_asked) return;
    if (DownloadManager* downloads = downloadManager()) downloads->removeDelegate(this);
}

std::string FeaturedManager::cachePath(const std::string& name) const {
    return m_hooks.cachePath ? m_hooks.cachePath(name) : name;
}

// The data file is tried when the cache read fails. Parsing as a cache makes the file's click
// times replace those in memory, with 0 where the attribute is absent.
std::size_t FeaturedManager::loadCache() {
    Device* device = getDevice();
    std::string text;
    if (!device || m_cacheFile.empty() ||
        (!device->readCacheFile(m_cacheFile, text) && !device->readDataFile(m_cacheFile, text)))
        return m_banners.size();
    parseBanners(text, true);
    return m_banners.size();
}

std::size_t FeaturedManager::parseBanners(const std::string& text, bool fromCache) {
    TiXmlDocument document;
    std::vector<const TiXmlElement*> elements;
    // An empty text is an empty list, not broken XML.
    if (text.find_first_not_of(" \t\r\n") != std::string::npos) {
        if (xmlParseText(text, &document))
            elements = bannerElements(document);
        else
            ofLogError(kModule) << (m_cacheFile.empty() ? std::string("the banner list") : m_cacheFile)
                                << " is not XML; no banners";
    }
    // Dropping the selection means that a click or a missing picture reported after a new list
    // touches no record until nextBanner hands out another banner.
    m_order.clear();
    m_current = 0;
    m_selected.clear();
    if (elements.empty()) {
        m_banners.clear();
        return 0;
    }
    std::vector<std::pair<std::int32_t, std::string>> ranked;
    for (const TiXmlElement* e : elements) {
        const std::string id = attribute(e, "id");
        if (id.empty()) continue;
        // Finds the record or makes it, so fields that the list does not set survive. Records the
        // new list leaves out stay in m_banners without a place in the order, and keep their click
        // time should the banner return.
        FeaturedBanner& banner = m_banners[id];
        banner.id = id;
        banner.url = attribute(e, "url");
        banner.target = attribute(e, "target");
        banner.image = attribute(e, "image");
        banner.reward = intAttribute(e, "reward", 0);
        banner.priority = intAttribute(e, "priority", 10000);
        if (fromCache) {
            const char* click = e->Attribute("click");
            banner.clickTime = click ? static_cast<std::uint32_t>(std::strtoul(click, nullptr, 10)) : 0;
        }
        ranked.emplace_back(banner.priority, id);
    }
    // Stability matters for the cache: cacheText writes no priority, so each cached banner reads
    // back as 10000 and the file's own sequence has to survive the sort.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : ranked) m_order.push_back(std::move(entry.second));
    m_current = m_order.size();
    return m_order.size();
}

// Writes the banners in display order without a root element; bannerElements finds them at the top
// level of the document when the file is read again.
std::string FeaturedManager::cacheText() const {
    std::string text;
    for (const std::string& id : m_order) {
        auto it = m_banners.find(id);
        if (it == m_banners.end()) continue;
        const FeaturedBanner& b = it->second;
        text += "<banner url=\"" + escaped(b.url) + "\" image=\"" + escaped(b.image) + "\" id=\"" + escaped(b.id) +
                "\" target=\"" + escaped(b.target) + "\" reward=\"" + std::to_string(b.reward) + "\" click=\"" +
                std::to_string(b.clickTime) + "\"/>\n";
    }
    return text;
}

bool FeaturedManager::saveCache() const {
    Device* device = getDevice();
    if (!device || m_cacheFile.empty()) return false;
    const std::size_t slash = m_cacheFile.rfind('/');
    // A file directly under the root, with its slash at position 0, has no folder to create.
    if (slash != std::string::npos && slash > 0) device->createFolder(m_cacheFile.substr(0, slash));
    if (device->writeCacheFile(m_cacheFile, cacheText())) return true;
    ofLogError(kModule) << "cannot write " << m_cacheFile;
    return false;
}

bool FeaturedManager::request(const std::string& address) {
    DownloadManager* downloads = downloadManager();
    if (!downloads) return false;
    const std::string name = featuredPictureName(address);
    if (name.empty()) {
        ofLogWarning(kModule) << "banner picture " << addressForLog(address) << " has no png or jpeg name; not fetched";
        return false;
    }
    // Set before the call and whatever its answer, so the destructor takes the delegate back even
    // after a refused request.
    m_asked = true;
    return downloads->downloadPicture(address, m_hooks.downloadPrefix + name, this);
}

void FeaturedManager::downloadBannerImages() {
    m_downloads.clear();
    for (const auto& [id, banner] : m_banners)
        if (isHttpAddress(banner.image)) m_downloads[scaledImageName(banner.image, scale())] = banner.image;
    if (!downloadManager()) {
        if (!m_downloads.empty()) ofLogNotice(kModule) << "no download manager; banner pictures not fetched";
        return;
    }
    // The loop runs over a copy because the delegate methods erase from and add to m_downloads;
    // one called during a request would otherwise invalidate the iteration.
    const auto asked = m_downloads;
    for (const auto& [address, plain] : asked) request(address);
}

FeaturedBanner FeaturedManager::nextBanner() {
    m_selected.clear();
    if (m_banners.empty() || m_order.empty()) return {};
    if (m_current >= m_order.size()) m_current = 0;
    const std::int64_t clock = now();
    const std::size_t n = m_order.size();
    for (std::size_t step = 0; step < n; ++step) {
        // With three banners and m_current at 2, the places tried are 2, 0 and 1. Each is tried
        // once, so the loop ends even when no banner may be shown.
        const std::size_t at = (m_current + step) % n;
        auto it = m_banners.find(m_order[at]);
        if (it == m_banners.end()) continue;
        const FeaturedBanner& record = it->second;
        // The sum is made in 64 bits, so it cannot wrap. A banner clicked at 1000000 may return
        // from 1086401. A clock that answers 0, as it does with the hook unset, lets no banner
        // through, not even one never clicked.
        if (!(clock > static_cast<std::int64_t>(record.clickTime) + kClickPause) || record.imageMissing) continue;
        m_selected = record.id;
        m_current = at + 1;
        // The paths go into a copy because the record must keep its original address:
        // downloadFinished compares it, and downloadBannerImages builds requests from it.
        FeaturedBanner copy = record;
        if (isHttpAddress(record.image)) {
            const std::string scaled = featuredPictureName(scaledImageName(record.image, scale()));
            const std::string plain = featuredPictureName(record.image);
            copy.image = scaled.empty() ? std::string() : cachePath(scaled);
            if (scale() > 1.0f && !plain.empty()) copy.plainImage = cachePath(plain);
        } else if (!record.image.empty()) {
            copy.dataImage = record.image;
            if (m_hooks.imagePath) copy.image = m_hooks.imagePath(record.image);
        }
        return copy;
    }
    return {};
}

// With nothing selected, m_selected is empty and matches no record, since parseBanners drops
// banners without an id.
void FeaturedManager::registerClick() {
    auto it = m_banners.find(m_selected);
    if (m_banners.empty() || it == m_banners.end()) return;
    const std::int64_t clock = now();
    const std::uint32_t at = static_cast<std::uint32_t>(clock);
    // The later time wins, so a clock that was set back does not shorten a pause already running.
    it->second.clickTime = std::max(it->second.clickTime, at);
    saveCache();
}

void FeaturedManager::markSelectedImageMissing() {
    auto it = m_banners.find(m_selected);
    if (it != m_banners.end()) it->second.imageMissing = true;
}

void FeaturedManager::downloadFinished(const std::string& address, const std::string& /*localPath*/) {
    auto it = m_downloads.find(address);
    if (it == m_downloads.end()) return;
    // Copied before the erase, which destroys the string the iterator refers to.
    const std::string plain = it->second;
    m_downloads.erase(it);
    // Records name the plain address, whichever of the two arrived.
    for (auto& [id, banner] : m_banners)
        if (banner.image == plain) banner.imageMissing = false;
}

void FeaturedManager::downloadFailed(const std::string& /*address*/, const std::string& /*message*/) {
    // The entry stays; the next start reply asks again.
}

void FeaturedManager::downloadAnswered(const std::string& address, int status, const std::string& /*message*/) {
    auto it = m_downloads.find(address);
    if (it == m_downloads.end() || status < 400 || status > 499 || it->second == address) return;
    // The server has no picture of this scale: once more with the plain one.
    const std::string plain = it->second;
    m_downloads.erase(it);
    m_downloads[plain] = plain;
    request(plain);
}
