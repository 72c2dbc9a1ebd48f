#pragma once
// The landscape main screen's layout and widget classes, by their layout tags.

class Factory;

void registerLandscapeScreenClasses(Factory& registry);
