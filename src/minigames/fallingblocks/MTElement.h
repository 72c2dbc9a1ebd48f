#pragma once
// One entry of the falling-blocks game's element table (keyed by name, ordered by name).

#include "game/LogicElementInfo.h"

struct MTElement {
    // The entry's own definition; readers go through it.
    const LogicElementInfo* info() const { return &definition; }

    LogicElementInfo definition;  // a copy of the episode's record
    bool found = false;           // made or given in this game
    bool isNew = false;           // set by the first find, cleared by a find of an element already found
};
