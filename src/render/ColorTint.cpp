/*
 * Keeps the untinted drawing colour, the tint in force and a stack of saved tints in one shared
 * state. apply() multiplies colour and tint and hands the result to the kit; the stored colour
 * stays untinted, so it can be applied again under another tint.
 */
#include "render/ColorTint.h"

#include <vector>

#include "kit/ofGraphics.h"

namespace {

struct TintState {
    ColorTint tint;
    std::vector<ColorTint> saved;
    std::uint32_t color = 0xFFFFFFFF;
};

TintState& state() {
    static TintState s;  // main thread only
    return s;
}

float channel(std::uint32_t argb, int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; }

void apply() {
    const TintState& s = state();
    ofSetColor(ofColor(channel(s.color, 16) * s.tint.r * 255.0f, channel(s.color, 8) * s.tint.g * 255.0f,
                       channel(s.color, 0) * s.tint.b * 255.0f, channel(s.color, 24) * s.tint.a * 255.0f));
}

}  // namespace

// The kit's colour is not touched here: the new tint shows from the next setDrawColor(). Two
// pushes of 0x80FFFFFF leave an alpha of about 0.25.
void pushColorTint(std::uint32_t argb) {
    TintState& s = state();
    s.saved.push_back(s.tint);
    s.tint.r *= channel(argb, 16);
    s.tint.g *= channel(argb, 8);
    s.tint.b *= channel(argb, 0);
    s.tint.a *= channel(argb, 24);
}

void popColorTint() {
    TintState& s = state();
    if (s.saved.empty()) return;
    // Restoring the saved value also works after a push with a zero channel, which no division
    // could undo.
    s.tint = s.saved.back();
    s.saved.pop_back();
    apply();
}

void setDrawColor(std::uint32_t argb) {
    state().color = argb;
    apply();
}

void setDrawColor(int r, int g, int b, int a) {
    // Without the clamp, a value outside 0..255 would spill into the neighbouring channels once
    // shifted.
    auto byte = [](int v) { return static_cast<std::uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    setDrawColor(byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b));
}

ColorTint currentColorTint() { return state().tint; }

std::uint32_t currentDrawColor() { return state().color; }

void resetColorTint() { state() = TintState{}; }
