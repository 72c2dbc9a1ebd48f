// Opens a GLUT window at half the design size, runs the game's spark and star effects in particle
// widgets for a fixed number of 40 ms frames with a seeded generator, and writes the window to the
// PNG named by its last argument. Arguments: the data folder, the PNG. Run by the particle display
// test under its own Xvfb.
#include <GL/freeglut.h>

#include <string>
#include <vector>

#include "core/Installed.h"
#include "kit/GlGraphics.h"
#include "kit/ofGraphics.h"
#include "kit/ofImage.h"
#include "kit/ofTexture.h"
#include "platform/host/CrtRand.h"
#include "render/ImageManager.h"
#include "render/ScreenScaler.h"
#include "ui/display/ParticleDisplaySample.h"
#include "ui/ParticleWidget.h"

using namespace zs::test;

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string dataPath = argv[argc - 2];
    const std::string out = argv[argc - 1];
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(kParticleWindowWidth, kParticleWindowHeight);
    glutCreateWindow("particles");

    GlGraphics gl;
    ScopedGraphics scoped(&gl);
    ofChooseTextureSizes(gl.extensions());
    gl.viewport(0, 0, kParticleWindowWidth, kParticleWindowHeight);
    ScreenScaler& scaler = ScreenScaler::instance();
    scaler.setScaleFactor(kParticleScaleFactor);
    ofSetupScreen();

    ImageManager images;
    images.setDataPath(dataPath);
    images.setResolution(0, {kParticleFolder, 1.0f});
    Installed<ImageManager>::Scope installed(&images);

    host::crtSrand(1);
    host::decorationSrand(1);

    Widget root;
    for (const ParticleSpot& spot : kParticleSpots) {
        auto* widget = new ParticleWidget;
        widget->file = spot.file;
        widget->loadResources(false);
        if (!widget->getSystem()) return 3;
        widget->setPosition(spot.x, spot.y);
        root.addChild(widget, 0, false);
    }
    for (int frame = 0; frame < kParticleFrames; ++frame) root.update(40);

    ofBackground(0, 0, 0);
    ofClear();
    root.draw();

    std::vector<unsigned char> pixels(static_cast<std::size_t>(kParticleWindowWidth) * kParticleWindowHeight * 4);
    if (!gl.readPixels(0, 0, kParticleWindowWidth, kParticleWindowHeight, pixels.data())) return 4;
    ofImage image;
    image.setUseTexture(false);
    image.setFromPixels(pixels.data(), kParticleWindowWidth, kParticleWindowHeight, OF_IMAGE_COLOR_ALPHA);
    return image.saveImage(out) ? 0 : 5;
}
