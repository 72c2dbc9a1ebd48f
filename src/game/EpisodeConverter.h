#pragma once
// Brings a game's saved state up to the current version of its episode. A converter is chosen by
// the class factory under "episode_converter_<episode>_<version>", then
// "episode_converter_<episode>"; the plain converter gives every start element the player lacks
// and sets the episode's version. Every converter must change the game's episode version.

#include <memory>
#include <string>

#include "core/Factory.h"

class Game;

class EpisodeConverter : public im::FactoryObject {
public:
    ~EpisodeConverter() override = default;
    virtual void convert(Game& game);

protected:
    // Opens and marks initial every start element that is not yet initial.
    void upgradeStartElements(Game& game);
};

// Never null.
std::unique_ptr<EpisodeConverter> createEpisodeConverter(const std::string& episodeName, int version,
                                                         const Factory& registry = Factory::instance());
