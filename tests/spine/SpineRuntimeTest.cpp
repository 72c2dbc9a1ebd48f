// The skeletal runtime on a hand-made skeleton: atlas regions, world transforms at chosen times,
// curves, attachment switches, events and the queued track.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Spine/AnimationState.h"
#include "Spine/Atlas.h"
#include "Spine/Platform.h"
#include "Spine/Skeleton.h"
#include "Spine/SkeletonJson.h"
#include "SpineTestData.h"
#include "support/LogCapture.h"

namespace {

using namespace spine;

// Serves files from a map and notes which textures are asked for, so the atlas can be tested
// without a disk or pictures.
class FilePlatform : public Platform {
public:
    // On a missing file out is left as it was, and the false return is the only sign.
    bool readFile(const std::string& path, std::string& out) override {
        const auto it = files.find(path);
        if (it == files.end()) return false;
        out = it->second;
        return true;
    }
    // A positive pageSize plays the part of a real picture whose size differs from the written
    // one. At 0 the page keeps the size from the atlas text.
    void loadPageTexture(AtlasPage& page, const std::string& path) override {
        texturePaths.push_back(path);
        if (pageSize > 0) page.width = page.height = pageSize;
    }
    std::map<std::string, std::string> files;
    std::vector<std::string> texturePaths;
    int pageSize = 0;
};

// The attachments in data point at regions owned by atlas, so the two travel together. Members are
// destroyed in reverse order, which lets data go before the regions it refers to.
struct Loaded {
    std::unique_ptr<Atlas> atlas;
    std::unique_ptr<SkeletonData> data;
};

// With a null platform no texture is loaded, so the page keeps its written 128 x 64 and the
// texture coordinates can be worked out by hand.
Loaded load() {
    Loaded loaded;
    loaded.atlas = Atlas::parse(test::kAtlas, "skel/parts.atlas", nullptr);
    loaded.data = SkeletonJson(loaded.atlas.get()).readSkeletonData(test::kSkeleton, "parts.json");
    return loaded;
}

// Restores the process-wide switch the tests change.
struct YDown {
    // Keep it in a named local: a temporary would restore the switch at the end of its own
    // statement. The destructor also runs when an ASSERT leaves the test early.
    explicit YDown(bool on) : m_before(isYDown()) { setYDown(on); }
    ~YDown() { setYDown(m_before); }
    bool m_before;
};

TEST(SpineAtlas, RegionsKnowTheirPageAreaAndTexturesAreAskedBesideTheAtlas) {
    FilePlatform platform;
    platform.files["skel/parts.atlas"] = test::kAtlas;
    const auto atlas = Atlas::load("skel/parts.atlas", platform);
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages().size(), 1u);
    EXPECT_EQ(platform.texturePaths, std::vector<std::string>{"skel/parts.png"});
    EXPECT_EQ(atlas->pages()[0]->width, 128);

    // Coordinates are pixels over the page size of 128 x 64. Spark starts at row 48 and takes 16 x
    // 8 pixels: u2 = 16 / 128 = 0.125, v = 48 / 64 = 0.75 and v2 = 56 / 64 = 0.875.
    const struct {
        const char* name;
        float u, v, u2, v2;
        bool rotate;
    } rows[] = {
        {"body", 0, 0, 60 / 128.0f, 40 / 64.0f, false},
        {"body_alt", 0.5f, 0, 1, 0.75f, false},
        // turned: 16 x 8 pixels of the page
        {"spark", 0, 0.75f, 0.125f, 0.875f, true},
    };
    for (const auto& row : rows) {
        const AtlasRegion* region = atlas->findRegion(row.name);
        ASSERT_TRUE(region) << row.name;
        EXPECT_FLOAT_EQ(region->u, row.u) << row.name;
        EXPECT_FLOAT_EQ(region->v, row.v) << row.name;
        EXPECT_FLOAT_EQ(region->u2, row.u2) << row.name;
        EXPECT_FLOAT_EQ(region->v2, row.v2) << row.name;
        EXPECT_EQ(region->rotate, row.rotate) << row.name;
    }
    // a region without "orig" keeps its own size as the whole picture's
    EXPECT_EQ(atlas->findRegion("body_alt")->originalWidth, 64);
}

TEST(SpineAtlas, ThePageTexturesSizeReplacesTheWrittenOne) {
    FilePlatform platform;
    // Twice the written width of 128. The right edge of body_alt at pixel 128 then falls at 0.5
    // instead of 1, so the coordinates have to be worked out after the platform has set the page
    // size.
    platform.pageSize = 256;
    const auto atlas = Atlas::parse(test::kAtlas, "parts.atlas", &platform);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(platform.texturePaths, std::vector<std::string>{"parts.png"});
    EXPECT_FLOAT_EQ(atlas->findRegion("body_alt")->u2, 128 / 256.0f);
}

