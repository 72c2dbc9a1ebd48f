/*
 * Checks reading particle files from XML text to emitters, mostly by building small texts with
 * emitterWith, handing them to parse and comparing the emitters that come out. The parsing tests
 * work on text in memory, with a recording renderer where pictures matter. The cache tests go
 * through a file on disk instead, and destroy each system they are given. Cached results outlive a
 * single load, so those tests clear the cache wherever the file must be read afresh. Mask points
 * and copies of a system are covered here too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "ParticleTestRenderer.h"
#include "HostileXml.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "render/ParticleSystem.h"
#include "render/ScreenScaler.h"

namespace {

using zs::test::RecordingParticleRenderer;

// The arguments are raw attribute text, pasted in unescaped, so quotes belong to the caller. All
// four sections are written even when empty, because an emitter lacking one is left out of the
// system. The tag names must stay spelled exactly as the reader looks them up.
std::string emitterWith(const std::string& general, const std::string& visual, const std::string& moving = "",
                        const std::string& physics = "") {
    return "<ParticleEmitter><GeneralSettings " + general + "/><VisualParams " + visual + "/><MovingAandDynamic " +
           moving + "/><GravityAndPhisic " + physics + "/></ParticleEmitter>";
}

// Owns the parsed system, which is null when the text did not parse. Check that before calling
// first(), which dereferences it; a system without emitters makes at(0) throw instead. The
// reference first() gives is good only while this object lives.
struct Loaded {
    std::unique_ptr<ParticleSystem> system;
    ParticleEmitter& first() { return *system->emitters.at(0); }
};

// Without a renderer the text is still parsed, which suits tests that look only at settings and
// lists.
Loaded parse(const std::string& text, RecordingParticleRenderer* renderer = nullptr) {
    return {parseParticleSystem(text, renderer)};
}

TEST(ParticleFile, AnEmitterBeforeReadingHoldsTheBuiltInSettings) {
    const ParticleEmitter e;
    struct Case {
        const char* name;
        float actual, expected;
    };
    // Integers are cast to float so that one table and one tolerance serve every setting. The
    // angles pin the rounded pi: 80 * 3.14 / 180 is 1.39556, while the exact pi gives 1.39626, a
    // difference far above the 1e-6 allowed.
    const Case cases[] = {
        {"maxParticles", static_cast<float>(e.maxParticles), 1000}, {"timeForGenerate", e.timeForGenerate, 0.01f},
        {"numGenerateParticle", static_cast<float>(e.numGenerateParticle), 3}, {"minLifeTime", e.minLifeTime, 2},
        {"maxLifeTime", e.maxLifeTime, 3}, {"partType", static_cast<float>(e.partType), 1},
        {"startSize0", e.startSize0, 8}, {"startSize1", e.startSize1, 32}, {"endSize", e.endSize, 4},
        {"quadRespSizeX", e.quadRespSizeX, 5}, {"sphereRespRad", e.sphereRespRad, 100},
        {"animSpeed", e.animSpeed, 8}, {"blendType", static_cast<float>(e.blendType), 2},
        {"color1R", e.colour1.r, 1}, {"color1G", e.colour1.g, 0.5f}, {"color2A", e.colour2.a, 1},
        {"color3B", e.colour3.b, 0.5f}, {"dtColor", e.dtColor, 0.5f}, {"dtAlpha", e.dtAlpha, 0.3f},
        {"startAngleMove0 (80 deg, pi 3.14)", e.startAngleMove0, 80 * 3.14f / 180},
        {"startAngleMove1 (20 deg, pi 3.14)", e.startAngleMove1, 20 * 3.14f / 180},
        {"startSpeed1", e.startSpeed1, 20}, {"acceleration0", e.acceleration0, 0.2f},
        {"posType", static_cast<float>(e.posType), 1}, {"windDirX", e.windDirX, 1}, {"windForce", e.windForce, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-6f) << c.name;
    EXPECT_EQ(e.name, "Emitter");
    EXPECT_EQ(e.spriteName, "data/particles/gfx_spot_01.png");
    EXPECT_TRUE(e.active);
}

// Reading replaces the built-in settings rather than merging with them: maxParticles is 1000 in a
// new emitter but 0 after reading a section that does not mention it. Only partType, blendType and
// posType fall back to the built-in value, and only when the number given is outside their range.
TEST(ParticleFile, AbsentAttributesReadAsZeroAndChoicesOutOfRangeKeepTheBuiltIn) {
    RecordingParticleRenderer renderer;
    // The picture has a size but no pixel bytes, which is enough here. Its 128 x 32 would hold
    // four square frames, yet numAnimFrame stays 0 unless the file gives it.
    renderer.pictures["strip.png"] = {128, 32, {}};
    struct Case {
        const char* name;
        std::string visual;
        int partType, blendType, numAnimFrame;
    };
    const Case cases[] = {
        {"all absent", "spriteName=\"strip.png\"", 0, 0, 0},
        {"partType 7 keeps 1", "spriteName=\"strip.png\" partType=\"7\"", 1, 0, 0},
        {"blendType -1 keeps 2", "spriteName=\"strip.png\" partType=\"2\" blendType=\"-1\"", 2, 2, 0},
        {"frames given", "spriteName=\"strip.png\" partType=\"2\" numAnimFrame=\"4\"", 2, 0, 4},
        {"no picture: plain squares", "spriteName=\"missing.png\" partType=\"1\"", 0, 0, 0},
    };
    // The physics section stays empty and posType is 5 in each row, so the checks after the three
    // table columns hold for all rows alike.
    for (const Case& c : cases) {
        Loaded l = parse("<Effect>" + emitterWith("", c.visual, "posType=\"5\"") + "</Effect>", &renderer);
        ASSERT_EQ(l.system->emitters.size(), 1u) << c.name;
        ParticleEmitter& e = l.first();
        // The missing picture overrides the file: partType 1 is in range, but with no sprite to
        // draw it becomes 0.
        EXPECT_EQ(e.partType, c.partType) << c.name;
        EXPECT_EQ(e.blendType, c.blendType) << c.name;
        EXPECT_EQ(e.numAnimFrame, c.numAnimFrame) << c.name;
        EXPECT_EQ(e.maxParticles, 0) << c.name;
        EXPECT_EQ(e.numGenerateParticle, 0) << c.name;
        EXPECT_EQ(e.windDirX, 0) << c.name;
        EXPECT_EQ(e.posType, 1) << c.name;  // 5 is out of range
        EXPECT_EQ(e.name, "") << c.name;
    }
}

// The absent maxParticles reads as 0, so a burst of three would already pass the limit. With
// timeForGenerate at 0 a burst is due in each of the five updates, so the empty list is the work
// of the limit and not of the timer.
TEST(ParticleFile, AnEmitterWithoutALimitNeverSpawns) {
    Loaded l = parse("<E>" + emitterWith("timeForGenerate=\"0\" numGenerateParticle=\"3\"", "") + "</E>");
    for (int i = 0; i < 5; ++i) l.first().update(0.1f);
    EXPECT_TRUE(l.first().particles.empty());
}

// The counts that size an emitter's pool are brought within bounds, logged: 2,000,000,000 once
// took gigabytes.
TEST(ParticleFile, PoolSizesAreClampedToSaneBoundsAndLogged) {
    // Both counts end within 0 to 10000 and the time within 0 to 3600. Values that are not finite
    // become 0 and do not go to the nearest bound: "inf" gives a time of 0, while the finite 1e30
    // gives 3600. An absent attribute reads as 0 and is no reason to log.
    const struct {
        std::string general;
        int maxParticles, numGenerate;
        float timeForGenerate;
        bool logged;
    } rows[] = {
        {R"(maxParticles="200" numGenerateParticle="4" timeForGenerate="0.05")", 200, 4, 0.05f, false},
        {R"(maxParticles="2000000000" numGenerateParticle="2000000000")", 10000, 10000, 0, true},
        {R"(maxParticles="-5" numGenerateParticle="-1" timeForGenerate="-2")", 0, 0, 0, true},
        {R"(maxParticles="nan" timeForGenerate="inf")", 0, 0, 0, true},
        {R"(timeForGenerate="1e30")", 0, 0, 3600, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.general);
        // A new capture for each row keeps a message from an earlier row from counting for this
        // one. It must exist before the parse, which is when the clamping is logged.
        zs::test::LogCapture log;
        Loaded l = parse("<E>" + emitterWith("name=\"spark\" " + r.general, "") + "</E>");
        ASSERT_EQ(l.system->emitters.size(), 1u);
        EXPECT_EQ(l.first().maxParticles, r.maxParticles);
        EXPECT_EQ(l.first().numGenerateParticle, r.numGenerate);
        EXPECT_FLOAT_EQ(l.first().timeForGenerate, r.timeForGenerate);
        // The message has to name the emitter, hence the name put before each row's attributes.
        // The first row, wholly in range, must log nothing.
        EXPECT_EQ(log.contains("particle emitter \"spark\""), r.logged);
    }
}

// The file was parsed in place: a deep text overflowed the stack, a cut UTF-8 sequence read past it.
TEST(ParticleFile, HostileTextsGiveNoSystem) {
    for (const std::string& text : zs::test::hostileXmlTexts("E")) EXPECT_EQ(parse(text).system, nullptr);
}

// Two outcomes are kept apart: text that is not well formed gives no system, while well-formed
// text whose list is empty gives a system with no emitters. Elements of another name are passed
// over, but a comment stops the walk. A declaration or comment ahead of the root leaves the list
// empty as well.
TEST(ParticleFile, TheListIsTheRootsElementChildrenUpToTheFirstOtherNode) {
    const std::string one = emitterWith("name=\"a\"", "");
    const std::string two = emitterWith("name=\"b\"", "");
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> names;
        bool parses;
    };
    const Case cases[] = {
        {"two emitters", "<R>" + one + two + "</R>", {"a", "b"}, true},
        {"a comment ends the list", "<R>" + one + "<!-- x -->" + two + "</R>", {"a"}, true},
        {"other elements are skipped", "<R><Note/>" + one + "<Other/>" + two + "</R>", {"a", "b"}, true},
        {"a section missing leaves the emitter out",
         "<R><ParticleEmitter><GeneralSettings/><VisualParams/><MovingAandDynamic/></ParticleEmitter>" + two + "</R>",
         {"b"}, true},
        {"a declaration first gives no emitters", "<?xml version=\"1.0\"?><R>" + one + "</R>", {}, true},
        {"a comment first gives no emitters", "<!-- effect --><R>" + one + "</R>", {}, true},
        {"broken text does not parse", "<R>" + one, {}, false},
        {"empty text does not parse", "", {}, false},
    };
    for (const Case& c : cases) {
        Loaded l = parse(c.text);
        // Has to be an ASSERT on the pointer itself: the rows that do not parse stop at the next
        // line, and the rest go on to dereference it.
        ASSERT_EQ(l.system != nullptr, c.parses) << c.name;
        if (!l.system) continue;
        std::vector<std::string> names;
        for (auto& e : l.system->emitters) names.push_back(e->name);
        EXPECT_EQ(names, c.names) << c.name;
    }
    // The attribute sits on the root element, so it belongs to the whole system and not to an
    // emitter.
    EXPECT_TRUE(parse("<R mandatory=\"1\">" + one + "</R>").system->mandatory);
}

// A size attribute is an upper limit, not a promise. The first shape says 2 and holds three
// points, so two are kept; the second says 9 but a comment follows its first point, so one is
// kept. The list says 3 shapes, yet the bare text after the second ends it.
TEST(ParticleFile, CollisionShapesAreReadUpToTheirCountsAndFirstNonElement) {
    Loaded l = parse("<R>" +
                     std::string("<ParticleEmitter><GeneralSettings/><VisualParams/><MovingAandDynamic/>"
                                 "<GravityAndPhisic><collisionList size=\"3\">"
                                 "<S size=\"2\"><P x=\"1\" y=\"2\"/><P x=\"3\" y=\"4\"/><P x=\"9\" y=\"9\"/></S>"
                                 "<S size=\"9\"><P x=\"5\" y=\"6\"/><!-- end --><P x=\"7\" y=\"8\"/></S>"
                                 "text<S size=\"1\"><P/></S>"
                                 "</collisionList></GravityAndPhisic></ParticleEmitter>") +
                     "</R>");
    // Held by reference, so the checks after moveCollisionShapes see the moved points.
    const auto& shapes = l.first().collisionShapes;
    ASSERT_EQ(shapes.size(), 2u);  // the text node ends the shapes
    ASSERT_EQ(shapes[0].points.size(), 2u);
    EXPECT_EQ(shapes[0].points[1].x, 3);
    EXPECT_EQ(shapes[0].points[1].y, 4);
    ASSERT_EQ(shapes[1].points.size(), 1u);
    // Moving changes the current position, 1 + 10 = 11, and leaves fileX at the 1 that was read,
    // so the place given in the file is not lost.
    l.first().moveCollisionShapes(10, 20);
    EXPECT_EQ(shapes[0].points[0].x, 11);
    EXPECT_EQ(shapes[0].points[0].fileX, 1);
}

TEST(ParticleFile, AFullyFilledMaskOfFourByTwoGivesEightPointsAroundTheCentre) {
    // Starts from a fresh scaler, so a window or design size set by another test cannot carry over
    // into this one.
    ScreenScaler::resetInstance();
    RecordingParticleRenderer renderer;
    std::vector<unsigned char> pixels(4 * 2 * 4, 0);
    // Four bytes make a pixel. Only the fourth is set and the other three stay 0, so the seven
    // points found later show that the fourth byte alone decides whether a pixel counts.
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i + 3] = 255;
    pixels[4 * 4 + 3] = 0;  // one empty pixel at column 0, row 1 of a second mask
    // Each byte is 7, not 255: a faint pixel gives a point just as a solid one does.
    renderer.pictures["full"] = {4, 2, std::vector<unsigned char>(4 * 2 * 4, 7)};
    renderer.pictures["holed"] = {4, 2, pixels};
    ParticleEmitter e;
    e.setMask(&renderer, "full");
    std::vector<std::pair<int, int>> points;
    for (auto& p : e.maskPoints) points.emplace_back(p.x, p.y);
    // Points come row by row, each shifted by half the picture's size: column 0, row 0 becomes (0
    // - 2, 0 - 1) = (-2, -1), and column 3, row 1 becomes (1, 0).
    const std::vector<std::pair<int, int>> expected{{-2, -1}, {-1, -1}, {0, -1}, {1, -1},
                                                    {-2, 0},  {-1, 0},  {0, 0},  {1, 0}};
    EXPECT_EQ(points, expected);
    // Setting a mask again replaces the points and does not add to them: eight, then seven, then
    // none for a picture that cannot be loaded.
    e.setMask(&renderer, "holed");
    EXPECT_EQ(e.maskPoints.size(), 7u);
    e.setMask(&renderer, "absent");
    EXPECT_TRUE(e.maskPoints.empty());
}

// Each test gets its own folder and file, and the cache is cleared afterwards because it is shared
// by the whole process. The path is built from dir, so dir must stay declared before it.
class ParticleCacheTest : public ::testing::Test {
protected:
    void TearDown() override { clearParticleCache(); }
    // The stream is a temporary that closes at the end of the statement, so the whole text is in
    // the file before the next load. Opening it truncates what was there.
    void write(const std::string& text) {
        std::ofstream(path) << text;
    }
    zs::test::TempDir dir;
    std::string path = dir.file("effect.ps");
};

TEST_F(ParticleCacheTest, RequestsGetIndependentCopiesAndAClearedCacheReadsTheFileAgain) {
    write("<R>" + emitterWith("name=\"first\" maxParticles=\"50\" numGenerateParticle=\"2\" minLifeTime=\"1\" maxLifeTime=\"1\"", "") + "</R>");
    ParticleSystem* a = loadParticleSystem(path, nullptr);
    // The file changes while its first reading is still cached; the second load must not notice.
    write("<R>" + emitterWith("name=\"second\"", "") + "</R>");
    ParticleSystem* b = loadParticleSystem(path, nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->emitters[0]->name, "first");  // from the cache
    // The time between bursts is absent and so 0, which makes a burst of two due at once, well
    // within the limit of 50. Particles appearing in a but not in b show that the two share no
    // emitter.
    a->emitters[0]->update(0.1f);
    EXPECT_EQ(a->emitters[0]->particles.size(), 2u);
    EXPECT_TRUE(b->emitters[0]->particles.empty());
    // A copied emitter must point to the system that holds it; a pointer carried over unchanged
    // would lead to another system.
    EXPECT_EQ(b->emitters[0]->system, b);
    destroyParticleSystem(a);
    destroyParticleSystem(b);

    clearParticleCache();
    ParticleSystem* c = loadParticleSystem(path, nullptr);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->emitters[0]->name, "second");
    destroyParticleSystem(c);
    EXPECT_EQ(loadParticleSystem(dir.file("none.ps"), nullptr), nullptr);
}

// A file that is binary, cut or empty is logged once with its path and not read again until the
// cache is cleared.
TEST_F(ParticleCacheTest, AnUnreadableFileIsLoggedOnceAndRemembered) {
    // The length is passed explicitly because the bytes include a zero, at which the plain
    // constructor would stop after four.
    const std::string cases[] = {std::string("\x01\x02\xff\xfe\0PK", 7), "<R><ParticleEmitter><GeneralSettings", ""};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.size());
        // Needed from the second round on: the round before ends with a good reading of this same
        // path in the cache, which would hide the new text.
        clearParticleCache();
        write(text);
        zs::test::LogCapture log;
        EXPECT_EQ(loadParticleSystem(path, nullptr), nullptr);
        // The file is good from here on, so a null result can only come from the remembered
        // failure.
        write("<R>" + emitterWith("name=\"good\"", "") + "</R>");
        EXPECT_EQ(loadParticleSystem(path, nullptr), nullptr);  // remembered: not read again
        std::size_t lines = 0;
        // Each comparison adds 0 or 1, giving the number of lines that name the path. Two failed
        // loads must leave exactly one.
        for (const auto& line : log.lines()) lines += line.find(path) != std::string::npos;
        EXPECT_EQ(lines, 1u);
        clearParticleCache();
        ParticleSystem* again = loadParticleSystem(path, nullptr);
        ASSERT_NE(again, nullptr);
        destroyParticleSystem(again);
    }
}

// The sprite is loaded once for the parsed system and once more for the copy, so each emitter has
// an image of its own. The frame count must survive that second load: it stays the file's 3,
// although 64 / 16 would make four square frames.
TEST(ParticleFile, ACopyReloadsTheSpriteAndKeepsTheSettings) {
    RecordingParticleRenderer renderer;
    renderer.pictures["strip.png"] = {64, 16, {}};
    Loaded l = parse("<R>" + emitterWith("maxParticles=\"9\"", "spriteName=\"strip.png\" partType=\"2\" numAnimFrame=\"3\"") +
                     "</R>", &renderer);
    std::unique_ptr<ParticleSystem> copy(cloneParticleSystem(*l.system, &renderer));
    ParticleEmitter& e = *copy->emitters[0];
    EXPECT_EQ(renderer.loads, (std::vector<std::string>{"strip.png", "strip.png"}));
    ASSERT_TRUE(e.sprite);
    EXPECT_EQ(e.numAnimFrame, 3);
    EXPECT_EQ(e.maxParticles, 9);
    EXPECT_EQ(e.partType, 2);
}

}  // namespace
