/*
 * Checks the geometry and drawing of single items, then how a container updates, searches and
 * draws its list. Position is an item's centre, and its corner follows from size and scale.
 * Drawing goes to a RecordingGraphics installed for the length of a scope, so tests read back
 * calls and matrices instead of pixels. The scaler is shared state, so the test that changes its
 * factor resets it afterwards.
 */
#include "render/Graphic.h"

#include <gtest/gtest.h>

#include "FixedAdvanceFace.h"
#include "kit/RecordingGraphics.h"
#include "render/GraphicEffectors.h"
#include "render/ScreenScaler.h"

namespace {

using namespace graphic;

// On drawing, writes its width to an int that several boxes can share; the value left there tells
// which box drew last.
class Box : public Graphic {
public:
    Box(int w, int h, int* drawn = nullptr) : m_w(w), m_h(h), m_drawn(drawn) {}
    int getWidth() override { return m_w; }
    int getHeight() override { return m_h; }
    void drawContent() override {
        if (m_drawn) *m_drawn = m_w;
    }

private:
    int m_w, m_h;
    int* m_drawn;
};

// A wrapped text draws its glyphs in its own colour (it was drawn white whatever its colour).
TEST(Graphic, WrappedTextDrawsInItsColour) {
    RecordingGraphics graphics;
    ScopedGraphics scoped(&graphics);
    auto font = zs::test::fixedAdvanceFont(defaultCharacterSet);
    WrappedText text(font.get(), "Move an element onto its neighbour");
    // With an advance of 10, a width of 120 holds about twelve of the 34 characters, so the text
    // has to wrap.
    text.setBox(0, 0, 120, 100);
    text.lineHeight = 22;
    text.setColor(ofColor(48, 38, 25, 255));
    text.draw();
    // Glyphs may be recorded as single textures or as vertex arrays, so both kinds are gathered.
    // Without the check for an empty list the loop below could pass by testing nothing.
    std::vector<GraphicsCall> glyphs = graphics.callsOf(GraphicsCall::Texture);
    for (const GraphicsCall& call : graphics.callsOf(GraphicsCall::Arrays)) glyphs.push_back(call);
    ASSERT_FALSE(glyphs.empty()) << graphics.calls().size();
    for (const GraphicsCall& glyph : glyphs) {
        EXPECT_EQ(glyph.color.r, 48);
        EXPECT_EQ(glyph.color.g, 38);
        EXPECT_EQ(glyph.color.b, 25);
    }
}

TEST(Graphic, RotationIsKeptInOneTurn) {
    const float pi = 3.1415927410125732f;
    struct Case {
        float in, out;
    };
    // Whole turns are added or taken away: -pi/2 becomes 3pi/2 and 5pi becomes pi. The range
    // includes 0 but not 2pi, so a full turn gives 0.
    const Case cases[] = {{-pi / 2, 3 * pi / 2}, {0, 0}, {2 * pi, 0}, {5 * pi, pi}, {-4 * pi, 0}};
    for (const Case& c : cases) {
        Box box(1, 1);
        box.setRotation(c.in);
        EXPECT_NEAR(box.rotation, c.out, 1e-5f) << c.in;
        EXPECT_GE(box.rotation, 0);
        EXPECT_LT(box.rotation, 2 * pi);
    }
}

TEST(Graphic, CornerAndCentreFollowSizeAndScale) {
    Box box(101, 51);
    box.setScale(2);
    box.setPosition({300, 200});
    // Scaled by 2 the box is 202 x 102, so the corner lies 101 left of the centre and 51 above it.
    EXPECT_EQ(box.corner.x, 300 - 101);
    EXPECT_EQ(box.corner.y, 200 - 51);
    EXPECT_TRUE(isPointInside(199, 149, box));
    // The last point inside is 201 right of the corner and 101 below it; the far edges at 202 and
    // 102 no longer belong to the box.
    EXPECT_TRUE(isPointInside(199 + 201, 149 + 101, box));
    EXPECT_FALSE(isPointInside(199 + 202, 149, box));
    EXPECT_FALSE(isPointInside(199, 149 + 102, box));
    box.setCorner({0, 0});
    EXPECT_EQ(box.position.x, 101);

    Box point(0, 0);
    point.setPosition({7, 9});
    EXPECT_EQ(point.corner.x, 7);
    EXPECT_EQ(point.corner.y, 9);
}

TEST(Graphic, DrawPlacesTheOriginAtPositionPlusOffsetTimesTheScaleFactor) {
    ScreenScaler::resetInstance();
    ScreenScaler::instance().setScaleFactor(2);
    RecordingGraphics recording;
    ScopedGraphics scoped(&recording);
    class Marker : public Box {
    public:
        // With size 0 there is no half size to shift the origin, so only position, offset and
        // factor count.
        explicit Marker(RecordingGraphics& g) : Box(0, 0), m_g(g) {}
        // The matrix is read during the draw, because draw has restored it by the time it returns.
        void drawContent() override { at = m_g.matrix().transform({0, 0}); }
        ofPoint at;

    private:
        RecordingGraphics& m_g;
    };
    Marker m(recording);
    m.setPosition({10, 20});
    m.setOffset({1, 2});
    m.draw();
    // (10 + 1) x 2 = 22 and (20 + 2) x 2 = 44: the offset is scaled along with the position.
    EXPECT_NEAR(m.at.x, 22, 1e-4f);
    EXPECT_NEAR(m.at.y, 44, 1e-4f);
    EXPECT_EQ(recording.matrixDepth(), 1);
    ScreenScaler::resetInstance();
}

TEST(GraphicsContainer, RemovesMarkedItemsOnceTheirEffectorsAreDone) {
    GraphicsContainer container;
    auto* still = new Box(1, 1);
    still->addProperty(kRemoveWhenDone, "");
    auto* looping = new Box(2, 2);
    looping->addProperty(kRemoveWhenDone, "x");
    looping->addEffector(new RotateEffector({0, 1, true}, {0, 1}));
    auto* fading = new Box(3, 3);
    fading->addProperty(kRemoveWhenDone, "");
    fading->addEffector(new AlphaEffector({0, 0.5f}, {255, 0}));
    auto* kept = new Box(4, 4);
    container.add(still);
    container.add(looping);
    container.add(fading);
    container.add(kept);

    container.update(0.1f);
    ASSERT_EQ(container.items().size(), 3u);  // the one without effectors went at once
    EXPECT_EQ(container.items()[0], looping);
    // The clock reaches 1.1, past the fade's end at 0.5, so the fading item goes. The unmarked one
    // stays although it has no effectors.
    container.update(1.0f);
    ASSERT_EQ(container.items().size(), 2u);
    EXPECT_EQ(container.items()[1], kept);
    for (int i = 0; i < 10; ++i) container.update(1.0f);
    EXPECT_EQ(container.items().size(), 2u);  // a looping effector never ends
}

TEST(GraphicsContainer, FindsByExactValueAndDrawsInListOrder) {
    GraphicsContainer container;
    std::vector<int> order;
    int drawn = 0;
    for (int i = 1; i <= 3; ++i) {
        auto* b = new Box(i, i, &drawn);
        // "ab" begins with "a", so a search by prefix would find three items instead of two.
        b->addProperty(5, i == 2 ? "ab" : "a");
        container.add(b);
    }
    // Starts with an item already in it, to show that the search clears the list before filling
    // it.
    std::vector<Graphic*> found{container.items()[0]};
    container.findByProperty(found, 5, "a");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1], container.items()[2]);
    container.findByProperty(found, 6, "a");
    EXPECT_TRUE(found.empty());
    container.draw();
    EXPECT_EQ(drawn, 3);  // the last one drew last
    container.removeGraphic(container.items()[1]);
    // Never added to the container and living on the stack, so removing it must neither change the
    // list nor delete it.
    Box outside(1, 1);
    container.removeGraphic(&outside);
    EXPECT_EQ(container.items().size(), 2u);
}

}  // namespace