TEST(SpineAtlas, TextWithoutPagesOrAMissingFileGivesNoAtlas) {
    zs::test::LogCapture log;
    FilePlatform platform;
    // This file can be read but holds only blank lines, so it must fail with a message of its own,
    // different from that of a file which is not there.
    platform.files["blank.atlas"] = "\n\n  \n";
    EXPECT_FALSE(Atlas::load("blank.atlas", platform));
    EXPECT_TRUE(log.contains("blank.atlas: no atlas pages"));
    EXPECT_FALSE(Atlas::load("missing.atlas", platform));
    EXPECT_TRUE(log.contains("missing.atlas: cannot read the atlas"));
}

TEST(SpineSkeletonJson, ReadsBonesSlotsSkinEventsAndAnimations) {
    const Loaded loaded = load();
    ASSERT_TRUE(loaded.data);
    const SkeletonData& data = *loaded.data;
    ASSERT_EQ(data.bones.size(), 3u);
    // A parent is an index into the same list, and a parent stands before its children.
    EXPECT_EQ(data.bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data.bones[1].rotation, 90);
    ASSERT_EQ(data.slots.size(), 3u);
    EXPECT_FLOAT_EQ(data.slots[0].color.g, 0x80 / 255.0f);
    EXPECT_FLOAT_EQ(data.slots[0].color.b, 0x40 / 255.0f);
    EXPECT_EQ(data.slots[1].blendMode, BlendMode::Additive);
    EXPECT_EQ(data.slots[0].blendMode, BlendMode::Normal);
    EXPECT_TRUE(data.defaultSkin->find(0, "body_alt"));
    // The attachment shares the atlas's own region rather than a copy, so the pointers are equal.
    // Lookup goes by slot index and name together: "body" belongs to slot 0 and is not found under
    // slot 1.
    EXPECT_EQ(data.defaultSkin->find(1, "spark")->region, loaded.atlas->findRegion("spark"));
    EXPECT_FALSE(data.defaultSkin->find(1, "body"));
    EXPECT_EQ(data.findEvent("step")->stringValue, "left");
    ASSERT_TRUE(data.findAnimation("wave"));
    EXPECT_FLOAT_EQ(data.findAnimation("wave")->duration(), 1);
    EXPECT_FLOAT_EQ(data.findAnimation("ease")->duration(), 2);
    EXPECT_FALSE(data.findAnimation("walk"));
}

TEST(SpineSkeletonJson, BrokenDataGivesNoSkeletonAndSaysWhy) {
    // The first row is well-formed JSON of the wrong kind, the second is cut short. In the fourth,
    // bone b does exist but comes after its child, which is refused just like a missing one. The
    // fifth has a second bone without a parent, and only the first may lack one.
    const struct {
        const char* json;
        const char* message;
    } rows[] = {
        {"[1, 2]", "not skeleton data"},
        {"{\"bones\": ", "not skeleton data"},
        {"{}", "no bones"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "bone a: no earlier bone b"},
        {R"({"bones": [{"name": "a"}, {"name": "b"}]})", "bone b has no parent"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "slot s: no bone x"},
    };
    for (const auto& row : rows) {
        zs::test::LogCapture log;
        // No row gets as far as an attachment, so no atlas is needed.
        EXPECT_FALSE(SkeletonJson(nullptr).readSkeletonData(row.json, "bad.json")) << row.json;
        EXPECT_TRUE(log.contains(row.message)) << row.json;
        EXPECT_TRUE(log.contains("bad.json")) << row.json;
    }
}

TEST(SpineSkeletonJson, TimelinesOfUnknownBonesAndSlotsAreSkippedWithAWarning) {
    zs::test::LogCapture log;
    // The three unknown names sit in one animation, so a single read shows that each is reported
    // and that none of them stops the others or the load.
    const auto data = SkeletonJson(nullptr).readSkeletonData(
        R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"leg": {"rotate": [{"angle": 5}]}},
            "slots": {"tail": {"color": []}}, "events": [{"name": "boom"}]}}})",
        "warn.json");
    ASSERT_TRUE(data);
    // The animation itself survives, even though what it held was skipped.
    ASSERT_TRUE(data->findAnimation("a"));
    EXPECT_TRUE(log.contains("animation a: no bone leg"));
    EXPECT_TRUE(log.contains("animation a: no slot tail"));
    EXPECT_TRUE(log.contains("animation a: no event boom"));
}

