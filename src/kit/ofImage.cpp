/*
 * Turns picture files, memory buffers, raw pixels or the window's contents into 8-bit grey, RGB or
 * RGBA rows, and feeds those rows to a texture or writes them out. PNG goes through libpng. Other
 * formats and rescaling go through FreeImage, bound at run time, where pictures pass through a
 * bottom-up bitmap and are converted on the way in and out. The load calls decode unless that was
 * done before, then share one finishing step that scales, uploads and may free the pixels. Drawing
 * checks the texture first and reloads one that was lost. A failed decode leaves the previous
 * pixels and size as they were.
 */
#include "kit/ofImage.h"

#include "kit/ofLog.h"
#include "platform/host/SharedLibrary.h"

#include <FreeImage.h>
#include <png.h>

#include <cctype>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// FreeImage reads what is not PNG, rescales and saves; no shipped picture needs it, so it and the
// dozen format libraries it pulls in are loaded only when first asked. Without it those three are
// off, with one logged line.
struct FreeImageApi {
    // Each member takes its type from FreeImage's own declaration without using the function, so
    // the program needs no link to the library. A further FreeImage call needs both a member here
    // and a bind line in freeImage().
    decltype(&::FreeImage_Allocate) Allocate = nullptr;
    decltype(&::FreeImage_CloseMemory) CloseMemory = nullptr;
    decltype(&::FreeImage_ConvertTo24Bits) ConvertTo24Bits = nullptr;
    decltype(&::FreeImage_ConvertTo32Bits) ConvertTo32Bits = nullptr;
    decltype(&::FreeImage_FIFSupportsNoPixels) FIFSupportsNoPixels = nullptr;
    decltype(&::FreeImage_FIFSupportsReading) FIFSupportsReading = nullptr;
    decltype(&::FreeImage_GetBPP) GetBPP = nullptr;
    decltype(&::FreeImage_GetColorType) GetColorType = nullptr;
    decltype(&::FreeImage_GetFIFFromFilename) GetFIFFromFilename = nullptr;
    decltype(&::FreeImage_GetFileType) GetFileType = nullptr;
    decltype(&::FreeImage_GetFileTypeFromMemory) GetFileTypeFromMemory = nullptr;
    decltype(&::FreeImage_GetHeight) GetHeight = nullptr;
    decltype(&::FreeImage_GetImageType) GetImageType = nullptr;
    decltype(&::FreeImage_GetPalette) GetPalette = nullptr;
    decltype(&::FreeImage_GetScanLine) GetScanLine = nullptr;
    decltype(&::FreeImage_GetWidth) GetWidth = nullptr;
    decltype(&::FreeImage_Initialise) Initialise = nullptr;
    decltype(&::FreeImage_IsTransparent) IsTransparent = nullptr;
    decltype(&::FreeImage_Load) Load = nullptr;
    decltype(&::FreeImage_LoadFromMemory) LoadFromMemory = nullptr;
    decltype(&::FreeImage_OpenMemory) OpenMemory = nullptr;
    decltype(&::FreeImage_Rescale) Rescale = nullptr;
    decltype(&::FreeImage_Save) Save = nullptr;
    decltype(&::FreeImage_SeekMemory) SeekMemory = nullptr;
    decltype(&::FreeImage_Unload) Unload = nullptr;
};

