#include "platform/win/window/TestPattern.h"

#include "kit/ofGraphics.h"
#include "kit/ofTexture.h"

#include <memory>

void drawTestPattern(int w, int h) {
    // made on first use so that it belongs to the backend in force then; rebuilt after a loss
    static std::unique_ptr<ofTexture> quadrants;
    if (!quadrants || !quadrants->isValid()) {
        static const unsigned char pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        quadrants = std::make_unique<ofTexture>();
        quadrants->setLinearFilter(false, false);
        quadrants->loadData(pixels, 2, 2, OF_PIXELS_RGBA);
    }
    ofSetColor(255, 255, 255);
    quadrants->draw(0, 0, static_cast<float>(w), static_cast<float>(h));
    float side = h / 4.0f;
    pushClip({(w - side) / 2, (h - side) / 2, side, side});
    ofSetColor(255, 255, 0);
    ofFill();
    ofRect(0, 0, static_cast<float>(w), static_cast<float>(h));
    popClip();
    ofSetColor(255, 255, 255);
}