TEST(SpineSkeleton, WorldTransformsAtChosenTimesFollowTheBoneChain) {
    // With y up the expected positions follow from plain trigonometry.
    YDown up(false);
    const Loaded loaded = load();
    Skeleton skeleton(*loaded.data);
    const Animation* wave = loaded.data->findAnimation("wave");
    const Animation* ease = loaded.data->findAnimation("ease");
    // The hand sits 20 along the arm, whose foot is at (10, 0) in the setup pose. For wave at 0.5
    // s the arm stands at 135 degrees: 20 * cos 135 = -14.142 and 20 * sin 135 = 14.142, which
    // puts the hand at (-4.142, 14.142).
    const struct {
        const Animation* animation;
        float time;
        float handX, handY;
    } rows[] = {
        {nullptr, 0, 10, 20},  // setup: the arm points up from x 10
        {wave, 0, 10, 20},
        {wave, 0.5f, 10 - 14.1421356f, 14.1421356f},  // turned to 135 degrees
        {wave, 1, -10, 0},
        {wave, 5, -10, 0},  // past the end of an animation that does not loop
        // ease half way: the root at (10, -5) scaled (1.25, 1.5), the arm at 140 degrees (the
        // eased half of 100); the arm's foot at (22.5, -5), the hand 20 along it through the scale
        {ease, 0.5f, 22.5f + 25 * -0.7660444f, -5 + 30 * 0.6427876f},
        // at 1 s the arm has turned all of it: 190 degrees, its foot at (35, -10)
        {ease, 1, 35 + 30 * -0.9848078f, -10 + 40 * -0.1736482f},
        // at 2 s: root (40, -20) scaled (2, 3), arm at 190 degrees, its foot at (60, -20)
        {ease, 2, 60 + 40 * -0.9848078f, -20 + 60 * -0.1736482f},
    };
    for (const auto& row : rows) {
        // The skeleton is shared by the rows, so each starts again from the setup pose. Otherwise
        // values left by one animation could show up in the next row.
        skeleton.setToSetupPose();
        if (row.animation) row.animation->apply(skeleton, -1, row.time, false, nullptr);
        // apply() changes the bones' local values; worldX and worldY are up to date only after
        // this call.
        skeleton.updateWorldTransform();
        const Bone& hand = *skeleton.findBone("hand");
        const std::string where = (row.animation ? row.animation->name() : "setup") + " at " + std::to_string(row.time);
        EXPECT_NEAR(hand.worldX, row.handX, 1e-3) << where;
        EXPECT_NEAR(hand.worldY, row.handY, 1e-3) << where;
    }
    // the arm's own angle on screen, in the simplest case
    skeleton.setToSetupPose();
    wave->apply(skeleton, -1, 0.5f, false, nullptr);
    skeleton.updateWorldTransform();
    EXPECT_NEAR(skeleton.findBone("arm")->worldRotation(), 135, 1e-3);
}

TEST(SpineSkeleton, FlipsAndYDownMirrorTheWholeSkeleton) {
    const Loaded loaded = load();
    // The y-down mode and flipY each negate y, so together they cancel: the setup hand at (10, 20)
    // keeps its y of 20 when both are set. flipX negates x in either mode.
    const struct {
        bool yDown, flipX, flipY;
        float handX, handY;
    } rows[] = {
        {false, false, false, 10, 20}, {false, true, false, -10, 20}, {false, false, true, 10, -20},
        {true, false, false, 10, -20}, {true, true, false, -10, -20}, {true, false, true, 10, 20},
        {true, true, true, -10, 20},
    };
    for (const auto& row : rows) {
        // Lives for one pass of the loop, so the switch is back at its former value before the
        // next row sets it.
        YDown mode(row.yDown);
        Skeleton skeleton(*loaded.data);
        skeleton.flipX = row.flipX;
        skeleton.flipY = row.flipY;
        skeleton.updateWorldTransform();
        const Bone& hand = *skeleton.findBone("hand");
        EXPECT_NEAR(hand.worldX, row.handX, 1e-4) << row.yDown << row.flipX << row.flipY;
        EXPECT_NEAR(hand.worldY, row.handY, 1e-4) << row.yDown << row.flipX << row.flipY;
    }
}