// Gives the bound functions, or null when the library or one of its symbols is missing. The static
// initialiser runs once even when several threads ask together, and its outcome is kept: a failure
// is not retried and its line is logged once.
const FreeImageApi* freeImage() {
    static const FreeImageApi* loaded = [] () -> const FreeImageApi* {
        // Static, because the function pointers in api point into this library and must stay
        // usable for as long as the program may call them.
        static host::SharedLibrary library{"libfreeimage.so.3", "libfreeimage.so"};
        static FreeImageApi api;
        const bool bound =
               library.bind(api.Allocate, "FreeImage_Allocate") &&
               library.bind(api.CloseMemory, "FreeImage_CloseMemory") &&
               library.bind(api.ConvertTo24Bits, "FreeImage_ConvertTo24Bits") &&
               library.bind(api.ConvertTo32Bits, "FreeImage_ConvertTo32Bits") &&
               library.bind(api.FIFSupportsNoPixels, "FreeImage_FIFSupportsNoPixels") &&
               library.bind(api.FIFSupportsReading, "FreeImage_FIFSupportsReading") &&
               library.bind(api.GetBPP, "FreeImage_GetBPP") &&
               library.bind(api.GetColorType, "FreeImage_GetColorType") &&
               library.bind(api.GetFIFFromFilename, "FreeImage_GetFIFFromFilename") &&
               library.bind(api.GetFileType, "FreeImage_GetFileType") &&
               library.bind(api.GetFileTypeFromMemory, "FreeImage_GetFileTypeFromMemory") &&
               library.bind(api.GetHeight, "FreeImage_GetHeight") &&
               library.bind(api.GetImageType, "FreeImage_GetImageType") &&
               library.bind(api.GetPalette, "FreeImage_GetPalette") &&
               library.bind(api.GetScanLine, "FreeImage_GetScanLine") &&
               library.bind(api.GetWidth, "FreeImage_GetWidth") &&
               library.bind(api.Initialise, "FreeImage_Initialise") &&
               library.bind(api.IsTransparent, "FreeImage_IsTransparent") &&
               library.bind(api.Load, "FreeImage_Load") &&
               library.bind(api.LoadFromMemory, "FreeImage_LoadFromMemory") &&
               library.bind(api.OpenMemory, "FreeImage_OpenMemory") &&
               library.bind(api.Rescale, "FreeImage_Rescale") &&
               library.bind(api.Save, "FreeImage_Save") &&
               library.bind(api.SeekMemory, "FreeImage_SeekMemory") &&
               library.bind(api.Unload, "FreeImage_Unload");
        if (!bound) {
            ofLogError("ofImage") << "FreeImage is not available (" << library.error()
                                  << "): pictures other than PNG are not read, nor resized or saved";
            return nullptr;
        }
        // Runs before the table is handed out, so no caller can reach FreeImage ahead of its
        // start-up.
        api.Initialise(FALSE);
        return &api;
    }();
    return loaded;
}

