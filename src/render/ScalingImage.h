#pragma once
// The image type of the whole program: the kit's image, sized and drawn in design units whatever
// resolution folder it came from and however much it was reduced on load. Owned by the
// ImageManager. Main thread, except decodePixels.

#include <cstddef>
#include <string>
#include <vector>

#include "kit/ofImage.h"

class ScalingImage : public ofImage {
public:
    ScalingImage() = default;

    // Design units: each value times the screen's scale factor gives image-resolution pixels.
    void draw(float x, float y, float w, float h) override;
    void draw(float x, float y) override;
    // Design size: pixel size x scale / screen scale factor.
    float getWidth() override;
    float getHeight() override;
    // The kit's loads, reduced by this image's divisor.
    int loadImage(const std::string& path, bool freePixels) override;
    int loadImage(const std::string& name, const std::vector<unsigned char>& buffer, bool freePixels) override;

    // Target in design units, source in design units of this image.
    void drawSubsection(float x, float y, float w, float h, float sx, float sy, float sw, float sh);
    // The same with a depth passed through unscaled.
    void drawSubsectionScaled(float x, float y, float z, float w, float h, float sx, float sy, float sw, float sh);

    // Decodes the file's pixels without a texture: any thread. True when decoded.
    bool decodePixels(const std::string& path);
    bool hasTexture() { return getTextureReference().isAllocated(); }
    // Bytes of the decoded picture at its loaded size.
    std::size_t byteSize() const;

    // What stands in for a picture that could not be loaded, in design units: nothing, and in
    // debug builds an outlined magenta box with a cross so the gap is seen.
    static void drawMissing(float x, float y, float w, float h);

    float scale = 1.0f;          // pixels to design units times the screen's scale factor
    float relativeScale = 1.0f;  // magnification of the file loaded against the folder asked for
    float divisor = 1.0f;        // reduction applied while loading
};