TEST(SpineSkeleton, RegionCornersSitInsideTheWholePictureOnTheirBone) {
    YDown up(false);
    const Loaded loaded = load();
    Skeleton skeleton(*loaded.data);
    // A quarter turn and a shift take a local point (x, y) to (10 - y, x), so the bottom left
    // corner (-30, -20) lands on (30, -30), the first expected pair.
    skeleton.findBone("root")->x = 10;
    skeleton.findBone("root")->rotation = 90;
    skeleton.updateWorldTransform();
    const Slot& body = *skeleton.findSlot("body");
    ASSERT_TRUE(body.attachment);
    float corners[8];
    Skeleton::computeWorldVertices(*body.attachment, *body.bone, corners);
    // 64 x 48 picture, 60 x 40 kept at (2, 4): local x -30..30, y -20..20, turned a quarter
    const float expected[8] = {30, -30, -10, -30, -10, 30, 30, 30};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(corners[i], expected[i], 1e-4) << i;
    // The corners run bottom left, top left, top right, bottom right. The page's v grows
    // downwards, so the bottom corners have the larger v of 40 / 64.
    const float uvs[8] = {0, 40 / 64.0f, 0, 0, 60 / 128.0f, 0, 60 / 128.0f, 40 / 64.0f};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(body.attachment->uvs[i], uvs[i]) << i;
    // the turned region's picture top-left is the stored area's top-right
    const RegionAttachment& spark = *skeleton.findSlot("glow")->attachment;
    const float turned[8] = {0, 0.75f, 0.125f, 0.75f, 0.125f, 0.875f, 0, 0.875f};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(spark.uvs[i], turned[i]) << i;
}

TEST(SpineCurve, SamplesLinearSteppedAndBezierCurves) {
    // The value is the curve's height where its x equals the progress, not where its parameter
    // does. For the points (0.5, 0) and (0.5, 1) at progress 0.25 the parameter is about 0.202,
    // and the height 3 * 0.202^2 - 2 * 0.202^3 comes to about 0.106. By symmetry 0.75 gives one
    // minus that.
    const struct {
        Curve curve;
        float progress, value;
    } rows[] = {
        {Curve(), 0.3f, 0.3f},
        {Curve::stepped(), 0.99f, 0},
        {Curve::bezier(1 / 3.0f, 1 / 3.0f, 2 / 3.0f, 2 / 3.0f), 0.37f, 0.37f},  // the straight line
        {Curve::bezier(0.5f, 0, 0.5f, 1), 0.25f, 0.1059f},
        {Curve::bezier(0.5f, 0, 0.5f, 1), 0.5f, 0.5f},
        {Curve::bezier(0.5f, 0, 0.5f, 1), 0.75f, 0.8941f},
        {Curve::bezier(0.42f, 0, 1, 1), 0.5f, 0.3154f},
        {Curve::bezier(0, 0, 0.58f, 1), 0.25f, 0.3781f},
        {Curve::bezier(0.5f, 0, 0.5f, 1), 0, 0},
        {Curve::bezier(0.5f, 0, 0.5f, 1), 1, 1},
    };
    for (const auto& row : rows) EXPECT_NEAR(row.curve.apply(row.progress), row.value, 2e-4) << row.progress;
}

TEST(SpineAnimation, AttachmentsAndColoursSwitchAtTheirFrames) {
    const Loaded loaded = load();
    Skeleton skeleton(*loaded.data);
    const Animation* wave = loaded.data->findAnimation("wave");
    const RegionAttachment* body = skeleton.getAttachment(0, "body");
    const RegionAttachment* alt = skeleton.getAttachment(0, "body_alt");
    // Times just before and exactly on a key show that a switch takes effect at its own time: 0.49
    // still has body, 0.5 has body_alt. A null attachment empties the slot. The glow's alpha stays
    // at 1 through 0.75 and drops at 1 without a fade between.
    const struct {
        float time;
        const RegionAttachment* attachment;
        float glowAlpha;
    } rows[] = {
        {0, body, 1}, {0.49f, body, 1}, {0.5f, alt, 1}, {0.74f, alt, 1}, {0.75f, nullptr, 1}, {1, nullptr, 0},
    };
    for (const auto& row : rows) {
        skeleton.setToSetupPose();
        wave->apply(skeleton, -1, row.time, false, nullptr);
        EXPECT_EQ(skeleton.findSlot("body")->attachment, row.attachment) << row.time;
        EXPECT_FLOAT_EQ(skeleton.findSlot("glow")->color.a, row.glowAlpha) << row.time;
    }
}

class EventLog : public AnimationStateListener {
public:
    // Writes "track name text number @frame". An event without text leaves two spaces in a row, as
    // in "0 hit  0 @0".
    void onAnimationEvent(int track, const Event& event) override {
        lines.push_back(std::to_string(track) + " " + event.data->name + " " + event.stringValue + " " +
                        std::to_string(event.intValue) + " @" + std::to_string(frame));
    }
    std::vector<std::string> lines;
    int frame = 0;
};

