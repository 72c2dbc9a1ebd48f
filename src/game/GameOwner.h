#pragma once
// What a game needs of the object that owns it and the other games (the game flow): the current
// game, the other games by name, the main package's shared counts and where completed games post.
// The owner hands itself to each game it makes (Game::setOwner) and outlives them. Main thread only.

#include <cstdint>
#include <string>

#include "game/Game.h"

class GameOwner {
public:
    virtual ~GameOwner() = default;

    // Null when no game is current.
    virtual Game* getCurrentGame() const = 0;
    // Null for an empty name or a name without a game.
    virtual Game* findGame(const std::string& name) const = 0;
    // A reaction made in a game of the main package; an entry already present stays.
    virtual void addPackageMadeReaction(const Game::ReactionInfo& reaction) = 0;
    // Distinct opened element names of the main package's games, start elements included.
    virtual uint32_t countOpenedPackageElements() = 0;
    // Where a completed game posts its social action; null for nowhere.
    virtual OpenGraphPoster* getOpenGraphPoster() const { return nullptr; }

protected:
    GameOwner() = default;
    GameOwner(const GameOwner&) = default;
    GameOwner& operator=(const GameOwner&) = default;
};
