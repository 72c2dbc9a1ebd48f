/*
 * Maps keys to layout texts and back, from an XML file in which each child element of the root
 * gives one entry: its tag name and its text. The free functions at the end go through one shared
 * dictionary, read at first use and kept until forgetShared drops it.
 */
#include "game/LayoutsDictionary.h"

#include <tinyxml.h>

#include <memory>

#include "core/Device.h"
#include "core/IApplication.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"

namespace {

std::unique_ptr<LayoutsDictionary>& sharedSlot() {
    static std::unique_ptr<LayoutsDictionary> dictionary;
    return dictionary;
}

}  // namespace

bool LayoutsDictionary::parse(const std::string& text) {
    // Cleared before the checks, so a failed parse leaves no old entries behind.
    m_entries.clear();
    TiXmlDocument document;
    if (text.empty() || !xmlParseText(text, &document) || !document.RootElement()) return false;
    for (const TiXmlElement* e = document.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
        m_entries.emplace_back(e->Value() ? e->Value() : "", xmlText(e, ""));
    return true;
}

std::string LayoutsDictionary::lookupLayoutKey(const std::string& key) const {
    if (key.empty()) return {};
    for (const auto& [name, text] : m_entries)
        if (name == key) return text;
    return {};
}

std::string LayoutsDictionary::findLayoutKey(const std::string& text) const {
    if (text.empty()) return {};
    // Goes in file order, so when two names carry the same text the first is returned.
    for (const auto& [name, value] : m_entries)
        if (value == text) return name;
    return {};
}

const LayoutsDictionary& LayoutsDictionary::shared() {
    std::unique_ptr<LayoutsDictionary>& slot = sharedSlot();
    if (slot) return *slot;
    Device* device = getDevice();
    if (!device) {
        // Nothing to read from yet: asked again once a device is installed.
        static const LayoutsDictionary empty;
        return empty;
    }
    // The slot is filled before the read, so after a missing or malformed file later calls return
    // the empty dictionary without reading or logging again.
    slot = std::make_unique<LayoutsDictionary>();
    IApplication* app = IApplication::instance();
    const std::string path = app ? app->getDataPath(kFile) : std::string(kFile);
    std::string text;
    if (!device->readDataFile(path, text))
        ofLogWarning("NotificationMng") << path << ": not found; notifications keep their layout names as saved";
    else if (!slot->parse(text))
        ofLogError("NotificationMng") << path << ": not an XML document; notifications keep their layout names as saved";
    return *slot;
}

// Ends the life of references shared() gave out from the slot; its next call with a device reads
// the file again.
void LayoutsDictionary::forgetShared() { sharedSlot().reset(); }

std::string lookupLayoutKey(const std::string& key) { return LayoutsDictionary::shared().lookupLayoutKey(key); }

std::string findLayoutKey(const std::string& text) { return LayoutsDictionary::shared().findLayoutKey(text); }
