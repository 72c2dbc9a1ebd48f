#include "kit/ofImage.h"

#include "kit/ofLog.h"

#include <FreeImage.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

void initFreeImage() {
    static std::once_flag once;
    std::call_once(once, [] { FreeImage_Initialise(FALSE); });
}

struct BitmapDeleter {
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// FreeImage keeps rows bottom-up in BGR(A) order on this byte order; ours are top-down RGB(A).
void copyFromBitmap(FIBITMAP* bmp, std::vector<unsigned char>& out, int& w, int& h, int& bpp) {
    w = static_cast<int>(FreeImage_GetWidth(bmp));
    h = static_cast<int>(FreeImage_GetHeight(bmp));
    bpp = static_cast<int>(FreeImage_GetBPP(bmp)) / 8;
    out.assign(static_cast<size_t>(w) * h * bpp, 0);
    for (int y = 0; y < h; ++y) {
        const BYTE* src = FreeImage_GetScanLine(bmp, h - 1 - y);
        unsigned char* dst = out.data() + static_cast<size_t>(y) * w * bpp;
        for (int x = 0; x < w; ++x, src += bpp, dst += bpp) {
            if (bpp == 1) {
                dst[0] = src[0];
                continue;
            }
            dst[0] = src[FI_RGBA_RED];
            dst[1] = src[FI_RGBA_GREEN];
            dst[2] = src[FI_RGBA_BLUE];
            if (bpp == 4) dst[3] = src[FI_RGBA_ALPHA];
        }
    }
}

Bitmap toBitmap(const std::vector<unsigned char>& pixels, int w, int h, int bpp) {
    Bitmap bmp(FreeImage_Allocate(w, h, bpp * 8));
    if (!bmp) return bmp;
    if (bpp == 1) {
        RGBQUAD* palette = FreeImage_GetPalette(bmp.get());
        for (int i = 0; i < 256; ++i) {
            palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = static_cast<BYTE>(i);
        }
    }
    for (int y = 0; y < h; ++y) {
        BYTE* dst = FreeImage_GetScanLine(bmp.get(), h - 1 - y);
        const unsigned char* src = pixels.data() + static_cast<size_t>(y) * w * bpp;
        for (int x = 0; x < w; ++x, src += bpp, dst += bpp) {
            if (bpp == 1) {
                dst[0] = src[0];
                continue;
            }
            dst[FI_RGBA_RED] = src[0];
            dst[FI_RGBA_GREEN] = src[1];
            dst[FI_RGBA_BLUE] = src[2];
            if (bpp == 4) dst[FI_RGBA_ALPHA] = src[3];
        }
    }
    return bmp;
}

// Grey stays 8 bits, anything with transparency becomes RGBA, the rest RGB.
Bitmap normalise(Bitmap bmp) {
    if (FreeImage_GetImageType(bmp.get()) == FIT_BITMAP && FreeImage_GetBPP(bmp.get()) == 8 &&
        FreeImage_GetColorType(bmp.get()) == FIC_MINISBLACK) {
        return bmp;
    }
    bool alpha = FreeImage_IsTransparent(bmp.get()) || FreeImage_GetColorType(bmp.get()) == FIC_RGBALPHA;
    Bitmap converted(alpha ? FreeImage_ConvertTo32Bits(bmp.get()) : FreeImage_ConvertTo24Bits(bmp.get()));
    return converted;
}

ofPixelFormat formatOf(int bpp) {
    return bpp == 1 ? OF_PIXELS_GRAY : bpp == 3 ? OF_PIXELS_RGB : OF_PIXELS_RGBA;
}

}  // namespace

ofImageType ofImage::getType() const {
    return m_bpp == 1 ? OF_IMAGE_GRAYSCALE : m_bpp == 3 ? OF_IMAGE_COLOR : OF_IMAGE_COLOR_ALPHA;
}

int ofImage::decodeImage(const std::string& path) {
    initFreeImage();
    m_fileName = path;
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(path.c_str(), 0);
    if (fif == FIF_UNKNOWN) fif = FreeImage_GetFIFFromFilename(path.c_str());
    Bitmap bmp;
    if (fif != FIF_UNKNOWN && FreeImage_FIFSupportsReading(fif)) bmp.reset(FreeImage_Load(fif, path.c_str(), 0));
    if (bmp) bmp = normalise(std::move(bmp));
    if (!bmp) {
        ofLogError("ofImage") << "cannot decode image " << path;
        return kNotDecoded;
    }
    copyFromBitmap(bmp.get(), m_pixels, m_width, m_height, m_bpp);
    m_decoded = true;
    return kLoaded;
}

int ofImage::decodeImage(const unsigned char* data, std::size_t size) {
    initFreeImage();
    Bitmap bmp;
    if (data && size > 0 && size <= 0x7fffffffu) {
        FIMEMORY* mem = FreeImage_OpenMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size));
        FREE_IMAGE_FORMAT fif = FreeImage_GetFileTypeFromMemory(mem, 0);
        if (fif != FIF_UNKNOWN && FreeImage_FIFSupportsReading(fif)) bmp.reset(FreeImage_LoadFromMemory(fif, mem, 0));
        FreeImage_CloseMemory(mem);
    }
    if (bmp) bmp = normalise(std::move(bmp));
    if (!bmp) {
        ofLogError("ofImage") << "cannot decode image from memory (" << size << " bytes)";
        return kNotDecoded;
    }
    copyFromBitmap(bmp.get(), m_pixels, m_width, m_height, m_bpp);
    m_decoded = true;
    return kLoaded;
}

