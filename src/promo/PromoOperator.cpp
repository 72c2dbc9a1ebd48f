/*
 * Links an operator to its manager for its lifetime and holds the helpers that turn a record's
 * JSON into entry fields. An operator's reload calls readPromo, whose reader callback passes url
 * items to readPromoLink and file items to findPromoFile. The file found there is what isReady
 * later looks for in the cache folder.
 */
#include "promo/PromoOperator.h"

#include "core/Device.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "kit/ofLog.h"

PromoOperator::PromoOperator(PromoManager& manager) : m_manager(manager) { m_manager.addOperator(this); }

PromoOperator::~PromoOperator() { m_manager.removeOperator(this); }

bool PromoEntry::isReady(const PromoEntry& entry, const PromoManager& manager) {
    Device* device = getDevice();
    // The disk is asked on every call, so a picture still downloading at reload becomes ready
    // without another reload.
    return entry.image && device && device->cacheFileExists(manager.cachePath(entry.image->localName));
}

void readPromo(const PromoRecord& record, std::int32_t& vertical, std::int32_t& horizontal,
               const std::function<void(const PromoItem&, const JsonNode&)>& reader) {
    // Cleared before parsing, so a text that fails to parse does not leave the caller's old
    // priorities.
    vertical = 0;
    horizontal = 0;
    JsonDocument doc(record.json);
    if (!doc.root()) return;
    vertical = doc.child("vertical_priority").asInt(0);
    horizontal = doc.child("horizontal_priority").asInt(0);
    JsonNode content = doc.child("content");
    if (content.type() != JSON_ARRAY) return;
    for (JsonNode item : content.children()) {
        PromoItem what{item.child("type").asString(""), item.child("name").asString("")};
        reader(what, item);
    }
}

void readPromoLink(const JsonNode& item, std::string& link, PromoTarget& target) {
    link = item.child("url").asString("");
    target.platform = item.child("platform").asString("");
    target.store = item.child("store").asString("");
    target.gameType = item.child("game_type").asString("");
    target.gameID = item.child("game_id").asString("");
}

PromoFile* findPromoFile(const PromoRecord& record, const JsonNode& item) {
    return record.findFile(item.child("path").asString("") + item.child("filename").asString(""));
}

bool openPromoLink(const std::string& link) {
    // rfind from position 0 can match only at the start; the comparison is case-sensitive.
    auto startsWith = [&](const char* scheme) { return link.rfind(scheme, 0) == 0; };
    if (!startsWith("http://") && !startsWith("https://")) {
        ofLogError(PromoManager::kModule) << "promo link \"" << link.substr(0, 80) << "\" is no http or https address; not opened";
        return false;
    }
    Device* device = getDevice();
    if (!device) return false;
    device->openUrl(link);
    return true;
}
