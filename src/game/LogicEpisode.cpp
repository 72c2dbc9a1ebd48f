/*
 * Reads an episode file and the elements and reactions files it names into one definition. The
 * order in load matters: the catalogue comes first, because reactions and start elements are
 * checked against it and start counts are written into it. Entries that name unknown elements are
 * logged and removed, and a file that cannot be read ends the load early with the tables empty.
 */
#include "game/LogicEpisode.h"

#include <cctype>

#include <tinyxml.h>

#include <algorithm>

#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"

namespace {

// A save name stays inside the save folder: relative (no leading separator, no drive letter), no
// ".." part (either separator) and some file part; the name comes from a data file, and a data
// folder may be replaced by anyone.
bool staysInSaveFolder(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    bool hasFilePart = false;
    std::size_t begin = 0;
    // The bound includes size(), so the empty part after a closing separator is looked at too;
    // begin then becomes size() + 1 and the loop ends. "saves/a.xml" gives "saves" and "a.xml" and
    // passes; "./" gives "." and an empty part, so it has no file part and is refused.
    while (begin <= name.size()) {
        std::size_t end = name.find_first_of("/\\", begin);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(begin, end - begin);
        // Only a whole part counts: "a/../b" is refused, "a..b" is not.
        if (part == "..") return false;
        if (!part.empty() && part != ".") hasFilePart = true;
        begin = end + 1;
    }
    return hasFilePart;
}

}  // namespace

std::string LogicEpisode::getParameter(const std::string& name) const {
    auto it = m_parameters.find(name);
    return it == m_parameters.end() ? std::string() : it->second;
}

