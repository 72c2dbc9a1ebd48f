/*
 * Draws a widget as a tinted picture around the current origin, undoing both the tint and the
 * matrix afterwards so that the next piece starts clean.
 */
#include "minigames/PiecePicture.h"

#include <cstdint>

#include "kit/ofGraphics.h"
#include "render/ColorTint.h"
#include "render/ScreenScaler.h"
#include "ui/Widget.h"

namespace {

// Fractions are cut, so 127.9 gives 127. The clamp keeps a channel within its eight bits of the
// packed colour.
std::uint32_t byteOf(float value) {
    if (value <= 0) return 0;
    if (value >= 255) return 255;
    return static_cast<std::uint32_t>(value);
}

}  // namespace

void drawPiecePictureCentred(Widget& picture, const ofColor& tint) {
    pushColorTint(byteOf(tint.a) << 24 | byteOf(tint.r) << 16 | byteOf(tint.g) << 8 | byteOf(tint.b));
    const ofRectangle bounds = picture.getBounds();
    const float s = ScreenScaler::instance().scaleFactor;
    ofPushMatrix();
    ofTranslate(-bounds.width / 2 * s, -bounds.height / 2 * s, 0);
    picture.drawSelf();
    ofPopMatrix();
    popColorTint();
}
