#pragma once
// The menus' rows of the class tables: the carousel widgets and the menu layouts.

class Factory;

// "GalleryWidget", "GalleryControl", "MainMenuGallery", the profile widgets, the cloud button
// ("CloudSyncControl") and the cloud dialog ("CloudSaveDialog").
void registerMenuWidgetClasses(Factory& registry);
// "PlayMenu", "QuestsMenu", "MiniGamesMenu", "PuzzlesMenu", "PlayMenuLandscape", "LayoutMainMenu".
void registerMenuLayoutClasses(Factory& registry);
