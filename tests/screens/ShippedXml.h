#pragma once
// Readers of the shipped data for the tests that measure it: a key's localised text and a
// layout's element by name.

#include <tinyxml.h>

#include <string>

#include "support/MemoryDevice.h"

namespace zs::test {

// The localised text of a key in a text table file; empty when the file or key is missing.
inline std::string shippedText(const std::string& language, const std::string& file, const std::string& key) {
    TiXmlDocument doc;
    const std::string path = sourceDir() + "/data/localization/" + language + "/" + file;
    if (!doc.LoadFile(path.c_str())) return {};
    for (const TiXmlElement* e = doc.RootElement() ? doc.RootElement()->FirstChildElement("String") : nullptr; e;
         e = e->NextSiblingElement("String"))
        if (e->Attribute("name") && key == e->Attribute("name") && e->GetText()) return e->GetText();
    return {};
}

// The first element named so below root, depth first.
inline const TiXmlElement* namedElement(const TiXmlElement* root, const std::string& name) {
    for (const TiXmlElement* e = root ? root->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        if (e->Attribute("name") && name == e->Attribute("name")) return e;
        if (const TiXmlElement* found = namedElement(e, name)) return found;
    }
    return nullptr;
}

}  // namespace zs::test
