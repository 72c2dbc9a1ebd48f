/*
 * Splits a key path into names and follows them through a parsed property list, one nested
 * dictionary per name, with loading kept apart so that the walk also works on a document already
 * in memory.
 */
#include "core/PlistReader.h"

#include <tinyxml.h>

#include "core/Device.h"
#include "core/XmlUtils.h"

std::string PlistReader::readValue(const std::string& fileName, const std::string& keyPath) {
    TiXmlDocument doc;
    if (!xmlLoadFile(&doc, fileName)) return {};
    return findValue(doc.RootElement(), keyPath);
}

std::string PlistReader::findValue(const TiXmlElement* root, const std::string& keyPath) {
    const auto names = splitKeyPath(keyPath);
    if (!root || names.empty()) return {};
    // The root is only a wrapper; the walk starts in its first child element, whose tag is not
    // checked.
    const TiXmlElement* dict = root->FirstChildElement();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!dict) return {};
        const TiXmlElement* value = findKeyValue(dict, names[i]);
        if (!value) return {};
        const std::string tag = value->ValueStr();
        // For "a.b", the value of a must be a dict to go on and the value of b must be a string; a
        // path that ends at a dict gives the empty text.
        if (i + 1 == names.size()) return tag == "string" ? xmlText(value, "") : std::string();
        if (tag != "dict") return {};
        dict = value;
    }
    return {};
}

std::vector<std::string> PlistReader::splitKeyPath(const std::string& keyPath) {
    std::vector<std::string> names;
    std::size_t pos = 0;
    while (pos < keyPath.size()) {
        const std::size_t dot = keyPath.find('.', pos);
        if (dot == std::string::npos) {
            names.push_back(keyPath.substr(pos));
            break;
        }
        names.push_back(keyPath.substr(pos, dot - pos));
        pos = dot + 1;
    }
    return names;
}

const TiXmlElement* PlistReader::findKeyValue(const TiXmlElement* dict, const std::string& name) {
    if (!dict) return nullptr;
    for (const TiXmlElement* e = dict->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (e->ValueStr() != "key") continue;
        const char* text = e->GetText();
        // A key without text matches an empty name. The first of duplicate keys wins, and a key
        // with no element after it gives null.
        if (name == (text ? text : "")) return e->NextSiblingElement();
    }
    return nullptr;
}
