/*
 * Owns the goods and the bonus packs in two maps sorted by name, which gives updates, JSON output
 * and prefix searches their name order. Goods are filled from a commodities file first and from
 * built-in defaults second, while packs come from the same files, from JSON text or from settings.
 * Goods already held win over later loaded ones, but a later pack replaces an earlier one.
 * Pointers handed out are borrowed and die with the entry they point to.
 */
#include "shop/model/CommodityManager.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include <tinyxml.h>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"
#include "shop/model/CommodityClasses.h"

CommodityManager::CommodityManager() = default;
CommodityManager::~CommodityManager() = default;

Commodity* CommodityManager::getCommodity(const std::string& name) {
    auto it = m_commodities.find(name);
    return it == m_commodities.end() ? nullptr : it->second.get();
}

// Ignores null. Replacing a good destroys the old one, so pointers obtained earlier from
// getCommodity for that name must not be used again.
void CommodityManager::addCommodity(std::unique_ptr<Commodity> commodity) {
    if (!commodity) return;
    std::string name = commodity->getName();
    commodity->attachTo(*this);
    m_commodities[name] = std::move(commodity);
}

bool CommodityManager::loadCommodities(const std::string& path, const Factory& registry) {
    Device* device = getDevice();
    std::string text;
    if (!device || !device->readDataFile(path, text)) return false;
    TiXmlDocument document;
    if (!xmlParseText(text, &document)) {
        ofLogError("CommodityManager") << path << ":" << document.ErrorRow() << ": the commodities file is not XML ("
                                       << document.ErrorDesc() << "); nothing of it is loaded";
        return false;
    }
    const TiXmlElement* root = document.FirstChildElement("Commodities");
    if (!root) return false;
    for (const TiXmlElement* e = root->FirstChildElement("Commodity"); e; e = e->NextSiblingElement("Commodity")) {
        const std::string name = xmlAttrString(e, "name", "");
        // Checked before creation, so a repeated name neither builds a second good nor disturbs
        // the one in use.
        if (name.empty() || m_commodities.count(name)) continue;
        std::unique_ptr<Commodity> commodity = Factory::create<Commodity>(name, registry);
        if (!commodity) continue;
        // The description is read and the manager attached before the good becomes reachable by
        // name.
        commodity->loadInfo(e);
        commodity->attachTo(*this);
        m_commodities[name] = std::move(commodity);
    }
    // Packs are read after all goods of the file, since loading a pack is given this manager to
    // look goods up in.
    for (const TiXmlElement* e = root->FirstChildElement("BonusPack"); e; e = e->NextSiblingElement("BonusPack")) {
        auto pack = std::make_unique<BonusPack>();
        pack->loadFromXml(e, *this, path);
        if (pack->name.empty()) {
            ofLogError("CommodityManager") << path << ":" << e->Row() << ": a bonus pack without name is skipped";
            continue;
        }
        addBonusPack(std::move(pack));
    }
    return true;
}

void CommodityManager::loadDefaultCommodities() {
    // their settings are the kinds' own (CommodityClasses.cpp); the last three are the artifact
    // hints of the crafting screen
    for (const char* name : {"mana", "hint1", "hint2", "hint3", "ha_fifty_fifty", "ha_show_group", "ha_show_ele"}) {
        // Call this after loadCommodities: run first, the defaults would hold these names and the
        // file's own entries for them would be skipped.
        if (m_commodities.count(name)) continue;
        if (std::unique_ptr<Commodity> commodity = makeCommodityKind(name)) addCommodity(std::move(commodity));
    }
}

void CommodityManager::update(std::int64_t now) {
    // A good's update must not replace or remove its own entry, which would destroy it while it
    // runs.
    for (auto& [name, commodity] : m_commodities) commodity->update(now);
}

void CommodityManager::countsToJson(std::string& out) const {
    JsonDocument document("{}");
    for (const auto& [name, commodity] : m_commodities) {
        const std::int64_t count = std::min<std::int64_t>(commodity->getCount(), std::numeric_limits<std::int32_t>::max());
        document.addChild(name, JSON_INT).setInt(static_cast<std::int32_t>(count));
    }
    out = document.toString("");
}

