/*
 * Handles two different XML forms of an element definition. The catalogue file gives the name as
 * the element's text and the flags as words in attributes, and readElements turns it into the
 * tables of elements and groups. The save form, written by save and read by load, has the name in
 * an attribute and the flags as "0" or "1" in child elements.
 */
#include "game/LogicElementInfo.h"

#include <tinyxml.h>

#include <set>

#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"

bool isFlagText(const std::string& text, bool caseInsensitive) {
    const std::string t = caseInsensitive ? toLower(text) : text;
    return t == "true" || t == "1" || t == "yes";
}

namespace {
void addFlagChild(TiXmlElement* parent, const char* name, bool value) {
    xmlAddText(xmlAddElement(parent, name), value ? "1" : "0");
}

// def stands in only for an absent child; once the child is there, its text decides.
bool readFlagChild(const TiXmlElement* element, const char* name, bool def) {
    const TiXmlElement* child = element->FirstChildElement(name);
    if (!child) return def;
    return xmlTextInt(child, 0) != 0;
}
}  // namespace

bool LogicElementInfo::save(TiXmlElement* parent) {
    if (!parent) return true;
    parent->SetAttribute("name", name.c_str());
    parent->SetAttribute("tags", tags.c_str());
    parent->SetAttribute("jsondata", jsondata.c_str());
    addFlagChild(parent, "Consumable", Consumable);
    addFlagChild(parent, "RequiredForWin", RequiredForWin);
    addFlagChild(parent, "Adult", Adult);
    addFlagChild(parent, "Quest", Quest);
    addFlagChild(parent, "AsLast", AsLast);
    xmlAddText(xmlAddElement(parent, "Group"), group);
    return true;
}

bool LogicElementInfo::load(const TiXmlElement* element) {
    if (!element) return true;
    // Each field of the save form is overwritten, so an earlier value does not survive an absent
    // child or attribute.
    Adult = readFlagChild(element, "Adult", false);
    Consumable = readFlagChild(element, "Consumable", false);
    RequiredForWin = readFlagChild(element, "RequiredForWin", true);
    Quest = readFlagChild(element, "Quest", false);
    AsLast = readFlagChild(element, "AsLast", false);
    group = xmlText(element->FirstChildElement("Group"), "");
    name = xmlAttrString(element, "name", "");
    tags = xmlAttrString(element, "tags", "");
    jsondata = xmlAttrString(element, "jsondata", "");
    return true;
}

bool readElements(const std::string& path, LogicElementTable& table) {
    // Cleared before the file is opened, so a failed read leaves no entries of an earlier episode
    // behind.
    table.elements.clear();
    table.groups.clear();
    TiXmlDocument doc;
    if (!xmlLoadFile(&doc, path)) return false;
    const TiXmlElement* root = doc.FirstChildElement("Elements");
    if (!root) {
        ofLogError("Elements") << path << ": no \"Elements\" at the top level";
        return false;
    }
    std::set<std::string> groupsWithNonAdult;
    std::map<std::string, int> firstLine;
    for (const TiXmlElement* e = root->FirstChildElement("Element"); e; e = e->NextSiblingElement("Element")) {
        LogicElementInfo info;
        info.name = xmlText(e, "");
        info.group = xmlAttrString(e, "group", "");
        if (info.name.empty() || info.group.empty()) {
            ofLogError("Elements") << path << ":" << e->Row() << ": an element without name or group is skipped";
            continue;
        }
        info.Adult = isFlagText(xmlAttrString(e, "adult", ""), true);
        info.tags = xmlAttrString(e, "tags", "");
        info.jsondata = xmlAttrString(e, "jsondata", "");
        info.Quest = isFlagText(xmlAttrString(e, "quest", ""), true);
        info.Consumable = isFlagText(xmlAttrString(e, "consumable", ""), true);
        // The default is passed as text, so an absent attribute gives true, while any text that
        // isFlagText does not know, such as "on", gives false.
        info.RequiredForWin = isFlagText(xmlAttrString(e, "requiredForWin", "true"), true);
        // Unlike the other flags this one is compared exactly: "True" gives false here.
        info.AsLast = isFlagText(xmlAttrString(e, "remember", ""), false);

        // The table gets a copy, so info can still be used for the log and the group below.
        auto inserted = table.elements.emplace(info.name, info);
        if (inserted.second) {
            firstLine[info.name] = e->Row();
        } else {
            ofLogError("Elements") << path << ":" << e->Row() << ": element \"" << info.name
                                   << "\" is defined again; the definition of line " << firstLine[info.name]
                                   << " is kept";
        }
        // a dropped duplicate still names its group
        if (!info.Adult) groupsWithNonAdult.insert(info.group);
        table.groups.emplace(info.group, LogicGroupInfo{info.group, false});
    }
    // Can be settled only after the last entry, since one element without Adult anywhere clears
    // the flag: a group with two adult elements and one other is not adultOnly.
    for (auto& [groupName, group] : table.groups) group.adultOnly = groupsWithNonAdult.count(groupName) == 0;
    return true;
}
