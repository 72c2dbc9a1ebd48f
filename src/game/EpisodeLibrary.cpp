/*
 * Reads the game list into episodes keyed by name and joins them into packages that follow the
 * "next" links. load() fills m_games, m_next and m_previous entry by entry, and only then can
 * breakInheritCycles() and buildPackages() run, as both follow links to games listed further down.
 * Lookups afterwards work on these tables alone and read no file. Episode pointers handed out
 * belong to m_games and die with the next clear() or load().
 */
#include "game/EpisodeLibrary.h"

#include <tinyxml.h>

#include <algorithm>

#include "core/ExpressionParser.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"

bool EpisodeLibrary::evaluateCondition(const std::string& text) const {
    ExpressionParser parser(m_symbols);
    return parser.evaluate(text);
}

void EpisodeLibrary::clear() {
    m_games.clear();
    m_next.clear();
    m_previous.clear();
    m_packages.clear();
    m_mainGame.clear();
}

void EpisodeLibrary::load(const std::string& path) {
    clear();
    m_listPath = path;
    TiXmlDocument doc;
    if (!xmlLoadFile(&doc, path)) {
        ofLogError("Episodes") << path << ": the game list cannot be read; no games";
        return;
    }
    const TiXmlElement* root = doc.FirstChildElement("Game");
    if (!root) {
        ofLogError("Episodes") << path << ": no \"Game\" at the top level; no games";
        return;
    }
    int i = 0;
    for (const TiXmlElement* p = root->FirstChildElement("Package"); p; p = p->NextSiblingElement("Package"), ++i) {
        const std::string name = xmlAttrString(p, "name", "");
        const std::string file = xmlAttrString(p, "file", "");
        const std::string next = xmlAttrString(p, "next", "");
        const std::string reset = xmlAttrString(p, "reset", "");
        const std::string inherit = xmlAttrString(p, "inherit_progress", "");
        bool unlocked = xmlAttrInt(p, "unlocked", 0) == 1;
        const std::string unlockedIf = xmlAttrString(p, "unlocked_if", "");
        // The condition can only add to the plain attribute: a game with unlocked="1" stays
        // unlocked whatever "unlocked_if" gives.
        if (!unlockedIf.empty() && evaluateCondition(unlockedIf)) unlocked = true;
        const bool canBeOpened = xmlAttrInt(p, "canopened", 1) == 1;
        const std::string createIf = xmlAttrString(p, "create_if", "");
        if (!createIf.empty() && !evaluateCondition(createIf)) continue;
        // The index also counts entries that "create_if" drops, so the main game is the first
        // Package or, when that one is dropped, none.
        if (i == 0) m_mainGame = name;
        if (name.empty() || file.empty()) {
            ofLogError("Episodes") << path << ":" << p->Row() << ": a game without name or file is skipped";
            continue;
        }
        if (m_games.count(name)) {
            ofLogError("Episodes") << path << ":" << p->Row() << ": game \"" << name
                                   << "\" is listed again; the first entry is kept";
        } else {
            auto episode = std::make_unique<LogicEpisode>(name);
            episode->load(resolveRelativePath(path, file));
            episode->setUnlocked(unlocked);
            episode->setCanBeOpened(canBeOpened);
            episode->setResetNext(reset == "next");
            episode->setInheritProgress(inherit);
            m_games.emplace(name, std::move(episode));
        }
        // The entry is made even when next is empty, because buildPackages() takes a name in
        // m_next to mean a listed game. emplace keeps the first value, so of two games with the
        // same "next" the one listed first is the previous game.
        m_next.emplace(name, next);
        if (!next.empty()) m_previous.emplace(next, name);
    }
    breakInheritCycles();
    buildPackages();
}

