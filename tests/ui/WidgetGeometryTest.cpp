/*
 * Checks the arithmetic of widget frames without drawing: packing alpha into the colour, pivots
 * and matrices, anchored rows and columns, fitting to children, converting points and mirroring
 * rectangles. Trees are built directly in code, with children owned by their parent and reached
 * through the raw pointer that addOwnedChild returns. Frame setters act at once, while anchored
 * children take their places during the parent's update, so the arranging tests call update(0)
 * before they read positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tinyxml.h>

#include "WidgetTestSupport.h"
#include "ui/Flip.h"

namespace {

using zs::test::WidgetFixture;

class WidgetGeometry : public WidgetFixture {};

// Maps through the widget's own matrix only, so the result is in its parent's coordinates.
ofPoint mapped(const Widget& w, float x, float y) { return affineTransformPoint(ofPoint(x, y), w.getTransform().getMatrix()); }

void expectNear(const ofPoint& a, const ofPoint& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
}

// The clamped alpha is scaled by 255 and its fraction dropped: 0.5 gives 127.5, stored as 0x7F,
// and 0.999 gives 254.745, stored as 0xFE. The colour bytes stay as they were, and NaN counts as
// 0.
TEST_F(WidgetGeometry, AlphaIsClampedAndTruncatedIntoTheTopByte) {
    struct Case {
        float alpha;
        std::uint32_t color;
    } cases[] = {{0.5f, 0x7F123456}, {1.7f, 0xFF123456}, {-1, 0x00123456}, {1, 0xFF123456},
                 {0, 0x00123456}, {0.999f, 0xFE123456}, {NAN, 0x00123456}};
    for (const auto& c : cases) {
        Widget w;
        w.setColor(0x80123456);
        w.setAlpha(c.alpha);
        EXPECT_EQ(w.getColor(), c.color) << c.alpha;
    }
    Widget w;
    w.setColor(0x7F000000);
    EXPECT_FLOAT_EQ(w.getAlpha(), 127.0f / 255.0f);
}

TEST_F(WidgetGeometry, TheAutomaticPivotFollowsTheFrameAndRotationTurnsAboutIt) {
    Widget w;
    w.setRect({10, 20, 100, 40});
    w.setRotation(90);
    EXPECT_EQ(w.getTransform().pivot(), ofPoint(50, 20, -1));
    expectNear(mapped(w, 50, 20), {60, 40});  // the pivot stays put
    // The corner lies (-50, -20) from the pivot; a quarter turn makes that (20, -50), and the
    // pivot sits at (60, 40) in the parent.
    expectNear(mapped(w, 0, 0), {80, -10});
    w.setRect({10, 20, 200, 40});
    EXPECT_EQ(w.getTransform().pivot(), ofPoint(100, 20, -1));

    Widget s;
    s.setRect({0, 0, 100, 100});
    s.setScale(0.5f);
    expectNear(mapped(s, 0, 0), {25, 25});
    expectNear(mapped(s, 100, 100), {75, 75});
}

TEST_F(WidgetGeometry, MatricesInvertAndChainUpTheTree) {
    Widget top;
    top.setRect({100, 50, 400, 300});
    top.setScale(2);
    // Puts the pivot in the frame's corner, so scaling leaves the origin at (100, 50); the
    // automatic pivot (200, 150) would move it.
    top.setPivot({0, 0, 0});
    auto* child = top.addOwnedChild(std::make_unique<Widget>());
    child->setRect({10, 10, 20, 20});
    child->setRotation(180);
    const AffineMatrix2D global = child->getGlobalTransform();
    // Turned about (10, 10), the child's corner goes to (20, 20), or (30, 30) within top, which
    // top then doubles and offsets.
    expectNear(affineTransformPoint({0, 0}, global), {100 + 2 * 30, 50 + 2 * 30});
    const ofPoint back = affineTransformPoint(affineTransformPoint({3, 4}, global), affineInverse(global));
    expectNear(back, {3, 4});
    const ofRectangle box = affineTransformRect({0, 0, 20, 10}, child->getTransform().getMatrix());
    EXPECT_NEAR(box.x, 10, 1e-4);
    EXPECT_NEAR(box.y, 20, 1e-4);
    EXPECT_NEAR(box.width, 20, 1e-4);
    EXPECT_NEAR(box.height, 10, 1e-4);
    // The translation lands in elements 12 and 13, and z passes through unchanged.
    const auto gl = affineToMatrix4x4(AffineMatrix2D{1, 2, 3, 4, 5, 6});
    EXPECT_EQ(gl, (std::array<float, 16>{1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1}));
}

// A widget of the given size holding children of the given sizes, all anchored alike.
struct ArrangeCase {
    const char* name;
    const char* anchor;
    bool vertical;
    ofRectangle parent;
    std::vector<ofRectangle> children;  // starting frames
    std::vector<ofPoint> placed;
};

// Children sharing an anchor line up as one group. In the centred row the widths add up to 180, so
// it starts at (300 - 180) / 2 = 60 and continues at 110 and 170. With a right or bottom anchor
// the first child sits at the edge and later ones stack inwards: 200 - 30 = 170, then 170 - 40 =
// 130.
TEST_F(WidgetGeometry, AnchoredChildrenAreArrangedInRowsAndColumns) {
    const ArrangeCase cases[] = {
        {"centred row", "C", false, {0, 0, 300, 100}, {{0, 0, 50, 10}, {0, 0, 60, 20}, {0, 0, 70, 30}},
         {{60, 45}, {110, 40}, {170, 35}}},
        {"centred column", "C", true, {0, 0, 300, 100}, {{0, 0, 50, 10}, {0, 0, 60, 20}, {0, 0, 70, 30}},
         {{125, 20}, {120, 30}, {115, 50}}},
        {"right row", "E", false, {0, 0, 200, 100}, {{0, 0, 30, 10}, {0, 0, 40, 10}}, {{170, 45}, {130, 45}}},
        {"left row, tops do not stack", "NW", false, {0, 0, 200, 100}, {{5, 5, 30, 10}, {5, 5, 40, 10}},
         {{0, 0}, {30, 0}}},
        {"bottom column", "Ss", true, {0, 0, 200, 100}, {{0, 0, 30, 10}, {0, 0, 40, 20}}, {{85, 90}, {80, 70}}},
        {"rounded down", "N", false, {0, 0, 25.4f, 10}, {{0, 0, 0, 0}}, {{12, 0}}},
        {"not rounded", "Ns", false, {0, 0, 25.4f, 10}, {{0, 0, 0, 0}}, {{12.7f, 0}}},
        {"centred x only", "CH", false, {0, 0, 100, 100}, {{3, 7, 10, 10}}, {{45, 7}}},
        {"centred y only", "CV", false, {0, 0, 100, 100}, {{3, 7, 10, 10}}, {{3, 45}}},
        {"unknown name", "middle", false, {0, 0, 100, 100}, {{3, 7, 10, 10}}, {{3, 7}}},
    };
    for (const auto& c : cases) {
        TiXmlDocument doc;
        doc.Parse((std::string("<W anchor=\"") + c.anchor + "\"/>").c_str());
        Widget top;
        top.setRect(c.parent);
        top.setAlignHorizontal(!c.vertical);
        for (const auto& r : c.children) {
            auto child = std::make_unique<Widget>();
            child->loadFromXml("", doc.RootElement());
            child->setRect(r);
            top.addOwnedChild(std::move(child));
        }
        top.update(0);
        for (std::size_t i = 0; i < c.placed.size(); ++i) {
            EXPECT_FLOAT_EQ(top.getChildren()[i]->getPosition().x, c.placed[i].x) << c.name << " " << i;
            EXPECT_FLOAT_EQ(top.getChildren()[i]->getPosition().y, c.placed[i].y) << c.name << " " << i;
        }
    }
}

TEST_F(WidgetGeometry, AHiddenAnchoredChildTakesNoRoomAndShowingItDoesNotRearrange) {
    Widget top;
    top.setRect({0, 0, 100, 10});
    auto* hidden = top.addOwnedChild(std::make_unique<Widget>());
    auto* shown = top.addOwnedChild(std::make_unique<Widget>());
    for (Widget* w : {hidden, shown}) {
        w->setAnchor(0x211);
        w->setRect({7, 0, 20, 10});
    }
    hidden->setVisible(false);
    top.update(0);
    EXPECT_EQ(hidden->getPosition().x, 7);
    EXPECT_EQ(shown->getPosition().x, 0);
    hidden->setVisible(true);
    top.update(0);
    EXPECT_EQ(shown->getPosition().x, 0);
    // Showing a widget does not request a new arrangement; this call does, and the first child's
    // width of 20 then pushes the second to x = 20.
    top.setNeedsArrange();
    top.update(0);
    EXPECT_EQ(hidden->getPosition().x, 0);
    EXPECT_EQ(shown->getPosition().x, 20);
}

TEST_F(WidgetGeometry, FittingCoversRightAndBottomEdgesFromTheOrigin) {
    Widget top;
    EXPECT_FALSE(top.fitSizeToChildren(false));
    top.addOwnedChild(std::make_unique<Widget>())->setRect({-10, 0, 20, 20});
    auto* far = top.addOwnedChild(std::make_unique<Widget>());
    far->setRect({5, 5, 10, 30});
    far->setVisible(false);
    // Passing true skips hidden children. Only right and bottom edges count, so the child at x =
    // -10 with width 20 gives a width of 10.
    EXPECT_TRUE(top.fitSizeToChildren(true));
    EXPECT_EQ(top.getRect(), ofRectangle(0, 0, 10, 20));
    EXPECT_TRUE(top.fitSizeToChildren(false));
    EXPECT_EQ(top.getRect(), ofRectangle(0, 0, 15, 35));
    // The result tells whether the size changed, not whether there were children to fit.
    EXPECT_FALSE(top.fitSizeToChildren(false));

    // Upwards: each ancestor while the one below it changed.
    Widget grand;
    grand.setRect({0, 0, 1, 1});
    auto* mid = grand.addOwnedChild(std::make_unique<Widget>());
    auto* leaf = mid->addOwnedChild(std::make_unique<Widget>());
    leaf->addOwnedChild(std::make_unique<Widget>())->setRect({0, 0, 40, 30});
    leaf->fitSizeToChildrenUpwards();
    EXPECT_EQ(grand.getRect(), ofRectangle(0, 0, 40, 30));
}

TEST_F(WidgetGeometry, PointsConvertBetweenWidgetsByFramePositionsOnly) {
    Widget top;
    auto* a = top.addOwnedChild(std::make_unique<Widget>());
    a->setRect({10, 20, 100, 100});
    a->setScale(3);  // ignored
    auto* a1 = a->addOwnedChild(std::make_unique<Widget>());
    a1->setRect({1, 2, 10, 10});
    auto* b = top.addOwnedChild(std::make_unique<Widget>());
    b->setRect({100, 200, 10, 10});
    EXPECT_EQ(Widget::findCommonAncestor(a1, b), &top);
    EXPECT_EQ(Widget::findCommonAncestor(a1, a), a);
    EXPECT_EQ(Widget::convertPointTo({0, 0}, a1, b), ofPoint(11 - 100, 22 - 200));
    // The target comes first here and the source last, so this is the same conversion as above.
    EXPECT_EQ(Widget::convertPointFrom({0, 0}, b, a1), ofPoint(-89, -178));
    Widget alone;
    alone.setRect({5, 5, 1, 1});
    EXPECT_EQ(Widget::findCommonAncestor(a1, &alone), nullptr);
    // Without a common ancestor, each side's frame positions are summed up to its own root.
    EXPECT_EQ(Widget::convertPointTo({0, 0}, a1, &alone), ofPoint(11 - 5, 22 - 5));
}

TEST_F(WidgetGeometry, SizeChangesTellTheParentButSetSizeDoesNot) {
    struct Counting : Widget {
        int resized = 0;
        void onChildResized() override { ++resized; }
    } parent;
    auto* child = parent.addOwnedChild(std::make_unique<Widget>());
    child->setRect({0, 0, 10, 10});
    child->setRect({5, 5, 10, 10});  // moved only
    child->setSize({0, 0, 30, 30});
    EXPECT_EQ(parent.resized, 1);
    EXPECT_EQ(child->getRect(), ofRectangle(5, 5, 30, 30));
    // setSize leaves the pivot at half the old size; following the new one would have put it at
    // (15, 15).
    EXPECT_EQ(child->getTransform().pivot(), ofPoint(5, 5, -1));
}

TEST_F(WidgetGeometry, FlipMirrorsTheDrawingRectangle) {
    struct Image : Flip {} image;
    const ofRectangle r(10, 20, 30, 40);
    EXPECT_EQ(Flip::flipRect(r, nullptr), r);
    EXPECT_EQ(Flip::flipRect(r, &image), r);
    image.setFlipX(true);
    // The mirrored rectangle covers the same area but starts at the far edge, 10 + 30 = 40, and
    // runs back with a negative width.
    EXPECT_EQ(Flip::flipRect(r, &image), ofRectangle(40, 20, -30, 40));
    image.setFlip(true, true);
    EXPECT_EQ(Flip::flipRect(r, &image), ofRectangle(40, 60, -30, -40));
}

}  // namespace