int ofImage::loadImage(const std::string& path, bool freePixels) { return loadImage(path, 1.0f, freePixels); }

int ofImage::loadImage(const std::string& name, const std::vector<unsigned char>& buffer, bool freePixels) {
    return loadImage(name, buffer.data(), buffer.size(), 1.0f, freePixels);
}

int ofImage::loadImage(const std::string& path, float divisor, bool freePixels) {
    if (!m_decoded && decodeImage(path) != kLoaded) return kNotDecoded;
    m_fileName = path;
    m_fromFile = true;
    return finishLoad(divisor, freePixels);
}

int ofImage::loadImage(const std::string& name, const unsigned char* data, std::size_t size, float divisor,
                       bool freePixels) {
    if (!m_decoded && decodeImage(data, size) != kLoaded) return kNotDecoded;
    m_fileName = name;
    m_fromFile = false;
    return finishLoad(divisor, freePixels);
}

int ofImage::finishLoad(float divisor, bool freePixels) {
    m_divisor = divisor;
    m_freePixels = freePixels;
    if (divisor != 1 && divisor > 0 && !m_pixels.empty()) {
        resize(static_cast<int>(std::ceil(m_width / divisor)), static_cast<int>(std::ceil(m_height / divisor)));
    }
    int result = kLoaded;
    if (m_useTexture) result = update();
    if (freePixels && result == kLoaded) {
        m_pixels.clear();
        m_pixels.shrink_to_fit();
    }
    return result;
}

void ofImage::reload() {
    if (!m_fromFile) {
        // a memory source can come back only from the pixels it kept
        m_texture.clear();
        if (!m_pixels.empty() && m_useTexture) update();
        return;
    }
    std::string path = m_fileName;
    bool freePixels = m_freePixels;
    float divisor = m_divisor;
    clear();
    loadImage(path, divisor, freePixels);
}

void ofImage::setFromPixels(const unsigned char* pixels, int w, int h, ofImageType type) {
    m_bpp = type == OF_IMAGE_GRAYSCALE ? 1 : type == OF_IMAGE_COLOR ? 3 : 4;
    m_width = w;
    m_height = h;
    m_pixels.assign(pixels, pixels + static_cast<size_t>(w) * h * m_bpp);
    m_decoded = true;
}

void ofImage::resize(int w, int h) {
    if (m_pixels.empty() || w <= 0 || h <= 0 || (w == m_width && h == m_height)) return;
    initFreeImage();
    Bitmap src = toBitmap(m_pixels, m_width, m_height, m_bpp);
    Bitmap scaled(src ? FreeImage_Rescale(src.get(), w, h, FILTER_BICUBIC) : nullptr);
    if (!scaled) {
        ofLogError("ofImage") << "cannot resize " << m_fileName << " to " << w << "x" << h;
        return;
    }
    copyFromBitmap(scaled.get(), m_pixels, m_width, m_height, m_bpp);
}

int ofImage::update() {
    if (m_pixels.empty()) return kNotDecoded;
    return m_texture.loadData(m_pixels.data(), m_width, m_height, formatOf(m_bpp));
}

bool ofImage::saveImage(const std::string& path) const {
    initFreeImage();
    FREE_IMAGE_FORMAT fif = FreeImage_GetFIFFromFilename(path.c_str());
    if (fif == FIF_UNKNOWN) fif = FIF_PNG;
    Bitmap bmp = m_pixels.empty() ? Bitmap{} : toBitmap(m_pixels, m_width, m_height, m_bpp);
    if (!bmp || !FreeImage_Save(fif, bmp.get(), path.c_str(), 0)) {
        ofLogError("ofImage") << "cannot save image " << path;
        return false;
    }
    return true;
}

bool ofImage::grabScreen(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return false;
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    if (!GraphicsBackend::current().readPixels(x, y, w, h, rgba.data())) return false;
    m_pixels = std::move(rgba);
    m_width = w;
    m_height = h;
    m_bpp = 4;
    m_decoded = true;
    return true;
}

void ofImage::clear() {
    m_texture.clear();
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_decoded = false;
}

bool ofImage::textureReady() {
    if (m_texture.isValid()) return true;
    // only a texture that existed and was lost comes back; one never made is not retried
    if (m_texture.isAllocated()) reload();
    return false;
}

void ofImage::draw(float x, float y) { draw(x, y, 0, getWidth(), getHeight()); }

void ofImage::draw(float x, float y, float w, float h) { draw(x, y, 0, w, h); }

void ofImage::draw(float x, float y, float z, float w, float h) {
    if (textureReady()) m_texture.draw(x, y, z, w, h);
}

void ofImage::drawSubsection(float x, float y, float w, float h, float sx, float sy, float sw, float sh) {
    drawSubsection(x, y, 0, w, h, sx, sy, sw, sh);
}

void ofImage::drawSubsection(float x, float y, float z, float w, float h, float sx, float sy, float sw, float sh) {
    if (textureReady()) m_texture.drawSubsection(x, y, z, w, h, sx, sy, sw, sh);
}
