#include "promo/FeaturedManager.h"

#include <tinyxml.h>

#include "core/Device.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"

std::size_t FeaturedManager::loadCache() {
    m_banners.clear();
    Device* device = getDevice();
    std::string text;
    // The cache lives with the saves; the shipped list is read-only data.
    if (!device || m_cacheFile.empty() ||
        (!device->readCacheFile(m_cacheFile, text) && !device->readDataFile(m_cacheFile, text)) || text.empty())
        return 0;
    if (!parseBanners(text)) ofLogError("FeaturedManager") << m_cacheFile << ": the banner list is not XML";
    return m_banners.size();
}

bool FeaturedManager::parseBanners(const std::string& text) {
    TiXmlDocument document;
    if (!xmlParseText(text, &document)) return false;
    m_banners.clear();
    const TiXmlElement* root = document.FirstChildElement("Banners");
    if (!root) return true;
    for (const TiXmlElement* e = root->FirstChildElement("banner"); e; e = e->NextSiblingElement("banner")) {
        Banner banner;
        for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) banner[a->Name()] = a->Value();
        m_banners.push_back(std::move(banner));
    }
    return true;
}

bool FeaturedManager::saveCache() const {
    Device* device = getDevice();
    if (!device || m_cacheFile.empty()) return false;
    TiXmlDocument document;
    auto* root = new TiXmlElement("Banners");
    document.LinkEndChild(root);
    for (const Banner& banner : m_banners) {
        auto* e = new TiXmlElement("banner");
        for (const auto& [name, value] : banner) e->SetAttribute(name, value);
        root->LinkEndChild(e);
    }
    TiXmlPrinter printer;
    document.Accept(&printer);
    return device->writeCacheFile(m_cacheFile, printer.Str());
}
