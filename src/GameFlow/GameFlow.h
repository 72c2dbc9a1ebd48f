#pragma once
// The owner of every game mode: reads the game list, creates and restores one Game per entry,
// keeps which game is current, counts opened elements over the main package and keeps the
// package-wide made reactions. One instance per application; the games reach it through
// GameFlow::active() (the most recently constructed one still alive). Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "game/EpisodeLibrary.h"
#include "game/Game.h"
#include "game/OpenedElementsManager.h"

class GameFlow {
public:
    static constexpr const char* kGameListFile = "data/zibble_sky.xml";

    GameFlow();
    virtual ~GameFlow();
    GameFlow(const GameFlow&) = delete;
    GameFlow& operator=(const GameFlow&) = delete;

    // The game flow the games report to; null when none exists.
    static GameFlow* active();

    // Reads the game list (data path) and creates, binds and restores every game not yet made;
    // a game with progress is unlocked.
    void loadGames(const std::string& listPath = kGameListFile);
    // Deletes every game and empties every table.
    void clear();

    // null for an empty name or a name without a game
    Game* findGame(const std::string& name) const;
    const std::string& getCurrentGameName() const { return m_currentGameName; }
    // No game check: the name may be empty.
    void setCurrentGameName(const std::string& name) { m_currentGameName = name; }
    Game* getCurrentGame() const { return findGame(m_currentGameName); }

    // (opened, total) distinct element names of the main package's games. Opened names come
    // from unlocked games up to and including lastGame (all games when it is empty); withStart
    // false leaves out each game's start elements.
    std::pair<uint32_t, uint32_t> getElementCounts(const std::string& lastGame, bool withStart);

    // An entry already present stays.
    void addPackageMadeReaction(const Game::ReactionInfo& reaction) { m_packageMadeReactions.insert(reaction); }
    const Game::MadeReactions& getPackageMadeReactions() const { return m_packageMadeReactions; }

    EpisodeLibrary& getLibrary() { return m_library; }
    OpenedElementsManager& getOpenedElements() { return m_openedElements; }
    const std::map<std::string, std::unique_ptr<Game>>& getGames() const { return m_games; }

private:
    void loadGame(const std::string& name);

    EpisodeLibrary m_library;
    std::string m_currentGameName;
    std::map<std::string, std::unique_ptr<Game>> m_games;
    OpenedElementsManager m_openedElements;
    Game::MadeReactions m_packageMadeReactions;
    GameFlow* m_previousActive = nullptr;  // not owned
};
