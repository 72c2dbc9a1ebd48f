#include "platform/host/CrtRand.h"

#include <mutex>

namespace host {
namespace {
std::mutex g_mutex;
CrtRandom g_random(1);  // the run-time starts as if seeded with 1
}  // namespace

void crtSrand(std::uint32_t seed) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_random.seed(seed);
}

int crtRand() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_random.next();
}

}  // namespace host
