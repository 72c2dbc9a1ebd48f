/*
 * Times particle updates at 1000 and 10000 particles, with and without a collision shape, and the
 * parsing and cloning of one effect file. The update benchmark builds its system in code through
 * filled, while the other two read the file once before their loops, so no disk access is timed.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/host/CrtRand.h"
#include "render/ParticleSystem.h"

namespace {

// One emitter holding `count` particles that live for ever and bounce inside a box.
std::unique_ptr<ParticleSystem> filled(int count, bool shapes) {
    auto system = std::make_unique<ParticleSystem>();
    auto e = std::make_unique<ParticleEmitter>();
    // A raw pointer back to the system; it stays valid when the unique_ptr is returned, as the
    // object itself does not move.
    e->system = system.get();
    e->maxParticles = count;
    e->numGenerateParticle = count;
    e->minLifeTime = e->maxLifeTime = 1e9f;
    e->typeResp = 1;
    e->sphereRespRad = 50;
    e->startAngleMove1 = 6.28f;
    e->gravityForce = 1;
    if (shapes) {
        CollisionShape box;
        // Five points for four sides: the last repeats the first to close the 200 x 200 square.
        for (auto [x, y] : {std::pair{-100.0f, -100.0f}, {100, -100}, {100, 100}, {-100, 100}, {-100, -100}})
            box.points.push_back({x, y, x, y});
        e->collisionShapes.push_back(box);
    }
    host::crtSrand(1);
    e->update(0.02f);  // one burst of all of them
    e->active = false;
    system->emitters.push_back(std::move(e));
    return system;
}

void frame(benchmark::State& state) {
    auto system = filled(static_cast<int>(state.range(0)), state.range(1) != 0);
    // The same system is stepped throughout, so each pass goes on from the positions the last one
    // left.
    for (auto _ : state) updateParticleSystem(system.get(), 1.6f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(frame)->ArgNames({"particles", "shapes"})->Args({1000, 0})->Args({1000, 1})->Args({10000, 0})->Args({10000, 1});

std::string effectText() {
    std::ifstream in(ZS_EFFECT_FILE);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void parse(benchmark::State& state) {
    const std::string text = effectText();
    for (auto _ : state) benchmark::DoNotOptimize(parseParticleSystem(text, nullptr));
}
BENCHMARK(parse);

void cloneCached(benchmark::State& state) {
    const std::unique_ptr<ParticleSystem> source = parseParticleSystem(effectText(), nullptr);
    for (auto _ : state) {
        // The copy dies at the end of each pass, so freeing it is timed along with the clone.
        std::unique_ptr<ParticleSystem> copy(cloneParticleSystem(*source, nullptr));
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(cloneCached);

}  // namespace