// One state on the hand-made skeleton, its events logged.
class SpineAnimationState : public ::testing::Test {
protected:
    SpineAnimationState() { state.listener = &log; }
    // Applies, then advances by step, frames times over; log.frame counts them.
    void play(int frames, float step) {
        // The log's own counter drives the loop, so events carry the frame they fired in. Applying
        // before advancing makes frame 0 show time 0, and a key at time 0 is caught by the first
        // frame.
        for (log.frame = 0; log.frame < frames; ++log.frame) {
            state.apply(skeleton);
            state.update(step);
        }
    }
    const Animation* animation(const char* name) const { return loaded.data->findAnimation(name); }

    // Order matters here: the skeleton, the state data and the state are built from the members
    // above them, so loaded has to come first.
    Loaded loaded = load();
    Skeleton skeleton{*loaded.data};
    AnimationStateData stateData{*loaded.data};
    AnimationState state{stateData};
    EventLog log;
};

TEST_F(SpineAnimationState, EventsFireOnceAtTheirTimeAlsoAcrossLoops) {
    state.setAnimation(0, animation("wave"), true);
    // The eleven applies cover times 0 to 2.5, two and a half passes of the one-second wave, hence
    // two steps from each full pass and one from the half.
    play(11, 0.25f);
    // frame n applies time n / 4: the step at 0.5 and the one at 1 (the wrap) of each pass
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0 step left 1 @2", "0 step right 1 @4", "0 step left 1 @6",
                                                   "0 step right 1 @8", "0 step left 1 @10"}));
}

TEST_F(SpineAnimationState, AnAnimationThatDoesNotLoopFiresItsEventsOnce) {
    state.setAnimation(0, animation("ease"), false);
    // Twelve applies reach 5.5 s, far beyond ease's 2 s. Its event at time 0 must not come again
    // while the finished animation stays on the track.
    play(12, 0.5f);
    EXPECT_EQ(log.lines, std::vector<std::string>{"0 hit  0 @0"});
}

TEST_F(SpineAnimationState, QueuedAnimationsStartAfterTheOneBeforeEndsPlusTheirDelay) {
    const Animation* wave = animation("wave");
    const Animation* ease = animation("ease");
    state.setAnimation(0, wave, false);
    state.addAnimation(0, ease, false, 0.5f);
    EXPECT_EQ(state.queuedCount(0), 1u);
    // Ease is due at wave's end plus the delay, 1 + 0.5 = 1.5 s, so at 1.25 s wave has ended but
    // is still the current entry.
    state.update(1.25f);
    EXPECT_EQ(state.current(0)->animation, wave);
    state.update(0.5f);  // 1.75: a quarter second past wave's end and the delay
    ASSERT_EQ(state.current(0)->animation, ease);
    EXPECT_FLOAT_EQ(state.current(0)->time, 0.25f);
    // wave's events were never applied, yet each fired once as it ended
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0 step left 1 @0", "0 step right 1 @0"}));

    // an empty track waits the delay from when the entry was queued
    state.clearTracks();
    EXPECT_FALSE(state.current(0));
    state.addAnimation(0, wave, true, 1);
    // 0.75 s is short of the delay of 1. The next 0.5 s makes 1.25, and the surplus 0.25 becomes
    // the entry's starting time, so no time is lost to coarse frames.
    state.update(0.75f);
    EXPECT_FALSE(state.current(0));
    state.update(0.5f);
    ASSERT_TRUE(state.current(0));
    EXPECT_FLOAT_EQ(state.current(0)->time, 0.25f);
    // setting replaces what was queued
    state.addAnimation(0, ease, false, 0);
    // Takes effect at once and restarts at 0, dropping both the playing wave and the queued ease.
    state.setAnimation(0, ease, true);
    EXPECT_EQ(state.queuedCount(0), 0u);
    EXPECT_FLOAT_EQ(state.current(0)->time, 0);
}

TEST_F(SpineAnimationState, TimeScaleSlowsTheTracks) {
    state.setAnimation(0, animation("wave"), true);
    state.timeScale = 0.5f;
    state.update(1);
    EXPECT_FLOAT_EQ(state.current(0)->time, 0.5f);
    // A negative step is ignored as a whole, leaving the time at 0.5 rather than at 0 or below.
    state.update(-3);  // time never runs back
    EXPECT_FLOAT_EQ(state.current(0)->time, 0.5f);
}

}  // namespace
