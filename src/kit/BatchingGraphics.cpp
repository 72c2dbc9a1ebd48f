/*
 * Records state changes and draws as commands, with vertices already transformed and coloured on
 * the CPU, and sends them to GL in batches. A draw is staged first, and keepDraw joins it to an
 * earlier triangle command of its texture when nothing drawn after that command overlaps it;
 * gather then lays each command's vertices out in one run. Within a frame the commands wait for
 * flush or endFrame; outside one they are sent at once. endFrame compares the finished frame with
 * the last one shown and sends nothing, only the changed areas, or the whole frame.
 */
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
constexpr int kPatchesBeforeWhole = 240;  // patched frames in a row before one is drawn whole anyway
constexpr size_t kMostAreas = 12;         // patch areas of a frame; with more it is drawn whole
constexpr int kPatchTile = 32;            // pixels a side of the tiles patch areas are made of
constexpr double kMostPatched = 0.5;      // of the window: a frame changing more is drawn whole

// A window area in GL pixels, rows from the bottom, as floats while it is found.
struct PixelBox {
    float x0, y0, x1, y1;
};

// Leaves out first and count: an earlier draw that grows shifts the vertex ranges of those behind
// it, and findDamage compares the vertices itself.
bool sameCall(const BatchingGraphics::Command& a, const BatchingGraphics::Command& b) {
    return a.kind == b.kind && a.flag == b.flag && a.texture == b.texture && a.a == b.a && a.b == b.b &&
           a.c == b.c && a.d == b.d && a.value[0] == b.value[0] && a.value[1] == b.value[1] &&
           a.value[2] == b.value[2] && a.value[3] == b.value[3];
}

// The comparisons are strict, so with a gap of 0 areas that share only an edge do not meet: x 0 to
// 10 and x 10 to 20 fail on 10 < 10.
bool meets(const BatchingGraphics::Area& a, const BatchingGraphics::Area& b, int gap) {
    return a.x - gap < b.x + b.width && b.x - gap < a.x + a.width && a.y - gap < b.y + b.height &&
           b.y - gap < a.y + a.height;
}

