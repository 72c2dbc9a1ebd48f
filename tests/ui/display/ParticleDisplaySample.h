#pragma once
// The scene of the particle display test, shared by its program and its checks: design units on a
// window of half the design size.

namespace zs::test {

constexpr int kParticleWindowWidth = 512;
constexpr int kParticleWindowHeight = 384;
constexpr float kParticleScaleFactor = 0.5f;
constexpr const char* kParticleFolder = "512x384";
constexpr int kParticleFrames = 12;  // 480 ms: mid-effect

struct ParticleSpot {
    const char* file;
    float x, y;  // design units
};
// Sparks of a reaction on the left, a new element's stars on the right.
constexpr ParticleSpot kParticleSpots[] = {
    {"particles/reaction_sparks.ps", 256, 384},
    {"particles/new_element.ps", 768, 384},
};

}  // namespace zs::test
