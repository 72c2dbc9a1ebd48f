// The skeleton widget headless: scenario and event command traces, appearing from the setup pose,
// drawing through a recording vertex buffer, user events on the bus, key frames and page images.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Spine/SkeletonWidget/SkeletonWidget.h"
#include "Spine/SkeletonWidget/SpineTexture.h"
#include "SpineTestData.h"
#include "anim/EffectorClasses.h"
#include "anim/KAnimPlayer.h"
#include "core/EventPayload.h"
#include "core/Factory.h"
#include "core/Installed.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofGraphics.h"
#include "render/ColorTint.h"
#include "render/ImageManager.h"
#include "render/ScalingImage.h"
#include "render/ScreenScaler.h"
#include "support/EventRecorder.h"
#include "support/LogCapture.h"
#include "support/MemoryDevice.h"
#include "support/TempDir.h"
#include "utils/json/jsonext.h"
#include "../render/TestImages.h"

namespace {

// Keeps every quad with the blend mode in force, and each flush.
class RecordingVertexBuffer : public VertexBuffer {
public:
    // The blend mode is read from the global style at the moment of the call, so an entry shows
    // what was in force then, not what the frame ended with. A flush entry carries a default quad.
    struct Entry {
        bool flush = false;
        BatchQuad quad;
        ofBlendMode blend = OF_BLENDMODE_DISABLED;
    };
    // The log is borrowed, not owned. It lives in the device, so what was drawn can still be read
    // after the buffer is gone.
    explicit RecordingVertexBuffer(std::vector<Entry>* log) : m_log(log) {}
    // Triangles leave no entry, so the sizes and positions checked in the log count quads and
    // flushes alone.
    void addTriangle(const BatchTriangle&) override {}
    void addQuad(const BatchQuad& quad) override { m_log->push_back({false, quad, ofGetStyle().blendMode}); }
    void flush() override { m_log->push_back({true, {}, ofGetStyle().blendMode}); }

private:
    std::vector<Entry>* m_log;
};

// Stands in for the graphics device: files come from its dataFiles map, and the buffers it creates
// write into one shared list. Tests clear drawn just before the draw they examine.
class SkeletonDevice : public zs::test::MemoryDevice {
public:
    VertexBuffer* createVertexBuffer(int capacity) override {
        capacities.push_back(capacity);
        return new RecordingVertexBuffer(&drawn);
    }
    // Gets one entry per buffer asked for, so an empty list proves that no buffer was made at all.
    std::vector<int> capacities;
    std::vector<RecordingVertexBuffer::Entry> drawn;
};

class SkeletonWidgetTest : public ::testing::Test {
protected:
    // The scopes can take these addresses because graphics, device and images are declared before
    // them and so are already built.
    explicit SkeletonWidgetTest(const std::string& install = "data")
        : m_graphics(&graphics), m_device(&device), m_images(&images) {
        ScreenScaler::resetInstance();
        ofResetMainThread();
        GraphicsBackend::current();
        images.setDataPath(dir.file(install));
        images.setResolution(0, {"1024x768", 1.0f});
        // The path depends on the data path and the resolution, so both are set before it is asked
        // for. The atlas is keyed by its full path in the resolution folder, the skeleton by its
        // bare relative name. Both live in the device's map, while the page picture is a real file
        // in the temporary folder.
        atlasPath = images.getImagePath("skel/parts.atlas", 0);
        device.dataFiles[atlasPath] = spine::test::kAtlas;
        device.dataFiles["skel/parts.json"] = spine::test::kSkeleton;
        EXPECT_TRUE(zs::test::writeSolidPng(images.getImagePath("skel/parts.png", 0), 128, 64, 0xffffffffu));
    }
    ~SkeletonWidgetTest() override {
        // The widget has to go while graphics, device and images are still installed. Left to the
        // members' own destruction, which runs in reverse order of declaration, the three scopes
        // below would end first.
        widget.reset();
        ScreenScaler::resetInstance();
        resetColorTint();
    }

