/*
 * Keeps two independent random sequences and the optional fixed seed under one mutex, so a draw
 * and a reseed cannot interleave.
 */
#include "platform/host/CrtRand.h"

#include <cstdlib>
#include <mutex>

namespace host {
namespace {
std::mutex g_mutex;
CrtRandom g_random(1);  // the run-time starts as if seeded with 1
CrtRandom g_decoration(1);
bool g_fixed = false;
std::uint32_t g_fixedSeed = 0;
}  // namespace

void crtSrand(std::uint32_t seed) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_random.seed(seed);
}

int crtRand() {
    std::lock_guard<std::mutex> lock(g_mutex);
    // From seed 1 the state becomes 2745024, and its bits from 16 up give 41 as the first draw.
    return g_random.next();
}

void decorationSrand(std::uint32_t seed) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_decoration.seed(seed);
}

int decorationRand() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_decoration.next();
}

void fixSeeds(std::uint32_t seed) {
    {
        // Released before the calls below, which lock the same non-recursive mutex.
        std::lock_guard<std::mutex> lock(g_mutex);
        g_fixed = true;
        g_fixedSeed = seed;
    }
    crtSrand(seed);
    decorationSrand(seed);
    std::srand(seed);  // the few draws of the C library's own rand()
}

std::uint32_t clockSeed(std::uint32_t clockValue) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // After fixSeeds(7), clockSeed(123456) gives 7; without a fixed seed it gives 123456.
    return g_fixed ? g_fixedSeed : clockValue;
}

}  // namespace host
