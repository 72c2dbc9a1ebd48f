/*
 * Loads the saved promotion text at construction, then asks the service for a newer one over HTTP.
 * An accepted reply is moved to the main thread, saved and parsed into records; then missing
 * pictures are requested, unlisted ones are deleted and the operators reload. Saved text takes the
 * same path through setPromoData(). While data users are registered a new text is only parked,
 * because parsing destroys the records they may point to; the last user to leave applies it.
 */
#include "promo/PromoManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "core/Device.h"
#include "core/Installed.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/MainThreadQueue.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"
#include "promo/PromoOperator.h"

namespace {

// Folders below promo_resources/ are promo id and version: two levels, a third would be foreign.
constexpr int kMaxCleanDepth = 4;
// A promotion service sends a handful of records with a few pictures each; a reply past these is
// cut (logged), so a hostile or broken one cannot fill the download queue or the start.
constexpr std::size_t kMaxPromos = 256;
constexpr std::size_t kMaxPromoFiles = 16;

std::optional<PromoManagerSetup>& processSetup() {
    static std::optional<PromoManagerSetup> setup;
    return setup;
}

// Only the characters of text are lowered, so end must be given in lower case: "A.PNG" matches
// ".png".
bool endsWithNoCase(const std::string& text, const std::string& end) {
    if (text.size() < end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i]) return false;
    return true;
}

// A promo text the service meant: it parses and holds a "promo" array.
bool hasPromoArray(const std::string& text) {
    JsonDocument doc(text);
    return doc.root() && doc.child("promo").type() == JSON_ARRAY;
}

}  // namespace

// Turns a name sent by the service into a plain file name, or "" when it is no picture. Every
// character outside letters, digits, dot, dash and underscore becomes an underscore, slashes
// included, so the name cannot add folder levels: "../a b.PNG" becomes ".._a_b.PNG" and then
// "_a_b.PNG".
std::string promoPictureName(const std::string& filename) {
    std::string out;
    for (char c : filename) {
        bool safe = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
        out += safe ? c : '_';
    }
    // A name of dots alone becomes empty here, and a bare ".png" turns into "png", which fails the
    // ending test.
    out.erase(0, out.find_first_not_of('.'));
    if (out.empty()) return {};
    if (!endsWithNoCase(out, ".png") && !endsWithNoCase(out, ".jpg") && !endsWithNoCase(out, ".jpeg")) return {};
    std::size_t dot = out.rfind('.');
    if (dot == 0 || dot == std::string::npos) return {};
    return out;
}

PromoFile* PromoRecord::findFile(const std::string& address) const {
    for (const auto& f : files)
        if (f->getAddress() == address) return f.get();
    return nullptr;
}

void PromoRecord::parseFiles() {
    files.clear();
    JsonDocument doc(json);
    JsonNode content = doc.child("content");
    if (content.type() != JSON_ARRAY) return;
    for (JsonNode item : content.children()) {
        if (item.child("type").asString("") != "file") continue;
        // Tested after the type check and counted on accepted files, so other content and skipped
        // entries do not use up the limit.
        if (files.size() == kMaxPromoFiles) {
            ofLogWarning(PromoManager::kModule) << "promo " << id << ": more than " << kMaxPromoFiles
                                                << " files; the rest are skipped";
            break;
        }
        auto file = std::make_unique<PromoFile>();
        file->version = item.child("version").asInt(0);
        file->path = item.child("path").asString("");
        file->filename = item.child("filename").asString("");
        if (file->path.empty() || file->filename.empty()) continue;
        std::string local = promoPictureName(file->filename);
        if (local.empty()) {
            ofLogWarning(PromoManager::kModule) << "promo " << id << ": file \"" << file->filename
                                                << "\" is no png or jpeg picture; skipped";
            continue;
        }
        // Promo 7 with version 2 of "a.png" gives "7/2/a.png" below the resource folder. A new
        // version therefore gets a new path: it is downloaded, and the old file is no longer
        // listed and gets cleaned away.
        file->localName = std::string(PromoManager::kResourceFolder) + std::to_string(id) + "/" +
                          std::to_string(file->version) + "/" + local;
        files.push_back(std::move(file));
    }
}

