#pragma once
// The menus' rows of the class tables: the carousel widgets and the menu layouts.

class Factory;

// "GalleryWidget", "GalleryControl", "MainMenuGallery".
void registerMenuWidgetClasses(Factory& registry);
// "PlayMenu", "QuestsMenu", "MiniGamesMenu", "PuzzlesMenu", "PlayMenuLandscape", "LayoutMainMenu".
void registerMenuLayoutClasses(Factory& registry);
