#pragma once
// The graphics a mini-game draws over its board (notices, the level-complete marks); owns them.

#include "render/Graphic.h"

class HudElements : public graphic::GraphicsContainer {};
