#pragma once
// The drawing tint: widgets multiply it by their colour while their subtree draws, so colours
// and opacities multiply down a tree. Colours set through setDrawColor reach the kit multiplied
// by the tint in force. Colours are 0xAARRGGBB. Main thread only.

#include <cstdint>

// Saves the tint and multiplies it channel by channel by the colour's bytes / 255.
void pushColorTint(std::uint32_t argb);
// Brings back the tint saved last (nothing without one) and sets the drawing colour again under it.
void popColorTint();
// The drawing colour for what is drawn next, times the tint.
void setDrawColor(std::uint32_t argb);
void setDrawColor(int r, int g, int b, int a);
// The tint in force, each channel 0..1: red, green, blue, alpha.
struct ColorTint {
    float r = 1, g = 1, b = 1, a = 1;
};
ColorTint currentColorTint();
std::uint32_t currentDrawColor();
// Back to no tint and opaque white (tests).
void resetColorTint();
