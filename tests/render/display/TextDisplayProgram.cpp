// Opens a GLUT window, draws the sample text with the shipped fonts and writes the window to the
// PNG named by its one argument. Run by the text display test under its own Xvfb.
#include <GL/freeglut.h>

#include <cstdio>
#include <vector>

#include "render/display/TextDisplaySample.h"
#include "kit/GlGraphics.h"
#include "kit/ofImage.h"
#include "render/TextLayout.h"

using namespace zs::test;

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string out = argv[argc - 1];
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(kTextWindowWidth, kTextWindowHeight);
    glutCreateWindow("text");

    GlGraphics gl;
    ScopedGraphics scoped(&gl);
    gl.viewport(0, 0, kTextWindowWidth, kTextWindowHeight);
    gl.setupScreen(kTextWindowWidth, kTextWindowHeight);
    gl.clear(ofColor(0, 0, 0, 255));

    SampleFonts sample;
    ScalingFont* font = sample.font;
    if (!font) return 3;
    drawMarkupText(*font, kTextAlignment, kTextBox, kTextSample, true, kTextDefaultColour, 0);

    std::vector<unsigned char> pixels(static_cast<std::size_t>(kTextWindowWidth) * kTextWindowHeight * 4);
    if (!gl.readPixels(0, 0, kTextWindowWidth, kTextWindowHeight, pixels.data())) return 4;
    ofImage image;
    image.setUseTexture(false);
    image.setFromPixels(pixels.data(), kTextWindowWidth, kTextWindowHeight, OF_IMAGE_COLOR_ALPHA);
    return image.saveImage(out) ? 0 : 5;
}