PromoManager& PromoManager::instance() {
    // Looked up on each call, so an installed manager takes precedence even after the static one
    // was made.
    if (PromoManager* installed = Installed<PromoManager>::get()) return *installed;
    static PromoManager manager(processSetup().value_or(PromoManagerSetup{}));
    return manager;
}

// Has an effect only before instance() first builds its own manager, which copies the setup then.
void PromoManager::setup(PromoManagerSetup setup) { processSetup() = std::move(setup); }

PromoManager::PromoManager(PromoManagerSetup setup)
    : m_setup(std::move(setup)), m_self(std::make_shared<PromoManager*>(this)) {
    if (!m_setup.serviceAddress.empty()) {
        Device* device = getDevice();
        char scale[64];
        std::snprintf(scale, sizeof scale, "%.7f", m_setup.scaleFactor ? m_setup.scaleFactor() : 1.0f);
        // Built once and kept unchanged, because newResponse() recognises its reply by comparing
        // the whole address.
        m_requestAddress = m_setup.serviceAddress + "?cmd=get_promo&";
        m_requestAddress += m_setup.commonQuery ? m_setup.commonQuery() : std::string();
        m_requestAddress += "&locale=" + (m_setup.locale ? m_setup.locale() : std::string());
        m_requestAddress += "&region=" + urlEncode(device ? device->getRegion() : std::string());
        m_requestAddress += std::string("&screen_scale_factor=") + scale;
        m_requestAddress += "&screen_resolution=" + (device ? device->getDeviceResolution() : std::string());
    }
    // No operator can be registered yet, so the saved records are parsed here without any reload
    // call.
    requestPromos();
}

PromoManager::~PromoManager() {
    ofxHttpUtils& http = m_setup.http ? *m_setup.http : ofxHttpUtils::instance();
    http.removeListener(this);
    DownloadManager* downloads = m_setup.downloads ? m_setup.downloads() : nullptr;
    if (downloads) downloads->removeDelegate(this);
    // Drops the only lasting reference, so replies still queued find their weak pointer expired
    // and do nothing.
    m_self.reset();
    clearRecords();
}

std::string PromoManager::cachePath(const std::string& name) const {
    return m_setup.cachePath ? m_setup.cachePath(name) : name;
}

void PromoManager::requestPromos() {
    ++m_requests;
    std::string saved;
    if (Device* device = getDevice()) device->readCacheFile(cachePath(kSettingsFile), saved);
    // The saved promotions are in place before the request goes out, and remain if it fails or no
    // address is set. An empty or missing copy leaves the list as it is.
    setPromoData(saved, false);
    if (m_requestAddress.empty()) {
        ofLogNotice(kModule) << "no promotion service address is set; no request made";
        return;
    }
    ofxHttpUtils& http = m_setup.http ? *m_setup.http : ofxHttpUtils::instance();
    http.addUrl(m_requestAddress, this);
}

void PromoManager::newResponse(ofxHttpResponse& response) {
    if (m_requestAddress.empty() || response.url != m_requestAddress) return;
    // The task may run after the manager is gone, so it holds a weak pointer, and it takes copies
    // of the status and body because the response is only lent for this call.
    std::weak_ptr<PromoManager*> self = m_self;
    auto task = [self, status = response.status, body = response.body] {
        if (auto alive = self.lock()) (*alive)->takeReply(status, body);
    };
    if (m_setup.post)
        m_setup.post(std::move(task));
    else
        postToMainThread(std::move(task));
}

void PromoManager::newError(ofxHttpResponse& response) {
    if (response.url == m_requestAddress)
        ofLogWarning(kModule) << "promotion request failed: " << response.reason << "; the saved promotions stay";
}

void PromoManager::takeReply(int status, const std::string& body) {
    // A failed or foreign answer would empty the promotions of the next start: keep the copy.
    if (status != 200) {
        ofLogWarning(kModule) << "promotion reply " << status << " ignored; the saved promotions stay";
        return;
    }
    if (!hasPromoArray(body)) {
        ofLogWarning(kModule) << "promotion reply of " << body.size()
                              << " bytes holds no \"promo\" array; the saved promotions stay";
        return;
    }
    setPromoData(body, true);
}

