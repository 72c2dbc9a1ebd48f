/*
 * Plays frame animations read from an .ani file held in memory and checks which frame is shown,
 * which events go out and how node matrices become widget placement. The fixture's load() stores
 * the file on the memory device, builds a SWFAnim from an XML element and hands it to root. A test
 * then calls willAppear() and steps update() in milliseconds. Every frame is a child widget, and
 * playing means making one of them visible at a time. The last fixture adds real images and an
 * image manager to check how textures are shared and released.
 */
#include "anim/SWFAnim.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>

#include "EventRecorder.h"
#include "AnimTestSupport.h"
#include "LogCapture.h"
#include "MemoryDevice.h"
#include "TempDir.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "kit/RecordingGraphics.h"
#include "render/ImageManager.h"
#include "render/ScreenScaler.h"
#include "render/TestImages.h"
#include "ui/KImage.h"
#include "core/Installed.h"
#include "ui/WidgetHost.h"

using namespace zs::test;

namespace {

// Layout files live under "aspect/", as the application's chosen screen aspect would put them.
class AspectHost : public WidgetHost {
public:
    std::string getLayoutPath(const std::string& name) override { return "aspect/" + name; }
    ofPoint getMousePosition() override { return {}; }
    void touchBegan(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}
};

// Each event as its name, its document's ":tag" and "@" the sender's current frame.
std::string tagAndFrame(Event& event) {
    std::string tag;
    if (JsonDocument* document = eventDocument(&event))
        if (JsonNode node = document->child("tag")) tag = ":" + node.getString();
    // The sender travels in param1. Its frame is read while the event is being delivered, so the
    // number shows where the animation stood at that moment.
    return event.name + tag + "@" + std::to_string(eventParamAs<SWFAnim>(event.param1)->currentFrame());
}

// An animation file of n frames at the rate, one node per frame (textures "t<i % textures>.png").
std::string framesFile(int n, const std::string& fps, int textures = 1) {
    // The fifth matrix number is the frame index, so node i sits i units to the right. With 6
    // frames and 2 textures the names alternate between t0 and t1.
    std::string xml = "<Anim><FPS>" + fps + "</FPS><Frames>";
    for (int i = 0; i < n; ++i)
        xml += "<Frame id=\"f" + std::to_string(i) + "\"><Node name=\"n\" texture=\"t" +
               std::to_string(i % textures) + ".png\" matrix=\"1 0 0 1 " + std::to_string(i) + " 0\"/></Frame>";
    return xml + "</Frames></Anim>";
}

class SWFAnimFixture : public ::testing::Test {
protected:
    SWFAnimFixture() : m_device(&device) {
        // Each test puts different content under the same file name, so a document cached by one
        // must not be found by the next.
        Widget::clearXmlCache();
        root.setHost(&host);
    }
    ~SWFAnimFixture() override { Widget::clearXmlCache(); }

    SWFAnim* load(const std::string& element, const std::string& file) {
        // The key joins the host's prefix, the folder of the layout file and the ani attribute.
        // The file has to be in place before loadFromXml, which reads it.
        device.dataFiles["aspect/scenes/intro.ani"] = file;
        TiXmlDocument document;
        auto anim = std::make_unique<SWFAnim>();
        anim->setHost(&host);
        anim->loadFromXml("scenes/intro.xml", parseElement(document, element));
        return static_cast<SWFAnim*>(root.addOwnedChild(std::move(anim)));
    }
    // Which frames are shown (their indices).
    static std::vector<int> shown(const SWFAnim& anim) {
        // Returns a list and not one index, so that two frames visible at once, or none, fail the
        // comparison.
        std::vector<int> visible;
        for (std::size_t i = 0; i < anim.frameCount(); ++i)
            if (anim.frame(i)->isVisible()) visible.push_back(static_cast<int>(i));
        return visible;
    }

