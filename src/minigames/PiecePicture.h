#pragma once

#include "kit/ofTypes.h"

class Widget;

// Draws a board piece's picture centred on the current origin, tinted by the piece's colour
// (each channel 0-255, clamped). Both mini-game boards draw their pieces this way.
void drawPiecePictureCentred(Widget& picture, const ofColor& tint);
