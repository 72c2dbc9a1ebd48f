#pragma once
// The status bar's widgets, the badges and the progress and next-episode widgets, by the names
// layout files give them.

class Factory;

void registerStatusBarClasses(Factory& registry);
