/*
 * Opens the start elements that a saved game still lacks, then moves the game to its episode's
 * version, and picks the converter for an episode from the most exact registered name down to the
 * plain one.
 */
#include "game/EpisodeConverter.h"

#include "game/Game.h"
#include "game/LogicEpisode.h"

void EpisodeConverter::convert(Game& game) {
    upgradeStartElements(game);
    if (LogicEpisode* episode = game.getEpisode()) game.setEpisodeVersion(episode->getVersion());
}

void EpisodeConverter::upgradeStartElements(Game& game) {
    LogicEpisode* episode = game.getEpisode();
    if (!episode) return;
    for (const std::string& name : episode->getStartElements()) {
        Game::ElementInfo* element = game.findElement(name);
        if (!element || element->initial == 1) continue;
        game.setInitial(name);
        // An element that already has a count is left as it is: with true, opening an element that
        // is already open would add one to its count.
        if (element->count == 0) game.openElement(name, 0, true);
    }
}

std::unique_ptr<EpisodeConverter> createEpisodeConverter(const std::string& episodeName, int version,
                                                         const Factory& registry) {
    const std::string exact = "episode_converter_" + episodeName + "_" + std::to_string(version);
    if (auto converter = Factory::create<EpisodeConverter>(exact, registry)) return converter;
    if (auto converter = Factory::create<EpisodeConverter>("episode_converter_" + episodeName, registry))
        return converter;
    return std::make_unique<EpisodeConverter>();
}
