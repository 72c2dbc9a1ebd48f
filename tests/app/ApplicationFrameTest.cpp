// The application's frame: what pointer input reaches, and how a frame is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MemoryDevice.h"
#include "app/Application.h"
#include "core/Factory.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofGraphics.h"
#include "render/ScreenScaler.h"
#include "ui/Dialog.h"
#include "ui/EditWidget.h"
#include "ui/Layout.h"

namespace {

using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

// The layouts are made by the factory and the tests hold no probe of their own, so the probes
// write to one shared log. It outlives each test, hence the clear in the fixture's constructor.
std::vector<std::string>& seen() {
    static std::vector<std::string> log;
    return log;
}

// Logs its layout name and the event, then passes pointer input on to Layout so that normal
// handling still takes place.
class InputProbeLayout : public Layout {
public:
    bool mousePressed(const ofPoint& p) override {
        seen().push_back(getLayoutName() + " press");
        return Layout::mousePressed(p);
    }
    void mouseDragged(const ofPoint& p) override {
        seen().push_back(getLayoutName() + " drag");
        Layout::mouseDragged(p);
    }
    bool mouseReleased(const ofPoint& p) override {
        seen().push_back(getLayoutName() + " release");
        return Layout::mouseReleased(p);
    }
    bool mouseMoved(const ofPoint& p) override {
        seen().push_back(getLayoutName() + " move");
        return Layout::mouseMoved(p);
    }
    bool mouseScrolled(const ofPoint& p) override {
        seen().push_back(getLayoutName() + " wheel");
        return Layout::mouseScrolled(p);
    }
    // Unlike the pointer methods this one does not call Layout, so a back key that arrives leaves
    // its log entry and nothing else.
    void onBackPressed() override { seen().push_back(getLayoutName() + " back"); }
};

// Takes the wheel or not, as the case says.
class Overlay : public Widget {
public:
    bool takesWheel = false;
    bool mouseScrolled(const ofPoint&) override { return takesWheel; }
};

class ApplicationFrame : public ::testing::Test {
protected:
    ApplicationFrame() {
        seen().clear();
        // The scaler is one shared instance, so sizes set by an earlier test would shift the
        // coordinates here. The destructor resets it again for whatever runs next.
        ScreenScaler::resetInstance();
        // Has to come before setLayoutNow: the descriptors hold the class only by name, and the
        // factory must know that name when layout A is built. A and B share the class and differ
        // in the log by layout name.
        Factory::instance().registerClass("InputProbeLayout", factoryCreate<InputProbeLayout>);
        auto layouts = std::make_unique<LayoutManager>();
        layouts->addDescriptor("A", "InputProbeLayout", "");
        layouts->addDescriptor("B", "InputProbeLayout", "");
        app.setLayoutManager(std::move(layouts));
        app.getLayoutSwitcher().setLayoutNow("A");
    }
    ~ApplicationFrame() override { ScreenScaler::resetInstance(); }

