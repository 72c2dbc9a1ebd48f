#pragma once
// The names data files give classes by, table by table, in the order they are registered: widget
// tags of layout XML, game modes, layout classes of the layout index, effector and action tags,
// commodity kinds and layout switch animations. Each subsystem registers the rows of the classes
// it builds from its own row list; a table reports the names no registry row has filled yet.

#include <span>
#include <string_view>
#include <vector>

class Factory;

struct ClassTable {
    std::string_view name;                      // the table's name
    std::span<const std::string_view> classes;  // factory names, in registration order
};

// The six tables, in the order the application runs them.
std::span<const ClassTable> classTables();
// The names of the table the registry does not know yet, in table order.
std::vector<std::string_view> classesToCome(const ClassTable& table, const Factory& registry);

// The interface layer's own rows: "Widget", "ClipWidget", "Dialog", "EventSwitchWidget", "Particles" for the
// widget table, "Layout" for the layout table, and the four switch animations.
void registerUiWidgetClasses(Factory& registry);
void registerUiLayoutClasses(Factory& registry);
void registerLayoutSwitchAnimations(Factory& registry);