    MemoryDevice device;
    AspectHost host;
    Widget root{"root"};

private:
    // Declared after the device it points to: built once that exists, and destroyed before it.
    ScopedDevice m_device;
};

TEST_F(SWFAnimFixture, FramesChangeAtTheFileRateAndLoop) {
    SWFAnim* anim = load(R"(<SWFAnim ani="intro.ani"/>)", framesFile(10, "10"));
    ASSERT_EQ(anim->frameCount(), 10u);
    EXPECT_FLOAT_EQ(anim->duration(), 1.0f);
    EXPECT_EQ(shown(*anim), std::vector<int>{0});
    anim->willAppear();
    // The running times are 50, 99, 100, 200, 950, 999, 1000 and 1250 ms. At 100 ms a frame, the
    // change comes exactly on the boundary, and 1000 ms wraps to frame 0, so 1250 ms shows frame
    // 2.
    const struct {
        double step;
        int frame;
    } trace[] = {{50, 0}, {49, 0}, {1, 1}, {100, 2}, {750, 9}, {49, 9}, {1, 0}, {250, 2}};
    for (const auto& t : trace) {
        anim->update(t.step);
        EXPECT_EQ(anim->currentFrame(), t.frame) << t.step;
        EXPECT_EQ(shown(*anim), std::vector<int>{t.frame}) << t.step;
    }
}

TEST_F(SWFAnimFixture, EventsGoOutOnceInTheFirstPass) {
    zs::test::EventRecorder recorder({"e_swf"}, tagAndFrame);
    SWFAnim* anim = load(R"(<SWFAnim ani="intro.ani">
        <Event id="e_swf">{"tag": "start"}</Event>
        <Event id="e_swf" percent="0.5">{"tag": "half"}</Event>
        <Event id="e_swf" percent="0.55" once="1"/>
        <Event id="e_swf" percent="1"/>
        <Event percent="0.2"/>
        <Event id="e_swf" percent="7">{"tag": "clamped"}</Event>
    </SWFAnim>)",
                         framesFile(10, "10"));
    // The event with percent 7 counts among the five: a value out of range is clamped, not
    // dropped.
    EXPECT_EQ(anim->events().size(), 5u);  // the one without id is dropped
    anim->willAppear();
    for (int i = 0; i < 30; ++i) anim->update(50);  // three passes
    // The start and half events are not repeated after the animation wraps, although neither is
    // marked once. The event at 0.55 is seen on frame 6. The one at percent 1 and the one clamped
    // from 7 do not appear.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"e_swf:start@0", "e_swf:half@5", "e_swf@6"}));
}

TEST_F(SWFAnimFixture, RateZeroStepsAtThirtyAndOnlyStartEventsGoOut) {
    zs::test::EventRecorder recorder({"e_swf"}, tagAndFrame);
    SWFAnim* anim = load(R"(<SWFAnim ani="intro.ani"><Event id="e_swf"/><Event id="e_swf" percent="0.1"/></SWFAnim>)",
                         framesFile(4, "0"));
    // With a rate of 0 the length is infinite, so no share of it above 0 can be reached. This is
    // why the event at 0.1 stays silent.
    EXPECT_TRUE(std::isinf(anim->duration()));
    anim->willAppear();
    // Just over one thirtieth of a second, which is one frame. The start event reports frame 1, so
    // the frame moves on before events are sent within an update.
    anim->update(1000.0 / 30.0 + 0.01);
    EXPECT_EQ(anim->currentFrame(), 1);
    for (int i = 0; i < 10; ++i) anim->update(20);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"e_swf@1"}));
}

TEST_F(SWFAnimFixture, WithoutAutoPlayItHoldsUntilPlayed) {
    SWFAnim* anim = load(R"(<SWFAnim ani="intro.ani" autoPlay="0"/>)", framesFile(10, "10"));
    anim->willAppear();
    anim->update(500);
    EXPECT_EQ(anim->currentFrame(), 0);
    anim->play();
    // Gives frame 5 only if the 500 ms spent waiting were not counted. With them the clock would
    // be at 1000 ms and back on frame 0.
    anim->update(500);
    EXPECT_EQ(anim->currentFrame(), 5);
}

