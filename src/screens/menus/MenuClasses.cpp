/*
 * Connects class names, as strings, with the functions that create the menu widgets and layouts.
 * The two tables are private to this unit, and each is handed to a registry by its own register
 * function, so nothing is registered until those are called. A new menu class needs its header
 * included here and a row in the table of its kind.
 */
#include "screens/menus/MenuClasses.h"

#include "core/Factory.h"
#include "screens/menus/CloudSaveDialog.h"
#include "screens/menus/CloudSyncControl.h"
#include "screens/menus/GalleryControl.h"
#include "screens/menus/GalleryWidget.h"
#include "screens/menus/LayoutCredits.h"
#include "screens/menus/LayoutLanguage.h"
#include "screens/menus/LayoutMainMenu.h"
#include "screens/menus/LayoutOptions.h"
#include "screens/menus/LayoutOptionsLandscape.h"
#include "screens/menus/LayoutPinCode.h"
#include "screens/menus/MainMenuGallery.h"
#include "screens/menus/MiniGamesMenu.h"
#include "screens/menus/PlayMenu.h"
#include "screens/menus/PlayMenuLandscape.h"
#include "screens/menus/ProfileController.h"
#include "screens/menus/PuzzlesMenu.h"
#include "screens/menus/QuestsMenu.h"
#include "screens/menus/ResetBtnAnimator.h"
#include "screens/menus/SelectableButton.h"
#include "screens/menus/TreeMainGame.h"
#include "screens/menus/UserName.h"

namespace {

// The string is the registered name and need not match the C++ class: "ResetBtnAnim" creates a
// ResetBtnAnimator. Renaming a class must therefore leave its string as it is.
const FactoryRow kMenuWidgetRows[] = {
    {"MainMenuGallery", factoryCreate<MainMenuGallery>},
    {"GalleryWidget", factoryCreate<GalleryWidget>},
    {"GalleryControl", factoryCreate<GalleryControl>},
    {"ResetBtnAnim", factoryCreate<ResetBtnAnimator>},
    {"ProfileController", factoryCreate<ProfileController>},
    {"UserName", factoryCreate<UserName>},
    {"SelectableButton", factoryCreate<SelectableButton>},
    {"CloudSyncControl", factoryCreate<CloudSyncControl>},
    {"CloudSaveDialog", factoryCreate<CloudSaveDialog>},
};

// Layouts have a table apart from the widgets so that they can go to a different registry. Here
// too a name can differ from its class, as "PinCode" does for LayoutPinCode.
const FactoryRow kMenuLayoutRows[] = {
    {"PlayMenu", factoryCreate<PlayMenu>},
    {"QuestsMenu", factoryCreate<QuestsMenu>},
    {"MiniGamesMenu", factoryCreate<MiniGamesMenu>},
    {"PuzzlesMenu", factoryCreate<PuzzlesMenu>},
    {"PlayMenuLandscape", factoryCreate<PlayMenuLandscape>},
    {"LayoutMainMenu", factoryCreate<LayoutMainMenu>},
    {"LayoutOptions", factoryCreate<LayoutOptions>},
    {"LayoutOptionsLandscape", factoryCreate<LayoutOptionsLandscape>},
    {"PinCode", factoryCreate<LayoutPinCode>},
    {"LayoutLanguage", factoryCreate<LayoutLanguage>},
    {"TreeMainGame", factoryCreate<TreeMainGame>},
    {"LayoutCredits", factoryCreate<LayoutCredits>},
};

}  // namespace

void registerMenuWidgetClasses(Factory& registry) { runFactoryRows(kMenuWidgetRows, registry); }
void registerMenuLayoutClasses(Factory& registry) { runFactoryRows(kMenuLayoutRows, registry); }
