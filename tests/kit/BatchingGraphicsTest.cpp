#include "kit/BatchingGraphics.h"

#include <gtest/gtest.h>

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