// Areas that do not meet give a size of 0 instead of a negative one: x 0 to 10 and x 20 to 30 give
// x 20 with width 0.
BatchingGraphics::Area common(const BatchingGraphics::Area& a, const BatchingGraphics::Area& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// Unlike sameCall this includes the vertex range, so equal command lists in endFrame also mean
// that the vertices are divided among the draws in the same way.
bool BatchingGraphics::Command::operator==(const Command& o) const {
    return kind == o.kind && flag == o.flag && texture == o.texture && first == o.first && count == o.count &&
           a == o.a && b == o.b && c == o.c && d == o.d && value[0] == o.value[0] && value[1] == o.value[1] &&
           value[2] == o.value[2] && value[3] == o.value[3];
}

bool BatchingGraphics::Vertex::operator==(const Vertex& o) const {
    return x == o.x && y == o.y && z == o.z && u == o.u && v == o.v && r == o.r && g == o.g && b == o.b && a == o.a;
}

// Empties the records of the current frame but not the shown ones, which endFrame still needs for
// its comparison.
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

// Once this has sent something inside a frame, m_sentCommands is above 0 and endFrame neither
// drops nor patches that frame.
void BatchingGraphics::flush() { sendKept(); }

bool BatchingGraphics::endFrame(bool mayDrop) { return endFrame(mayDrop, false); }

bool BatchingGraphics::endFrame(bool mayDrop, bool mayPatch) {
    static_assert(sizeof(Vertex) == 24, "vertices are compared as bytes: no padding");
    // The vertex ranges of the commands are filled in here, and both comparisons below read them,
    // so this has to come first.
    gather();
    // A frame may be dropped only if none of it has gone out and m_changeCount stands where it
    // stood at the last frame sent. The cheap tests come first; the vertex bytes are compared last
    // and only for equal sizes.
    const bool same = mayDrop && m_sentCommands == 0 && m_shownValid && m_changeCount == m_shownChangeCount &&
                      m_commands == m_shownCommands && m_vertices.size() == m_shownVertices.size() &&
                      (m_vertices.empty() || std::memcmp(m_vertices.data(), m_shownVertices.data(),
                                                         m_vertices.size() * sizeof(Vertex)) == 0);
    // The shown frame stays in place for the next comparison, and m_patchesSinceWhole is left
    // alone: a dropped frame neither adds to the run of patched frames nor ends it.
    if (same) {
        m_inFrame = false;
        m_commands.clear();
        m_vertices.clear();
        m_lastFrameDrawCalls = 0;
        return false;
    }
    // findDamage stands last because it walks both frames, and it fills m_patchAreas and
    // m_drawAreas for sendPatch. After 240 patched frames in a row the count test fails, and the
    // next frame sent goes out whole and sets the count back to 0.
    m_lastPatched = mayPatch && m_sentCommands == 0 && m_shownValid && m_changeCount == m_shownChangeCount &&
                    m_patchesSinceWhole < kPatchesBeforeWhole && findDamage();
    if (m_lastPatched) {
        ++m_patchesSinceWhole;
        sendPatch();
    } else {
        m_patchAreas.clear();
        m_patchesSinceWhole = 0;
        sendKept();  // still in the frame: what was sent stays kept for the comparison
    }
    forgetGrid();
    m_inFrame = false;
    m_lastFrameDrawCalls = m_drawCalls;
    // The swap makes this frame the shown one and hands the older vectors back, so their memory
    // serves the next frame.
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

// Returns false when a patch cannot be worked out or would not pay, and the frame is then drawn
// whole. It walks both frames in step, follows viewport, projection and line width as they change,
// and collects the areas of changed primitives. Two equal frames give true with no areas, and
// sendPatch then sends nothing.
bool BatchingGraphics::findDamage() {
    m_patchAreas.clear();
    // One area for each command; those that draw nothing keep the empty area, which sendPatch
    // skips.
    m_drawAreas.assign(m_commands.size(), Area{0, 0, 0, 0});
    if (m_commands.size() != m_shownCommands.size() || m_viewportWidth <= 0 || m_viewportHeight <= 0) return false;
    const Area window{0, 0, m_viewportWidth, m_viewportHeight};
    int view[4] = {0, 0, 0, 0};
    float projection[2] = {0, 0};
    float lineWidth = 1;
    // the pixels that vertices [v, v + n) may touch, a little wider for rounding and line widths
    auto areaOf = [&](const Vertex* v, int n, float pad, Area& out) {
        float x0 = v[0].x, x1 = x0, y0 = v[0].y, y1 = y0;
        for (int i = 1; i < n; ++i) {
            x0 = std::min(x0, v[i].x);
            x1 = std::max(x1, v[i].x);
            y0 = std::min(y0, v[i].y);
            y1 = std::max(y1, v[i].y);
        }
        // Vertices count y from the top and GL from the bottom, so y1 gives the lower edge. With a
        // projection 200 high, a viewport 400 high at 0 and a pad of 2, y 10 to 20 becomes (200 -
        // 20) * 2 - 2 = 358 to (200 - 10) * 2 + 2 = 382.
        const float sx = view[2] / projection[0], sy = view[3] / projection[1];
        const PixelBox b{view[0] + x0 * sx - pad, view[1] + (projection[1] - y1) * sy - pad, view[0] + x1 * sx + pad,
                         view[1] + (projection[1] - y0) * sy + pad};
        if (!std::isfinite(b.x0) || !std::isfinite(b.x1) || !std::isfinite(b.y0) || !std::isfinite(b.y1)) return false;
        // Converting a float beyond the range of int is undefined, so the values are clamped
        // first; common then cuts the result to the window.
        const float limit = 1e7f;
        const int ix0 = static_cast<int>(std::floor(std::clamp(b.x0, -limit, limit)));
        const int iy0 = static_cast<int>(std::floor(std::clamp(b.y0, -limit, limit)));
        const int ix1 = static_cast<int>(std::ceil(std::clamp(b.x1, -limit, limit)));
        const int iy1 = static_cast<int>(std::ceil(std::clamp(b.y1, -limit, limit)));
        out = common({ix0, iy0, ix1 - ix0, iy1 - iy0}, window);
        return true;
    };
    std::vector<Area> changed;
    auto addChanged = [&](const Area& a) {
        if (a.width > 0 && a.height > 0) changed.push_back(a);
    };
    for (size_t i = 0; i < m_commands.size(); ++i) {
        const Command& now = m_commands[i];
        const Command& was = m_shownCommands[i];
        // Both frames must make the same calls in the same order. Another clear colour, texture or
        // scissor box changes pixels that a comparison of vertices would not show.
        if (!sameCall(now, was)) return false;
        switch (now.kind) {
        case Command::Viewport:
            view[0] = now.a;
            view[1] = now.b;
            view[2] = now.c;
            view[3] = now.d;
            break;
        case Command::Projection:
            projection[0] = static_cast<float>(now.a);
            projection[1] = static_cast<float>(now.b);
            break;
        case Command::LineWidth: lineWidth = now.value[0]; break;
        case Command::Triangles:
        case Command::Lines: {
            if (now.count == 0 && was.count == 0) break;
            // without a projection of our own the pixels of a draw are not known
            if (projection[0] <= 0 || projection[1] <= 0 || view[2] <= 0 || view[3] <= 0) return false;
            const int unit = now.kind == Command::Triangles ? 3 : 2;
            // Lines add their width, at least 1, to the 2 pixels: a width of 3 gives a pad of 5.
            const float pad = 2 + (now.kind == Command::Lines ? std::max(lineWidth, 1.0f) : 0.0f);
            // Each range is read from its own frame's vertices, as first can differ between the
            // two.
            const Vertex* a = m_vertices.data() + now.first;
            const Vertex* b = m_shownVertices.data() + was.first;
            // Unchanged draws need their area too: a patch redraws whatever lies in it, not just
            // what changed.
            if (now.count > 0 && !areaOf(a, now.count, pad, m_drawAreas[i])) return false;
            if (now.count == was.count && std::memcmp(a, b, sizeof(Vertex) * static_cast<size_t>(now.count)) == 0) break;
            Area area{};
            if (now.count == was.count) {
                // one shape: each primitive that changed, where it was and where it is
                for (int p = 0; p + unit <= now.count; p += unit) {
                    if (std::memcmp(a + p, b + p, sizeof(Vertex) * static_cast<size_t>(unit)) == 0) continue;
                    if (!areaOf(a + p, unit, pad, area)) return false;
                    addChanged(area);
                    // The old place counts as well, or a moved shape would leave its former image
                    // behind.
                    if (!areaOf(b + p, unit, pad, area)) return false;
                    addChanged(area);
                }
                break;
            }
            // the primitives between an equal head and an equal tail changed, in this frame and the last
            const int n = std::min(now.count, was.count);
            int head = 0;
            while (head < n && std::memcmp(a + head, b + head, sizeof(Vertex)) == 0) ++head;
            // Rounded down to whole primitives: with triangles, 4 equal vertices count as 3.
            head -= head % unit;
            // The limit n - head keeps head and tail from overlapping in the shorter draw. A
            // triangle with vertices of its own put between two unchanged ones, 6 vertices before
            // and 9 now, gives head 3 and tail 3: 3 vertices changed now and 0 before.
            int tail = 0;
            while (tail < n - head &&
                   std::memcmp(a + now.count - 1 - tail, b + was.count - 1 - tail, sizeof(Vertex)) == 0)
                ++tail;
            tail -= tail % unit;
            if (now.count - head - tail > 0) {
                if (!areaOf(a + head, now.count - head - tail, pad, area)) return false;
                addChanged(area);
            }
            if (was.count - head - tail > 0) {
                if (!areaOf(b + head, was.count - head - tail, pad, area)) return false;
                addChanged(area);
            }
            break;
        }
        default: break;
        }
    }
    // the changed areas marked on tiles of the window, and the marked tiles taken as rectangles:
    // rows of marked tiles, each joined to the run above it of the same columns
    const int columns = (m_viewportWidth + kPatchTile - 1) / kPatchTile;
    const int rows = (m_viewportHeight + kPatchTile - 1) / kPatchTile;
    m_patchTiles.assign(static_cast<size_t>(columns) * rows, 0);
    for (const Area& a : changed) {
        // The last tile comes from the last pixel inside the area: x 30 with width 4 covers pixels
        // 30 to 33, so tiles 0 and 1. No index is negative, since areaOf has cut the areas to the
        // window.
        for (int ty = a.y / kPatchTile; ty <= (a.y + a.height - 1) / kPatchTile && ty < rows; ++ty)
            for (int tx = a.x / kPatchTile; tx <= (a.x + a.width - 1) / kPatchTile && tx < columns; ++tx)
                m_patchTiles[static_cast<size_t>(ty) * columns + tx] = 1;
    }
    changed.clear();
    std::vector<size_t> open;  // areas of the row below, by index into changed
    for (int ty = 0; ty < rows; ++ty) {
        std::vector<size_t> next;
        for (int tx = 0; tx < columns;) {
            if (!m_patchTiles[static_cast<size_t>(ty) * columns + tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < columns && m_patchTiles[static_cast<size_t>(ty) * columns + end]) ++end;
            const Area run{tx * kPatchTile, ty * kPatchTile, (end - tx) * kPatchTile, kPatchTile};
            bool grown = false;
            // A run is joined only to one with the same x and width that ends where this row
            // begins; otherwise it starts a new rectangle. A marked tile thus belongs to exactly
            // one rectangle, and no pixel is blended twice.
            for (size_t i : open) {
                Area& below = changed[i];
                if (below.x == run.x && below.width == run.width && below.y + below.height == run.y) {
                    below.height += kPatchTile;
                    next.push_back(i);
                    grown = true;
                    break;
                }
            }
            if (!grown) {
                changed.push_back(run);
                next.push_back(changed.size() - 1);
            }
            tx = end;
        }
        open = std::move(next);
    }
    // The last column and row of tiles may reach past the window: 100 pixels take 4 tiles, which
    // are 128 pixels wide.
    for (Area& a : changed) a = common(a, window);
    if (changed.size() > kMostAreas) return false;
    double area = 0;
    // The rectangles do not overlap, so the plain sum is the true area.
    for (const Area& a : changed) area += static_cast<double>(a.width) * a.height;
    if (area > kMostPatched * m_viewportWidth * m_viewportHeight) return false;
    m_patchAreas = std::move(changed);
    return true;
}

// Replays the frame's commands once for each patch area under a scissor that confines them to it.
// State commands are all repeated, as the draws that remain depend on them; a draw goes along only
// if its area meets the patch. The commands still point into m_vertices, so no vertices are
// copied.
void BatchingGraphics::sendPatch() {
    ofAssertMainThread();
    for (const Area& area : m_patchAreas) {
        m_patchCommands.clear();
        Command scissor{Command::Scissor};
        scissor.flag = 1;
        auto scissorTo = [&](const Area& a) {
            scissor.a = a.x;
            scissor.b = a.y;
            scissor.c = a.width;
            scissor.d = a.height;
            m_patchCommands.push_back(scissor);
        };
        scissorTo(area);
        const Command* last = nullptr;
        for (size_t i = 0; i < m_commands.size(); ++i) {
            const Command& c = m_commands[i];
            switch (c.kind) {
            case Command::Scissor:
                last = &c;
                // The frame's own scissor may narrow the patch area but not widen it; where the
                // frame switches its scissor off, the whole patch area applies again.
                scissorTo(c.flag ? common({c.a, c.b, c.c, c.d}, area) : area);
                break;
            case Command::Triangles:
            case Command::Lines:
                if (c.count > 0 && m_drawAreas[i].width > 0 && m_drawAreas[i].height > 0 &&
                    meets(m_drawAreas[i], area, 0)) {
                    m_patchCommands.push_back(c);
                    // Counted here because sendKept does not run for a patched frame; a draw that
                    // meets two areas is sent and counted twice.
                    ++m_drawCalls;
                }
                break;
            default: m_patchCommands.push_back(c); break;
            }
        }
        // the scissor the frame left, as a whole redraw leaves it
        if (last) {
            m_patchCommands.push_back(*last);
        } else {
            Command off{Command::Scissor};
            m_patchCommands.push_back(off);
        }
        sendCommands(m_patchCommands, 0, m_patchCommands.size(), m_vertices);
    }
    m_sentCommands = m_commands.size();
}

// Takes state changes, not draws. The barrier is an index into m_commands: keepDraw looks for a
// command to join only from there on.
void BatchingGraphics::keep(const Command& command) {
    m_commands.push_back(command);
    // nothing drawn later moves before a state change
    m_barrier = static_cast<int>(m_commands.size());
    if (!m_inFrame) sendKept();
}

// Reads staged vertices, which are already transformed, so the bounds are in projection units.
// count must be at least 1, and the command in the result stays 0 until keepDraw knows the target.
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
    // Cleared before the size changes, because m_usedTiles holds indices into the old grid.
    for (int t : m_usedTiles) m_tiles[static_cast<size_t>(t)].clear();
    m_usedTiles.clear();
    const float side = static_cast<float>(std::max({width, height, 1}));
    // Tiles are 32 units, or larger when the longer side would need more than 256 of them: 2048 by
    // 1024 gives 64 by 32 tiles of 32 units, 16384 by 8192 gives 256 by 128 tiles of 64.
    m_tileScale = 1 / std::max(kTile, side / kMaxGridSide);
    m_gridWidth = std::max(1, static_cast<int>(std::ceil(std::max(width, 1) * m_tileScale)));
    m_gridHeight = std::max(1, static_cast<int>(std::ceil(std::max(height, 1) * m_tileScale)));
    m_tiles.resize(static_cast<size_t>(m_gridWidth) * m_gridHeight);
}

// Files the vertices staged from first to the end as one draw. Lines join only a line command
// directly before them; triangles may move back to an earlier command of the same texture, as long
// as they still come after whatever they overlap.
void BatchingGraphics::keepDraw(Command::Kind kind, unsigned texture, int first) {
    const int count = static_cast<int>(m_staged.size()) - first;
    if (count <= 0) return;
    // Commands before the barrier or already sent can no longer take vertices.
    const int floor = std::max(m_barrier, static_cast<int>(m_sentCommands));
    if (kind == Command::Lines) {
        // lines have a width and are few: they join only the draw right before them
        if (static_cast<int>(m_commands.size()) > floor) {
            // After a line command the barrier is that command's own index, so more lines can
            // still join it; after most state changes the barrier is past the end and a new
            // command begins.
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

    // Without an earlier setupScreen there is no grid yet, and the tile lookups below need one.
    if (m_tiles.empty()) ensureGrid(std::max(m_viewportWidth, 2048), std::max(m_viewportHeight, 2048));
    Bounds box;
    boundsOf(first, count, box);
    // The value is clamped while still a float, since the 1e30 bounds that boundsOf can give would
    // not fit an int.
    auto tile = [this](float value, int side) {
        const float t = std::floor(value * m_tileScale);
        return static_cast<int>(std::clamp(t, 0.0f, static_cast<float>(side - 1)));
    };
    const int tx0 = tile(box.x0, m_gridWidth), tx1 = tile(box.x1, m_gridWidth);
    const int ty0 = tile(box.y0, m_gridHeight), ty1 = tile(box.y1, m_gridHeight);
    // the last command that drew anywhere under this draw: the draw may join that one or a later one
    int lowest = floor;
    // Take command 0 with texture A and command 1 with texture B. A new A draw that overlaps a
    // draw of B gets lowest 1, finds no A from there on and becomes command 2; if it touches
    // nothing of B it joins command 0.
    for (int y = ty0; y <= ty1; ++y) {
        for (int x = tx0; x <= tx1; ++x) {
            for (const Bounds& m : m_tiles[static_cast<size_t>(y) * m_gridWidth + x]) {
                if (m.command > lowest && m.x0 < box.x1 && box.x0 < m.x1 && m.y0 < box.y1 && box.y0 < m.y1)
                    lowest = m.command;
            }
        }
    }
    int target = -1;
    // Commands are only appended, so m_triangleCommands is ascending, as the binary search needs.
    // The first match is the earliest place allowed. Giving up after 64 costs no more than an
    // extra command: a new one at the end keeps the drawing order.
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
    // The mark names the command the draw really went to, so that later draws over it stay behind
    // it.
    box.command = target;
    for (int y = ty0; y <= ty1; ++y) {
        for (int x = tx0; x <= tx1; ++x) {
            const int index = y * m_gridWidth + x;
            std::vector<Bounds>& marks = m_tiles[static_cast<size_t>(index)];
            // A tile is listed once, when it gets its first mark; forgetGrid and ensureGrid clear
            // only the tiles listed.
            if (marks.empty()) m_usedTiles.push_back(index);
            if (marks.size() >= kMarksPerTile) {
                // a crowded tile keeps one mark over all of it, with its latest command
                int latest = target;
                // The target may lie before commands already marked here, so the highest index
                // counts; a lower one would let a later draw slip under them. The coarse mark can
                // cost joins but not the order.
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

// Gives each unsent draw command one contiguous vertex run: count the vertices, assign the ranges,
// then copy. Pieces are copied in the order drawn, so overlapping draws inside a command keep
// their order. The runs go behind those of commands already sent, whose ranges stay valid.
void BatchingGraphics::gather() {
    const size_t from = m_sentCommands;
    const size_t n = m_commands.size() - from;
    // endFrame gathers, and sendKept then does so again. The second time no pieces are left, and
    // going on would set the counts just found to 0.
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
            // Starting from an empty list, 12 vertices for command 0 and 3 for command 1 give
            // ranges that begin at 0 and 12. State commands have no pieces and take no space.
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

// Sends what has not gone out yet. Inside a frame the commands and vertices stay for endFrame's
// comparison, and m_sentCommands marks how far the sending has come; outside a frame everything is
// cleared and indices start at 0 again.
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

// Matrix and colour go into the vertex itself, so changing either needs no command and does not
// keep draws from joining. The stack must hold at least one matrix, which setupScreen provides and
// popMatrix preserves.
void BatchingGraphics::pushVertex(const ofPoint& p, float u, float v, const unsigned char* rgba) {
    const ofPoint q = m_stack.back().transform(p);
    m_staged.push_back({q.x, q.y, q.z, u, v, rgba[0], rgba[1], rgba[2], rgba[3]});
}

// setScissor flips its box by this height and does not redo it when the height changes, so the
// viewport has to be set first.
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
    // The marks that ensureGrid dropped are not missed: keep puts the barrier behind everything
    // drawn so far.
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

// Affects only vertices pushed from now on; those already staged have been transformed.
void BatchingGraphics::multMatrix(const ofMatrix4& m) { m_stack.back() = m_stack.back() * m; }
void BatchingGraphics::loadIdentity() { m_stack.back() = ofMatrix4{}; }

void BatchingGraphics::setColor(const ofColor& c) {
    m_color[0] = c.r;
    m_color[1] = c.g;
    m_color[2] = c.b;
    m_color[3] = c.a;
}

void BatchingGraphics::setBlendMode(ofBlendMode mode) {
    // A repeated mode adds no command, and so no barrier that would stop draws from joining.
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
    // Outside a frame keep has already sent everything and set the barrier back to 0, so the saved
    // value no longer applies.
    if (m_inFrame) m_barrier = barrier;
}

// The box is turned into GL rows before it is compared or stored: at a viewport height of 600, y
// 100 with height 50 gives the bottom row 450. A box matters only while the scissor is on.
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
    // With the scissor off the box stays out of the command, so two frames that switch it off
    // compare as equal whatever rectangle was passed.
    if (on) {
        std::copy(box, box + 4, m_scissor);
        c.a = box[0];
        c.b = box[1];
        c.c = box[2];
        c.d = box[3];
    }
    keep(c);
}

// A filled polygon becomes a fan around the first point, which suits convex shapes: 5 points give
// 3 triangles. An outline is closed: 4 points give 4 lines, the last one back to the first. Too
// few points stage nothing, and keepDraw then adds no command.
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
    // Points are taken in pairs, so 5 points give 2 lines and the last point is left out.
    for (int i = 0; i + 1 < count; i += 2) {
        pushVertex(points[i], 0, 0, m_color);
        pushVertex(points[i + 1], 0, 0, m_color);
    }
    keepDraw(Command::Lines, 0, first);
}

// Breaks each mode down into separate triangles or lines, so that draws of different modes can
// share a command. Vertices left over that do not fill a primitive are dropped.
void BatchingGraphics::drawArrays(ofPrimitiveMode mode, const ofVertexArrays& a, unsigned texture) {
    if (!a.positions || a.count <= 0) return;
    const int n = a.count;
    const int dims = a.dimensions == 3 ? 3 : 2;
    // a texture without coordinates shows its first texel, as GL's current coordinate (0, 0) did
    const bool textured = texture != 0;
    // Positions are packed with dims floats a vertex, texture coordinates with 2 floats and
    // colours with 4 bytes. Without a colour array the current colour is used.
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
        // 4 vertices give the triangles 0 1 2 and 2 1 3.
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
        // Each quad is split along the diagonal from its first to its third corner, so 4 vertices
        // become 6.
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
        // With 2 vertices the closing line would only repeat the one already there. 4 vertices
        // give 3 lines and a closing one from 3 to 0.
        if (mode == OF_PRIMITIVE_LINE_LOOP && n > 2) {
            put(n - 1);
            put(0);
        }
        break;
    }
    keepDraw(kind, textured ? texture : 0, first);
}

// tex holds u and v for the corner at d.x, d.y and then for the opposite corner; the two triangles
// share the diagonal between them.
void BatchingGraphics::drawTexture(unsigned texture, const ofRectangle& d, float z, const float tex[4]) {
    const ofPoint corners[4] = {{d.x, d.y, z}, {d.x + d.width, d.y, z}, {d.x + d.width, d.y + d.height, z},
                                {d.x, d.y + d.height, z}};
    const float uv[4][2] = {{tex[0], tex[1]}, {tex[2], tex[1]}, {tex[2], tex[3]}, {tex[0], tex[3]}};
    const int first = static_cast<int>(m_staged.size());
    for (int i : {0, 1, 2, 0, 2, 3}) pushVertex(corners[i], uv[i][0], uv[i][1], m_color);
    keepDraw(Command::Triangles, texture, first);
}
