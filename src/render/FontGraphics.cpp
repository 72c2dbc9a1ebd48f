/*
 * Carries glyph pages and text triangles from the fonts to the current graphics backend. A page is
 * widened to RGBA and uploaded under an id that the caller keeps and hands back to deleteTexture.
 * Text is drawn between beginText and endText, which must pair up because the first pushes the
 * style that the second pops.
 */
#include "render/FontGraphics.h"

#include <vector>

#include "kit/GraphicsBackend.h"
#include "kit/ofGraphics.h"
#include "kit/ofLog.h"

namespace fontgraphics {

unsigned uploadPage(const GlyphPage& page) {
    GraphicsBackend& gfx = GraphicsBackend::current();
    const unsigned id = gfx.createTexture();
    if (id == 0) return 0;
    // luminance and alpha spread to RGBA: the same colours under the modulating texture stage
    const std::size_t texels = static_cast<std::size_t>(page.side) * static_cast<std::size_t>(page.side);
    // Two bytes per texel become four: luminance 255 with alpha 128 is stored as 255, 255, 255,
    // 128.
    std::vector<unsigned char> rgba(texels * 4);
    for (std::size_t i = 0; i < texels; ++i) {
        const unsigned char l = page.texels[i * 2];
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = l;
        rgba[i * 4 + 3] = page.texels[i * 2 + 1];
    }
    const int error = gfx.uploadTexture(id, page.side, page.side, OF_PIXELS_RGBA, rgba.data(), page.side, page.side);
    if (error != 0) {
        ofLogError("ofTrueTypeFont") << "cannot upload a glyph page of " << page.side << " texels (error " << error << ")";
        // The id exists already, so it is released here; the caller gets 0 and has nothing to
        // delete.
        gfx.deleteTexture(id);
        return 0;
    }
    gfx.setTextureFilter(id, true, true);
    return id;
}

bool isTexture(unsigned id) { return GraphicsBackend::current().isTexture(id); }

void deleteTexture(unsigned id) { GraphicsBackend::current().deleteTexture(id); }

void beginText() {
    ofPushStyle();
    ofEnableAlphaBlending();
}

void endText() { ofPopStyle(); }

void drawTriangles(unsigned texture, const float* vertices, int vertexCount) {
    // The backend takes positions and texture coordinates as separate arrays: vertex 1 is read
    // from floats 4 to 7 and fills entries 2 and 3 of both.
    std::vector<float> positions(static_cast<std::size_t>(vertexCount) * 2), texCoords(positions.size());
    for (int i = 0; i < vertexCount; ++i) {
        positions[static_cast<std::size_t>(i) * 2] = vertices[i * 4];
        positions[static_cast<std::size_t>(i) * 2 + 1] = vertices[i * 4 + 1];
        texCoords[static_cast<std::size_t>(i) * 2] = vertices[i * 4 + 2];
        texCoords[static_cast<std::size_t>(i) * 2 + 1] = vertices[i * 4 + 3];
    }
    ofVertexArrays arrays;
    arrays.positions = positions.data();
    arrays.texCoords = texCoords.data();
    arrays.count = vertexCount;
    GraphicsBackend::current().drawArrays(OF_PRIMITIVE_TRIANGLES, arrays, texture);
}

// 0x80FF0000 becomes red 255, green 0, blue 0, alpha 128.
void setColour(unsigned argb) {
    ofSetColor(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
               static_cast<int>(argb & 0xFF), static_cast<int>(argb >> 24));
}

}  // namespace fontgraphics
