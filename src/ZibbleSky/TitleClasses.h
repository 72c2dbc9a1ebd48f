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

// Registers the title's episode-tree screen under "TreeMainGame", replacing the general one;
// only the first call of a run registers. Run by ZibbleSkyGame::start.
void registerTitleTreeMainGame();
