/*
 * Holds the goods in a map that owns them and passes the frame's clock to the hints among them.
 * The two loaders leave a name already held alone, so whichever runs first decides the good, while
 * addCommodity overwrites. Pointers from getCommodity stay good only until their entry is replaced
 * or the manager is destroyed.
 */
#include "shop/CommodityManager.h"

#include <utility>

#include <tinyxml.h>

#include "core/Device.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"
#include "shop/CommodityClasses.h"
#include "shop/CommodityHint.h"

CommodityManager::CommodityManager() = default;
CommodityManager::~CommodityManager() = default;

Commodity* CommodityManager::getCommodity(const std::string& name) {
    auto it = m_commodities.find(name);
    return it == m_commodities.end() ? nullptr : it->second.get();
}

void CommodityManager::addCommodity(std::unique_ptr<Commodity> commodity) {
    if (!commodity) return;
    // The name is copied out first because the next statement moves the good away. Replacing an
    // entry destroys the earlier good.
    std::string name = commodity->getName();
    m_commodities[name] = std::move(commodity);
}

bool CommodityManager::loadCommodities(const std::string& path, const Factory& registry) {
    Device* device = getDevice();
    std::string text;
    if (!device || !device->readDataFile(path, text)) return false;
    TiXmlDocument document;
    if (!xmlParseText(text, &document)) {
        ofLogError("CommodityManager") << path << ": the commodities file is not XML";
        return false;
    }
    const TiXmlElement* root = document.FirstChildElement("Commodities");
    if (!root) return false;
    for (const TiXmlElement* e = root->FirstChildElement("Commodity"); e; e = e->NextSiblingElement("Commodity")) {
        const std::string name = xmlAttrString(e, "name", "");
        // Of two elements with one name the first that can be made wins, within a file as well as
        // across files.
        if (name.empty() || m_commodities.count(name)) continue;
        std::unique_ptr<Commodity> commodity = Factory::create<Commodity>(name, registry);
        // An unknown name costs only its own element; the goods before and after it still load.
        if (!commodity) continue;
        commodity->loadInfo(e);
        m_commodities[name] = std::move(commodity);
    }
    return true;
}

void CommodityManager::loadDefaultCommodities() {
    // their settings are the kinds' own (CommodityClasses.cpp); the last three are the artifact
    // hints of the crafting screen
    for (const char* name : {"mana", "hint1", "hint2", "hint3", "ha_fifty_fifty", "ha_show_group", "ha_show_ele"}) {
        if (m_commodities.count(name)) continue;
        if (std::unique_ptr<Commodity> commodity = makeCommodityKind(name)) addCommodity(std::move(commodity));
    }
}

void CommodityManager::update(std::int64_t now) {
    // The cast gives null for goods that are not hints, and those are passed over.
    for (auto& [name, commodity] : m_commodities)
        if (auto* hint = dynamic_cast<CommodityHint*>(commodity.get())) hint->update(now);
}
