#pragma once
// The title's own classes in the class factory. Main thread only, at start-up.

#include <span>
#include <string_view>

#include "ui/ClassTables.h"

class Factory;

// Every factory name of the title's table, in registration order. The rows of the classes that
// exist are registered; classesToCome reports the others.
std::span<const std::string_view> titleClassNames();
const ClassTable& titleClassTable();

// Registers the title's classes; the application calls it once before it creates its objects.
void registerTitleClasses(Factory& factory);
void registerTitleClasses();

// Registers the title's episode-tree screen (ZSTreeMainGame) under "TreeMainGame", replacing the
// general one the layout table registered before; run by ZibbleSkyGame::start. Registering again
// changes nothing.
void registerTitleTreeMainGame(Factory& factory);
void registerTitleTreeMainGame();