    // A widget loaded from XML with the scenario and attributes given, shown.
    SkeletonWidget& show(const std::string& scenario, const std::string& attributes = "") {
        // The scenario goes in as element text, so the double quotes of its JSON need no escaping,
        // but a < or & would break the XML. The event attribute is the name the bus tests send to.
        const std::string xml = "<SkeletonWidget atlas=\"skel/parts.atlas\" data=\"skel/parts.json\" event=\"skel_cmd\" " +
                                attributes + "><Scenario>" + scenario + "</Scenario></SkeletonWidget>";
        TiXmlDocument document;
        document.Parse(xml.c_str());
        // A second call builds the new widget and then destroys the one before, so a reference or
        // pointer kept from an earlier show() no longer holds.
        widget = std::make_unique<SkeletonWidget>();
        widget->loadFromXml("layout.xml", document.RootElement());
        widget->willAppear();
        widget->didAppear();
        return *widget;
    }

    // What plays: "name loop t=time queued ts=timeScale flip=xy clock=skeleton time".
    std::string trace() const {
        // There is no state before the widget appears, after it has disappeared or when its files
        // could not be read. Tests tell those cases by the text "no skeleton".
        spine::AnimationState* state = widget->animationState();
        if (!state) return "no skeleton";
        const spine::TrackEntry* entry = state->current(0);
        char text[160];
        // An empty track prints "-" and time 0.00, while the queue, scale, flips and clock are
        // still real values. A looping wave after 1250 ms reads "wave loop t=1.25 q=0 ts=1.00
        // flip=00 clock=1.25".
        std::snprintf(text, sizeof text, "%s%s t=%.2f q=%zu ts=%.2f flip=%d%d clock=%.2f",
                      entry ? entry->animation->name().c_str() : "-", entry && entry->loop ? " loop" : "",
                      entry ? entry->time : 0.0f, state->queuedCount(0), widget->timeScale(), widget->isFlippedX(),
                      widget->isFlippedY(), widget->skeleton()->time);
        return text;
    }

