/*
 * Runs emitters and particles step by step with fixed time steps and compares positions, speeds,
 * colours and draw calls with values worked out by hand. Rig supplies a system with one emitter
 * whose random spreads are mostly set to zero, and spawnOne reseeds before each birth, so what is
 * left of chance is the same in each run. Tests then drive single particles through
 * updateParticle, or whole emitters and systems through their own updates. Fall adds a downward
 * path and a collision shape to the same setup. The drawing test reads back what a recording
 * renderer was asked to do.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ParticleTestRenderer.h"
#include "platform/host/CrtRand.h"
#include "render/ParticleSystem.h"

namespace {

using zs::test::RecordingParticleRenderer;

// The run-time generator's first values after seeding with 1.
constexpr int kDraws[] = {41, 18467, 6334, 26500, 19169, 15724};
// Scales a draw to the range 0 to 1; draw(1) is 18467 / 32767, about 0.5636. The positions
// expected below use indexes 1 and 2, so another draw taken earlier in the spawn would shift them.
float draw(int i) { return static_cast<float>(kDraws[i]) / 32767.0f; }

// One emitter in a system at (sx, sy), particles staying where they are born.
struct Rig {
    // The emitter keeps a plain pointer to the system member, so a Rig must stay where it was
    // built. Equal limits give each particle a life of exactly 10, and zero speeds and
    // accelerations leave only what a test switches on.
    explicit Rig(float sx = 0, float sy = 0) {
        system.x = sx;
        system.y = sy;
        auto e = std::make_unique<ParticleEmitter>();
        e->system = &system;
        e->minLifeTime = e->maxLifeTime = 10;
        e->startSpeed0 = e->startSpeed1 = 0;
        e->acceleration0 = e->acceleration1 = 0;
        e->sprite.reset();
        system.emitters.push_back(std::move(e));
    }
    ParticleEmitter& emitter() { return *system.emitters[0]; }
    Particle& spawnOne() {
        // Both generators are seeded, so the result does not depend on which of them a spawn draws
        // from, nor on what earlier tests drew.
        host::crtSrand(1);
        host::decorationSrand(1);
        Particle p;
        spawnParticle(emitter(), p);
        emitter().particles.push_back(p);
        // Refers to the particle in the emitter's list, not to the local one it was copied from,
        // so changes made through it are what later updates and drawing see.
        return emitter().particles.back();
    }
    ParticleSystem system;
};

TEST(ParticleSimulation, SeededSpawnPositionsFollowTheSpawnArea) {
    struct Case {
        const char* name;
        int typeResp;
        float expectedX, expectedY;
    };
    // The disc takes its angle from one draw and its distance from the next: 0.5636 * 6.28 is
    // about 3.54 radians, and 0.1933 * 40 about 7.73 units.
    const float angle = draw(1) * 3.14f * 2, radius = draw(2) * 40;
    // The rectangle is centred by taking 16383, the middle of the draws' range, from each draw:
    // (18467 - 16383) / 32767 * 100 is about 6.36. The mask picks a whole index, 0.5636 * 4 = 2.25
    // cut to 2, which is the third point, at x = 20.
    const Case cases[] = {
        {"rectangle 100 x 50", 0, (18467.0f - 16383) / 32767 * 100, (6334.0f - 16383) / 32767 * 50},
        {"disc of radius 40", 1, std::cos(angle) * radius, std::sin(angle) * radius},
        {"mask of four points", 2, static_cast<float>(static_cast<int>(draw(1) * 4)) * 10, -3},
    };
    for (const Case& c : cases) {
        Rig rig(100, 200);
        ParticleEmitter& e = rig.emitter();
        e.typeResp = c.typeResp;
        e.quadRespSizeX = 100;
        e.quadRespSizeY = 50;
        e.sphereRespRad = 40;
        e.maskPoints = {{0, -3}, {10, -3}, {20, -3}, {30, -3}};
        // The emitter's own offset adds to the system's position: 100 + 5 is the 105 expected
        // below, while y has only the system's 200.
        e.posX = 5;
        const Particle& p = rig.spawnOne();
        EXPECT_NEAR(p.x, c.expectedX + 105, 1e-3f) << c.name;
        EXPECT_NEAR(p.y, c.expectedY + 200, 1e-3f) << c.name;
        EXPECT_EQ(p.life, 10) << c.name;
    }
    // a mask emitter without points starts its particles at the emitter
    Rig empty;
    empty.emitter().typeResp = 2;
    const Particle& p = empty.spawnOne();
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

TEST(ParticleSimulation, GravityAndAccelerationScales) {
    struct Case {
        float gravity, acceleration, dt;
    };
    // Gravity 1 with steps of 0.1 s: the first update leaves y at 0 and sets the fall to 0.1 * 10
    // * 1 = 1, and the second moves y by 1 * 0.1 = 0.1. Acceleration 0.5 likewise gives a speed of
    // 5 first, then 0.5 units to the right.
    const Case cases[] = {{1, 0, 0.1f}, {4, 0, 0.05f}, {0, 0.5f, 0.1f}, {2, 0.2f, 0.02f}};
    for (const Case& c : cases) {
        Rig rig;
        ParticleEmitter& e = rig.emitter();
        e.gravityForce = c.gravity;
        e.startAngleMove0 = 0;  // moving right
        e.startAngleMove1 = 0;
        e.acceleration0 = c.acceleration;
        // A disc of radius 0 puts the birth exactly at the emitter, so the distances below count
        // from 0.
        e.typeResp = 1;
        e.sphereRespRad = 0;
        Particle& p = rig.spawnOne();
        updateParticle(p, c.dt, 0, 0);
        // the fall applies before it grows: nothing the first time
        EXPECT_NEAR(p.y, 0, 1e-6f);
        EXPECT_NEAR(p.fall, c.dt * 10 * c.gravity, 1e-6f);
        EXPECT_NEAR(p.speed, c.dt * 100 * c.acceleration, 1e-6f);
        updateParticle(p, c.dt, 0, 0);
        EXPECT_NEAR(p.y, c.dt * 10 * c.gravity * c.dt, 1e-5f);
        EXPECT_NEAR(p.x, c.dt * 100 * c.acceleration * c.dt, 1e-5f);
    }
}

// A particle moving straight down at 100 units/s from (0, 0) towards an edge at y = 5.
struct Fall : Rig {
    // The Rig part is built first and has already set the speed's spread to 0, so 100 is exact. A
    // zero angle spread and a disc of radius 0 take the rest of the chance out of the path.
    Fall(std::vector<CollisionPoint> points, bool destroy) {
        ParticleEmitter& e = emitter();
        e.startAngleMove0 = -1.5707964f;  // down on screen
        e.startAngleMove1 = 0;
        e.startSpeed0 = 100;
        e.typeResp = 1;
        e.sphereRespRad = 0;
        e.bDestroyForCollision = destroy;
        e.collisionShapes.push_back({std::move(points)});
    }
};
// Fills the same place in twice, since a point keeps its position from the file beside its current
// one.
CollisionPoint at(float x, float y) { return {x, y, x, y}; }

TEST(ParticleSimulation, ACrossingReturnsAndBouncesOffAtThreeQuartersLosingFivePercent) {
    struct Case {
        const char* name;
        std::vector<CollisionPoint> shape;
        bool collides;
    };
    // Shapes are open lines. In the third row the missing side from the last point to the first is
    // the only one at y = 5, and the particle stops at y = 10, short of the side at y = 30.
    const Case cases[] = {
        {"flat edge", {at(-10, 5), at(10, 5)}, true},
        {"second segment of a polyline", {at(-30, 0), at(-10, 5), at(10, 5)}, true},
        {"last point not joined to the first", {at(10, 5), at(10, 30), at(-10, 30), at(-10, 5)}, false},
        {"one point never collides", {at(0, 5)}, false},
    };
    for (const Case& c : cases) {
        Fall rig(c.shape, false);
        Particle& p = rig.spawnOne();
        updateParticle(p, 0.1f, 0, 0);  // would reach y = 10
        if (!c.collides) {
            EXPECT_NEAR(p.y, 10, 1e-4f) << c.name;
            continue;
        }
        EXPECT_NEAR(p.y, 0, 1e-5f) << c.name;
        EXPECT_EQ(p.speed, 0) << c.name;
        EXPECT_NEAR(p.bounceY, -75, 1e-3f) << c.name;  // 0.75 x 10 units / 0.1 s, mirrored up
        EXPECT_NEAR(p.bounceX, 0, 1e-3f) << c.name;
        // The bounce moves the particle before it weakens: -75 * 0.1 gives y = -7.5, and only then
        // does the bounce drop to -71.25.
        updateParticle(p, 0.1f, 0, 0);
        EXPECT_NEAR(p.y, -7.5f, 1e-3f) << c.name;
        EXPECT_NEAR(p.bounceY, -75 * 0.95f, 1e-3f) << c.name;
    }
}

TEST(ParticleSimulation, ADestroyingShapeRemovesTheParticleInTheSameUpdate) {
    Fall rig({at(-10, 5), at(10, 5)}, true);
    ParticleEmitter& e = rig.emitter();
    e.maxParticles = 10;
    e.numGenerateParticle = 1;
    // A burst is not due for a full second, so this 0.1 s update adds nothing, and an empty list
    // means the particle was removed.
    e.timeForGenerate = 1;
    rig.spawnOne();
    e.update(0.1f);
    EXPECT_TRUE(e.particles.empty());
}

TEST(ParticleSimulation, BurstsFollowTheTimerAndTheLimit) {
    Rig rig;
    ParticleEmitter& e = rig.emitter();
    e.timeForGenerate = 0.05f;
    e.numGenerateParticle = 3;
    e.maxParticles = 1000;
    std::vector<std::size_t> counts;
    // Steps of 0.02 s add up to 0.02, 0.04 and 0.06, so the third is the first to pass 0.05 and
    // brings three particles. Three more steps pass before the next burst.
    for (int i = 0; i < 6; ++i) {
        e.update(0.02f);
        counts.push_back(e.particles.size());
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{0, 0, 3, 3, 3, 6}));

    Rig full;
    ParticleEmitter& f = full.emitter();
    f.timeForGenerate = 0;
    f.numGenerateParticle = 3;
    f.maxParticles = 10;
    f.minLifeTime = f.maxLifeTime = 100;
    for (int i = 0; i < 9; ++i) f.particles.push_back({});
    // These particles were pushed by hand, not spawned, so they need their emitter and a life that
    // outlasts the updates below.
    for (Particle& p : f.particles) {
        p.emitter = &f;
        p.life = 100;
    }
    f.update(0.01f);
    // A burst is taken whole or not at all: one particle would still fit, but none is added. With
    // seven left, 7 + 3 reaches the limit of 10 exactly, and that is allowed.
    EXPECT_EQ(f.particles.size(), 9u);  // 12 would pass the limit
    f.particles.pop_front();
    f.particles.pop_front();
    f.update(0.01f);
    EXPECT_EQ(f.particles.size(), 10u);
}

TEST(ParticleSimulation, ColourStopsAtItsTargetsAndZeroTimesDoNotDivide) {
    Rig rig;
    ParticleEmitter& e = rig.emitter();
    e.colour1 = {1, 0, 0, 0};
    e.colour2 = {0.5f, 1, 0, 1};
    e.colour3 = {0, 0, 0, 0};
    e.dtColor = 0.5f;
    Particle& p = rig.spawnOne();
    // many small steps round; a channel still never passes its target
    for (int i = 0; i < 4999; ++i) {
        updateParticle(p, 0.001f, 0, 0);
        ASSERT_GE(p.colour.r, 0.5f) << i;
        ASSERT_LE(p.colour.g, 1.0f) << i;
        ASSERT_LE(p.colour.a, 1.0f) << i;
    }
    EXPECT_NEAR(p.colour.r, 0.5f, 1e-3f);

    struct Case {
        const char* name;
        float life, dtColor, dtAlpha;
    };
    // Each row makes a different length of time zero: the whole life, the phase before the change,
    // and the phase after it.
    const Case cases[] = {{"zero life", 0, 0.5f, 0.3f}, {"no first colour phase", 2, 0, 0}, {"no second phase", 2, 1, 1}};
    for (const Case& c : cases) {
        Rig z;
        ParticleEmitter& ze = z.emitter();
        ze.minLifeTime = ze.maxLifeTime = c.life;
        ze.dtColor = c.dtColor;
        ze.dtAlpha = c.dtAlpha;
        Particle& q = z.spawnOne();
        // The rates are worked out at birth, so they are checked before the update, and their
        // effect on colour and size after it.
        for (float v : {q.sizeRate, q.rate1.r, q.rate1.a, q.rate2.g, q.rate2.a}) EXPECT_TRUE(std::isfinite(v)) << c.name;
        updateParticle(q, 0.5f, 0, 0);
        for (float v : {q.colour.r, q.colour.g, q.colour.b, q.colour.a, q.size}) EXPECT_TRUE(std::isfinite(v)) << c.name;
    }
}

TEST(ParticleSimulation, DrawingPassesFramesAndBlendModes) {
    Rig rig;
    ParticleEmitter& e = rig.emitter();
    RecordingParticleRenderer renderer;
    renderer.pictures["strip"] = {64, 16, {}};
    e.setSprite(&renderer, "strip");
    e.partType = 2;
    e.blendType = 2;
    Particle& p = rig.spawnOne();
    p.x = 10.5f;
    p.y = -3.5f;
    p.size = 9;
    p.frame = 4.2f;  // past the last of 4 frames: wraps to 0
    // Cleared so that the checks count only what the next call draws.
    renderer.draws.clear();
    drawParticleSystem(&rig.system, &renderer);
    // Blend type 2 draws the particle twice, first in mode 0 and then in mode 1. Mode 0 is set
    // again before the flush, so the last mode does not stay behind.
    ASSERT_EQ(renderer.draws.size(), 2u);
    EXPECT_EQ(renderer.draws[0].blend, 0);
    EXPECT_EQ(renderer.draws[1].blend, 1);
    EXPECT_EQ(renderer.draws[0].x, 11);  // halves away from zero
    EXPECT_EQ(renderer.draws[0].y, -4);
    EXPECT_EQ(renderer.draws[0].source.x, 0);
    // The wrapped frame is written back to the particle, not just used for this draw.
    EXPECT_EQ(p.frame, 0);
    EXPECT_EQ(renderer.calls,
              (std::vector<std::string>{"begin", "blend 0", "blend 1", "blend 0", "flush", "begin"}));

    // The frame is cut to a whole number, not rounded: 2.9 shows frame 2, at 2 * 16 = 32 in the
    // strip, where rounding would show 48. A rotated picture is sized by a scale, the particle's 9
    // over the frame's 16.
    p.frame = 2.9f;
    p.rotation = 0.5f;
    renderer.draws.clear();
    e.blendType = 0;
    drawParticleSystem(&rig.system, &renderer);
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(renderer.draws[0].kind, zs::test::ParticleDraw::Rotated);
    EXPECT_EQ(renderer.draws[0].source.x, 32);
    EXPECT_FLOAT_EQ(renderer.draws[0].scale, 9.0f / 16);

    e.partType = 0;
    renderer.draws.clear();
    drawParticleSystem(&rig.system, &renderer);
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(renderer.draws[0].kind, zs::test::ParticleDraw::Rect);
    // A rectangle is placed by its corner, so half the size, 9 / 2 cut to 4, comes off the rounded
    // centre of 11.
    EXPECT_EQ(renderer.draws[0].x, 11 - 4);
}

// A system is finished only when it has been stopped and its particles are gone. Those born in the
// first update already age in it: of 0.25 s, 0.15 is left, then 0.05, and the third update uses up
// the rest.
TEST(ParticleSimulation, AStoppedSystemFinishesWithItsLastParticle) {
    Rig rig;
    ParticleEmitter& e = rig.emitter();
    e.minLifeTime = e.maxLifeTime = 0.25f;
    e.timeForGenerate = 0;
    e.numGenerateParticle = 2;
    updateParticleSystem(&rig.system, 10);  // hundredths: 0.1 s
    EXPECT_FALSE(isParticleSystemFinished(&rig.system));
    stopParticleSystem(&rig.system);
    EXPECT_FALSE(isParticleSystemFinished(&rig.system));
    updateParticleSystem(&rig.system, 10);
    EXPECT_EQ(e.particles.size(), 2u);  // no new burst
    updateParticleSystem(&rig.system, 10);
    EXPECT_TRUE(isParticleSystemFinished(&rig.system));
}

}  // namespace
