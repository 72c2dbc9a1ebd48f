#pragma once
// The element catalogue of one episode: every element that can be discovered, with its group and
// flags, read from the episode's elements file.

#include <cstdint>
#include <map>
#include <string>

#include "core/ISerializable.h"

// One element definition. The game object copies and extends it (its own element record derives
// from this one).
class LogicElementInfo : public ISerializable {
public:
    LogicElementInfo() = default;
    ~LogicElementInfo() override = default;
    LogicElementInfo(const LogicElementInfo&) = default;
    LogicElementInfo& operator=(const LogicElementInfo&) = default;

    // Writes the save form into parent itself: attributes "name", "tags", "jsondata", then the
    // children "Consumable", "RequiredForWin", "Adult", "Quest", "AsLast" ("0"/"1") and "Group".
    // Leaves count and discovered out. Always true.
    bool save(TiXmlElement* parent) override;
    // Reads the save form back (absent children give false, but true for "RequiredForWin").
    // Leaves count and discovered alone. Always true; a null element changes nothing.
    bool load(const TiXmlElement* element) override;

    uint32_t count = 0;  // set only by a "count" of the episode's start list
    bool discovered = false;  // set by the game object, never by the readers
    bool Consumable = false;
    bool RequiredForWin = true;  // counts towards the episode's progress total
    bool Adult = false;  // hidden while the adult-content filter is on
    bool Quest = false;
    std::string name;
    std::string group;
    std::string tags;  // kept verbatim
    std::string jsondata;  // kept verbatim
    bool AsLast = false;  // opening it makes it the game's last remembered element
};

struct LogicGroupInfo {
    std::string name;
    bool adultOnly = false;  // no element of the group is without Adult
};

struct LogicElementTable {
    std::map<std::string, LogicElementInfo> elements;  // by name, byte-wise order
    std::map<std::string, LogicGroupInfo> groups;  // every group named by an element entry

    const LogicElementInfo* find(const std::string& name) const {
        auto it = elements.find(name);
        return it == elements.end() ? nullptr : &it->second;
    }
    bool contains(const std::string& name) const { return elements.count(name) != 0; }
};

// Clears the catalogue and refills it from the elements file (data path, read through the device).
// The first definition of a name wins. A broken file leaves the catalogue empty; broken entries are
// skipped. Problems are logged with the file and line. False when the file could not be read as a
// document with "Elements".
bool readElements(const std::string& path, LogicElementTable& table);

// A flag text of the data files: "true", "1" or "yes". With caseInsensitive the text is lower-cased
// first; otherwise it must be written exactly so.
bool isFlagText(const std::string& text, bool caseInsensitive);
