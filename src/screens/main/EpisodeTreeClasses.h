#pragma once
// The class-factory names of the episode tiles and the reset controls.

class Factory;

void registerEpisodeTreeClasses(Factory& registry);