// Frees through the bound table. unique_ptr skips the deleter for null, and a bitmap that is not
// null proves the table was loaded, so freeImage() needs no check here.
struct BitmapDeleter {
    void operator()(FIBITMAP* b) const { freeImage()->Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// FreeImage keeps rows bottom-up in BGR(A) order on this byte order; ours are top-down RGB(A).
void copyFromBitmap(FIBITMAP* bmp, std::vector<unsigned char>& out, int& w, int& h, int& bpp) {
    const FreeImageApi* fi = freeImage();  // loaded: a bitmap exists
    // The bitmap must be 8, 24 or 32 bits deep, which normalise() sees to for decoded pictures;
    // that gives bpp 1, 3 or 4 bytes.
    w = static_cast<int>(fi->GetWidth(bmp));
    h = static_cast<int>(fi->GetHeight(bmp));
    bpp = static_cast<int>(fi->GetBPP(bmp)) / 8;
    // The cast comes first so that the product is computed in size_t and not in int.
    out.assign(static_cast<size_t>(w) * h * bpp, 0);
    for (int y = 0; y < h; ++y) {
        const BYTE* src = fi->GetScanLine(bmp, h - 1 - y);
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

// The reverse of copyFromBitmap(), for rescaling and saving. The caller must have a loaded
// FreeImage and at least w * h * bpp bytes in pixels; the result is null when the bitmap cannot be
// allocated.
Bitmap toBitmap(const std::vector<unsigned char>& pixels, int w, int h, int bpp) {
    const FreeImageApi* fi = freeImage();  // loaded: a bitmap exists
    Bitmap bmp(fi->Allocate(w, h, bpp * 8, 0, 0, 0));
    if (!bmp) return bmp;
    // Pixels of an 8-bit bitmap are palette indexes, so a grey ramp makes index 128 mean grey 128.
    if (bpp == 1) {
        RGBQUAD* palette = fi->GetPalette(bmp.get());
        for (int i = 0; i < 256; ++i) {
            palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = static_cast<BYTE>(i);
        }
    }
    for (int y = 0; y < h; ++y) {
        BYTE* dst = fi->GetScanLine(bmp.get(), h - 1 - y);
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
    // The bitmap given must not be null; callers test it first. The one returned can be, when
    // FreeImage cannot convert the picture, so they test again afterwards. The source bitmap is
    // freed on return if a converted one replaces it.
    const FreeImageApi* fi = freeImage();  // loaded: a bitmap exists
    if (fi->GetImageType(bmp.get()) == FIT_BITMAP && fi->GetBPP(bmp.get()) == 8 &&
        fi->GetColorType(bmp.get()) == FIC_MINISBLACK) {
        return bmp;
    }
    bool alpha = fi->IsTransparent(bmp.get()) || fi->GetColorType(bmp.get()) == FIC_RGBALPHA;
    Bitmap converted(alpha ? fi->ConvertTo32Bits(bmp.get()) : fi->ConvertTo24Bits(bmp.get()));
    return converted;
}

// PNG through libpng straight into our layout (rows top-down, grey, RGB or RGBA as the file has
// them), without FreeImage's bottom-up BGR copy and conversion. False, with out untouched, for a PNG
// it cannot read (cut, broken, a layout we do not take).
struct PngSource {
    // Reads from file when that is set, otherwise from the size bytes at data; offset counts what
    // was consumed and serves the memory case alone. The source owns neither, so both must outlive
    // the decode.
    const unsigned char* data = nullptr;
    std::size_t size = 0, offset = 0;
    std::FILE* file = nullptr;
};

// libpng's read callback. It must deliver exactly length bytes or not return: png_error leaves
// through pngError() and the jump, so nothing after it runs.
void pngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->file) {
        if (std::fread(out, 1, length, source->file) != length) png_error(png, "truncated");
        return;
    }
    // Compares with what is left instead of adding to the offset, which could overflow. With size
    // 100 and offset 90, a request for 20 finds 10 left and fails.
    if (source->size - source->offset < length) png_error(png, "truncated");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

// Warnings are dropped and decoding goes on.
void pngWarning(png_structp, png_const_charp) {}
// Must not return, as libpng cannot continue after an error. It jumps back to the setjmp of
// decodePng() or encodePng(); the message is dropped, and the public callers log the failure with
// the picture's name or size.
[[noreturn]] void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Decodes from the first signature byte, so a file must be rewound before the call. It gathers
// everything in local buffers and sets the results after the last libpng call that can fail, so an
// error at any point leaves the caller's values alone.
bool decodePng(PngSource& source, std::vector<unsigned char>& out, int& w, int& h, int& bpp) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    std::vector<unsigned char> pixels;  // outside the jump: destroyed normally
    std::vector<png_bytep> rows;
    bool done = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, pngRead);
        png_read_info(png, info);
        // The colour type as stored in the file; the requests below are chosen from it, and it
        // does not change as they are added.
        const png_byte type = png_get_color_type(png, info);
        // These requests bring every sample to one whole byte: 16-bit samples lose their low byte,
        // and packed ones of 1, 2 or 4 bits are spread out. Small greys are also scaled, so 15 in
        // a 4-bit file becomes 255. A palette picture ends as RGB, or as RGBA when it has a tRNS
        // chunk.
        png_set_strip_16(png);
        png_set_packing(png);
        if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
        if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
        // grey with transparency becomes RGBA, as the other decoder makes it
        if (type == PNG_COLOR_TYPE_GRAY_ALPHA || (type == PNG_COLOR_TYPE_GRAY && png_get_valid(png, info, PNG_INFO_tRNS)))
            png_set_gray_to_rgb(png);
        png_set_interlace_handling(png);
        // Must follow all the requests above and precede the queries below, which then describe
        // the converted rows and not those in the file.
        png_read_update_info(png, info);
        const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
        const int channels = png_get_channels(png, info);
        // a size no picture of the game has is refused before anything is allocated for it
        const bool sane = width <= static_cast<png_uint_32>(ofImage::kMaxSide) &&
                          height <= static_cast<png_uint_32>(ofImage::kMaxSide);
        if (!sane)
            ofLogError("ofImage") << "cannot decode image: " << width << " x " << height << " pixels, larger than "
                                  << ofImage::kMaxSide << " a side";
        // The row size check makes sure libpng writes just as many bytes as a row of ours holds,
        // so it cannot run past the buffer.
        if (sane && width > 0 && height > 0 && (channels == 1 || channels == 3 || channels == 4) &&
            png_get_rowbytes(png, info) == static_cast<size_t>(width) * channels) {
            // At the largest accepted size, 8192 x 8192 RGBA, this is 268435456 bytes.
            pixels.resize(static_cast<size_t>(width) * height * channels);
            rows.resize(height);
            for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + static_cast<size_t>(y) * width * channels;
            png_read_image(png, rows.data());
            // Reads on to the end of the PNG, so a file cut after its last pixel row still counts
            // as broken.
            png_read_end(png, nullptr);
            w = static_cast<int>(width);
            h = static_cast<int>(height);
            bpp = channels;
            done = true;
        }
    }
    // Reached by success, refusal and error jump alike, so the libpng structures are freed once on
    // each of these paths.
    png_destroy_read_struct(&png, &info, nullptr);
    if (done) out = std::move(pixels);
    return done;
}

// A PNG written by libpng straight from our rows (a screenshot needs no FreeImage); false, with
// the file removed, when it cannot be written whole.
bool encodePng(const std::string& path, const std::vector<unsigned char>& pixels, int w, int h, int bpp) {
    // Checked before the file is opened, because opening for writing empties it: an image whose
    // pixels were freed does not wipe an existing picture.
    if (pixels.size() < static_cast<std::size_t>(w) * h * bpp || w <= 0 || h <= 0) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool done = false;
    // The jump target is set only when both structures exist. An error in any call below lands
    // here with done still false and goes on to the clean-up.
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        const int type = bpp == 1 ? PNG_COLOR_TYPE_GRAY : bpp == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, type,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y)
            png_write_row(png, const_cast<png_bytep>(pixels.data() + static_cast<std::size_t>(y) * w * bpp));
        png_write_end(png, info);
        done = true;
    }
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    // The file is closed first whatever done says. Buffered bytes may reach the disk only now, so
    // a full disk can show up here, and a failed close counts as a failed save.
    done = std::fclose(file) == 0 && done;
    if (!done) std::remove(path.c_str());
    return done;
}