void LogicEpisode::load(const std::string& path) {
    m_startElements.clear();
    m_resetElements.clear();
    // readConditions does not empty its table and keeps the first condition of an id, so
    // conditions left from an earlier load would win over the new ones.
    m_actions.clear();
    m_parameters.clear();
    m_elements.elements.clear();
    m_elements.groups.clear();
    m_reactions.clear();
    m_filePath = path;

    TiXmlDocument doc;
    if (!xmlLoadFile(&doc, path)) {
        ofLogError("Episode") << path << ": the episode of \"" << m_name << "\" cannot be read; it stays empty";
        return;
    }
    const TiXmlElement* episode = doc.FirstChildElement("Episode");
    if (!episode) {
        ofLogError("Episode") << path << ": no \"Episode\" at the top level";
        clearProperties();
        return;
    }
    m_version = xmlAttrInt(episode, "version", 0);
    // A negative total is no total: it must not turn into a huge unsigned one.
    m_specTotal = static_cast<uint32_t>(std::max(0, xmlAttrInt(episode, "spec_total", 0)));
    m_layout = xmlText(episode->FirstChildElement("Layout"), "");
    const std::string elementsName = xmlText(episode->FirstChildElement("Elements"), "");
    const TiXmlElement* reactionsElement = episode->FirstChildElement("Reactions");
    const std::string reactionsName = xmlText(reactionsElement, "");
    // Only the exact text "csv" selects the table form; any other type is read as XML.
    m_reactionsTable = xmlAttrString(reactionsElement, "type", "xml") == "csv";
    m_gameType = xmlText(episode->FirstChildElement("GameType"), "main");
    if (const TiXmlElement* actions = episode->FirstChildElement("Actions")) readConditions(actions, m_actions, path);
    m_saveName = xmlText(episode->FirstChildElement("Save"), "");
    if (!m_saveName.empty() && !staysInSaveFolder(m_saveName)) {
        ofLogError("Episode") << path << ": the save name \"" << m_saveName
                              << "\" leaves the save folder; the game keeps no save";
        m_saveName.clear();
    }

    if (elementsName.empty()) {
        ofLogError("Episode") << path << ": no \"Elements\" file named";
    } else {
        // The result can be ignored: on failure the problem is logged and the catalogue is empty,
        // which the steps below allow for.
        readElements(resolveRelativePath(path, elementsName), m_elements);
    }
    if (reactionsName.empty()) {
        ofLogError("Episode") << path << ": no \"Reactions\" file named";
    } else {
        const std::string reactionsPath = resolveRelativePath(path, reactionsName);
        ReactionLines lines;
        if (m_reactionsTable) {
            readReactionsTable(reactionsPath, m_reactions, &lines);
        } else {
            readReactionsXml(reactionsPath, m_reactions, &lines);
        }
        // Needs the catalogue filled above; the lines serve only its log messages.
        dropReactionsWithUnknownElements(reactionsPath, lines);
    }

    std::map<std::string, int> startLines;
    if (const TiXmlElement* start = episode->FirstChildElement("Start")) {
        for (const TiXmlElement* e = start->FirstChildElement("Element"); e; e = e->NextSiblingElement("Element")) {
            const std::string name = xmlText(e, "");
            if (name.empty()) continue;
            m_startElements.insert(name);
            // emplace keeps the line of the first entry when a name is repeated, as the set keeps
            // the name once.
            startLines.emplace(name, e->Row());
            auto it = m_elements.elements.find(name);
            const unsigned count = parseUInt(xmlAttrString(e, "count", "0"));
            // Only a count above 1 is stored: "3" sets 3, while 0, 1 or no attribute leave the
            // catalogue's value alone. A repeated entry with 1 therefore does not undo an earlier
            // 3.
            if (it != m_elements.elements.end() && count != 0 && count != 1) it->second.count = count;
        }
    }
    if (const TiXmlElement* reset = episode->FirstChildElement("Reset")) {
        for (const TiXmlElement* e = reset->FirstChildElement("Element"); e; e = e->NextSiblingElement("Element")) {
            const std::string name = xmlText(e, "");
            // These names are not checked against the catalogue, unlike the start elements.
            if (!name.empty()) m_resetElements.insert(name);
        }
    }
    m_neededArtifacts.clear();
    if (const TiXmlElement* artifacts = episode->FirstChildElement("NeedArtifacts")) {
        for (const TiXmlElement* e = artifacts->FirstChildElement("Artifact"); e;
             e = e->NextSiblingElement("Artifact")) {
            const std::string name = xmlText(e, "");
            if (!name.empty()) m_neededArtifacts.push_back(name);
        }
    }
    // An empty catalogue drops every start element, whereas reactions are then all kept. The
    // iterator moves on either by the step or by what erase returns, never by both.
    for (auto it = m_startElements.begin(); it != m_startElements.end();) {
        if (m_elements.contains(*it)) {
            ++it;
            continue;
        }
        ofLogError("Episode") << path << ":" << startLines[*it] << ": start element \"" << *it
                              << "\" is not in the episode's elements; dropped";
        it = m_startElements.erase(it);
    }
    for (const TiXmlElement* p = episode->FirstChildElement("Parameters"); p;
         p = p->NextSiblingElement("Parameters")) {
        for (const TiXmlElement* e = p->FirstChildElement("Param"); e; e = e->NextSiblingElement("Param")) {
            const std::string name = xmlAttrString(e, "name", "");
            const std::string value = xmlText(e, "");
            // Several "Parameters" blocks are merged. The last value of a name wins, but an empty
            // one is passed over and does not erase an earlier value.
            if (!name.empty() && !value.empty()) m_parameters[name] = value;
        }
    }
    // The qualified name calls the base class's reading directly, on the same "Episode" element.
    StringStringProperty::load(episode);
}

void LogicEpisode::dropReactionsWithUnknownElements(const std::string& reactionsPath, const ReactionLines& lines) {
    if (m_elements.elements.empty()) return;  // without a catalogue there is nothing to check against
    for (auto it = m_reactions.begin(); it != m_reactions.end();) {
        std::string unknown;
        // Without a break the last unknown source is the one reported; results are looked at only
        // when both sources are known, and there the first unknown one is reported.
        for (const auto& n : it->second.source.names())
            if (!m_elements.contains(n)) unknown = n;
        for (const auto& n : it->second.result.names())
            if (unknown.empty() && !m_elements.contains(n)) unknown = n;
        if (unknown.empty()) {
            ++it;
            continue;
        }
        auto line = lines.find(it->first);
        ofLogError("Episode") << reactionsPath << ":" << (line == lines.end() ? 0 : line->second) << ": reaction "
                              << it->second.toString() << " names \"" << unknown
                              << "\", which is not in the episode's elements; skipped";
        // Must follow the log, which still reads the entry through the iterator.
        it = m_reactions.erase(it);
    }
}