    MemoryDevice device;
    ScopedDevice scoped{&device};
    Application app;
};

TEST_F(ApplicationFrame, PointerInputReachesTheCurrentLayoutOnlyWhenNothingCoversItAndNoSwitchWaits) {
    enum Cover { kNothing, kOverlay, kWheelOverlay };
    struct Case {
        const char* event;
        Cover cover;
        bool switchQueued;
        bool reaches;
    };
    // An overlay stops press, release and move just by lying under the pointer, while the wheel
    // asks whether it is taken. A queued switch stops input even with nothing in the way.
    const Case cases[] = {
        {"press", kNothing, false, true},      {"drag", kNothing, false, true},
        {"release", kNothing, false, true},    {"move", kNothing, false, true},
        {"wheel", kNothing, false, true},      {"press", kOverlay, false, false},
        {"release", kOverlay, false, false},   {"move", kOverlay, false, false},
        // the wheel passes what does not take it, and stops at what does
        {"wheel", kOverlay, false, true},      {"wheel", kWheelOverlay, false, false},
        {"press", kNothing, true, false},      {"wheel", kNothing, true, false},
    };
    app.getRootWidget().setRect(ofRectangle(0, 0, 1024, 768));
    const ofPoint p(10, 20, 0);
    for (const Case& c : cases) {
        app.mouseMoved(p);  // the wheel acts where the pointer is
        // Cleared after the move above, which the layout logs too; otherwise a case would start
        // with "A move" in the log.
        seen().clear();
        Overlay overlay;
        // Covers the point (10, 20), so the pointer is over the overlay in each case that adds it.
        overlay.setRect(ofRectangle(0, 0, 100, 100));
        overlay.takesWheel = c.cover == kWheelOverlay;
        if (c.cover != kNothing) app.getRootWidget().addChild(&overlay, 0, false);
        // Only queues the change. No update runs before the event, so A is still the current
        // layout and the waiting switch alone blocks the input.
        if (c.switchQueued) app.getLayoutSwitcher().changeLayout("B", "");
        const std::string event = c.event;
        if (event == "press") app.touchBegan(p);
        if (event == "drag") app.touchMoved(p);
        if (event == "release") app.touchEnded(p);
        if (event == "move") app.mouseMoved(p);
        if (event == "wheel") app.mouseScrolled(p);
        const std::vector<std::string> expected =
            c.reaches ? std::vector<std::string>{"A " + event} : std::vector<std::string>{};
        EXPECT_EQ(seen(), expected) << event << " cover " << c.cover << " queued " << c.switchQueued;
        if (event != "wheel") {
            EXPECT_EQ(app.getMousePosition().y, 20) << event;
        }
        // The overlay is a local of this round and must leave the root widget before it is
        // destroyed.
        if (c.cover != kNothing) app.getRootWidget().removeChild(&overlay);
        // Returns to A at once, so the queued change to B does not leak into the next case.
        if (c.switchQueued) app.getLayoutSwitcher().setLayoutNow("A");
    }
}

TEST_F(ApplicationFrame, BackKeyGoesToTheLayoutOnlyWhenNoSwitchRuns) {
    app.backPressed();
    EXPECT_EQ(seen(), std::vector<std::string>{"A back"});
    seen().clear();
    app.getLayoutSwitcher().changeLayout("B", "crossfade");
    app.update(16);  // the cross-fade has begun
    // Without a running switch the empty log below would prove nothing, so the test stops here if
    // the update did not start one.
    ASSERT_NE(app.getLayoutSwitcher().state(), ChangeWidgetController::kIdle);
    app.backPressed();
    EXPECT_TRUE(seen().empty());
}

TEST_F(ApplicationFrame, BackKeyClosesTheBoxInFrontBeforeTheLayoutHearsIt) {
    // a box of the application's own queue
    Dialog appBox("app_box");
    app.getDialogQueue().enqueue(&appBox, &app, nullptr, 0);
    // The queue needs an update to bring the box to the front; enqueue is not relied on to show
    // it.
    app.getDialogQueue().update(16);
    ASSERT_EQ(app.getDialogQueue().currentDialog(), &appBox);
    app.backPressed();
    EXPECT_TRUE(appBox.isDismissing());
    EXPECT_TRUE(seen().empty()) << "the layout's back waits for the box";
    // The back key only starts the dismissal. The box is cleared away here so that it does not
    // catch the next back key, and because it is a local of this test.
    app.getDialogQueue().closeAll(true);

    // a dialog of the current layout's own queue
    Layout* layout = app.findCurrentLayout();
    ASSERT_NE(layout, nullptr);
    Dialog layoutBox("layout_box");
    layout->attachDialog(&layoutBox, 0);  // as the layout's queue shows it
    ASSERT_EQ(layout->openDialogs().size(), 1u);
    app.backPressed();
    EXPECT_TRUE(layoutBox.isDismissing());
    EXPECT_TRUE(seen().empty());
    // With both boxes gone, the next back key reaches the layout, and the single entry expected
    // below shows that the two earlier presses were not logged.
    layout->detachDialog(&layoutBox, 0);

    app.backPressed();
    EXPECT_EQ(seen(), std::vector<std::string>{"A back"});
}

TEST_F(ApplicationFrame, AFocusedVisibleFieldAmongTheWidgetsThatGetKeysIsFound) {
    EXPECT_EQ(app.focusedTextField(), nullptr);
    Widget box;
    EditWidget field("edit");
    box.addChild(&field, 0, false);
    app.getRootWidget().addChild(&box, 0, false);
    EXPECT_EQ(app.focusedTextField(), nullptr) << "not focused";
    field.setFocused(true);
    EXPECT_EQ(app.focusedTextField(), &field);
    // The field itself stays visible and focused; hiding its parent is enough to rule it out.
    box.setVisible(false);
    EXPECT_EQ(app.focusedTextField(), nullptr) << "hidden with its box";
    box.setVisible(true);
    app.getRootWidget().removeChild(&box);
    // without anything in the root widget, the current layout's fields count
    Layout* layout = app.findCurrentLayout();
    ASSERT_NE(layout, nullptr);
    // Taken out of the box first, so that the field never has two parents.
    box.removeChild(&field);
    layout->addChild(&field, 0, false);
    EXPECT_EQ(app.focusedTextField(), &field);
    // The layout outlives this test body and the field does not, so it must not keep the pointer.
    layout->removeChild(&field);
}

TEST_F(ApplicationFrame, DrawingGoesThroughTheMarginsAndTheFitScaleAndRestoresTheMatrix) {
    ScreenScaler& scaler = ScreenScaler::instance();
    // The height fits exactly, 768 to 768, so the scale is 1 and the width has 1366 - 1024 = 342
    // to spare, 171 on each side when centred.
    scaler.reportWindowSize(1366, 768);  // a 4:3 design fitted into a wide window: side margins
    scaler.setDesignSize(1024, 768);
    scaler.setScaleFactor(1.0f);
    // Runs after all sizes are set, as the offsets and the fit scale read below are worked out
    // from them.
    scaler.update();
    const Application::ScreenTransform t = Application::screenTransform();
    EXPECT_EQ(t.tx, static_cast<float>(scaler.offsetX));
    EXPECT_GT(t.tx, 0);
    EXPECT_EQ(t.a, scaler.fitScale);

    // Draws from its own origin, so the 10 in its rectangle can reach the output only through the
    // matrix.
    class Square : public Widget {
        void drawSelf() override { ofRect(0, 0, 100, 100); }
    } square;
    square.setRect(ofRectangle(10, 0, 100, 100));
    app.getRootWidget().addChild(&square, 0, false);
    RecordingGraphics recording;
    ScopedGraphics installed(&recording);
    // Read before drawing, so that the comparison at the end shows each pushed matrix was popped
    // again.
    const int depth = recording.matrixDepth();
    app.draw();
    const auto polygons = recording.callsOf(GraphicsCall::Polygon);
    ASSERT_FALSE(polygons.empty());
    const ofPoint corner = polygons.back().matrix.transform(polygons.back().points[0]);
    // The corner (0, 0) moves by the widget's 10, is scaled by the fit and then shifted by the
    // margin: with a scale of 1 and a margin of 171 it lands at 181.
    EXPECT_NEAR(corner.x, t.tx + 10 * t.a, 0.01);
    EXPECT_EQ(polygons.back().blend, OF_BLENDMODE_ALPHA);
    EXPECT_EQ(recording.matrixDepth(), depth);
    app.getRootWidget().removeChild(&square);
}

}  // namespace