// ".png" or no extension at all: written as PNG without FreeImage.
bool savesAsPng(const std::string& path) {
    // A dot before the last slash belongs to a directory: "shots.d/frame" has no extension and is
    // saved as PNG. "a/b.PNG" is PNG too, as case is ignored, while "b.jpg" is not.
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return true;
    std::string extension = path.substr(dot + 1);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 have where char is signed.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "png";
}

// The size test comes first, so a shorter buffer is never read past its end. The pointer must not
// be null.
bool isPng(const unsigned char* head, std::size_t size) { return size >= 8 && png_sig_cmp(head, 0, 8) == 0; }

// The picture's head alone, read before any pixel is allocated: false (logged) for a picture
// larger than ofImage::kMaxSide a side, for a head that cannot be read, or for a format that
// cannot read its head alone. `loadHead` loads with the flags it is given.
template <class LoadHead>
bool sizeWithinLimit(const FreeImageApi* fi, FREE_IMAGE_FORMAT fif, const std::string& what, LoadHead loadHead) {
    if (!fi->FIFSupportsNoPixels(fif)) {
        ofLogError("ofImage") << "cannot decode image " << what << ": its format cannot be checked for size";
        return false;
    }
    // A bitmap with the header fields and no pixel data, freed on return; the caller loads the
    // picture a second time for its pixels.
    Bitmap head(loadHead(FIF_LOAD_NOPIXELS));
    if (!head) return false;
    const unsigned w = fi->GetWidth(head.get()), h = fi->GetHeight(head.get());
    // The limit itself is allowed: a side of 8192 passes, 8193 does not.
    if (w > static_cast<unsigned>(ofImage::kMaxSide) || h > static_cast<unsigned>(ofImage::kMaxSide)) {
        ofLogError("ofImage") << "cannot decode image " << what << ": " << w << " x " << h
                              << " pixels, larger than " << ofImage::kMaxSide << " a side";
        return false;
    }
    return true;
}

