#pragma once
// What the statistics manager and its event listener read of the game, the shop, the progression
// screens and the localization. The application fills these when it creates the manager; an unset
// function answers as a program without that subsystem (noted per member). Called on the main
// thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/Event.h"

struct StatisticsSources {
    // --- Request parameters ---
    // The current language resolved to a known one; unset: the request carries no "&lang=" pair.
    std::function<std::string()> languageCode;
    // Opened elements in the visible list (adult ones left out under the kids-safe option); unset: 0.
    std::function<unsigned()> visibleOpenedElements;
    // The name of the game flow's current game; unset or no current game: "".
    std::function<std::string()> currentGameName;
    // One line of JSON, one numeric member per commodity with its count; unset: "{}".
    std::function<std::string()> commodityCountsJson;

    // --- Event parameters; each gets the event parameter, never null ---
    // The name of a commodity (shop item, hint or undo), passed as its ICommodity*; unset: "".
    std::function<std::string(EventParam commodity)> commodityName;
    // The name of an Artifact; unset: "".
    std::function<std::string(EventParam artifact)> artifactName;
    // The "name" attribute of an Achievement; unset: "".
    std::function<std::string(EventParam achievement)> achievementName;
    // A BonusPack as one line of JSON; unset: "".
    std::function<std::string(EventParam bonusPack)> bonusPackJson;
    // The type word of a Game's episode ("main", "quest", "puzzle"); unset: "".
    std::function<std::string(EventParam game)> gameEpisodeType;
    // The name of a Game's episode; unset: "".
    std::function<std::string(EventParam game)> gameEpisodeName;
    // The name of a layout; unset: "".
    std::function<std::string(EventParam layout)> layoutName;
    // Done and total counts of the current game's progress (Game::getProgress with its flags off);
    // unset or no current game: (0, 0).
    std::function<std::pair<unsigned, unsigned>()> currentGameProgress;
    // The user id of the social network's handler ("facebook" ...); unset or no handler: "".
    std::function<std::string(const std::string& network)> socialUserId;
    // True when a remote notification opened the program; unset: false.
    std::function<bool()> launchedFromRemoteNotification;
};
