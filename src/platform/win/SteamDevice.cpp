/*
 * Adds a store and encoded save files to the desktop device. In-app calls are forwarded to the
 * LocalStore member, which in turn uses the base device for its yes/no box. Reading and writing
 * documents both ask isEncodedSave, so a file written in Base64 is also recognised when it is
 * read; a name added to or removed from the list changes both directions at once.
 */
#include "platform/win/SteamDevice.h"

#include <algorithm>

#include "core/Base64.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/JsonNode.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"

namespace {

// A path without '/' is already a name, and one that ends in '/' gives "".
std::string fileNameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Text as the encoding writes it: the Base64 alphabet, its padding at the end, and line ends after
// it (an editor may add one). A settings file a player wrote by hand ("key value" lines) has a
// space or a line end before its last word, so it never passes.
bool isEncodedText(const std::string& text) {
    // Works back from the end: for "QQ==" plus a line end, the line end goes first, then at most
    // two '=', and "QQ" is left to check. A '=' or line break anywhere else fails the test, while
    // an empty text passes.
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
    std::size_t padding = 0;
    while (padding < 2 && end > 0 && text[end - 1] == '=') --end, ++padding;
    for (std::size_t i = 0; i < end; ++i) {
        const char c = text[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (!letter) return false;
    }
    return true;
}

}  // namespace

// The store receives a function that looks the settings up at each use, so it does not depend on
// them at construction. It also gets *this while the device is still being built, which works
// because its constructor merely keeps the reference.
SteamDevice::SteamDevice(int gameType, const DesktopDeviceHooks* deviceHooks, MainThreadQueue* storeAnswers)
    : WinDevice(deviceHooks),
      m_edition(gameType),
      m_saveFileNames{
          "achievements_save.xml", "daily_bonus_plan.xml", "episode4_save.xml", "mission_save.xml",
          "planet_save.xml", "puzzle_locomotive_save.xml", "puzzle_skyscraper_save.xml", "quest_20th_save.xml",
          "quest_opened_elements_save.xml", "statistics.xml", "auto_action.xml", "episode1_save.xml",
          "no_quotes.txt", "puzzle_firecracker_save.xml", "puzzle_lovebow_save.xml", "puzzle_snow_save.xml",
          "quest_devil_save.xml", "quest_princess_save.xml", "tutorials_save.xml", "zozeride_save.xml",
          "episode2_save.xml", "notifications_save.xml", "puzzle_flower_save.xml", "puzzle_rabbit_save.xml",
          "puzzle_tavern_save.xml", "quest_egypt_save.xml", "quest_qad_save.xml", "config.txt",
          "episode3_save.xml", "vuvurized_save.xml", "opened_elements_save.xml", "puzzle_ice_cream_save.xml",
          "puzzle_sheep_save.xml", "puzzle_xmastree_save.xml", "quest_lost_save.xml", "quest_santa_save.xml",
          "main_save.xml", "quest_dragons_save.xml", "quest_prince_save.xml", "quest_warlock_save.xml",
          "rpg_save.xml", "puzzle_pumpkin_save.xml", "puzzle_witch_save.xml", "quest_hween_save.xml",
          "demon_map.json", "demon_player.json", "demon_save.json", "promo_manager_settings.json"},
      m_store(*this, [] { return settings(); }, storeAnswers) {}

bool SteamDevice::hasInApp() { return m_store.offersInApps(); }

void SteamDevice::getPriceList(std::vector<PricedProduct*>& products, std::recursive_mutex* lock,
                               std::function<void()> done) {
    // The flag is set on the first success and stays set, so a later failed fill does not make the
    // list count as unread again.
    if (m_store.fillPrices(products, lock)) m_priceListRead = true;
    // Runs whether or not prices were found, within this call, after the store has released the
    // lock it took.
    if (done) done();
}

void SteamDevice::retrievePurchases(std::vector<RestoredPurchase>& restored, std::recursive_mutex* lock,
                                    std::function<void(int)> done) {
    if (!m_store.offersInApps()) {
        ofLogf(OF_LOG_ERROR, "%s shouldn't be called", "SteamDevice::retrievePurchases");
        // With the store off, done runs before this method returns, while the store's own answer
        // waits in the queue; callers must cope with both.
        if (done) done(1);
        return;
    }
    m_store.retrieve(restored, lock, std::move(done));
}

bool SteamDevice::buyInApp(const std::string& productId, PurchaseCallback callback) {
    return m_store.buy(productId, std::move(callback));
}

void SteamDevice::notePurchaseAsked(const std::string& productId) { m_store.noteAsked(productId); }

void SteamDevice::consumeInApp(const std::string& productId, const std::string& receipt, PurchaseCallback callback) {
    m_store.consume(productId, receipt, std::move(callback));
}

void SteamDevice::rateGame() {
    // The host text already ends in '/', so the path is added without one.
    openUrl(std::string(device_links::kStoreHost) + "recommended/recommendgame/" + device_links::kStoreAppId);
}

bool SteamDevice::isEncodedSave(const std::string& path) const {
    std::string name = fileNameOf(path);
    // The match is exact and ignores the folder, so a listed name is encoded wherever it lies.
    return std::find(m_saveFileNames.begin(), m_saveFileNames.end(), name) != m_saveFileNames.end();
}

bool SteamDevice::readDocumentFile(const std::string& path, std::string& out) {
    out.clear();
    if (!readDataFile(path, out)) return false;
    // Files off the list are returned as they are on disk, even if their content happens to look
    // like Base64.
    if (!isEncodedSave(path)) return true;
    if (isEncodedText(out)) {
        out = base64Decode(out);
    } else {
        // Written by hand (the settings keys the README names): read as it stands; the next save
        // writes it encoded again.
        ofLogNotice("SteamDevice") << "\"" << fileNameOf(path) << "\" is plain text, read as written";
    }
    return true;
}

bool SteamDevice::writeDocumentFile(const std::string& path, const std::string& data) {
    std::string text;
    // Empty data is written as an empty file for listed names too, and reading accepts that as
    // encoded text.
    if (!data.empty()) text = isEncodedSave(path) ? base64Encode(data) : data;
    // Names the base class because a plain call would be this override calling itself.
    return WinDevice::writeDocumentFile(path, text);
}
