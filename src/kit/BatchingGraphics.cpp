#include "kit/BatchingGraphics.h"

#include "kit/ofLog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kTile = 32;          // projection units a grid tile
constexpr int kMaxGridSide = 256;    // tiles; larger projections get larger tiles
constexpr int kJoinSearch = 64;      // triangle commands looked through for one of the texture
constexpr size_t kMarksPerTile = 48; // draws remembered a tile before it is taken as covered

}  // namespace

bool BatchingGraphics::Command::operator==(const Command& o) const {
    return kind == o.kind && flag == o.flag && texture == o.texture && first == o.first && count == o.count &&
           a == o.a && b == o.b && c == o.c && d == o.d && value[0] == o.value[0] && value[1] == o.value[1] &&
           value[2] == o.value[2] && value[3] == o.value[3];
}

bool BatchingGraphics::Vertex::operator==(const Vertex& o) const {
    return x == o.x && y == o.y && z == o.z && u == o.u && v == o.v && r == o.r && g == o.g && b == o.b && a == o.a;
}

void BatchingGraphics::beginFrame() {
    m_inFrame = true;
    m_commands.clear();
    m_vertices.clear();
    m_staged.clear();
    m_pieces.clear();
    m_triangleCommands.clear();
    m_sentCommands = 0;
    m_barrier = 0;
    forgetGrid();
    m_drawCalls = 0;
    // every frame states what it needs, so that two frames compare call by call
    m_blend = -1;
    m_scissorKnown = false;
    m_lineWidth = -1;
}

void BatchingGraphics::flush() { sendKept(); }

bool BatchingGraphics::endFrame(bool mayDrop) {
    static_assert(sizeof(Vertex) == 24, "vertices are compared as bytes: no padding");
    gather();
    const bool same = mayDrop && m_sentCommands == 0 && m_shownValid && m_changeCount == m_shownChangeCount &&
                      m_commands == m_shownCommands && m_vertices.size() == m_shownVertices.size() &&
                      (m_vertices.empty() || std::memcmp(m_vertices.data(), m_shownVertices.data(),
                                                         m_vertices.size() * sizeof(Vertex)) == 0);
    if (same) {
        m_inFrame = false;
        m_commands.clear();
        m_vertices.clear();
        m_lastFrameDrawCalls = 0;
        return false;
    }
    sendKept();  // still in the frame: what was sent stays kept for the comparison
    forgetGrid();
    m_inFrame = false;
    m_lastFrameDrawCalls = m_drawCalls;
    m_commands.swap(m_shownCommands);
    m_vertices.swap(m_shownVertices);
    m_commands.clear();
    m_vertices.clear();
    m_sentCommands = 0;
    m_barrier = 0;
    m_shownValid = true;
    m_shownChangeCount = m_changeCount;
    return true;
}

void BatchingGraphics::keep(const Command& command) {
    m_commands.push_back(command);
    // nothing drawn later moves before a state change
    m_barrier = static_cast<int>(m_commands.size());
    if (!m_inFrame) sendKept();
}

