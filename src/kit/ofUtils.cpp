/*
 * Converts between text and numbers, measures time from a shared start mark and scales the host's
 * random numbers. The mark is set during static initialisation and moved by
 * ofResetElapsedTimeCounter; it is atomic, so threads may read it during a reset.
 */
#include "kit/ofUtils.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iomanip>

#include "platform/host/Clock.h"
#include "platform/host/CrtRand.h"

namespace {
std::atomic<std::uint64_t> g_start{host::clock().monotonicMillis()};
}

std::string ofToString(double value, int precision) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(precision) << value;
    return out.str();
}

// Parsing stops at the first character that does not fit: "12px" gives 12.
int ofToInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }
float ofToFloat(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

std::uint64_t ofGetElapsedTimeMillis() { return host::clock().monotonicMillis() - g_start.load(); }
float ofGetElapsedTimef() { return static_cast<float>(ofGetElapsedTimeMillis()) / 1000.0f; }
void ofResetElapsedTimeCounter() { g_start = host::clock().monotonicMillis(); }

// Dividing by one more than the largest random number keeps the quotient below 1.
float ofRandom(float max) { return max * static_cast<float>(host::crtRand()) / (host::kRandMax + 1.0f); }
float ofRandom(float min, float max) { return min + ofRandom(max - min); }
float ofRandomuf() { return ofRandom(1.0f); }
void ofSeedRandom(unsigned seed) { host::crtSrand(seed); }
