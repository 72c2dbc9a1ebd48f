#pragma once
// The title's own classes in the class factory. Main thread only, at start-up.

#include <span>
#include <string_view>

class Factory;

// Every factory name of the title's table, in registration order. A class that does not exist
// yet is left out of registerTitleClasses until its subsystem builds it.
std::span<const std::string_view> titleClassNames();

// Registers the title's classes; the application calls it once before it creates its objects.
void registerTitleClasses(Factory& factory);
void registerTitleClasses();

// Registers the title's episode-tree screen under "TreeMainGame", replacing the general one;
// only the first call of a run registers. Run by ZibbleSkyGame::start.
void registerTitleTreeMainGame();
