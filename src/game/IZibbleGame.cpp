/*
 * Defines the destructor of the game object's base out of line.
 */
#include "game/IZibbleGame.h"

IZibbleGame::~IZibbleGame() = default;