// The layout for the texture upload. Any count other than 1 or 3 is taken as RGBA, the same split
// getType() makes.
ofPixelFormat formatOf(int bpp) {
    return bpp == 1 ? OF_PIXELS_GRAY : bpp == 3 ? OF_PIXELS_RGB : OF_PIXELS_RGBA;
}

}  // namespace

ofImageType ofImage::getType() const {
    return m_bpp == 1 ? OF_IMAGE_GRAYSCALE : m_bpp == 3 ? OF_IMAGE_COLOR : OF_IMAGE_COLOR_ALPHA;
}

// The first eight bytes choose the decoder, whatever the file's name says. A file shorter than
// that, or one that does not open, goes on to FreeImage.
int ofImage::decodeImage(const std::string& path) {
    m_fileName = path;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        unsigned char head[8];
        const bool png = std::fread(head, 1, 8, file) == 8 && isPng(head, 8);
        bool decoded = false;
        if (png) {
            // The signature was consumed by the test above, and libpng expects to read it itself.
            std::rewind(file);
            PngSource source;
            source.file = file;
            decoded = decodePng(source, m_pixels, m_width, m_height, m_bpp);
        }
        std::fclose(file);
        if (png) {
            // a PNG is libpng's alone: a cut or broken one is not half decoded by the other
            if (decoded) {
                m_decoded = true;
                return kLoaded;
            }
            ofLogError("ofImage") << "cannot decode image " << path;
            return kNotDecoded;
        }
    }
    const FreeImageApi* fi = freeImage();
    if (!fi) {
        ofLogError("ofImage") << "cannot decode image " << path;
        return kNotDecoded;
    }
    // Recognises the format by content first; the name's extension decides only when the content
    // is not recognised, as with formats that carry no signature.
    FREE_IMAGE_FORMAT fif = fi->GetFileType(path.c_str(), 0);
    if (fif == FIF_UNKNOWN) fif = fi->GetFIFFromFilename(path.c_str());
    Bitmap bmp;
    if (fif != FIF_UNKNOWN && fi->FIFSupportsReading(fif) &&
        sizeWithinLimit(fi, fif, path, [&](int flags) { return fi->Load(fif, path.c_str(), flags); }))
        bmp.reset(fi->Load(fif, path.c_str(), 0));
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
    if (data && isPng(data, size)) {
        PngSource source;
        source.data = data;
        source.size = size;
        if (decodePng(source, m_pixels, m_width, m_height, m_bpp)) {
            m_decoded = true;
            return kLoaded;
        }
        ofLogError("ofImage") << "cannot decode image from memory (" << size << " bytes)";
        return kNotDecoded;
    }
    const FreeImageApi* fi = freeImage();
    Bitmap bmp;
    // The upper bound keeps the size well inside the 32-bit DWORD it is cast to.
    if (fi && data && size > 0 && size <= 0x7fffffffu) {
        // FreeImage reads the caller's buffer in place and does not write to it, hence the
        // const_cast. The buffer must stay alive until CloseMemory below; the decoded bitmap has
        // its own storage.
        FIMEMORY* mem = fi->OpenMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size));
        FREE_IMAGE_FORMAT fif = fi->GetFileTypeFromMemory(mem, 0);
        auto load = [&](int flags) {
            // The lambda runs twice, for the head and then for the whole picture, and the first
            // run moves the position, so each starts by going back to byte 0.
            fi->SeekMemory(mem, 0, SEEK_SET);
            return fi->LoadFromMemory(fif, mem, flags);
        };
        if (fif != FIF_UNKNOWN && fi->FIFSupportsReading(fif) && sizeWithinLimit(fi, fif, "from memory", load))
            bmp.reset(load(0));
        fi->CloseMemory(mem);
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

