#pragma once
// The classes of the reaction road (the reaction screen, the result screens and their widgets)
// and the pane controller, by the names layout files and the layout index give them.

class Factory;

void registerReactionScreenClasses(Factory& registry);