void PromoManager::setPromoData(const std::string& text, bool fromServer) {
    // A later text overwrites a parked one, so only the newest is applied. Where it came from is
    // not kept; that matters only for an empty text.
    if (m_dataUsers > 0) {
        m_pendingText = text;
        m_updatePending = true;
        return;
    }
    m_promoText = text;
    m_pendingText.clear();
    m_updatePending = false;
    Device* device = getDevice();
    if (text.empty()) {
        // An empty text from the server falls back to the saved copy. The inner call passes false,
        // so it cannot come back here a second time.
        if (fromServer) {
            std::string saved;
            if (device) device->readCacheFile(cachePath(kSettingsFile), saved);
            setPromoData(saved, false);
        }
        return;
    }
    if (device) {
        std::string folder = cachePath("");
        if (!folder.empty()) device->createFolder(folder);
        // A failed write is only logged: the new promotions still serve this run, but the next
        // start reads whatever the file holds.
        if (!device->writeCacheFile(cachePath(kSettingsFile), m_promoText))
            ofLogError(kModule) << "cannot write " << cachePath(kSettingsFile);
    }
    // The order matters: the downloads need the new records, and the operators come last because
    // parsing may have destroyed the records they took before.
    parsePromos();
    downloadResources();
    reloadOperators();
}

void PromoManager::parsePromos() {
    JsonDocument doc(m_promoText);
    JsonNode promos = doc.child("promo");
    if (promos.type() != JSON_ARRAY) {
        ofLogWarning(kModule) << "promotion data holds no \"promo\" array; the records stay";
        return;
    }
    // Cleared only after the array was found, so unusable data keeps the old records. From here
    // on, pointers handed out by getPromos() are invalid.
    clearRecords();
    for (JsonNode promo : promos.children()) {
        if (m_records.size() == kMaxPromos) {
            ofLogWarning(kModule) << "promotion data holds more than " << kMaxPromos << " records; the rest are skipped";
            break;
        }
        auto record = std::make_unique<PromoRecord>();
        record->id = promo.child("id").asInt(0);
        record->promoType = promo.child("promo_type").asString("unknown");
        // Each record keeps its own JSON text, which parseFiles() reads, so it does not depend on
        // the document parsed here.
        record->json = promo.toString();
        record->parseFiles();
        m_records.push_back(std::move(record));
    }
}

void PromoManager::clearRecords() { m_records.clear(); }

void PromoManager::downloadResources() {
    DownloadManager* downloads = m_setup.downloads ? m_setup.downloads() : nullptr;
    Device* device = getDevice();
    // Returns before the cleaning as well, so nothing is deleted when nothing could be downloaded
    // again.
    if (!downloads || !device) return;
    std::vector<std::string> kept;
    for (const auto& record : m_records) {
        for (const auto& file : record->files) {
            std::string full = cachePath(file->localName);
            // Listed whether or not the file exists yet. The cleaning compares whole paths that it
            // builds from cachePath(kResourceFolder) plus entry names, so cachePath must act as a
            // plain prefix; otherwise wanted pictures would be deleted.
            kept.push_back(full);
            // The check looks at the cache path while the download gets the prefix plus the local
            // name. Both must lead to the same file, or the picture would be requested again at
            // each update.
            if (!device->fileExists(full))
                downloads->downloadPicture(file->getAddress(), m_setup.downloadPrefix + file->localName, this);
        }
    }
    cleanResources(kept);
}

void PromoManager::cleanResources(const std::vector<std::string>& kept) {
    const std::string root = cachePath(kResourceFolder);
    // Files go first, since a folder can only turn out empty once its unlisted files are deleted.
    deleteUnlisted(root, kept, 0);
    removeEmptyFolders(root, 0);
}

