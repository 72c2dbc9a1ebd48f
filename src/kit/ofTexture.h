#pragma once
// One texture of the current backend. Its storage is rounded up to powers of two unless the
// driver reports "GL_APPLE_texture_2D_limited_npot" (ofChooseTextureSizes); draws then use the
// used part only. Main thread only (GL object).

#include "kit/GraphicsBackend.h"

class ofTexture {
public:
    ofTexture() = default;
    ~ofTexture();
    ofTexture(const ofTexture&) = delete;
    ofTexture& operator=(const ofTexture&) = delete;
    ofTexture(ofTexture&& other) noexcept;
    ofTexture& operator=(ofTexture&& other) noexcept;

    // Makes (or remakes) the texture for w×h pixels of the format. Answers 0, or 2 when the
    // driver is out of memory, 3 on an invalid operation (then nothing is allocated).
    int allocate(int w, int h, ofPixelFormat format);
    // Allocates when the size or format changed, then uploads w×h pixels; same answers.
    int loadData(const unsigned char* pixels, int w, int h, ofPixelFormat format);
    // Deletes the GL texture; the object can be allocated again.
    void clear();

    // A non-zero id the driver still knows; false after a lost context.
    bool isValid() const;
    bool isAllocated() const { return m_id != 0; }
    unsigned getTextureId() const { return m_id; }
    // Used size in pixels; the storage may be larger.
    float getWidth() const { return static_cast<float>(m_width); }
    float getHeight() const { return static_cast<float>(m_height); }
    int getStorageWidth() const { return m_storageWidth; }
    int getStorageHeight() const { return m_storageHeight; }

    // Linear (true) or nearest filtering, for minifying and magnifying; linear by default.
    void setLinearFilter(bool minLinear, bool magLinear);

    // The anchor is subtracted from every draw position: a fraction of the drawn size, or pixels.
    void setAnchorPercent(float xPct, float yPct);
    void setAnchorPoint(float x, float y);
    void resetAnchor();

    void draw(float x, float y);
    void draw(float x, float y, float w, float h);
    void draw(float x, float y, float z, float w, float h);
    // Draws the source rectangle (sx, sy, sw, sh, in texture pixels, top-left origin) into the
    // target rectangle.
    void drawSubsection(float x, float y, float w, float h, float sx, float sy, float sw, float sh);
    void drawSubsection(float x, float y, float z, float w, float h, float sx, float sy, float sw, float sh);

private:
    unsigned m_id = 0;
    int m_width = 0, m_height = 0;
    int m_storageWidth = 0, m_storageHeight = 0;
    ofPixelFormat m_format = OF_PIXELS_RGBA;
    bool m_anchorIsPercent = false;
    float m_anchorX = 0, m_anchorY = 0;
    bool m_minLinear = true, m_magLinear = true;
};

// Power-of-two storage on (the default) or off.
void ofSetTexturePowerOfTwo(bool on);
bool ofGetTexturePowerOfTwo();
// Power-of-two storage unless the extension string holds "GL_APPLE_texture_2D_limited_npot".
void ofChooseTextureSizes(const std::string& extensions);
// The smallest power of two not below n (1 for n below 1).
int ofNextPow2(int n);
