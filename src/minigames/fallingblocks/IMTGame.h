#pragma once
// What the falling-blocks board's parts (the bonus target, the pieces) ask of their game.

#include <map>
#include <string>

#include "minigames/HudElements.h"
#include "minigames/fallingblocks/MTElement.h"

class Widget;

class IMTGame {
public:
    virtual ~IMTGame() = default;
    // Heads-up graphics, drawn over the board.
    virtual HudElements& getHud() = 0;
    // The element table, by name.
    virtual std::map<std::string, MTElement>& getElements() = 0;
    virtual Widget* getWidget() = 0;
    // Null for an empty name or a name not in the table.
    virtual MTElement* findElementEntry(const std::string& name) = 0;
};