void PromoManager::deleteUnlisted(const std::string& folder, const std::vector<std::string>& kept, int depth) {
    Device* device = getDevice();
    std::vector<FolderEntry> entries;
    // The resource folder is depth 0, promo ids are 1 and versions 2. Folders down to depth 4 are
    // listed; anything deeper is left alone.
    if (!device || depth > kMaxCleanDepth || !device->listFolder(folder, entries)) return;
    for (const FolderEntry& e : entries) {
        // Names come from the file system: nothing may lead out of the folder.
        if (e.name.empty() || e.name[0] == '.' || e.name.find('/') != std::string::npos) continue;
        std::string path = folder + e.name;
        if (e.isFolder) {
            // The slash is needed because paths are formed by joining folder and name directly.
            deleteUnlisted(path + "/", kept, depth + 1);
        } else if (std::find(kept.begin(), kept.end(), path) == kept.end()) {
            device->deleteCacheFile(path);
        }
    }
}

// Works from the innermost folders outwards. True tells the caller that this folder was removed
// and no longer counts as content, so a promo folder goes in the same pass as its last version
// folder. A folder that cannot be listed returns false and keeps its parents too.
bool PromoManager::removeEmptyFolders(const std::string& folder, int depth) {
    Device* device = getDevice();
    std::vector<FolderEntry> entries;
    if (!device || depth > kMaxCleanDepth || !device->listFolder(folder, entries)) return false;
    bool empty = true;
    for (const FolderEntry& e : entries) {
        if (e.name.empty() || e.name[0] == '.' || e.name.find('/') != std::string::npos) continue;
        if (e.isFolder && removeEmptyFolders(folder + e.name + "/", depth + 1)) continue;
        empty = false;
    }
    if (!empty) return false;
    device->removeFolder(folder);
    return true;
}

// An empty type selects all records. The pointers are borrowed; a caller that keeps them should be
// registered with addDataUser() or fetch them again on reload.
std::vector<PromoRecord*> PromoManager::getPromos(const std::string& promoType) const {
    std::vector<PromoRecord*> out;
    for (const auto& r : m_records)
        if (promoType.empty() || r->promoType == promoType) out.push_back(r.get());
    return out;
}

std::string PromoManager::promoStatValue(const std::string& link, const PromoTarget* target) {
    std::string value;
    if (!link.empty()) value = "link=" + urlEncode(link);
    if (target) {
        value += "&promo_target_platform=" + target->platform + "&promo_target_store=" + target->store +
                 "&promo_target_gameType=" + target->gameType + "&promo_target_gameID=" + target->gameID;
    }
    return value;
}

void PromoManager::sendPromoStat(const std::string& eventName, const std::string& link, const PromoTarget* target) {
    // Without a sendStat function in the setup the statistic is dropped.
    if (m_setup.sendStat) m_setup.sendStat(eventName, promoStatValue(link, target));
}

void PromoManager::addDataUser() { ++m_dataUsers; }

void PromoManager::removeDataUser() {
    // An unmatched call leaves the count at 0 instead of wrapping below it.
    if (m_dataUsers > 0) --m_dataUsers;
    // With two users, the first to leave changes nothing; the second brings the count to 0 and
    // applies the parked text.
    if (m_dataUsers == 0 && m_updatePending) {
        const std::string pending = m_pendingText;  // setPromoData clears the member
        setPromoData(pending, false);
    }
}

void PromoManager::addOperator(PromoOperator* op) {
    // Operators are not owned and are listed once each, so a repeated call does not reload one
    // twice. An operator has to be removed before it is destroyed.
    if (op && std::find(m_operators.begin(), m_operators.end(), op) == m_operators.end()) m_operators.push_back(op);
}

void PromoManager::removeOperator(PromoOperator* op) { std::erase(m_operators, op); }

void PromoManager::reloadOperators() {
    // A copy: an operator made or gone during a reload does not disturb the walk.
    std::vector<PromoOperator*> operators = m_operators;
    // The copy fixes who is visited, while the search in the live list skips an operator removed
    // by an earlier reload, whose pointer may no longer be valid. One added during the walk is not
    // reloaded in this pass.
    for (PromoOperator* op : operators)
        if (std::find(m_operators.begin(), m_operators.end(), op) != m_operators.end()) op->reload();
}
