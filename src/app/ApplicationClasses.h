#pragma once
// Fills the class factory with every class the data files name, table by table in the fixed order
// (widgets, game modes, layouts, effectors and actions, commodities, switch animations), each
// subsystem from its own row list. The application runs it once before any layout is loaded;
// tests run it into a registry of their own.

#include <string>

#include "core/Factory.h"

void registerApplicationClasses(Factory& registry = Factory::instance());
// "table: name, name ..." for every table with names no row has registered yet; "" when none.
std::string classesToComeReport(const Factory& registry = Factory::instance());
