/*
 * Keeps one backend texture together with its used size, its storage size, filter and anchor.
 * Loading picks the storage size from the global power-of-two switch, reuses the current texture
 * when size and format still fit, and records the sizes once the upload has succeeded. The draw
 * overloads all end in the longest drawSubsection, which turns pixels into fractions of the
 * storage.
 */
#include "kit/ofTexture.h"

#include "kit/ofLog.h"

#include <utility>

namespace {
bool g_powerOfTwo = true;  // main thread only
}

void ofSetTexturePowerOfTwo(bool on) { g_powerOfTwo = on; }
bool ofGetTexturePowerOfTwo() { return g_powerOfTwo; }

void ofChooseTextureSizes(const std::string& extensions) {
    // Affects later loads; a texture already made keeps its storage until its next loadData.
    ofSetTexturePowerOfTwo(extensions.find("GL_APPLE_texture_2D_limited_npot") == std::string::npos);
}

int ofNextPow2(int n) {
    // Doubles from 1: 300 gives 512, and 256 stays 256. Doubling ends at 2^30 because one more
    // shift would overflow int.
    int p = 1;
    while (p < n && p < (1 << 30)) p <<= 1;
    return p;
}

ofTexture::~ofTexture() { clear(); }

ofTexture::ofTexture(ofTexture&& other) noexcept { *this = std::move(other); }

ofTexture& ofTexture::operator=(ofTexture&& other) noexcept {
    if (this != &other) {
        clear();
        // Taking the id leaves the source at 0, so its destructor deletes nothing and its draws
        // return at once. The sizes left behind in it have no effect without an id.
        m_id = std::exchange(other.m_id, 0u);
        m_width = other.m_width;
        m_height = other.m_height;
        m_storageWidth = other.m_storageWidth;
        m_storageHeight = other.m_storageHeight;
        m_format = other.m_format;
        m_anchorIsPercent = other.m_anchorIsPercent;
        m_anchorX = other.m_anchorX;
        m_anchorY = other.m_anchorY;
        m_minLinear = other.m_minLinear;
        m_magLinear = other.m_magLinear;
    }
    return *this;
}

void ofTexture::clear() {
    if (m_id != 0) {
        GraphicsBackend& g = GraphicsBackend::current();
        // An id the driver no longer knows, as after a lost context, is just forgotten.
        if (g.isTexture(m_id)) g.deleteTexture(m_id);
    }
    m_id = 0;
    m_width = m_height = m_storageWidth = m_storageHeight = 0;
}

int ofTexture::allocate(int w, int h, ofPixelFormat format) {
    return loadData(nullptr, w, h, format);
}

int ofTexture::loadData(const unsigned char* pixels, int w, int h, ofPixelFormat format) {
    if (w <= 0 || h <= 0) {
        ofLogError("ofTexture") << "cannot allocate a texture of " << w << "x" << h;
        return 3;
    }
    GraphicsBackend& g = GraphicsBackend::current();
    int sw = g_powerOfTwo ? ofNextPow2(w) : w;
    int sh = g_powerOfTwo ? ofNextPow2(h) : h;
    // Compares storage sizes, not used sizes: with powers of two on, 300x200 and then 400x250 both
    // need 512x256, so the second load uploads into the same texture.
    bool reuse = m_id != 0 && g.isTexture(m_id) && sw == m_storageWidth && sh == m_storageHeight && format == m_format;
    if (!reuse) {
        clear();
        m_id = g.createTexture();
        if (m_id == 0) {
            ofLogError("ofTexture") << "no texture could be made";
            return 3;
        }
        // A new texture has none of the object's settings, so the filter chosen earlier, perhaps
        // before any allocation, is applied here.
        g.setTextureFilter(m_id, m_minLinear, m_magLinear);
    }
    int error = g.uploadTexture(m_id, sw, sh, format, pixels, w, h);
    if (error != 0) {
        ofLogError("ofTexture") << "upload of " << w << "x" << h << " failed with "
                                << (error == 2 ? "out of memory" : "invalid operation");
        // A failed upload also gives up a reused texture, so the previous picture is gone and the
        // object is back to unallocated.
        clear();
        return error;
    }
    m_width = w;
    m_height = h;
    m_storageWidth = sw;
    m_storageHeight = sh;
    m_format = format;
    return 0;
}

bool ofTexture::isValid() const { return m_id != 0 && GraphicsBackend::current().isTexture(m_id); }

void ofTexture::setLinearFilter(bool minLinear, bool magLinear) {
    m_minLinear = minLinear;
    m_magLinear = magLinear;
    if (m_id != 0) GraphicsBackend::current().setTextureFilter(m_id, minLinear, magLinear);
}

void ofTexture::setAnchorPercent(float xPct, float yPct) {
    m_anchorIsPercent = true;
    m_anchorX = xPct;
    m_anchorY = yPct;
}

void ofTexture::setAnchorPoint(float x, float y) {
    m_anchorIsPercent = false;
    m_anchorX = x;
    m_anchorY = y;
}

void ofTexture::resetAnchor() { setAnchorPoint(0, 0); }

void ofTexture::draw(float x, float y) { draw(x, y, 0, getWidth(), getHeight()); }

void ofTexture::draw(float x, float y, float w, float h) { draw(x, y, 0, w, h); }

void ofTexture::draw(float x, float y, float z, float w, float h) {
    drawSubsection(x, y, z, w, h, 0, 0, getWidth(), getHeight());
}

void ofTexture::drawSubsection(float x, float y, float w, float h, float sx, float sy, float sw, float sh) {
    drawSubsection(x, y, 0, w, h, sx, sy, sw, sh);
}

void ofTexture::drawSubsection(float x, float y, float z, float w, float h, float sx, float sy, float sw, float sh) {
    if (m_id == 0 || m_storageWidth == 0 || m_storageHeight == 0) return;
    // A fraction scales with the target size, so 0.5 on a width of 100 shifts by 50; a pixel
    // anchor shifts by the same amount at any size.
    float ax = m_anchorIsPercent ? m_anchorX * w : m_anchorX;
    float ay = m_anchorIsPercent ? m_anchorY * h : m_anchorY;
    float tw = static_cast<float>(m_storageWidth), th = static_cast<float>(m_storageHeight);
    // Divides by the storage size, not the used size: a full draw of 300x200 held in 512x256 ends
    // at about 0.586 and 0.781, which keeps the unused padding out of the picture.
    const float tex[4] = {sx / tw, sy / th, (sx + sw) / tw, (sy + sh) / th};
    GraphicsBackend::current().drawTexture(m_id, {x - ax, y - ay, w, h}, z, tex);
}
