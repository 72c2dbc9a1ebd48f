/*
 * Stores a string map as one "Properties" element with a "Property" child per entry, the key as
 * attribute and the value as text, and reads it back. The getters fall back when a key is absent.
 */
#include "core/StringStringProperty.h"

#include <tinyxml.h>

#include "core/LayoutValues.h"
#include "core/XmlUtils.h"

namespace {
constexpr std::uint32_t kNoColor = 0xFFFF0000u;
}

bool StringStringProperty::save(TiXmlElement* parent) {
    if (!parent) return false;
    // LinkEndChild hands each node to its parent, so the tree under parent frees them all.
    auto* properties = new TiXmlElement("Properties");
    for (const auto& [key, value] : m_properties) {
        auto* property = new TiXmlElement("Property");
        property->SetAttribute("key", key.c_str());
        property->LinkEndChild(new TiXmlText(value.c_str()));
        properties->LinkEndChild(property);
    }
    parent->LinkEndChild(properties);
    return true;
}

bool StringStringProperty::load(const TiXmlElement* element) {
    // Clearing comes before the check, so a load that answers false does not keep old entries.
    clearProperties();
    if (!element || !element->FirstChildElement("Properties")) return false;
    // Several "Properties" blocks merge into one map; a repeated key keeps its last value.
    for (const TiXmlElement* properties = element->FirstChildElement("Properties"); properties;
         properties = properties->NextSiblingElement("Properties")) {
        for (const TiXmlElement* property = properties->FirstChildElement("Property"); property;
             property = property->NextSiblingElement("Property")) {
            const std::string key = xmlAttrString(property, "key", "");
            if (key.empty()) continue;
            m_properties[key] = xmlText(property, "");
        }
    }
    return true;
}

std::string StringStringProperty::getPropertyOr(const std::string& key, const std::string& def) const {
    return hasProperty(key) ? m_properties.at(key) : def;
}

std::uint32_t StringStringProperty::getColorProperty(const std::string& key) const {
    return hasProperty(key) ? parseHexColor(m_properties.at(key), kNoColor) : kNoColor;
}