BonusPack* CommodityManager::getBonusPack(const std::string& name) {
    auto it = m_packs.find(name);
    if (it != m_packs.end()) return it->second.get();
    if (name == "bonuspack") return getRandomBonusPack(5, true);
    return nullptr;
}

std::uint32_t CommodityManager::randomBelow(std::uint32_t bound) const {
    // Avoids a division by zero below.
    if (bound == 0) return 0;
    // The remainder keeps even a source that ignores the bound within range.
    if (m_random) return m_random(bound) % bound;
    // rand() gives 15 bits at least; two draws cover the weights any data file holds
    const std::uint32_t wide = (static_cast<std::uint32_t>(std::rand()) << 15) ^ static_cast<std::uint32_t>(std::rand());
    return wide % bound;
}

// Draws by weight in two passes: the first gathers candidates and sums their chances, the second
// finds the pack whose share holds the drawn number.
BonusPack* CommodityManager::getRandomBonusPack(int day, bool excludeMana) {
    std::vector<BonusPack*> candidates;
    std::uint64_t total = 0;
    for (auto& [name, pack] : m_packs) {
        // Day 3 takes the packs of day 3 alone; day 7 takes those of day 7 and of day 5.
        if (pack->day != day && !(day >= 5 && pack->day == 5)) continue;
        if (excludeMana && name.find("mana") != std::string::npos) continue;
        candidates.push_back(pack.get());
        if (pack->chance > 0) total += static_cast<std::uint64_t>(pack->chance);
    }
    // The draw takes a 32-bit bound, so a larger total is refused instead of being cut down to a
    // wrong one.
    if (total == 0 || total > 0xFFFFFFFFu) return nullptr;
    // the candidate whose share of [0, total) holds r; a share of 0 never does
    const std::uint64_t r = randomBelow(static_cast<std::uint32_t>(total));
    std::uint64_t sum = 0;
    // Chances 2, 0 and 3 give a total of 5: r of 0 or 1 picks the first pack, 2 to 4 the third.
    for (BonusPack* pack : candidates) {
        if (pack->chance <= 0) continue;
        sum += static_cast<std::uint64_t>(pack->chance);
        if (r < sum) return pack;
    }
    return nullptr;
}

bool CommodityManager::collectBonusPacksByPrefix(std::vector<BonusPack*>& out, const std::string& prefix) {
    bool any = false;
    for (auto it = m_packs.lower_bound(prefix); it != m_packs.end(); ++it) {
        // Names sharing a prefix lie side by side in the sorted map, so the first mismatch ends
        // the search. An empty prefix matches every pack.
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        out.push_back(it->second.get());
        any = true;
    }
    return any;
}

BonusPack* CommodityManager::addBonusPack(std::unique_ptr<BonusPack> pack) {
    if (!pack || pack->name.empty()) return nullptr;
    std::unique_ptr<BonusPack>& slot = m_packs[pack->name];
    // Any previous pack of this name is deleted here, and pointers to it become invalid.
    slot = std::move(pack);
    return slot.get();
}

// The pack is built completely before it is stored, so a failed load leaves an existing pack of
// the same name in place.
BonusPack* CommodityManager::addBonusPackFromJson(const std::string& json, const std::string& where) {
    auto pack = std::make_unique<BonusPack>();
    if (!pack->loadFromJson(json, *this, where)) return nullptr;
    if (pack->name.empty()) {
        ofLogError("CommodityManager") << where << ": the bonus pack has no name; it is skipped";
        return nullptr;
    }
    return addBonusPack(std::move(pack));
}

void CommodityManager::removeBonusPack(const std::string& name) { m_packs.erase(name); }

void CommodityManager::loadConfigBonusPacks(const Config& config) {
    // The mutex is not recursive, so nothing called from the loop below may lock it again.
    std::lock_guard<std::mutex> lock(m_configPacksLock);
    std::vector<std::string> keys;
    config.collectKeys(keys, cfg::kBonusPackPrefix);
    // The key also serves as the source name in error messages. A setting that yields no pack is
    // passed over and the rest still load.
    for (const std::string& key : keys) addBonusPackFromJson(config.getString(key), key);
}