TEST_F(SWFAnimFixture, MissingOrBrokenFileShowsNothingAndSaysWhy) {
    LogCapture log;
    TiXmlDocument document;
    // Built here and not through load(), which would store a file; this name has none on the
    // device.
    SWFAnim missing;
    missing.setHost(&host);
    missing.loadFromXml("scenes/intro.xml", parseElement(document, R"(<SWFAnim ani="nowhere.ani"/>)"));
    EXPECT_EQ(missing.frameCount(), 0u);
    EXPECT_TRUE(log.contains("nowhere.ani"));
    missing.willAppear();
    missing.update(100);  // nothing to show, nothing breaks
    // The elements are never closed. The frame that was opened must not survive the failed parse.
    SWFAnim* broken = load(R"(<SWFAnim ani="intro.ani"/>)", "<Anim><Frames><Frame>");
    EXPECT_EQ(broken->frameCount(), 0u);
}

TEST_F(SWFAnimFixture, NodesTakeTheirMatrixColourAndNames) {
    // The leading slash makes the path start at the top and not beside the layout file; both forms
    // reach the file that load() stored. The root element's name does not matter, and without an
    // FPS element the rate is 30.
    SWFAnim* anim = load(R"(<SWFAnim ani="/scenes/intro.ani"/>)", R"(<Root><Frames>
        <Frame id="only"><Node name="body" color="80ff0000" matrix="2,0;0,3 10 20">
            <Node name="arm" matrix="0 1 -1 0 5 5"/></Node></Frame></Frames></Root>)");
    ASSERT_EQ(anim->frameCount(), 1u);
    EXPECT_FLOAT_EQ(anim->frameRate(), 30.0f);
    Widget* body = anim->frame(0)->findChild("body", false);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(anim->frame(0)->getName(), "only");
    EXPECT_EQ(body->getColor(), 0x80ff0000u);
    EXPECT_EQ(body->getPosition(), ofPoint(10, 20, 0));
    // Commas, semicolons and spaces all separate matrix numbers: "2,0;0,3 10 20" is read as 2 0 0
    // 3 10 20.
    EXPECT_EQ(body->getTransform().scale(), ofPoint(2, 3, 0));
    EXPECT_EQ(body->getTransform().pivot(), ofPoint(0, 0, 0));
    Widget* arm = body->findChild("arm", false);
    ASSERT_NE(arm, nullptr);
    EXPECT_NEAR(arm->getTransform().rotation(), 90, 1e-4f);
}

struct CountingWidget : Widget {
    // Passes the call on to the base class after counting, so the widget still behaves as an
    // ordinary one.
    void update(double dtMs) override {
        ++updates;
        Widget::update(dtMs);
    }
    int updates = 0;
};

TEST_F(SWFAnimFixture, OnlyTheShownFrameAmongTheFramesIsUpdated) {
    SWFAnim* anim = load(R"(<SWFAnim ani="intro.ani"/>)", framesFile(3, "10"));
    auto* own = static_cast<CountingWidget*>(anim->addOwnedChild(std::make_unique<CountingWidget>()));
    own->setVisible(false);  // not a frame: updated as any child, shown or not
    auto* inFirst = static_cast<CountingWidget*>(anim->frame(0)->addOwnedChild(std::make_unique<CountingWidget>()));
    auto* inSecond = static_cast<CountingWidget*>(anim->frame(1)->addOwnedChild(std::make_unique<CountingWidget>()));
    anim->willAppear();
    anim->update(50);
    EXPECT_EQ(own->updates, 1);
    EXPECT_EQ(inFirst->updates, 1);
    EXPECT_EQ(inSecond->updates, 0);
    // The clock reaches 110 ms, past the change at 100. This update still goes to frame 0, and the
    // next one is the first to reach frame 1.
    anim->update(60);  // frame 1 from here on
    anim->update(10);
    EXPECT_EQ(inFirst->updates, 2);  // still shown when the update began
    EXPECT_EQ(inSecond->updates, 1);
}

// One input and its expected result. The matrix may hold fewer than six numbers, and the rotation
// is in degrees.
struct MatrixCase {
    std::vector<float> m;
    ofPoint position, scale;
    float rotation;
};