    zs::test::TempDir dir;
    RecordingGraphics graphics;
    SkeletonDevice device;
    ImageManager images;
    std::string atlasPath;
    std::unique_ptr<SkeletonWidget> widget;

private:
    // Declared after the objects they install, so they are destroyed before them and nothing stays
    // installed that no longer exists.
    ScopedGraphics m_graphics;
    zs::test::ScopedDevice m_device;
    Installed<ImageManager>::Scope m_images;
};

TEST_F(SkeletonWidgetTest, ScenarioCommandsTrace) {
    // The update is in milliseconds, the trace in seconds. An entry's time is not wrapped: wave
    // lasts 1 s, yet after 1250 ms of looping it reads 1.25. A queued entry counts from its start,
    // so a delay of 1 s followed by 1500 ms gives ease t=0.50.
    const struct {
        const char* scenario;
        double updateMs;
        const char* trace;
    } rows[] = {
        {R"([{"id": "play", "ani": "wave", "loop": true}])", 1250, "wave loop t=1.25 q=0 ts=1.00 flip=00 clock=1.25"},
        // a loop flag written as text is no boolean
        {R"([{"id": "play", "ani": "wave", "loop": "true"}])", 0, "wave t=0.00 q=0 ts=1.00 flip=00 clock=0.00"},
        {R"([{"id": "play", "ani": "walk"}, {"id": "play", "ani": ""}, {"id": "play", "ani": 3}])", 100,
         "- t=0.00 q=0 ts=1.00 flip=00 clock=0.10"},
        // integer and float delays wait alike; a delay written as text counts as 0
        {R"([{"id": "add", "ani": "ease", "delay": 1}])", 1500, "ease t=0.50 q=0 ts=1.00 flip=00 clock=1.50"},
        {R"([{"id": "add", "ani": "ease", "delay": 1.0}])", 1500, "ease t=0.50 q=0 ts=1.00 flip=00 clock=1.50"},
        {R"([{"id": "add", "ani": "ease", "delay": "1"}])", 1500, "ease t=1.50 q=0 ts=1.00 flip=00 clock=1.50"},
        {R"([{"id": "play", "ani": "wave"}, {"id": "add", "ani": "ease", "loop": true}])", 500,
         "wave t=0.50 q=1 ts=1.00 flip=00 clock=0.50"},
        {R"([{"id": "play", "ani": "wave"}, {"id": "clear"}])", 500, "- t=0.00 q=0 ts=1.00 flip=00 clock=0.50"},
        {R"([{"id": "flip", "x": true}])", 0, "- t=0.00 q=0 ts=1.00 flip=10 clock=0.00"},
        {R"([{"id": "flip", "y": true}, {"id": "flip"}])", 0, "- t=0.00 q=0 ts=1.00 flip=01 clock=0.00"},
        // half speed for the animation, not for the skeleton's own clock
        {R"([{"id": "timeScale", "scale": 0.5}, {"id": "play", "ani": "wave", "loop": true}])", 1000,
         "wave loop t=0.50 q=0 ts=0.50 flip=00 clock=1.00"},
        {R"([{"id": "timeScale", "scale": "fast"}])", 0, "- t=0.00 q=0 ts=1.00 flip=00 clock=0.00"},
        // unknown commands are skipped, the rest still run
        {R"([{"id": "dance"}, {"ani": "wave"}, {"id": "play", "ani": "wave"}])", 0,
         "wave t=0.00 q=0 ts=1.00 flip=00 clock=0.00"},
        {"not json", 0, "- t=0.00 q=0 ts=1.00 flip=00 clock=0.00"},
    };
    for (const auto& row : rows) {
        zs::test::LogCapture quiet;
        // A new widget for each row, so flips, time scale and tracks of one row cannot leak into
        // the next.
        show(row.scenario);
        widget->update(row.updateMs);
        EXPECT_EQ(trace(), row.trace) << row.scenario;
    }
}

TEST_F(SkeletonWidgetTest, AFlipWithoutMembersStillResetsTheSetupPose) {
    show("");
    spine::Bone& arm = *widget->skeleton()->findBone("arm");
    // Moves the arm off its setup angle of 90 by hand, so that the reset can be seen. The command
    // names neither axis: both flips keep their value, but the pose still goes back.
    arm.rotation = 10;
    JsonDocument flip(R"([{"id": "flip"}])");
    widget->runCommands(&flip);
    EXPECT_FLOAT_EQ(arm.rotation, 90);
    EXPECT_FALSE(widget->skeleton()->flipX);
    // The setter reaches the skeleton at once, without waiting for an update.
    widget->setFlipX(true);
    EXPECT_TRUE(widget->skeleton()->flipX);
}

TEST_F(SkeletonWidgetTest, EachAppearanceStartsFromTheSetupPoseWithTheScenario) {
    show(R"([{"id": "play", "ani": "wave", "loop": true}])");
    EXPECT_EQ(device.capacities, std::vector<int>{24});  // 8 per bone
    // Half of wave's one second turns the arm 45 degrees on from its setup angle: 90 + 45 = 135.
    widget->update(500);
    EXPECT_NEAR(widget->skeleton()->findBone("arm")->rotation, 135, 1e-3);
    widget->willDisappear();
    widget->didDisappear();
    EXPECT_EQ(trace(), "no skeleton");
    // willAppear alone rebuilds the skeleton and runs the scenario again. Time 0.00 and the arm
    // back at 90 show that nothing of the first appearance was carried over.
    widget->willAppear();
    EXPECT_EQ(trace(), "wave loop t=0.00 q=0 ts=1.00 flip=00 clock=0.00");
    EXPECT_FLOAT_EQ(widget->skeleton()->findBone("arm")->rotation, 90);
}

TEST_F(SkeletonWidgetTest, BusEventsOfItsNameRunTheirDocumentWhileShown) {
    show("");
    JsonDocument play(R"([{"id": "play", "ani": "wave", "loop": true}])");
    EXPECT_FALSE(sendDocumentEvent("other_cmd", 0, &play));
    EXPECT_EQ(trace(), "- t=0.00 q=0 ts=1.00 flip=00 clock=0.00");
    // An event of the right name without a document must be ignored, not dereferenced.
    EXPECT_FALSE(sendDocumentEvent("skel_cmd", 0, nullptr));
    EXPECT_FALSE(sendNamedEvent("skel_cmd", 0, toEventParam(&play)));  // not a document event
    EXPECT_EQ(trace(), "- t=0.00 q=0 ts=1.00 flip=00 clock=0.00");
    EXPECT_FALSE(sendDocumentEvent("skel_cmd", 0, &play));  // never reported handled
    EXPECT_EQ(trace(), "wave loop t=0.00 q=0 ts=1.00 flip=00 clock=0.00");
    // Listening ends with willDisappear, before didDisappear is called, so the flip sent next
    // finds no taker.
    widget->willDisappear();
    JsonDocument flip(R"([{"id": "flip", "x": true}])");
    sendDocumentEvent("skel_cmd", 0, &flip);
    EXPECT_FALSE(widget->isFlippedX());
}

TEST_F(SkeletonWidgetTest, UserEventsGoToTheBusOnceWithTheirText) {
    show(R"([{"id": "play", "ani": "wave"}, {"id": "add", "ani": "ease"}])");
    // "<event> <text>", and " from the widget" when the widget sent it.
    zs::test::EventRecorder catcher({"step", "hit"}, [sender = widget.get()](Event& event) {
        return event.name + " " + eventParamAs<const char>(event.param2) +
               (eventParamAs<Widget>(event.param1) == sender ? " from the widget" : "");
    });
    // Ten frames of 250 ms make 2.5 s: wave's steps at 0.5 and 1 s, then ease, which starts as
    // wave ends and fires hit at its own time 0. Hit has no text, hence the two spaces in its
    // line. The later frames must add nothing.
    for (int frame = 0; frame < 10; ++frame) widget->update(250);
    EXPECT_EQ(catcher.lines, (std::vector<std::string>{"step left from the widget", "step right from the widget",
                                                       "hit  from the widget"}));
}

// A hider of the widget on its own user event: the widget is disposed in the middle of a frame.
class Hider : public EventListener {
public:
    // Runs inside the widget's own update(), so the skeleton and its state vanish while that call
    // is still on the stack. Returning false leaves the event unhandled.
    bool onEvent(Event*) override {
        widget->willDisappear();
        widget->didDisappear();
        return false;
    }
    SkeletonWidget* widget = nullptr;
};

TEST_F(SkeletonWidgetTest, AListenerThatHidesTheWidgetOnItsEventIsSafe) {
    show(R"([{"id": "play", "ani": "wave", "loop": true}])");
    Hider hider;
    hider.widget = widget.get();
    EventManager::instance().addListener("step", &hider);
    // 600 ms carries wave past its step at 0.5 s, so the listener fires within this very call, and
    // update() has to come back without touching the skeleton it lost.
    widget->update(600);
    EXPECT_EQ(trace(), "no skeleton");
    // A further update with no skeleton must do nothing.
    widget->update(600);
}

TEST_F(SkeletonWidgetTest, DrawsRegionsInSlotOrderWithColoursBlendingAndTexels) {
    show("", "base_scale=\"2\"");
    widget->skeleton()->color.a = 0.5f;
    device.drawn.clear();
    widget->drawSelf();
    // Two quads, each followed by a flush: body, flush, glow, flush. The skeleton has three slots,
    // but the third adds no quad.
    ASSERT_EQ(device.drawn.size(), 4u);
    const auto& body = device.drawn[0];
    const auto& glow = device.drawn[2];
    EXPECT_FALSE(body.flush);
    EXPECT_EQ(body.blend, OF_BLENDMODE_DISABLED);  // the normal mode needs no switch
    // the additive glow flushes what came before it and draws additively
    EXPECT_TRUE(device.drawn[1].flush);
    EXPECT_EQ(device.drawn[1].blend, OF_BLENDMODE_DISABLED);
    EXPECT_FALSE(glow.flush);
    EXPECT_EQ(glow.blend, OF_BLENDMODE_ADD);
    EXPECT_TRUE(device.drawn[3].flush);
    // Drawing ends with alpha blending in force, not with the additive mode of the last quad.
    EXPECT_EQ(ofGetStyle().blendMode, OF_BLENDMODE_ALPHA);

    // the body slot's colour ff8040 at the skeleton's half alpha
    const BatchVertex& corner = body.quad.vertices[0];
    EXPECT_EQ(corner.r, 255);
    EXPECT_NEAR(corner.g, 128, 1);
    EXPECT_NEAR(corner.b, 64, 1);
    EXPECT_NEAR(corner.a, 127, 1);
    ASSERT_TRUE(body.quad.texture);
    EXPECT_EQ(body.quad.texture, glow.quad.texture);
    // texels of the 128 x 64 page; corners at half size for base scale 2
    const float texels[8] = {0, 40, 0, 0, 60, 0, 60, 40};
    const float corners[8] = {-15, 10, -15, -10, 15, -10, 15, 10};  // y-down: the top is above
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(body.quad.vertices[i].u, texels[i * 2]) << i;
        EXPECT_FLOAT_EQ(body.quad.vertices[i].v, texels[i * 2 + 1]) << i;
        EXPECT_NEAR(body.quad.vertices[i].x, corners[i * 2], 1e-4) << i;
        EXPECT_NEAR(body.quad.vertices[i].y, corners[i * 2 + 1], 1e-4) << i;
    }
}

