#pragma once
// The game list ("data/zibble_sky.xml"): every game mode with its episode, how games chain into
// packages ("next"), and whether each is unlocked or can be opened. Owned by the game flow, which
// loads it at start-up and on every reload. Main thread only.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/LogicEpisode.h"

class SymbolResolver;

class EpisodeLibrary {
public:
    // symbols: the resolver of "$" symbols in the list's conditions (the interface layer's, with
    // no widget bound). Not owned; it outlives the library. Null leaves symbols as written.
    explicit EpisodeLibrary(SymbolResolver* symbols = nullptr) : m_symbols(symbols) {}
    ~EpisodeLibrary() = default;
    EpisodeLibrary(const EpisodeLibrary&) = delete;
    EpisodeLibrary& operator=(const EpisodeLibrary&) = delete;

    // Clears the library, reads the list (data path) and every episode file it names, builds the
    // packages. "unlocked_if" and "create_if" are evaluated once, here, with the library's resolver.
    void load(const std::string& path);
    // Deletes every episode and empties every table.
    void clear();

    // null when no game has the name
    LogicEpisode* findEpisode(const std::string& name) const;
    std::set<std::string> getGameNames() const;
    // "" when none
    std::string getNextGame(const std::string& name) const;
    std::string getPreviousGame(const std::string& name) const;
    // The games of the package that holds the name: all of them with wholePackage, else those from
    // the package's first game up to and including the name. When no package holds it: the whole
    // last package (empty when there are no packages).
    std::list<std::string> getPackageGames(const std::string& name, bool wholePackage) const;

    const std::string& getMainGame() const { return m_mainGame; }
    const std::string& getListPath() const { return m_listPath; }
    const std::vector<std::list<std::string>>& getPackages() const { return m_packages; }

    // The resolver handed in at construction; null when none.
    SymbolResolver* symbolResolver() const { return m_symbols; }

private:
    void buildPackages();
    void breakInheritCycles();
    bool evaluateCondition(const std::string& text) const;

    SymbolResolver* m_symbols = nullptr;  // not owned
    std::string m_listPath;
    std::map<std::string, std::unique_ptr<LogicEpisode>> m_games;
    std::map<std::string, std::string> m_next;
    std::map<std::string, std::string> m_previous;
    std::vector<std::list<std::string>> m_packages;
    std::string m_mainGame;
};