TEST(SWFNodePlacement, FromTheMatrix) {
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    // In these cases the x scale is the length of (m0, m2), and m0 divided by it is the cosine of
    // the angle. For 2c and -2s the length is 2 and the quotient cos 0.5, which gives 28.65
    // degrees.
    const MatrixCase cases[] = {
        {{1, 0, 0, 1, 10, 20}, {10, 20}, {1, 1}, 0},
        {{0, 0, -1, 1, 0, 0}, {0, 0}, {1, 1}, 90},
        {{1, 0, 0}, {0, 0}, {1, 1}, 0},  // fewer than six: identity
        {{}, {0, 0}, {1, 1}, 0},
        {{-1, 0, 0, -1, 0, 0}, {0, 0}, {1, 1}, 180},
        // a node scaled by 2 and turned by 0.5 rad: the scale is divided out of the angle
        {{2 * c, 0, -2 * s, 1, 0, 0}, {0, 0}, {2, 1}, 0.5f * 180 / 3.14159265f},
        // scaled by 3 and turned 90 degrees: m2 = -3 would give NaN undivided
        {{0, 0, -3, 1, 0, 0}, {0, 0}, {3, 1}, 90},
        // rounding pushes the ratio past 1: clamped, not NaN
        {{0, 0, -1.0000001f, 1, 0, 0}, {0, 0}, {1.0000001f, 1}, 90},
        {{0, 0, 0, 0, 4, 4}, {4, 4}, {0, 0}, 0},  // a zero scale has no angle
    };
    for (const MatrixCase& mc : cases) {
        SWFNodePlacement p = placementFromMatrix(mc.m);
        EXPECT_EQ(p.position, mc.position);
        EXPECT_NEAR(p.scale.x, mc.scale.x, 1e-5f);
        EXPECT_NEAR(p.scale.y, mc.scale.y, 1e-5f);
        EXPECT_FALSE(std::isnan(p.rotation));
        EXPECT_NEAR(p.rotation, mc.rotation, 1e-3f) << mc.m.size();
        // Angles are reported from 0 up to but not including 360.
        EXPECT_GE(p.rotation, 0.0f);
        EXPECT_LT(p.rotation, 360.0f);
    }
}

// Real images: a texture shared by many nodes is requested once and released with the widget.
class SWFAnimImages : public SWFAnimFixture {
protected:
    void SetUp() override {
        ScreenScaler::resetInstance();
        ofResetMainThread();
        GraphicsBackend::current();
        images = std::make_unique<ImageManager>();
        images->setDataPath(dir.file("data") + "/");
        images->setResolution(0, {"1024x768", 1.0f});
        // The folders follow from the settings above: data path, "resolution", the resolution's
        // name, and then the layout's own folder "scenes".
        for (const char* name : {"t0.png", "t1.png"})
            ASSERT_TRUE(writeSolidPng(dir.file(std::string("data/resolution/1024x768/scenes/") + name), 8, 8, 0xff0000ffu));
    }
    void TearDown() override {
        // The widgets go first because they hold images. The root belongs to the base fixture and
        // would otherwise outlive the manager, which is a member of this class.
        root.removeAllChildren();
        images.reset();
        ScreenScaler::resetInstance();
    }
    TempDir dir;
    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics{&graphics};
    std::unique_ptr<ImageManager> images;
};

TEST_F(SWFAnimImages, SharedTexturesAreHeldOncePerPath) {
    // Makes the manager the installed one for the test body only. It has to come before the load,
    // which requests the textures.
    Installed<ImageManager>::Scope scope(images.get());
    SWFAnim* anim = load(R"(<SWFAnim ani="intro.ani"/>)", framesFile(6, "10", 2));
    EXPECT_EQ(anim->textureCount(), 2u);
    // Three of the six nodes show t0, but the count is 1: the animation holds each texture once,
    // whatever the number of nodes.
    EXPECT_EQ(images->useCount("scenes/t0.png"), 1u);
    auto* node = dynamic_cast<KImage*>(anim->frame(3)->findChild("n", false));
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->getImage(), nullptr);
    // The file gives the node no size, so its rectangle takes the width of the image.
    EXPECT_FLOAT_EQ(node->getRect().width, node->getImage()->getWidth());
    EXPECT_GT(node->getRect().width, 0.0f);
    // Removing the widget must be enough to give the texture back; nothing else releases it here.
    root.removeChild(anim);
    EXPECT_EQ(images->useCount("scenes/t0.png"), 0u);
}

}  // namespace