TEST_F(SkeletonWidgetTest, DrawScaleIsTheScreenScaleOverTheBaseScale) {
    // halfWidth is 32 times the screen scale over the base scale: for "0.5" at screen scale 1 it
    // is 64, and the edge is expected at 64 * 30 / 32 = 60. A base scale of 0 at screen scale 2
    // draws at scale 1 instead of dividing by zero.
    const struct {
        const char* baseScale;
        float screenScale, halfWidth;
    } rows[] = {{"1", 1, 32}, {"2", 1, 16}, {"0", 2, 32}, {"0.5", 1, 64}, {"1", 2, 64}};
    for (const auto& row : rows) {
        // The scaler is shared by the process, and the fixture resets it before and after the
        // test, so the last row's value does not reach other tests.
        ScreenScaler::instance().scaleFactor = row.screenScale;
        show("", std::string("base_scale=\"") + row.baseScale + "\"");
        device.drawn.clear();
        widget->drawSelf();
        ASSERT_FALSE(device.drawn.empty());
        // the body picture is 64 wide (its stripped area 60), so its right edge is at 30 units
        EXPECT_NEAR(device.drawn[0].quad.vertices[2].x, row.halfWidth * 30 / 32, 1e-3) << row.baseScale;
    }
}

TEST_F(SkeletonWidgetTest, TheDrawingTintReachesTheColours) {
    show("");
    // Alpha is the top byte: 0x80 is 128, and the white below it leaves the colours alone. The
    // tint is popped before the ASSERT, which could otherwise leave the test with it still pushed.
    pushColorTint(0x80ffffff);
    device.drawn.clear();
    widget->drawSelf();
    popColorTint();
    ASSERT_FALSE(device.drawn.empty());
    EXPECT_NEAR(device.drawn[0].quad.vertices[0].a, 128, 1);
}

