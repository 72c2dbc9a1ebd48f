/*
 * Loads small trees of filled boxes from layout text, draws them into a recording graphics object
 * and checks the clip, matrix, colour and blend mode of the polygons it captured. A box paints
 * only its own bounds, so everything else in the record comes from the tree's draw pass. Fills are
 * kept in draw order, parent before child, which lets the tests address them by index. Tint,
 * graphics state and scaler outlive a widget, so the fixture resets them before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "WidgetTestSupport.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofGraphics.h"
#include "render/ColorTint.h"
#include "render/ScreenScaler.h"

namespace {

using zs::test::WidgetFixture;

// Fills its bounds in opaque white, as an image widget draws its picture.
class Box : public Widget {
public:
    void drawSelf() override {
        setDrawColor(0xFFFFFFFF);
        // The fill starts at the origin rather than at m_bounds.x and y: the frame's position
        // reaches it through the current matrix.
        ScreenScaler::instance().drawRect(0, 0, m_bounds.width, m_bounds.height);
    }
};

class WidgetDraw : public WidgetFixture {
protected:
    WidgetDraw() {
        Factory::instance().registerClass("Box", factoryCreate<Box>);
        ofResetGraphicsState();
        resetColorTint();
        ScreenScaler::resetInstance();
        // Design and window size are equal, so one layout unit is one window pixel and the
        // expected clips follow directly from the attributes.
        ScreenScaler::instance().setDesignSize(1024, 768);
        ScreenScaler::instance().reportWindowSize(1024, 768);
    }
    ~WidgetDraw() override {
        ofResetGraphicsState();
        resetColorTint();
        ScreenScaler::resetInstance();
    }
    // A tree whose top holds the layout's boxes.
    std::unique_ptr<Widget> loadBoxes(const std::string& xml) { return load("<W>" + xml + "</W>"); }
    // The filled polygons drawn, in order.
    std::vector<GraphicsCall> fills() const { return g.callsOf(GraphicsCall::Polygon); }

    // Declared before scope, which is given its address: members are destroyed in reverse order,
    // so g outlives scope.
    RecordingGraphics g;
    ScopedGraphics scope{&g};
};

void expectRectNear(const ofRectangle& a, const ofRectangle& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.width, b.width, 1e-3) << what;
    EXPECT_NEAR(a.height, b.height, 1e-3) << what;
}

TEST_F(WidgetDraw, NestedClipsIntersectAndAnOffClipEscapes) {
    // In the first row the inner box spans 60..160 in the window and the outer clip 10..110, which
    // leaves 60..110, hence {60, 60, 50, 50}. In the rotated row the 100 by 20 box turns about its
    // centre, window (60, 20), so it spans x 50..70 and y -30..70.
    struct Case {
        const char* outer;  // attributes of the outer box at (10, 10), 100 by 100
        const char* inner;  // attributes of the inner box
        bool clipped;
        ofRectangle clip;  // window pixels
    } cases[] = {
        {R"(clip="1")", R"(x="50" y="50" width="100" height="100" clip="1")", true, {60, 60, 50, 50}},
        {R"(clip="1")", R"(x="50" y="50" width="100" height="100")", true, {10, 10, 100, 100}},
        {R"(clip="1")", R"(x="50" y="50" width="100" height="100" clip="0")", false, {}},
        {R"(clip="1")", R"(x="50" y="50" width="100" height="100" clip="1" clip_rect="5,5,10,10")", true, {65, 65, 10, 10}},
        {R"(clip="1")", R"(width="10" height="10" clip="1" clip_rect="screen")", true, {10, 10, 100, 100}},
        {R"(clip="1" clip_rect="-10,-10,20,20")", R"(width="10" height="10" clip="1" clip_rect="screen")", true, {0, 0, 20, 20}},
        {"", R"(width="100" height="20" rotation="90" clip="1")", true, {50, -30, 20, 100}},  // the box around it
        {R"(scale="2" center_x="0" center_y="0")", R"(x="5" y="5" width="10" height="10" clip="1")", true, {20, 20, 20, 20}},
    };
    for (const auto& c : cases) {
        g.clearCalls();
        auto top = loadBoxes(std::string("<Box x=\"10\" y=\"10\" width=\"100\" height=\"100\" ") + c.outer + "><Box " +
                        c.inner + "/></Box>");
        top->draw();
        const auto drawn = fills();
        ASSERT_EQ(drawn.size(), 2u) << c.inner;
        EXPECT_EQ(drawn[1].clipped, c.clipped) << c.outer << " / " << c.inner;
        if (c.clipped) expectRectNear(drawn[1].clip, c.clip, std::string(c.outer) + " / " + c.inner);
        EXPECT_FALSE(hasClip());
        EXPECT_EQ(g.matrixDepth(), 1);
        // Each pass stores different text under the same name, test.xml, so a parse kept from the
        // previous pass has to go.
        Widget::clearXmlCache();
    }
}

TEST_F(WidgetDraw, DrawingUsesTheSameTransformAsTheHitTest) {
    auto top = loadBoxes(R"(<Box x="30" y="40" width="300" height="200" scale="0.5">
        <Box name="turned" x="10" y="20" width="100" height="40" rotation="30" center_x="10" center_y="5"/>
    </Box>)");
    top->draw();
    const auto drawn = fills();
    ASSERT_EQ(drawn.size(), 2u);
    const AffineMatrix2D global = top->findChild("turned", true)->getGlobalTransform();
    const ofPoint corner(100, 40);
    const ofPoint viaDrawing = drawn[1].matrix.transform(corner);
    const ofPoint viaMatrix = affineTransformPoint(corner, global);
    EXPECT_NEAR(viaDrawing.x, viaMatrix.x, 1e-3);
    EXPECT_NEAR(viaDrawing.y, viaMatrix.y, 1e-3);

    // An unmoved widget draws with the matrix it found.
    g.clearCalls();
    Box still;
    still.setSize({0, 0, 10, 10});
    still.draw();
    EXPECT_EQ(fills().at(0).matrix, ofMatrix4{});
}

TEST_F(WidgetDraw, ColoursMultiplyDownTheTreeAndInvisibleSubtreesDrawNothing) {
    auto top = loadBoxes(R"(<Box width="10" height="10" color="80ff8000">
        <Box name="child" width="5" height="5" color="80ffffff"/>
        <Box name="hidden" width="5" height="5" visible="0"><Box width="5" height="5"/></Box>
        <Box name="conditional" width="5" height="5" show_if="1 == 2"/>
    </Box>)");
    top->willAppear();
    top->findChild("hidden", true)->setVisible(true);
    top->findChild("hidden", true)->setVisible(false);
    // Setting it visible by hand does not beat its false show_if, so of the five boxes only the
    // outer one and "child" are drawn.
    top->findChild("conditional", true)->setVisible(true);
    top->draw();
    const auto drawn = fills();
    ASSERT_EQ(drawn.size(), 2u);
    // The attribute reads as alpha, red, green, blue, and Box itself paints white, so these values
    // are pure tint. Alpha multiplies per level: 128 for the outer box, then 128 * 128 / 255,
    // about 64.25, for the child.
    EXPECT_NEAR(drawn[0].color.r, 255, 0.01);
    EXPECT_NEAR(drawn[0].color.g, 128, 0.01);
    EXPECT_NEAR(drawn[0].color.a, 128, 0.01);
    EXPECT_NEAR(drawn[1].color.g, 128, 0.01);
    EXPECT_NEAR(drawn[1].color.b, 0, 0.01);
    EXPECT_NEAR(drawn[1].color.a, 255 * (128 / 255.0) * (128 / 255.0), 0.01);
    EXPECT_EQ(currentColorTint().a, 1.0f);  // every tint was popped
}

TEST_F(WidgetDraw, AdditiveSubtreesBlendByAddingAndChildrenDrawInZOrder) {
    auto top = loadBoxes(R"(<Box width="10" height="10">
        <Box name="glow" width="10" height="10" z="300" additive_blending="1"><Box width="2" height="2"/></Box>
        <Box name="under" width="4" height="4" z="1"/>
    </Box>)");
    ofEnableAlphaBlending();
    top->draw();
    // Drawn after the tree with no blend call of its own, so it shows whether the additive mode
    // was undone.
    ofRect(0, 0, 1, 1);
    const auto drawn = fills();
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[1].points.at(2), ofPoint(4, 4));  // "under" first
    EXPECT_EQ(drawn[1].blend, OF_BLENDMODE_ALPHA);
    EXPECT_EQ(drawn[2].blend, OF_BLENDMODE_ADD);
    EXPECT_EQ(drawn[3].blend, OF_BLENDMODE_ADD);
    EXPECT_EQ(drawn[4].blend, OF_BLENDMODE_ALPHA);
}

}  // namespace