void BatchingGraphics::boundsOf(int first, int count, Bounds& out) const {
    float x0 = m_staged[first].x, x1 = x0, y0 = m_staged[first].y, y1 = y0;
    for (int i = first + 1; i < first + count; ++i) {
        const Vertex& v = m_staged[i];
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    if (!(x0 == x0) || !(x1 == x1) || !(y0 == y0) || !(y1 == y1)) {
        // not a number: as if it covered everything
        x0 = y0 = -1e30f;
        x1 = y1 = 1e30f;
    }
    // a pixel further on each side, for rounding: draws that only touch count as overlapping
    out = {x0 - 1, y0 - 1, x1 + 1, y1 + 1, 0};
}

void BatchingGraphics::ensureGrid(int width, int height) {
    for (int t : m_usedTiles) m_tiles[static_cast<size_t>(t)].clear();
    m_usedTiles.clear();
    const float side = static_cast<float>(std::max({width, height, 1}));
    m_tileScale = 1 / std::max(kTile, side / kMaxGridSide);
    m_gridWidth = std::max(1, static_cast<int>(std::ceil(std::max(width, 1) * m_tileScale)));
    m_gridHeight = std::max(1, static_cast<int>(std::ceil(std::max(height, 1) * m_tileScale)));
    m_tiles.resize(static_cast<size_t>(m_gridWidth) * m_gridHeight);
}

void BatchingGraphics::keepDraw(Command::Kind kind, unsigned texture, int first) {
    const int count = static_cast<int>(m_staged.size()) - first;
    if (count <= 0) return;
    const int floor = std::max(m_barrier, static_cast<int>(m_sentCommands));
    if (kind == Command::Lines) {
        // lines have a width and are few: they join only the draw right before them
        if (static_cast<int>(m_commands.size()) > floor) {
            const Command& last = m_commands.back();
            if (last.kind == Command::Lines && last.texture == texture) {
                m_pieces.push_back({static_cast<int>(m_commands.size()) - 1, first, count});
                return;
            }
        }
        Command c{kind};
        c.texture = texture;
        m_commands.push_back(c);
        m_pieces.push_back({static_cast<int>(m_commands.size()) - 1, first, count});
        // nothing drawn later moves before a line
        m_barrier = static_cast<int>(m_commands.size()) - 1;
        if (!m_inFrame) sendKept();
        return;
    }

    if (m_tiles.empty()) ensureGrid(std::max(m_viewportWidth, 2048), std::max(m_viewportHeight, 2048));
    Bounds box;
    boundsOf(first, count, box);
    auto tile = [this](float value, int side) {
        const float t = std::floor(value * m_tileScale);
        return static_cast<int>(std::clamp(t, 0.0f, static_cast<float>(side - 1)));
    };
    const int tx0 = tile(box.x0, m_gridWidth), tx1 = tile(box.x1, m_gridWidth);
    const int ty0 = tile(box.y0, m_gridHeight), ty1 = tile(box.y1, m_gridHeight);
    // the last command that drew anywhere under this draw: the draw may join that one or a later one
    int lowest = floor;
    for (int y = ty0; y <= ty1; ++y) {
        for (int x = tx0; x <= tx1; ++x) {
            for (const Bounds& m : m_tiles[static_cast<size_t>(y) * m_gridWidth + x]) {
                if (m.command > lowest && m.x0 < box.x1 && box.x0 < m.x1 && m.y0 < box.y1 && box.y0 < m.y1)
                    lowest = m.command;
            }
        }
    }
    int target = -1;
    auto it = std::lower_bound(m_triangleCommands.begin(), m_triangleCommands.end(), lowest);
    for (int looked = 0; it != m_triangleCommands.end() && looked < kJoinSearch; ++it, ++looked) {
        if (m_commands[*it].texture == texture) {
            target = *it;
            break;
        }
    }
    if (target < 0) {
        Command c{kind};
        c.texture = texture;
        m_commands.push_back(c);
        target = static_cast<int>(m_commands.size()) - 1;
        m_triangleCommands.push_back(target);
    }
    // a draw joining the command before it extends that command's last piece
    if (!m_pieces.empty() && m_pieces.back().command == target && m_pieces.back().first + m_pieces.back().count == first) {
        m_pieces.back().count += count;
    } else {
        m_pieces.push_back({target, first, count});
    }
    box.command = target;
    for (int y = ty0; y <= ty1; ++y) {
        for (int x = tx0; x <= tx1; ++x) {
            const int index = y * m_gridWidth + x;
            std::vector<Bounds>& marks = m_tiles[static_cast<size_t>(index)];
            if (marks.empty()) m_usedTiles.push_back(index);
            if (marks.size() >= kMarksPerTile) {
                // a crowded tile keeps one mark over all of it, with its latest command
                int latest = target;
                for (const Bounds& m : marks) latest = std::max(latest, m.command);
                marks.clear();
                marks.push_back({-1e30f, -1e30f, 1e30f, 1e30f, latest});
            } else {
                marks.push_back(box);
            }
        }
    }
    if (!m_inFrame) sendKept();
}

void BatchingGraphics::gather() {
    const size_t from = m_sentCommands;
    const size_t n = m_commands.size() - from;
    if (n == 0 || m_pieces.empty()) {
        m_pieces.clear();
        m_staged.clear();
        m_triangleCommands.clear();
        return;
    }
    std::vector<int> counts(n, 0);
    for (const Piece& p : m_pieces) counts[static_cast<size_t>(p.command) - from] += p.count;
    int at = static_cast<int>(m_vertices.size());
    std::vector<int> next(n, 0);
    for (size_t i = 0; i < n; ++i) {
        Command& c = m_commands[from + i];
        if (c.kind == Command::Triangles || c.kind == Command::Lines) {
            c.first = at;
            c.count = counts[i];
        }
        next[i] = at;
        at += counts[i];
    }
    m_vertices.resize(static_cast<size_t>(at));
    for (const Piece& p : m_pieces) {
        int& to = next[static_cast<size_t>(p.command) - from];
        std::copy(m_staged.begin() + p.first, m_staged.begin() + p.first + p.count, m_vertices.begin() + to);
        to += p.count;
    }
    m_pieces.clear();
    m_staged.clear();
    m_triangleCommands.clear();
}

void BatchingGraphics::sendKept() {
    gather();
    if (m_sentCommands < m_commands.size()) {
        ofAssertMainThread();
        sendCommands(m_commands, m_sentCommands, m_commands.size(), m_vertices);
        for (size_t i = m_sentCommands; i < m_commands.size(); ++i) {
            const Command::Kind k = m_commands[i].kind;
            if (k == Command::Triangles || k == Command::Lines) ++m_drawCalls;
        }
        m_sentCommands = m_commands.size();
    }
    m_barrier = static_cast<int>(m_commands.size());
    if (!m_inFrame) {
        forgetGrid();
        m_commands.clear();
        m_vertices.clear();
        m_sentCommands = 0;
        m_barrier = 0;
    }
}

void BatchingGraphics::forgetGrid() {
    for (int t : m_usedTiles) m_tiles[static_cast<size_t>(t)].clear();
    m_usedTiles.clear();
}

void BatchingGraphics::pushVertex(const ofPoint& p, float u, float v, const unsigned char* rgba) {
    const ofPoint q = m_stack.back().transform(p);
    m_staged.push_back({q.x, q.y, q.z, u, v, rgba[0], rgba[1], rgba[2], rgba[3]});
}

void BatchingGraphics::viewport(int x, int y, int width, int height) {
    m_viewportWidth = width;
    m_viewportHeight = height;
    Command c{Command::Viewport};
    c.a = x;
    c.b = y;
    c.c = width;
    c.d = height;
    keep(c);
}

void BatchingGraphics::setupScreen(int width, int height) {
    m_stack.assign(1, ofMatrix4{});
    // the batching grid covers the projection; what lies outside counts as its edge tiles
    ensureGrid(width, height);
    Command c{Command::Projection};
    c.a = width;
    c.b = height;
    keep(c);
}

void BatchingGraphics::clear(const ofColor& color) {
    Command c{Command::Clear};
    c.value[0] = color.r / 255.0f;
    c.value[1] = color.g / 255.0f;
    c.value[2] = color.b / 255.0f;
    c.value[3] = color.a / 255.0f;
    keep(c);
}

void BatchingGraphics::pushMatrix() { m_stack.push_back(m_stack.back()); }

void BatchingGraphics::popMatrix() {
    // GL leaves the last matrix in place on an unmatched pop
    if (m_stack.size() > 1) m_stack.pop_back();
}

void BatchingGraphics::multMatrix(const ofMatrix4& m) { m_stack.back() = m_stack.back() * m; }
void BatchingGraphics::loadIdentity() { m_stack.back() = ofMatrix4{}; }

void BatchingGraphics::setColor(const ofColor& c) {
    m_color[0] = c.r;
    m_color[1] = c.g;
    m_color[2] = c.b;
    m_color[3] = c.a;
}

void BatchingGraphics::setBlendMode(ofBlendMode mode) {
    if (m_blend == static_cast<int>(mode)) return;
    m_blend = static_cast<int>(mode);
    Command c{Command::Blend};
    c.flag = static_cast<std::uint8_t>(mode);
    keep(c);
}

void BatchingGraphics::setLineWidth(float width) {
    if (m_lineWidth == width) return;
    m_lineWidth = width;
    Command c{Command::LineWidth};
    c.value[0] = width;
    // only lines read it, and they never move: triangles may still move before it
    const int barrier = m_barrier;
    keep(c);
    if (m_inFrame) m_barrier = barrier;
}

void BatchingGraphics::setScissor(bool on, const ofRectangle& r) {
    // GL counts rows from the bottom
    const int box[4] = {static_cast<int>(r.x), static_cast<int>(m_viewportHeight - (r.y + r.height)),
                        static_cast<int>(r.width), static_cast<int>(r.height)};
    if (m_scissorKnown && m_scissorOn == on &&
        (!on || (box[0] == m_scissor[0] && box[1] == m_scissor[1] && box[2] == m_scissor[2] && box[3] == m_scissor[3]))) {
        return;
    }
    m_scissorKnown = true;
    m_scissorOn = on;
    Command c{Command::Scissor};
    c.flag = on ? 1 : 0;
    if (on) {
        std::copy(box, box + 4, m_scissor);
        c.a = box[0];
        c.b = box[1];
        c.c = box[2];
        c.d = box[3];
    }
    keep(c);
}

void BatchingGraphics::drawPolygon(const ofPoint* points, int count, bool filled) {
    if (!points || count <= 0) return;
    const int first = static_cast<int>(m_staged.size());
    if (filled) {
        for (int i = 1; i + 1 < count; ++i) {
            pushVertex(points[0], 0, 0, m_color);
            pushVertex(points[i], 0, 0, m_color);
            pushVertex(points[i + 1], 0, 0, m_color);
        }
        keepDraw(Command::Triangles, 0, first);
    } else {
        for (int i = 0; i < count && count > 1; ++i) {
            pushVertex(points[i], 0, 0, m_color);
            pushVertex(points[(i + 1) % count], 0, 0, m_color);
        }
        keepDraw(Command::Lines, 0, first);
    }
}

void BatchingGraphics::drawLines(const ofPoint* points, int count) {
    if (!points || count <= 0) return;
    const int first = static_cast<int>(m_staged.size());
    for (int i = 0; i + 1 < count; i += 2) {
        pushVertex(points[i], 0, 0, m_color);
        pushVertex(points[i + 1], 0, 0, m_color);
    }
    keepDraw(Command::Lines, 0, first);
}

void BatchingGraphics::drawArrays(ofPrimitiveMode mode, const ofVertexArrays& a, unsigned texture) {
    if (!a.positions || a.count <= 0) return;
    const int n = a.count;
    const int dims = a.dimensions == 3 ? 3 : 2;
    // a texture without coordinates shows its first texel, as GL's current coordinate (0, 0) did
    const bool textured = texture != 0;
    auto put = [&](int i) {
        const float* p = a.positions + static_cast<size_t>(i) * dims;
        const ofPoint point{p[0], p[1], dims == 3 ? p[2] : 0.0f};
        const float u = textured && a.texCoords ? a.texCoords[2 * i] : 0.0f;
        const float v = textured && a.texCoords ? a.texCoords[2 * i + 1] : 0.0f;
        pushVertex(point, u, v, a.colors ? a.colors + 4 * static_cast<size_t>(i) : m_color);
    };
    const int first = static_cast<int>(m_staged.size());
    Command::Kind kind = Command::Triangles;
    switch (mode) {
    case OF_PRIMITIVE_TRIANGLES:
        for (int i = 0; i + 2 < n; i += 3) {
            put(i);
            put(i + 1);
            put(i + 2);
        }
        break;
    case OF_PRIMITIVE_TRIANGLE_STRIP:
        for (int i = 0; i + 2 < n; ++i) {
            // GL keeps the winding of every second triangle
            put(i % 2 == 0 ? i : i + 1);
            put(i % 2 == 0 ? i + 1 : i);
            put(i + 2);
        }
        break;
    case OF_PRIMITIVE_TRIANGLE_FAN:
        for (int i = 1; i + 1 < n; ++i) {
            put(0);
            put(i);
            put(i + 1);
        }
        break;
    case OF_PRIMITIVE_QUADS:
        for (int i = 0; i + 3 < n; i += 4) {
            put(i);
            put(i + 1);
            put(i + 2);
            put(i);
            put(i + 2);
            put(i + 3);
        }
        break;
    case OF_PRIMITIVE_LINES:
        kind = Command::Lines;
        for (int i = 0; i + 1 < n; i += 2) {
            put(i);
            put(i + 1);
        }
        break;
    case OF_PRIMITIVE_LINE_STRIP:
    case OF_PRIMITIVE_LINE_LOOP:
        kind = Command::Lines;
        for (int i = 0; i + 1 < n; ++i) {
            put(i);
            put(i + 1);
        }
        if (mode == OF_PRIMITIVE_LINE_LOOP && n > 2) {
            put(n - 1);
            put(0);
        }
        break;
    }
    keepDraw(kind, textured ? texture : 0, first);
}

void BatchingGraphics::drawTexture(unsigned texture, const ofRectangle& d, float z, const float tex[4]) {
    const ofPoint corners[4] = {{d.x, d.y, z}, {d.x + d.width, d.y, z}, {d.x + d.width, d.y + d.height, z},
                                {d.x, d.y + d.height, z}};
    const float uv[4][2] = {{tex[0], tex[1]}, {tex[2], tex[1]}, {tex[2], tex[3]}, {tex[0], tex[3]}};
    const int first = static_cast<int>(m_staged.size());
    for (int i : {0, 1, 2, 0, 2, 3}) pushVertex(corners[i], uv[i][0], uv[i][1], m_color);
    keepDraw(Command::Triangles, texture, first);
}
