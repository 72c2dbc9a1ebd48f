#include "render/FontGraphics.h"

#include <set>

// Until the kit's textures exist: ids are handed out and remembered, nothing is drawn.
namespace fontgraphics {
namespace {
std::set<unsigned>& live() {
    static std::set<unsigned> ids;
    return ids;
}
unsigned nextId = 1;
}  // namespace

unsigned uploadPage(const GlyphPage&) {
    live().insert(nextId);
    return nextId++;
}
bool isTexture(unsigned id) { return live().count(id) != 0; }
void deleteTexture(unsigned id) { live().erase(id); }
void beginText() {}
void endText() {}
void drawTriangles(unsigned, const float*, int) {}
void setColour(unsigned) {}
}  // namespace fontgraphics
