#pragma once
// The C run-time random generator the game's arithmetic assumes: values 0..32767 from the classic
// linear congruential sequence (x = x * 214013 + 2531011, bits 16..30). glibc's rand() reaches
// 2^31-1, which would break every "rand() / 32768" of the game, so nothing calls it.

#include <cstdint>

namespace host {

constexpr int kRandMax = 32767;

// One sequence for the whole process, as the run-time's; safe to call from any thread.
void crtSrand(std::uint32_t seed);
int crtRand();

// A second process-wide sequence for what only decorates (the menu's stars, particles, a hint's
// wobble), so how many such draws a frame makes never moves what the game draws from crtRand.
void decorationSrand(std::uint32_t seed);
int decorationRand();

// A seed fixed for the whole run (a test's --test-seed): both sequences start from it, and
// clockSeed hands it out instead of the clock's value wherever a sequence is reseeded from a clock.
void fixSeeds(std::uint32_t seed);
std::uint32_t clockSeed(std::uint32_t clockValue);

// A sequence of its own, for code that must not disturb the process-wide one.
class CrtRandom {
public:
    explicit CrtRandom(std::uint32_t seed = 1) : m_state(seed) {}
    void seed(std::uint32_t seed) { m_state = seed; }
    int next() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7fffu);
    }

private:
    std::uint32_t m_state;
};

}  // namespace host
