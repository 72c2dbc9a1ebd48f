#pragma once
// What the fonts need of the graphics layer: glyph pages as textures and batches of textured
// triangles drawn in the current colour. Main thread only.

#include "render/GlyphPagePacker.h"

namespace fontgraphics {

// A texture holding the page (clamped, linear filtering, no mipmaps); 0 when it cannot be made.
unsigned uploadPage(const GlyphPage& page);
// False once the graphics context lost the texture.
bool isTexture(unsigned id);
void deleteTexture(unsigned id);
// Brackets one drawString: alpha blending and texturing on, the previous state back after.
void beginText();
void endText();
// vertexCount vertices of interleaved x, y, u, v floats, as triangles, with the texture bound.
void drawTriangles(unsigned texture, const float* vertices, int vertexCount);

}  // namespace fontgraphics

namespace fontgraphics {
// The current drawing colour, 0xAARRGGBB.
void setColour(unsigned argb);
}  // namespace fontgraphics