// Full size: a divisor of 1 makes finishLoad() skip the scaling.
int ofImage::loadImage(const std::string& path, bool freePixels) { return loadImage(path, 1.0f, freePixels); }

int ofImage::loadImage(const std::string& name, const std::vector<unsigned char>& buffer, bool freePixels) {
    return loadImage(name, buffer.data(), buffer.size(), 1.0f, freePixels);
}

// An image already decoded, perhaps ahead of time on another thread, skips the decoding and is
// only finished here. It keeps its present pixels whatever path is given, so loading a different
// picture into it takes a clear() first.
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
    // The buffer is not kept, so reload() has nothing to read again and must rely on the pixels.
    m_fromFile = false;
    return finishLoad(divisor, freePixels);
}

// The common end of the loads. The divisor and the free flag are stored so that reload() can
// repeat the load with the same settings.
int ofImage::finishLoad(float divisor, bool freePixels) {
    m_divisor = divisor;
    m_freePixels = freePixels;
    // Rounding up keeps at least one pixel a side: 101 x 60 with divisor 2 becomes 51 x 30. A zero
    // or negative divisor is ignored, and if the resize fails the load goes on at the old size.
    if (divisor != 1 && divisor > 0 && !m_pixels.empty()) {
        resize(static_cast<int>(std::ceil(m_width / divisor)), static_cast<int>(std::ceil(m_height / divisor)));
    }
    int result = kLoaded;
    if (m_useTexture) result = update();
    // Pixels are freed only after success; when the upload fails they stay, so update() can be
    // tried again. The image still counts as decoded and keeps its size.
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
    // Needed before loading again: while the image counts as decoded, loadImage() would not read
    // the file, and the divisor would be applied to pixels already reduced.
    clear();
    loadImage(path, divisor, freePixels);
}

// Reads w * h * bytes per pixel from the pointer, so 4 x 2 in colour needs 24 bytes, and it must
// not point into this image's own pixels. The texture is left as it is until update().
void ofImage::setFromPixels(const unsigned char* pixels, int w, int h, ofImageType type) {
    m_bpp = type == OF_IMAGE_GRAYSCALE ? 1 : type == OF_IMAGE_COLOR ? 3 : 4;
    m_width = w;
    m_height = h;
    m_pixels.assign(pixels, pixels + static_cast<size_t>(w) * h * m_bpp);
    m_decoded = true;
}

void ofImage::resize(int w, int h) {
    // An unchanged size returns here, before FreeImage would be loaded for nothing.
    if (m_pixels.empty() || w <= 0 || h <= 0 || (w == m_width && h == m_height)) return;
    const FreeImageApi* fi = freeImage();
    Bitmap src = fi ? toBitmap(m_pixels, m_width, m_height, m_bpp) : Bitmap{};
    Bitmap scaled(src ? fi->Rescale(src.get(), w, h, FILTER_BICUBIC) : nullptr);
    if (!scaled) {
        ofLogError("ofImage") << "cannot resize " << m_fileName << " to " << w << "x" << h;
        return;
    }
    // Also takes the new width and height from the scaled bitmap. Until this line nothing has
    // changed, so a failed rescale keeps the old picture. The texture follows only at the next
    // update().
    copyFromBitmap(scaled.get(), m_pixels, m_width, m_height, m_bpp);
}

