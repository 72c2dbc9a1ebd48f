/*
 * Drives presses, drags, releases, wheel turns, touches, keys and select() through small trees and
 * checks which widget reacts, in which order and with which local point. A press picks the topmost
 * child that accepts it, and the parents on the way remember that child; later drags and the
 * release follow this capture instead of being hit-tested again. Probe widgets write what reaches
 * them to one shared log, which the base fixture empties, so a test with several phases clears it
 * in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WidgetTestSupport.h"

namespace {

using zs::test::ProbeWidget;
using zs::test::probeLog;
using zs::test::WidgetFixture;

class WidgetInput : public WidgetFixture {
protected:
    WidgetInput() {
        top.setRect({0, 0, 400, 300});
        top.setHost(&host);
    }
    ProbeWidget* add(Widget& parent, const std::string& name, const ofRectangle& r, bool takes = true) {
        auto* w = static_cast<ProbeWidget*>(parent.addOwnedChild(std::make_unique<ProbeWidget>(name)));
        w->setRect(r);
        w->takesPress = takes;
        return w;
    }
    // Destroyed before the host, which belongs to the base fixture, so its host pointer stays
    // valid to the end.
    Widget top{"top"};
};

// Points exactly on an edge are outside: x must be above 0 and below the width, and likewise y
// with the height. NaN fails such comparisons, so it misses too.
TEST_F(WidgetInput, TheHitTestIsStrictOnEveryBorder) {
    Widget w;
    w.setRect({10, 20, 100, 50});
    struct Case {
        ofPoint local;
        bool inside;
    } cases[] = {
        {{0, 25}, false},   {{25, 0}, false},    {{100, 25}, false}, {{25, 50}, false}, {{0.01f, 0.01f}, true},
        {{99.9f, 49.9f}, true}, {{-1, 25}, false}, {{NAN, 25}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(w.hitTestLocal(c.local), c.inside) << c.local.x << "," << c.local.y;
    EXPECT_FALSE(w.mousePressed({10, 30}));  // x = 0 locally
}

TEST_F(WidgetInput, APressGoesToTheTopmostVisibleChildThatTakesIt) {
    auto* a = add(top, "a", {0, 0, 100, 100});
    auto* b = add(top, "b", {50, 50, 100, 100});
    EXPECT_TRUE(top.mousePressed({75, 75}));
    EXPECT_EQ(top.getCapturedChild(), b);
    // b was added last, so it lies above a where they overlap; once it refuses, the press falls
    // through.
    b->takesPress = false;
    EXPECT_TRUE(top.mousePressed({75, 75}));
    EXPECT_EQ(top.getCapturedChild(), a);  // the new press dropped the old capture first
    a->setVisible(false);
    EXPECT_FALSE(top.mousePressed({75, 75}));
    EXPECT_EQ(top.getCapturedChild(), nullptr);
    EXPECT_FALSE(top.mousePressed({500, 5}));  // outside the top widget
}

TEST_F(WidgetInput, ACapturedGestureFollowsThePointerOutAndEndsAtTheChild) {
    auto* panel = add(top, "panel", {100, 100, 100, 100}, false);
    auto* button = add(*panel, "button", {10, 10, 20, 20});
    ASSERT_TRUE(top.mousePressed({115, 115}));
    top.mouseDragged({350, 5});
    EXPECT_TRUE(top.mouseReleased({350, 5}));
    EXPECT_TRUE(top.wasReleasedToChild());
    EXPECT_EQ(top.getCapturedChild(), nullptr);
    EXPECT_EQ(panel->getCapturedChild(), nullptr);
    ASSERT_EQ(button->points.size(), 3u);
    // The button's origin is (110, 110) in the window, so (350, 5) becomes (240, -105).
    EXPECT_EQ(button->points[1], ofPoint(240, -105));  // local to the button
    // A drag is passed to the captured child before the parent notes its own, so the button comes
    // first. The panel notes no release, because its child took it.
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"button:press", "button:drag", "panel:drag", "button:release"}));

    probeLog().clear();
    EXPECT_FALSE(top.mouseReleased({0, 0}));  // nothing captured
    EXPECT_FALSE(top.wasReleasedToChild());
    top.mouseDragged({1, 1});
    EXPECT_TRUE(probeLog().empty());
}

TEST_F(WidgetInput, RotatedAndScaledWidgetsTakePressesInTheirTransformedRectangle) {
    auto* turned = add(top, "turned", {100, 100, 100, 20});
    turned->setRotation(90);  // about (50, 10): covers x 140..160, y 60..160
    EXPECT_TRUE(top.mousePressed({150, 65}));
    EXPECT_FALSE(top.mousePressed({105, 110}));

    auto* small = add(top, "small", {0, 200, 100, 100});
    small->setScale(0.5f);  // covers x 25..75, y 225..275
    EXPECT_TRUE(top.mousePressed({30, 230}));
    EXPECT_FALSE(top.mousePressed({10, 210}));

    auto* flat = add(top, "flat", {0, 0, 400, 300});
    // A scale of 0 leaves no inverse matrix that could map the pointer into local coordinates, so
    // the widget has to refuse.
    flat->setScale(0);
    EXPECT_FALSE(flat->mousePressed({200, 150}));
    EXPECT_FALSE(flat->mouseMoved({200, 150}));
}

TEST_F(WidgetInput, TheWheelReachesANestedWidgetOnlyUnderTheLastPointerPosition) {
    auto* outer = add(top, "outer", {50, 50, 100, 100}, false);
    outer->setScale(2);
    outer->setPivot({0, 0, 0});  // covers 50..250 by 50..250
    add(*outer, "inner", {50, 0, 50, 50});  // design x 150..250, y 50..150
    host.mouse = {200, 100};
    // The argument is not a position: the pointer is read from the host, and (450, 64) would
    // itself lie outside the 400 wide top widget.
    EXPECT_TRUE(top.mouseScrolled({450, 64}));
    host.mouse = {100, 200};  // inside outer only
    EXPECT_FALSE(top.mouseScrolled({450, 64}));
    host.mouse = {450, 350};  // outside the top widget
    EXPECT_FALSE(top.mouseScrolled({450, 64}));
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"inner:scroll"}));
}

TEST_F(WidgetInput, TouchesNeedEveryPointInsideAndTheTopDropsEarlierGestures) {
    struct Cancelling : ProbeWidget {
        using ProbeWidget::ProbeWidget;
        bool touchesBegan(const TouchMap& t) override { return Widget::touchesBegan(t) || takesPress; }
        void cancelInteraction() override {
            note("cancel");
            Widget::cancelInteraction();
        }
    };
    auto* child = static_cast<ProbeWidget*>(top.addOwnedChild(std::make_unique<Cancelling>("c")));
    child->setRect({0, 0, 100, 100});
    child->takesPress = true;
    EXPECT_TRUE(top.touchesBegan({{1, {10, 10}}, {2, {20, 20}}}));
    EXPECT_EQ(top.getCapturedChild(), child);
    EXPECT_FALSE(top.touchesBegan({{1, {10, 10}}, {2, {500, 20}}}));
    EXPECT_EQ(top.getCapturedChild(), nullptr);
    // One cancel for each touchesBegan on top, even the first, when nothing was captured yet.
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"c:cancel", "c:cancel"}));
    top.touchesBegan({{1, {10, 10}}});
    top.touchesEnded({{1, {10, 10}}});
    EXPECT_TRUE(top.wasReleasedToChild());
    EXPECT_EQ(top.getCapturedChild(), nullptr);
}

TEST_F(WidgetInput, KeysReachEveryWidgetVisibleOrNot) {
    auto* shown = add(top, "shown", {0, 0, 10, 10});
    auto* hidden = add(*shown, "hidden", {0, 0, 10, 10});
    hidden->setVisible(false);
    top.keyPressed(356);
    // A key is noted before it is passed on, so the parent precedes its child.
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"shown:key356", "hidden:key356"}));
}

TEST_F(WidgetInput, SelectClicksTheCentreThroughTheApplicationWhenOnTheCurrentLayout) {
    auto* panel = add(top, "panel", {100, 100, 100, 100}, false);
    auto* button = add(*panel, "button", {10, 10, 20, 20});
    auto* cover = add(top, "cover", {115, 115, 10, 10});  // above the button's centre
    host.current = &top;
    host.root = &top;
    button->select();
    // The button's centre is 100 + 10 + 10 = 120 on both axes. The click goes through the host to
    // the root, so the cover lying there receives it, not the button.
    EXPECT_EQ(host.touches, (std::vector<std::string>{"began 120.000000,120.000000", "ended"}));
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"cover:press", "cover:release"}));

    // Off the current layout the widget clicks itself.
    probeLog().clear();
    host.current = nullptr;
    cover->setVisible(false);
    button->select();
    // Still the two entries from before: this click did not go through the host.
    EXPECT_EQ(host.touches.size(), 2u);
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"button:press", "button:release"}));
    EXPECT_TRUE(button->isSelectable());
    top.setVisible(false);
    EXPECT_FALSE(button->isSelectable());
}

TEST_F(WidgetInput, AButtonThatClosesItsOwnPanelOnReleaseIsDeletedAfterTheRoutingReturns) {
    struct Closing : ProbeWidget {
        using ProbeWidget::ProbeWidget;
        Widget* close = nullptr;
        bool mouseReleased(const ofPoint& p) override {
            // Handled first, while the panel is still attached. The removal below takes out the
            // panel that holds this very button, and the note after it still uses this object, so
            // an immediate delete would break it.
            const bool taken = ProbeWidget::mouseReleased(p);
            close->getParent()->removeChild(close);
            note("closed");
            return taken;
        }
    };
    auto* panel = add(top, "panel", {0, 0, 100, 100}, false);
    auto* button = static_cast<Closing*>(panel->addOwnedChild(std::make_unique<Closing>("button")));
    button->setRect({0, 0, 50, 50});
    button->takesPress = true;
    button->close = panel;
    ASSERT_TRUE(top.mousePressed({10, 10}));
    EXPECT_TRUE(top.mouseReleased({10, 10}));
    // The disappear hooks run inside removeChild, but deletion waits until the handler is done:
    // "closed" is noted before the panel is deleted. The panel's own destructor body runs before
    // its base class's, so its entry precedes the button's second round of hooks.
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"button:press", "button:release", "panel:willDisappear",
                                                    "button:willDisappear", "panel:didDisappear",
                                                    "button:didDisappear", "button:closed", "panel:deleted",
                                                    // a deleted widget removes its children as it goes
                                                    "button:willDisappear", "button:didDisappear",
                                                    "button:deleted"}));
}

}  // namespace