TEST_F(SkeletonWidgetTest, APageWhoseTextureWentIsLoadedAgainByTheNextDraw) {
    show("");
    ScalingImage* page = images.getImageOrNull("skel/parts.png");
    ASSERT_TRUE(page);
    page->getTextureReference().clear();  // as the images released on focus loss
    ASSERT_FALSE(page->hasTexture());
    widget->drawSelf();
    EXPECT_TRUE(page->hasTexture());
    ASSERT_FALSE(device.drawn.empty());
    EXPECT_EQ(device.drawn.back().flush, true);
    // The last draw ends in four entries (body, flush, glow, flush), so the fourth from the end is
    // the body. A u of 60 is in texels, which shows that this same draw already used the reloaded
    // texture; without one it would be 60 / 128.
    EXPECT_FLOAT_EQ(device.drawn[device.drawn.size() - 4].quad.vertices[2].u, 60);
}

TEST_F(SkeletonWidgetTest, UnreadableFilesGiveNoSkeletonNoDrawingAndNoCommands) {
    // A null file stands for the atlas, whose path is known only at run time, and a null content
    // means the file is removed rather than replaced.
    const struct {
        const char* what;
        const char* file;
        const char* content;
        const char* message;
    } rows[] = {
        {"no skeleton file", "skel/parts.json", nullptr, "skel/parts.json: cannot read the skeleton data"},
        {"broken skeleton", "skel/parts.json", "{\"bones\": 3}", "no bones"},
        {"no atlas", nullptr, nullptr, "cannot read the atlas"},
    };
    for (const auto& row : rows) {
        // Each row starts from a fresh copy of the good files and spoils just one, and it has its
        // own empty record of drawing and buffers.
        SkeletonDevice broken;
        broken.dataFiles = device.dataFiles;
        const std::string file = row.file ? row.file : atlasPath;
        if (row.content) broken.dataFiles[file] = row.content;
        else broken.dataFiles.erase(file);
        zs::test::ScopedDevice scoped(&broken);
        zs::test::LogCapture log;
        show(R"([{"id": "play", "ani": "wave"}])");
        EXPECT_EQ(trace(), "no skeleton") << row.what;
        EXPECT_TRUE(log.contains(row.message)) << row.what;
        // Calls from outside still arrive at a widget that failed to load, so each must return
        // quietly. The two checks below also show that no vertex buffer was created.
        widget->playAnimation("wave", true);
        widget->addAnimation("wave", true, 0);
        widget->update(100);
        widget->drawSelf();
        EXPECT_TRUE(broken.drawn.empty()) << row.what;
        EXPECT_TRUE(broken.capacities.empty()) << row.what;
    }
}

