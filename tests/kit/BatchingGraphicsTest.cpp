#include "kit/BatchingGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

#include "CountingGraphics.h"

namespace {

using zs::test::CountingGraphics;
using Command = BatchingGraphics::Command;

const float kWhole[4] = {0, 0, 1, 1};

// One card as the element icons draw it: shadow, frame, picture, caption (a quad list of glyphs of
// the font page) and overflow, each of its own texture.
void drawCard(CountingGraphics& g, float x, float y) {
    g.drawTexture(1, {x, y, 80, 96}, 0, kWhole);           // shadow
    g.drawTexture(2, {x, y, 80, 96}, 0, kWhole);           // frame
    g.drawTexture(3, {x + 8, y + 4, 64, 64}, 0, kWhole);  // picture
    const float glyphs[] = {x + 10, y + 70, x + 20, y + 70, x + 20, y + 90, x + 10, y + 90,
                            x + 22, y + 70, x + 32, y + 70, x + 32, y + 90, x + 22, y + 90};
    ofVertexArrays caption;
    caption.positions = glyphs;
    caption.count = 8;
    g.drawArrays(OF_PRIMITIVE_QUADS, caption, 4);
    g.drawTexture(5, {x, y, 80, 96}, 0, kWhole);  // overflow
}

void startFrame(CountingGraphics& g) {
    g.beginFrame();
    g.viewport(0, 0, 1366, 768);
    g.setupScreen(1366, 768);
    g.setBlendMode(OF_BLENDMODE_ALPHA);
    g.clearSent();
}

std::vector<unsigned> drawTextures(const CountingGraphics& g) {
    std::vector<unsigned> out;
    for (const auto& s : g.sent)
        if (s.command.kind == Command::Triangles || s.command.kind == Command::Lines) out.push_back(s.command.texture);
    return out;
}

TEST(BatchingGraphics, CardsOfOneLayerTakeOneCallWhateverTheirNumber) {
    for (int cards : {1, 8, 40, 105}) {
        SCOPED_TRACE(std::to_string(cards) + " cards");
        CountingGraphics g;
        startFrame(g);
        for (int i = 0; i < cards; ++i) drawCard(g, 4.0f + (i % 15) * 90, 4.0f + (i / 15) * 100);
        ASSERT_TRUE(g.endFrame(true));
        EXPECT_EQ(g.lastFrameDrawCalls(), 5);
        EXPECT_EQ(drawTextures(g), (std::vector<unsigned>{1, 2, 3, 4, 5}));
        // every layer holds every card, in the order the cards were drawn
        for (const auto& s : g.sent) {
            if (s.command.kind != Command::Triangles) continue;
            ASSERT_EQ(s.vertices.size(), static_cast<size_t>(cards) * (s.command.texture == 4 ? 12 : 6));
            const size_t per = s.vertices.size() / static_cast<size_t>(cards);
            for (int i = 1; i < cards; ++i) {
                const auto& a = s.vertices[(i - 1) * per];
                const auto& b = s.vertices[i * per];
                EXPECT_TRUE(a.y < b.y || (a.y == b.y && a.x < b.x)) << "card " << i << " of texture " << s.command.texture;
            }
        }
    }
}

TEST(BatchingGraphics, OverlappingDrawsKeepTheirOrder) {
    struct Case {
        const char* name;
        std::vector<ofRectangle> rects;  // drawn with textures 1, 2, 1, 2, ...
        std::vector<unsigned> calls;
    };
    const std::vector<Case> cases = {
        {"on top of each other", {{10, 10, 50, 50}, {10, 10, 50, 50}, {10, 10, 50, 50}}, {1, 2, 1}},
        {"a corner shared", {{10, 10, 50, 50}, {55, 55, 50, 50}, {100, 100, 50, 50}}, {1, 2, 1}},
        {"the third clear of the second", {{10, 10, 50, 50}, {10, 10, 50, 50}, {300, 10, 50, 50}}, {1, 2}},
        {"edges touching count as overlapping", {{10, 10, 50, 50}, {60, 10, 50, 50}, {110, 10, 50, 50}}, {1, 2, 1}},
        {"overlapping off the screen", {{-500, -500, 50, 50}, {-480, -480, 50, 50}, {-500, -500, 50, 50}}, {1, 2, 1}},
        {"apart off the screen", {{-500, -500, 50, 50}, {-400, -400, 50, 50}, {-500, -500, 50, 50}}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingGraphics g;
        startFrame(g);
        for (size_t i = 0; i < c.rects.size(); ++i) g.drawTexture(i % 2 == 0 ? 1 : 2, c.rects[i], 0, kWhole);
        g.endFrame(true);
        EXPECT_EQ(drawTextures(g), c.calls);
    }
}

TEST(BatchingGraphics, NothingMovesAcrossAStateChangeOrALine) {
    struct Case {
        const char* name;
        void (*between)(CountingGraphics&);
        int calls;
    };
    const Case cases[] = {
        {"blend mode", [](CountingGraphics& g) { g.setBlendMode(OF_BLENDMODE_ADD); }, 10},
        {"scissor", [](CountingGraphics& g) { g.setScissor(true, {0, 0, 1366, 700}); }, 10},
        {"a line elsewhere", [](CountingGraphics& g) {
             const ofPoint line[2] = {{1000, 700, 0}, {1300, 700, 0}};
             g.drawLines(line, 2);
         }, 11},
        {"a colour only", [](CountingGraphics& g) { g.setColor(ofColor(10, 20, 30, 255)); }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingGraphics g;
        startFrame(g);
        for (int i = 0; i < 4; ++i) drawCard(g, 4.0f + i * 90, 4);
        c.between(g);
        for (int i = 0; i < 4; ++i) drawCard(g, 4.0f + i * 90, 200);
        g.endFrame(true);
        EXPECT_EQ(g.lastFrameDrawCalls(), c.calls);
    }
}

TEST(BatchingGraphics, AnUnchangedFrameIsDroppedAndAChangedOneDrawn) {
    CountingGraphics g;
    auto frame = [&](float x) {
        startFrame(g);
        for (int i = 0; i < 6; ++i) drawCard(g, x + i * 90, 10);
        return g.endFrame(true);
    };
    EXPECT_TRUE(frame(4));
    EXPECT_FALSE(frame(4));
    EXPECT_EQ(g.lastFrameDrawCalls(), 0);
    EXPECT_TRUE(frame(5));
    // a texture changed since: drawn again
    g.uploadTexture(1, 1, 1, OF_PIXELS_RGBA, nullptr, 1, 1);
    EXPECT_TRUE(frame(5));
    EXPECT_FALSE(frame(5));
}

TEST(BatchingGraphics, FlushSendsWhatIsKeptAndLaterDrawsDoNotJoinIt) {
    CountingGraphics g;
    startFrame(g);
    drawCard(g, 4, 4);
    g.flush();
    EXPECT_EQ(g.drawCalls(), 5);
    drawCard(g, 200, 4);
    g.endFrame(true);
    EXPECT_EQ(g.drawCalls(), 10);
    EXPECT_EQ(g.lastFrameDrawCalls(), 10);
}

TEST(BatchingGraphics, OutsideAFrameEveryDrawGoesOutAtOnce) {
    CountingGraphics g;
    g.viewport(0, 0, 100, 100);
    g.setupScreen(100, 100);
    g.clearSent();
    g.drawTexture(1, {0, 0, 10, 10}, 0, kWhole);
    EXPECT_EQ(g.drawCalls(), 1);
    g.drawTexture(1, {20, 0, 10, 10}, 0, kWhole);
    EXPECT_EQ(g.drawCalls(), 2);
    ASSERT_EQ(g.sent.back().vertices.size(), 6u);
    EXPECT_EQ(g.sent.back().vertices[0].x, 20);
}

}  // namespace

namespace {

// The window's batching backend over a small framebuffer of its own that keeps the last frame, as
// the window's offscreen target does: triangles fill the pixels whose centres they hold, lines the
// pixels they pass, with GL's blending and scissor. Patched frames are compared with whole ones.
class PixelGraphics : public CountingGraphics {
public:
    static constexpr int kWidth = 240, kHeight = 160;
    std::vector<float> pixels = std::vector<float>(kWidth * kHeight * 3, 0.0f);  // rows from the bottom

protected:
    void sendCommands(const std::vector<Command>& commands, size_t from, size_t to,
                      const std::vector<Vertex>& vertices) override {
        CountingGraphics::sendCommands(commands, from, to, vertices);
        for (size_t i = from; i < to; ++i) run(commands[i], vertices);
    }

private:
    bool inside(int x, int y) const {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return false;
        if (x < m_view[0] || y < m_view[1] || x >= m_view[0] + m_view[2] || y >= m_view[1] + m_view[3]) return false;
        return !m_scissorOn || (x >= m_scissor[0] && y >= m_scissor[1] && x < m_scissor[0] + m_scissor[2] &&
                                y < m_scissor[1] + m_scissor[3]);
    }
    void put(int x, int y, const Vertex& v, unsigned texture) {
        if (!inside(x, y)) return;
        // a texture tints what it draws, so that draws of other textures differ
        const float tint = texture == 0 ? 1.0f : 0.5f + 0.1f * static_cast<float>(texture % 5);
        const float rgb[3] = {v.r / 255.0f * tint, v.g / 255.0f * tint, v.b / 255.0f * tint};
        const float a = v.a / 255.0f;
        float* p = &pixels[static_cast<size_t>(y * kWidth + x) * 3];
        for (int k = 0; k < 3; ++k) {
            if (m_blend == OF_BLENDMODE_ALPHA) p[k] = rgb[k] * a + p[k] * (1 - a);
            else if (m_blend == OF_BLENDMODE_ADD) p[k] = rgb[k] * a + p[k];
            else p[k] = rgb[k];
        }
    }
    void toWindow(const Vertex& v, float& x, float& y) const {
        x = m_view[0] + v.x / m_projection[0] * m_view[2];
        y = m_view[1] + (1 - v.y / m_projection[1]) * m_view[3];
    }
    void run(const Command& c, const std::vector<Vertex>& vertices) {
        switch (c.kind) {
        case Command::Viewport: m_view[0] = c.a, m_view[1] = c.b, m_view[2] = c.c, m_view[3] = c.d; break;
        case Command::Projection: m_projection[0] = static_cast<float>(c.a), m_projection[1] = static_cast<float>(c.b); break;
        case Command::Blend: m_blend = c.flag; break;
        case Command::Scissor:
            m_scissorOn = c.flag != 0;
            m_scissor[0] = c.a, m_scissor[1] = c.b, m_scissor[2] = c.c, m_scissor[3] = c.d;
            break;
        case Command::LineWidth: break;
        case Command::Clear:
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    if (!m_scissorOn || inside(x, y))
                        for (int k = 0; k < 3; ++k) pixels[static_cast<size_t>(y * kWidth + x) * 3 + k] = c.value[k];
            break;
        case Command::Triangles:
            for (int t = c.first; t + 2 < c.first + c.count; t += 3) {
                float x[3], y[3];
                for (int k = 0; k < 3; ++k) toWindow(vertices[t + k], x[k], y[k]);
                const float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
                if (area == 0) continue;
                const int x0 = static_cast<int>(std::floor(std::min({x[0], x[1], x[2]})));
                const int x1 = static_cast<int>(std::ceil(std::max({x[0], x[1], x[2]})));
                const int y0 = static_cast<int>(std::floor(std::min({y[0], y[1], y[2]})));
                const int y1 = static_cast<int>(std::ceil(std::max({y[0], y[1], y[2]})));
                for (int py = std::max(y0, 0); py <= std::min(y1, kHeight - 1); ++py) {
                    for (int px = std::max(x0, 0); px <= std::min(x1, kWidth - 1); ++px) {
                        const float cx = px + 0.5f, cy = py + 0.5f;
                        bool in = true;
                        for (int k = 0; k < 3; ++k) {
                            const int n = (k + 1) % 3;
                            const float e = (x[n] - x[k]) * (cy - y[k]) - (y[n] - y[k]) * (cx - x[k]);
                            if (area > 0 ? e < 0 : e > 0) in = false;
                        }
                        if (in) put(px, py, vertices[t], c.texture);
                    }
                }
            }
            break;
        case Command::Lines:
            for (int l = c.first; l + 1 < c.first + c.count; l += 2) {
                float ax, ay, bx, by;
                toWindow(vertices[l], ax, ay);
                toWindow(vertices[l + 1], bx, by);
                const int steps = static_cast<int>(std::max(std::fabs(bx - ax), std::fabs(by - ay))) + 1;
                for (int s = 0; s < steps; ++s) {
                    const float f = static_cast<float>(s) / static_cast<float>(steps);
                    put(static_cast<int>(std::floor(ax + (bx - ax) * f)), static_cast<int>(std::floor(ay + (by - ay) * f)),
                        vertices[l], c.texture);
                }
            }
            break;
        }
    }

    int m_view[4] = {0, 0, 0, 0};
    float m_projection[2] = {1, 1};
    int m_blend = OF_BLENDMODE_DISABLED;
    bool m_scissorOn = false;
    int m_scissor[4] = {0, 0, 0, 0};
};

// A screen at moment t: a backdrop, a layer of cards, a scrolled list under a scissor, an arrow
// that pulses, a star that drifts, a line and overlapping glows of one texture.
struct Scene {
    float arrowAlpha = 1, starX = 40, listScroll = 0, lineY = 130, glowX = 150;
    int cards = 6;
    bool scissored = true;
    float viewScale = 1;  // projection units a pixel
};

void drawScene(PixelGraphics& g, const Scene& s) {
    g.beginFrame();
    g.viewport(0, 0, PixelGraphics::kWidth, PixelGraphics::kHeight);
    g.setupScreen(static_cast<int>(PixelGraphics::kWidth * s.viewScale), static_cast<int>(PixelGraphics::kHeight * s.viewScale));
    g.setBlendMode(OF_BLENDMODE_ALPHA);
    g.clear(ofColor(20, 30, 40, 255));
    const float k = s.viewScale;
    g.setColor(ofColor(60, 60, 90, 255));
    g.drawTexture(9, {0, 0, 240 * k, 160 * k}, 0, kWhole);
    for (int i = 0; i < s.cards; ++i) {
        g.setColor(ofColor(200, 180, 20 * i, 200));
        g.drawTexture(1, {(10 + i * 36) * k, 10 * k, 30 * k, 40 * k}, 0, kWhole);
        g.setColor(ofColor(255, 255, 255, 128));
        g.drawTexture(2, {(14 + i * 36) * k, 14 * k, 22 * k, 22 * k}, 0, kWhole);
    }
    if (s.scissored) g.setScissor(true, {20 * k, 60 * k, 120 * k, 50 * k});
    for (int i = 0; i < 5; ++i) {
        g.setColor(ofColor(90, 200, 90, 255));
        g.drawTexture(3, {24 * k, (56 + i * 16 - s.listScroll) * k, 100 * k, 12 * k}, 0, kWhole);
    }
    if (s.scissored) g.setScissor(false, {});
    g.setColor(ofColor(255, 255, 255, static_cast<unsigned char>(s.arrowAlpha * 255)));
    g.drawTexture(4, {200 * k, 100 * k, 19 * k, 10 * k}, 0, kWhole);
    g.setColor(ofColor(255, 240, 200, 180));
    g.drawTexture(5, {s.starX * k, 120 * k, 5 * k, 5 * k}, 0, kWhole);
    g.setBlendMode(OF_BLENDMODE_ADD);
    for (int i = 0; i < 3; ++i) {
        g.setColor(ofColor(40, 20, 10, 160));
        g.drawTexture(6, {(s.glowX + i * 6) * k, (60 + i * 4) * k, 30 * k, 30 * k}, 0, kWhole);
    }
    g.setBlendMode(OF_BLENDMODE_ALPHA);
    g.setColor(ofColor(250, 50, 50, 255));
    const ofPoint line[2] = {{150 * k, s.lineY * k, 0}, {230 * k, s.lineY * k, 0}};
    g.drawLines(line, 2);
}

TEST(BatchingGraphics, APatchedFrameHasEveryPixelOfAWholeRedraw) {
    struct Case {
        const char* name;
        Scene before, after;
        bool patched;  // false: the frame must be drawn whole
    };
    const Scene base;
    auto with = [&](auto change) {
        Scene s = base;
        change(s);
        return s;
    };
    const std::vector<Case> cases = {
        {"the arrow pulses", base, with([](Scene& s) { s.arrowAlpha = 0.4f; }), true},
        {"the star drifts", base, with([](Scene& s) { s.starX = 43.5f; }), true},
        {"the list scrolls under its scissor", base, with([](Scene& s) { s.listScroll = 7; }), true},
        {"a line moves", base, with([](Scene& s) { s.lineY = 140.25f; }), true},
        {"overlapping glows of one batch move", base, with([](Scene& s) { s.glowX = 160; }), true},
        {"star and arrow far apart", base, with([](Scene& s) { s.starX = 10; s.arrowAlpha = 0; }), true},
        {"a projection larger than the window", with([](Scene& s) { s.viewScale = 2; }),
         with([](Scene& s) { s.viewScale = 2; s.starX = 60; s.arrowAlpha = 0.5f; }), true},
        {"nothing changes", base, base, true},
        {"a card more in the same layers", base, with([](Scene& s) { s.cards = 7; }), true},
        {"the scissor goes", base, with([](Scene& s) { s.scissored = false; }), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelGraphics patched;
        drawScene(patched, c.before);
        ASSERT_TRUE(patched.endFrame(false, true));
        EXPECT_FALSE(patched.lastFramePatched()) << "the first frame has nothing to patch";
        drawScene(patched, c.after);
        ASSERT_TRUE(patched.endFrame(false, true));
        EXPECT_EQ(patched.lastFramePatched(), c.patched);
        if (c.patched && std::string(c.name) != "nothing changes") {
            EXPECT_FALSE(patched.lastPatchAreas().empty());
            long area = 0;
            for (const auto& a : patched.lastPatchAreas()) area += static_cast<long>(a.width) * a.height;
            EXPECT_LT(area, PixelGraphics::kWidth * PixelGraphics::kHeight / 2) << "a small change redraws a part";
        }
        PixelGraphics whole;
        drawScene(whole, c.after);
        ASSERT_TRUE(whole.endFrame(false, false));
        int differing = 0;
        for (size_t i = 0; i < whole.pixels.size(); ++i)
            if (std::fabs(whole.pixels[i] - patched.pixels[i]) > 1e-6f) ++differing;
        EXPECT_EQ(differing, 0);
    }
}

TEST(BatchingGraphics, PatchesGiveWayToAWholeFrame) {
    // a texture changed, a flush in the frame, or the target forgotten: drawn whole
    struct Case {
        const char* name;
        void (*between)(PixelGraphics&);
        void (*inFrame)(PixelGraphics&);
    };
    const Case cases[] = {
        {"a texture changed", [](PixelGraphics& g) { g.uploadTexture(1, 1, 1, OF_PIXELS_RGBA, nullptr, 1, 1); },
         [](PixelGraphics&) {}},
        {"the frame flushed", [](PixelGraphics&) {}, [](PixelGraphics& g) { g.flush(); }},
        {"an outside change", [](PixelGraphics&) {}, [](PixelGraphics& g) { g.noteOutsideChange(); }},
        {"the target forgotten", [](PixelGraphics& g) { g.forgetShownFrame(); }, [](PixelGraphics&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelGraphics g;
        Scene s;
        drawScene(g, s);
        g.endFrame(true, true);
        c.between(g);
        s.starX = 50;
        drawScene(g, s);
        c.inFrame(g);
        ASSERT_TRUE(g.endFrame(true, true));
        EXPECT_FALSE(g.lastFramePatched());
        // and the next small change patches again
        s.starX = 52;
        drawScene(g, s);
        ASSERT_TRUE(g.endFrame(true, true));
        EXPECT_TRUE(g.lastFramePatched());
    }
}

TEST(BatchingGraphics, APatchDrawsOnlyTheCallsThatReachIt) {
    PixelGraphics g;
    Scene s;
    drawScene(g, s);
    g.endFrame(true, true);
    const int whole = g.lastFrameDrawCalls();
    s.arrowAlpha = 0.5f;
    g.clearSent();
    drawScene(g, s);
    ASSERT_TRUE(g.endFrame(true, true));
    ASSERT_TRUE(g.lastFramePatched());
    // far from the arrow, the cards and the list are not drawn again
    EXPECT_LT(g.lastFrameDrawCalls(), whole);
    for (unsigned far : {1u, 2u, 3u}) {
        const std::vector<unsigned> sent = drawTextures(g);
        EXPECT_EQ(std::count(sent.begin(), sent.end(), far), 0) << "texture " << far;
    }
    long area = 0;
    for (const auto& a : g.lastPatchAreas()) area += static_cast<long>(a.width) * a.height;
    EXPECT_LE(area, 64 * 64) << "the arrow's tiles";
}

}  // namespace
