/*
 * Converts between design units and the pixels of a loaded picture. Targets are multiplied by the
 * screen's scale factor before they reach the kit's image, while source rectangles are also
 * divided by this image's own scale, which undoes what getWidth and getHeight did. The scale and
 * divisor fields are read at each call, so whoever loads the image must set them to match the
 * file.
 */
#include "render/ScalingImage.h"

#include "kit/ofGraphics.h"
#include "render/ScreenScaler.h"

namespace {
float screenScale() { return ScreenScaler::instance().scaleFactor; }
}  // namespace

void ScalingImage::draw(float x, float y, float w, float h) {
    const float s = screenScale();
    ofImage::draw(x * s, y * s, w * s, h * s);
}

// The screen factor cancels out here: the kit is asked for pixelWidth x scale by pixelHeight x
// scale.
void ScalingImage::draw(float x, float y) { draw(x, y, getWidth(), getHeight()); }

float ScalingImage::getWidth() { return static_cast<float>(pixelWidth()) * scale / screenScale(); }

float ScalingImage::getHeight() { return static_cast<float>(pixelHeight()) * scale / screenScale(); }

int ScalingImage::loadImage(const std::string& path, bool freePixels) {
    // The divisor is read now, so setting it after the load has no effect on the pixels.
    return ofImage::loadImage(path, divisor, freePixels);
}

int ScalingImage::loadImage(const std::string& name, const std::vector<unsigned char>& buffer, bool freePixels) {
    return ofImage::loadImage(name, buffer.data(), buffer.size(), divisor, freePixels);
}

void ScalingImage::drawSubsection(float x, float y, float w, float h, float sx, float sy, float sw, float sh) {
    const float s = screenScale();
    // The inverse of getWidth: 100 pixels at scale 2 and screen factor 1 measure 200 design units,
    // and a source width of 200 x 1 / 2 is 100 pixels again.
    const float source = s / scale;
    ofImage::drawSubsection(x * s, y * s, w * s, h * s, sx * source, sy * source, sw * source, sh * source);
}

void ScalingImage::drawSubsectionScaled(float x, float y, float z, float w, float h, float sx, float sy, float sw,
                                        float sh) {
    const float s = screenScale();
    const float source = s / scale;
    ofImage::drawSubsection(x * s, y * s, z, w * s, h * s, sx * source, sy * source, sw * source, sh * source);
}

bool ScalingImage::decodePixels(const std::string& path) { return decodeImage(path) == kLoaded; }

// Each factor is widened first, so the product is formed in size_t.
std::size_t ScalingImage::byteSize() const {
    // the kit counts bytes a pixel
    return static_cast<std::size_t>(bpp()) * static_cast<std::size_t>(pixelWidth()) *
           static_cast<std::size_t>(pixelHeight());
}

void ScalingImage::drawMissing(float x, float y, float w, float h) {
#ifndef NDEBUG
    const float s = screenScale();
    // Keeps the magenta colour and the outline mode from reaching whatever is drawn next.
    ofPushStyle();
    ofNoFill();
    ofSetColor(255, 0, 255, 255);
    ofRect(x * s, y * s, w * s, h * s);
    ofLine(x * s, y * s, (x + w) * s, (y + h) * s);
    ofLine((x + w) * s, y * s, x * s, (y + h) * s);
    ofPopStyle();
#else
    (void)x;
    (void)y;
    (void)w;
    (void)h;
#endif
}