TEST_F(SkeletonWidgetTest, APageWithoutItsPictureDrawsUntexturedInItsColour) {
    // The picture has to go before show(), because the widget loads its page while appearing. The
    // fixture wrote it in its constructor.
    std::remove(images.getImagePath("skel/parts.png", 0).c_str());
    zs::test::LogCapture quiet;
    show("");
    device.drawn.clear();
    widget->drawSelf();
    ASSERT_FALSE(device.drawn.empty());
    const BatchQuad& body = device.drawn[0].quad;
    EXPECT_EQ(body.texture, nullptr);
    EXPECT_FLOAT_EQ(body.vertices[2].u, 60 / 128.0f);  // fractions of the written page size
    EXPECT_EQ(body.vertices[0].r, 255);
}

TEST_F(SkeletonWidgetTest, KeyFramesPlayAndFlipTheRealWidget) {
    show("");
    // The rows run on one widget and build on each other, so their order matters: ease from the
    // second row still plays in the flip rows, and "0 1" turns off the x flip that the row before
    // turned on.
    const struct {
        const char* xml;
        const char* trace;
    } rows[] = {
        {R"(<SkeletonFrame cmd="play" param="wave, 1"/>)", "wave loop t=0.00 q=0 ts=1.00 flip=00 clock=0.00"},
        {R"(<SkeletonFrame cmd="play" param="ease"/>)", "ease t=0.00 q=0 ts=1.00 flip=00 clock=0.00"},
        {R"(<SkeletonFrame cmd="flip" param="1"/>)", "ease t=0.00 q=0 ts=1.00 flip=10 clock=0.00"},
        {R"(<SkeletonFrame cmd="flip" param="0 1"/>)", "ease t=0.00 q=0 ts=1.00 flip=01 clock=0.00"},
    };
    for (const auto& row : rows) {
        TiXmlDocument document;
        document.Parse(row.xml);
        KSkeletonFrame frame;
        frame.load(document.RootElement());
        frame.apply(widget.get(), 0, nullptr);
        EXPECT_EQ(trace(), row.trace) << row.xml;
    }
}

TEST_F(SkeletonWidgetTest, TheFactoryMakesItByItsTag) {
    // A registry of the test's own, so the result depends on the two calls below and not on what
    // else was registered in the process.
    Factory registry;
    registerAnimationWidgetClasses(registry);
    registerSkeletonWidgetClass(registry);
    EXPECT_TRUE(Factory::create<SkeletonWidget>("SkeletonWidget", registry));
}

// An install folder whose own path holds the word "resolution".
class SkeletonInstallPathTest : public SkeletonWidgetTest {
protected:
    SkeletonInstallPathTest() : SkeletonWidgetTest("games resolution/zs/data") {}
};

TEST_F(SkeletonInstallPathTest, PageImagesAreNamedBelowTheChosenResolutionFolder) {
    show("");
    device.drawn.clear();
    widget->drawSelf();
    ASSERT_FALSE(device.drawn.empty());
    EXPECT_TRUE(device.drawn[0].quad.texture);
    // The image is counted under its name below the resolution folder. Cutting the path at the
    // first "resolution" would give a different name, and this count would not be 1.
    EXPECT_EQ(images.useCount("skel/parts.png"), 1u);
    widget.reset();  // the page gives its image back
    EXPECT_EQ(images.useCount("skel/parts.png"), 0u);
}

TEST(SpineTexture, ImageNamesAreThePathBelowTheResolutionFolder) {
    // The name is what follows the folder, and it is empty when the path lies elsewhere, when
    // nothing follows or when the folder itself is empty. In the second row the word "resolution"
    // occurs twice, so only the full folder prefix gives "a.png".
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } rows[] = {
        {"data/resolution/1024x768/skel/a.png", "data/resolution/1024x768/", "skel/a.png"},
        {"/opt/resolution games/data/resolution/512x384/a.png", "/opt/resolution games/data/resolution/512x384/",
         "a.png"},
        {"elsewhere/a.png", "data/resolution/1024x768/", ""},
        {"data/resolution/1024x768/", "data/resolution/1024x768/", ""},
        {"data/resolution/1024x768/a.png", "", ""},
    };
    for (const auto& row : rows) EXPECT_EQ(SpineTexture::imageNameOf(row.path, row.folder), row.name) << row.path;
}

}  // namespace
