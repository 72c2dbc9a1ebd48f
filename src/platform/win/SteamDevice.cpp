#include "platform/win/SteamDevice.h"

#include <algorithm>

#include "core/Base64.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/JsonNode.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"

namespace {

std::string fileNameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

SteamDevice::SteamDevice(int gameType)
    : m_edition(gameType),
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
          "demon_map.json", "demon_player.json", "demon_save.json", "promo_manager_settings.json"} {}

bool SteamDevice::hasInApp() {
    Config* config = settings();
    std::string text = config ? config->getString(cfg::kSteamInappEnable) : std::string("0");
    bool whole = false;
    int value = parseInt(text, &whole);
    return whole && !text.empty() && value != 0;
}

void SteamDevice::getPriceList(std::vector<PricedProduct*>& products, std::mutex* lock, std::function<void()> done) {
    Config* config = settings();
    std::string text = config ? config->getString(cfg::kSteamPrices) : std::string();
    if (!text.empty()) {
        m_priceListRead = true;
        JsonDocument json(text);
        if (json.failed())
            ofLogError("SteamDevice") << "setting steam_prices, line " << json.errorLine() << ": "
                                      << json.errorDescription();
        std::string currency = json.child("currency").getString();
        std::unique_lock<std::mutex> guard;
        if (lock) guard = std::unique_lock<std::mutex>(*lock);
        for (JsonNode entry : json.child("prices").children()) {
            std::string id = entry.child("id").getString();
            std::string price = entry.child("price").getString() + " " + currency;
            for (PricedProduct* p : products)
                if (p && p->productId == id) p->priceText = price;
        }
        for (PricedProduct* p : products)
            if (p && p->priceText.empty()) p->priceText = "0.99 USD";
    }
    if (done) done();
}

void SteamDevice::retrievePurchases(std::vector<PricedProduct*>&, std::mutex*, std::function<void(int)> done) {
    ofLogf(OF_LOG_ERROR, "%s shouldn't be called", "SteamDevice::retrievePurchases");
    if (done) done(1);
}

void SteamDevice::rateGame() {
    openUrl(std::string(device_links::kStoreHost) + "recommended/recommendgame/" + device_links::kStoreAppId);
}

bool SteamDevice::isEncodedSave(const std::string& path) const {
    std::string name = fileNameOf(path);
    return std::find(m_saveFileNames.begin(), m_saveFileNames.end(), name) != m_saveFileNames.end();
}

bool SteamDevice::readDocumentFile(const std::string& path, std::string& out) {
    out.clear();
    if (!readDataFile(path, out)) return false;
    if (isEncodedSave(path)) out = base64Decode(out);
    return true;
}

bool SteamDevice::writeDocumentFile(const std::string& path, const std::string& data) {
    std::string text;
    if (!data.empty()) text = isEncodedSave(path) ? base64Encode(data) : data;
    return WinDevice::writeDocumentFile(path, text);
}
