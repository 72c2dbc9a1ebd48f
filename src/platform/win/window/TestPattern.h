#pragma once
// What the window shows while no application frame is given: a picture drawn through the kit that
// tests check at chosen pixels. Over a w×h window: a 2×2 texture stretched over the whole window
// with nearest filtering (top-left red, top-right green, bottom-left blue, bottom-right white),
// then, clipped to the middle square of side h/4, a yellow rectangle larger than the clip.
// Main thread; draws through the current graphics backend.

void drawTestPattern(int w, int h);