int ofImage::update() {
    // Once the pixels have been freed there is nothing to upload, and the existing texture is left
    // alone.
    if (m_pixels.empty()) return kNotDecoded;
    return m_texture.loadData(m_pixels.data(), m_width, m_height, formatOf(m_bpp));
}

bool ofImage::saveImage(const std::string& path) const {
    if (savesAsPng(path)) {
        // The byte count is 0 in an image that was never filled; that and 2 have no layout here
        // and are refused.
        if (m_bpp >= 1 && m_bpp <= 4 && m_bpp != 2 && encodePng(path, m_pixels, m_width, m_height, m_bpp)) return true;
        ofLogError("ofImage") << "cannot save image " << path;
        return false;
    }
    const FreeImageApi* fi = freeImage();
    if (!fi) {
        ofLogError("ofImage") << "cannot save image " << path;
        return false;
    }
    FREE_IMAGE_FORMAT fif = fi->GetFIFFromFilename(path.c_str());
    // A name whose extension FreeImage does not know still gets PNG content, under the name as
    // given.
    if (fif == FIF_UNKNOWN) fif = FIF_PNG;
    Bitmap bmp = m_pixels.empty() ? Bitmap{} : toBitmap(m_pixels, m_width, m_height, m_bpp);
    if (!bmp || !fi->Save(fif, bmp.get(), path.c_str(), 0)) {
        ofLogError("ofImage") << "cannot save image " << path;
        return false;
    }
    return true;
}

bool ofImage::grabScreen(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return false;
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    if (!GraphicsBackend::current().readPixels(x, y, w, h, rgba.data())) return false;
    // The buffer's alpha is what blending left there, never shown: kept, a viewer would lay the
    // picture over its own background and show colours the window did not.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // The window is read into a local buffer first, so a failed read leaves the image as it was.
    // The texture is not remade; drawing the grab needs update().
    m_pixels = std::move(rgba);
    m_width = w;
    m_height = h;
    m_bpp = 4;
    m_decoded = true;
    return true;
}

// Size, file name and load settings stay; only the texture, the pixels and the decoded mark go, so
// the next load decodes again.
void ofImage::clear() {
    m_texture.clear();
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_decoded = false;
}

// Answers false even when the reload worked: the draw that finds the texture lost shows nothing,
// and a later one uses the new texture.
bool ofImage::textureReady() {
    if (m_texture.isValid()) return true;
    // only a texture that existed and was lost comes back; one never made is not retried
    if (m_texture.isAllocated()) reload();
    return false;
}

// Draws at the size of the pixels as last loaded, so a picture reduced by a divisor is drawn
// smaller too.
void ofImage::draw(float x, float y) { draw(x, y, 0, getWidth(), getHeight()); }

void ofImage::draw(float x, float y, float w, float h) { draw(x, y, 0, w, h); }

void ofImage::draw(float x, float y, float z, float w, float h) {
    if (textureReady()) m_texture.draw(x, y, z, w, h);
}

// Same as the form below at depth 0: the part of the picture given by sx, sy, sw, sh is drawn into
// the rectangle x, y, w, h.
void ofImage::drawSubsection(float x, float y, float w, float h, float sx, float sy, float sw, float sh) {
    drawSubsection(x, y, 0, w, h, sx, sy, sw, sh);
}

void ofImage::drawSubsection(float x, float y, float z, float w, float h, float sx, float sy, float sw, float sh) {
    if (textureReady()) m_texture.drawSubsection(x, y, z, w, h, sx, sy, sw, sh);
}
