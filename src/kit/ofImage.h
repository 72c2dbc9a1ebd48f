#pragma once
// An image over FreeImage: decoded pixels (rows top to bottom, 1, 3 or 4 bytes a pixel) and a
// texture made from them. Decoding needs no GL context and may run on any thread; everything
// that touches the texture (load, update, draw) runs on the main thread.

#include "kit/ofTexture.h"

#include <cstddef>
#include <string>
#include <vector>

enum ofImageType { OF_IMAGE_GRAYSCALE = 0, OF_IMAGE_COLOR = 1, OF_IMAGE_COLOR_ALPHA = 2 };

class ofBaseDraws {
public:
    virtual ~ofBaseDraws() = default;
    virtual void draw(float x, float y) = 0;
    virtual void draw(float x, float y, float w, float h) = 0;
    virtual float getWidth() = 0;
    virtual float getHeight() = 0;
    virtual void setAnchorPercent(float xPct, float yPct) = 0;
    virtual void setAnchorPoint(float x, float y) = 0;
    virtual void resetAnchor() = 0;
};

class ofBaseHasTexture {
public:
    virtual ~ofBaseHasTexture() = default;
    virtual ofTexture& getTextureReference() = 0;
};

class ofBaseHasPixels {
public:
    virtual ~ofBaseHasPixels() = default;
    virtual unsigned char* getPixels() = 0;
};

class ofImage : public ofBaseDraws, public ofBaseHasTexture, public ofBaseHasPixels {
public:
    // Result codes of the load operations.
    enum Result { kLoaded = 0, kNotDecoded = 1, kOutOfMemory = 2, kInvalidOperation = 3 };
    // Pixels a side above which a picture is refused (kNotDecoded, logged) from its head alone.
    static constexpr int kMaxSide = 8192;

    ofImage() = default;
    ~ofImage() override = default;

    // Decodes without making a texture and marks the image decoded: 0, or 1 when the file
    // cannot be opened or decoded (logged). Any thread.
    int decodeImage(const std::string& path);
    int decodeImage(const unsigned char* data, std::size_t size);
    bool isDecoded() const { return m_decoded; }

    // Decodes when not decoded yet, reduces by the divisor (each side divided and rounded up)
    // when it is not 1, makes and fills the texture when textures are used, and frees the pixels
    // when asked. Answers the Result. Main thread.
    virtual int loadImage(const std::string& path, bool freePixels = false);
    virtual int loadImage(const std::string& name, const std::vector<unsigned char>& buffer, bool freePixels = false);
    int loadImage(const std::string& path, float divisor, bool freePixels);
    int loadImage(const std::string& name, const unsigned char* data, std::size_t size, float divisor, bool freePixels);
    // Loads again what was last loaded from a file (freeing texture and pixels first), or
    // uploads the kept pixels of a memory source; the draws call it when the texture was lost.
    virtual void reload();

    // Pixels and size; the pixels are null once freed (the size stays).
    unsigned char* getPixels() override { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    const std::vector<unsigned char>& pixels() const { return m_pixels; }
    int pixelWidth() const { return m_width; }
    int pixelHeight() const { return m_height; }
    int bpp() const { return m_bpp; }
    ofImageType getType() const;
    float getWidth() override { return static_cast<float>(m_width); }
    float getHeight() override { return static_cast<float>(m_height); }
    const std::string& fileName() const { return m_fileName; }

    // Takes pixels of the given layout (copied); decoded from here on.
    void setFromPixels(const unsigned char* pixels, int w, int h, ofImageType type);
    // Rescales the decoded pixels (bicubic); nothing without pixels. Any thread.
    void resize(int w, int h);
    // Makes the texture from the pixels again; the Result. Main thread.
    int update();
    // Writes the pixels as PNG (or by the name's extension); false (logged) on failure. Any thread.
    bool saveImage(const std::string& path) const;
    // Copies the window's pixels (window coordinates, top-left origin) as RGBA, opaque as the
    // window shows them; false without a colour buffer. Main thread.
    bool grabScreen(int x, int y, int w, int h);

    void setUseTexture(bool use) { m_useTexture = use; }
    ofTexture& getTextureReference() override { return m_texture; }
    // Forgets texture and pixels; not decoded afterwards.
    void clear();

    // Draws check the texture first: one that is no longer valid is reloaded instead of drawn.
    void draw(float x, float y) override;
    void draw(float x, float y, float w, float h) override;
    void draw(float x, float y, float z, float w, float h);
    void drawSubsection(float x, float y, float w, float h, float sx, float sy, float sw, float sh);
    void drawSubsection(float x, float y, float z, float w, float h, float sx, float sy, float sw, float sh);
    void setAnchorPercent(float xPct, float yPct) override { m_texture.setAnchorPercent(xPct, yPct); }
    void setAnchorPoint(float x, float y) override { m_texture.setAnchorPoint(x, y); }
    void resetAnchor() override { m_texture.resetAnchor(); }

protected:
    // True when the texture may be drawn; otherwise reload() ran.
    bool textureReady();

private:
    int finishLoad(float divisor, bool freePixels);

    std::vector<unsigned char> m_pixels;
    int m_width = 0, m_height = 0, m_bpp = 0;
    bool m_decoded = false;
    bool m_useTexture = true;
    std::string m_fileName;
    bool m_fromFile = false;
    bool m_freePixels = false;
    float m_divisor = 1;
    ofTexture m_texture;
};