// A game that inherits, through a chain, from itself would make every consumer of the chain loop;
// the link that closes the ring is dropped.
void EpisodeLibrary::breakInheritCycles() {
    // Example: A inherits from B and B from A. The walk from A goes to B, finds A already in the
    // chain and clears the link of B, so A still inherits from B. A walk also ends at a source
    // that was not loaded.
    for (auto& [start, episode] : m_games) {
        std::vector<std::string> chain{start};
        std::string current = start;
        while (true) {
            LogicEpisode* e = findEpisode(current);
            if (!e || e->getInheritProgress().empty()) break;
            const std::string source = e->getInheritProgress();
            if (std::find(chain.begin(), chain.end(), source) != chain.end()) {
                std::string ring;
                for (const auto& n : chain) ring += n + " -> ";
                ofLogError("Episodes") << m_listPath << ": inherit_progress runs in a ring (" << ring << source
                                       << "); \"" << current << "\" inherits from no game";
                e->setInheritProgress("");
                break;
            }
            chain.push_back(source);
            current = source;
        }
    }
}

void EpisodeLibrary::buildPackages() {
    std::set<std::string> packaged;
    for (const auto& [name, episode] : m_games) {
        // A package starts only at a game that is nobody's next. With A to B to C, the walk from A
        // gives one package of three, while a closed ring has no start and ends up in the log
        // below. Two games that share a next each get a package holding it.
        if (m_previous.count(name)) continue;
        std::list<std::string> package;
        std::string current = name;
        while (true) {
            if (std::find(package.begin(), package.end(), current) != package.end()) {
                ofLogError("Episodes") << m_listPath << ": the \"next\" chain from \"" << name << "\" returns to \""
                                       << current << "\"; the package ends before it";
                break;
            }
            package.push_back(current);
            packaged.insert(current);
            auto next = m_next.find(current);
            if (next == m_next.end()) break;
            current = next->second;
            if (!m_next.count(current)) break;  // an empty next, or a game that was not loaded
        }
        m_packages.push_back(package);
    }
    for (const auto& [name, episode] : m_games)
        if (!packaged.count(name))
            ofLogError("Episodes") << m_listPath << ": game \"" << name
                                   << "\" lies on a ring of \"next\" games and belongs to no package";

    // Totals are taken over names, so an element found in two games of the package counts once:
    // {fire, water} and {water, earth} give 3.
    for (const auto& package : m_packages) {
        std::set<std::string> elements, groups;
        for (const auto& game : package) {
            LogicEpisode* e = findEpisode(game);
            if (!e) continue;
            for (const auto& [n, info] : e->getElements().elements) elements.insert(n);
            for (const auto& [g, info] : e->getElements().groups) groups.insert(g);
        }
        for (const auto& game : package)
            if (LogicEpisode* e = findEpisode(game))
                e->setPackageTotals(static_cast<uint32_t>(elements.size()), static_cast<uint32_t>(groups.size()));
    }
}

LogicEpisode* EpisodeLibrary::findEpisode(const std::string& name) const {
    auto it = m_games.find(name);
    return it == m_games.end() ? nullptr : it->second.get();
}

std::set<std::string> EpisodeLibrary::getGameNames() const {
    std::set<std::string> names;
    for (const auto& [name, episode] : m_games) names.insert(name);
    return names;
}

std::string EpisodeLibrary::getNextGame(const std::string& name) const {
    auto it = m_next.find(name);
    return it == m_next.end() ? std::string() : it->second;
}

std::string EpisodeLibrary::getPreviousGame(const std::string& name) const {
    auto it = m_previous.find(name);
    return it == m_previous.end() ? std::string() : it->second;
}

// Packages are tried in the name order of their first games, so a game held by two packages is
// answered from the earlier one.
std::list<std::string> EpisodeLibrary::getPackageGames(const std::string& name, bool wholePackage) const {
    for (const auto& package : m_packages) {
        std::list<std::string> collected;
        for (const auto& game : package) {
            collected.push_back(game);
            if (game == name) return wholePackage ? package : collected;
        }
    }
    return m_packages.empty() ? std::list<std::string>() : m_packages.back();
}
