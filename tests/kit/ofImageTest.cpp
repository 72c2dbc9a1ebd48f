/*
 * Checks how images are decoded, uploaded, drawn, grabbed from the screen and saved. Most tests
 * write a small picture into a temporary directory, load it again and compare the pixels byte for
 * byte. Decoding alone needs no graphics backend, while loading also uploads a texture, so those
 * tests put a RecordingGraphics in scope first. Later tests write PNG files through libpng and BMP
 * heads by hand, to reach layouts, sizes and damage that saveImage would not produce.
 */
#include "kit/ofImage.h"

#include "kit/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// w×h RGBA with a distinct colour per pixel: r = x, g = y, b = 7, a = 200.
std::vector<unsigned char> pattern(int w, int h) {
    std::vector<unsigned char> p;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            p.insert(p.end(), {static_cast<unsigned char>(x), static_cast<unsigned char>(y), 7, 200});
        }
    }
    return p;
}

// Goes through saveImage, so tests that use it rely on the encoder as well as the decoder. A
// failed save is reported but does not stop the caller, which then gets the path all the same.
std::string writePattern(const zs::test::TempDir& dir, const std::string& name, int w, int h) {
    ofImage image;
    auto p = pattern(w, h);
    image.setFromPixels(p.data(), w, h, OF_IMAGE_COLOR_ALPHA);
    EXPECT_TRUE(image.saveImage(dir.file(name)));
    return dir.file(name);
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(ofImage, DecodesOnAnotherThreadWithoutAnyTexture) {
    zs::test::TempDir dir;
    std::string path = writePattern(dir, "p.png", 5, 3);
    ofImage image;
    int result = -1;
    std::thread loader([&] { result = image.decodeImage(path); });
    // The join has to come before result and image are read, since the loader thread writes both
    // through references.
    loader.join();
    EXPECT_EQ(result, ofImage::kLoaded);
    EXPECT_TRUE(image.isDecoded());
    EXPECT_EQ(image.pixelWidth(), 5);
    EXPECT_EQ(image.pixelHeight(), 3);
    EXPECT_EQ(image.getType(), OF_IMAGE_COLOR_ALPHA);
    // No backend is in scope in this test, so the decode has to manage with pixels alone.
    EXPECT_FALSE(image.getTextureReference().isAllocated());
    EXPECT_EQ(image.pixels(), pattern(5, 3));  // rows top to bottom, RGBA order
}

TEST(ofImage, MemorySourceDecodesLikeTheFile) {
    zs::test::TempDir dir;
    auto bytes = readFile(writePattern(dir, "p.png", 4, 4));
    ofImage image;
    RecordingGraphics g;
    ScopedGraphics scope(&g);
    // The name is only a label here, as no such file is in the working path: the bytes are the
    // source.
    EXPECT_EQ(image.loadImage("p.png", bytes), ofImage::kLoaded);
    EXPECT_EQ(image.pixels(), pattern(4, 4));
    EXPECT_TRUE(image.getTextureReference().isValid());
}

TEST(ofImage, UnreadableSourcesAnswerNotDecodedAndLog) {
    zs::test::TempDir dir;
    // A correct PNG signature followed by text, so the failure comes after the file has been
    // recognised as a PNG.
    dir.write("broken.png", "\x89PNG\r\n\x1a\n but not really");
    zs::test::LogCapture log;
    const unsigned char junk[] = {1, 2, 3};
    ofImage a, b, c, d;
    EXPECT_EQ(a.loadImage(dir.file("missing.png")), ofImage::kNotDecoded);
    EXPECT_EQ(b.loadImage(dir.file("broken.png")), ofImage::kNotDecoded);
    EXPECT_EQ(c.loadImage("junk", junk, sizeof junk, 1, false), ofImage::kNotDecoded);
    // A null pointer with length zero must be answered like other unreadable input.
    EXPECT_EQ(d.decodeImage(nullptr, 0), ofImage::kNotDecoded);
    EXPECT_FALSE(a.isDecoded());
    EXPECT_TRUE(log.contains("missing.png"));
}

TEST(ofImage, DivisorReducesEachSideRoundedUp) {
    zs::test::TempDir dir;
    std::string path = writePattern(dir, "p.png", 5, 3);
    RecordingGraphics g;
    ScopedGraphics scope(&g);
    struct Case {
        float divisor;
        int w, h;
    };
    // Worked for the 5 by 3 picture: divisor 2 gives 2.5 and 1.5, rounded up to 3 and 2; divisor 4
    // gives 1.25 and 0.75, so 2 and 1; divisor 1.5 gives 3.33 and exactly 2, so 4 and 2. Rounding
    // up keeps a side from reaching zero.
    for (Case c : {Case{1, 5, 3}, Case{2, 3, 2}, Case{4, 2, 1}, Case{1.5f, 4, 2}}) {
        SCOPED_TRACE(c.divisor);
        ofImage image;
        ASSERT_EQ(image.loadImage(path, c.divisor, false), ofImage::kLoaded);
        EXPECT_EQ(image.pixelWidth(), c.w);
        EXPECT_EQ(image.pixelHeight(), c.h);
        // The texture reports the reduced width too, not that of the file.
        EXPECT_EQ(image.getTextureReference().getWidth(), c.w);
    }
}

TEST(ofImage, UploadErrorsAreTheResultCodes) {
    zs::test::TempDir dir;
    std::string path = writePattern(dir, "p.png", 4, 4);
    RecordingGraphics g;
    ScopedGraphics scope(&g);
    zs::test::LogCapture log;
    for (int error : {ofImage::kOutOfMemory, ofImage::kInvalidOperation}) {
        ofImage image;
        g.failNextUpload(error);
        // The last argument asks for the pixels to be freed after loading, which would leave a
        // null pointer below had the upload worked.
        EXPECT_EQ(image.loadImage(path, 1, true), error);
        EXPECT_NE(image.getPixels(), nullptr);  // a failed upload keeps the pixels
    }
}

TEST(ofImage, FreedPixelsKeepTheSizeAndALostTextureReloadsFromTheFileInsteadOfDrawing) {
    zs::test::TempDir dir;
    std::string path = writePattern(dir, "p.png", 6, 2);
    RecordingGraphics g;
    ScopedGraphics scope(&g);
    ofImage image;
    // Divisor 2 turns 6 by 2 into 3 by 1, and the final true drops the pixels once they are
    // uploaded. From here on the file is the only source for a new texture.
    ASSERT_EQ(image.loadImage(path, 2, true), ofImage::kLoaded);
    EXPECT_EQ(image.getPixels(), nullptr);
    EXPECT_EQ(image.getWidth(), 3);

    image.draw(0, 0);
    EXPECT_EQ(g.callsOf(GraphicsCall::Texture).size(), 1u);
    g.loseTextures();
    // Forgets the first draw and upload, so the counts below belong to the reload alone.
    g.clearCalls();
    image.draw(0, 0);  // reloads, draws nothing this time
    EXPECT_TRUE(g.callsOf(GraphicsCall::Texture).empty());
    EXPECT_EQ(g.callsOf(GraphicsCall::Upload).size(), 1u);
    EXPECT_EQ(image.getWidth(), 3);  // the divisor holds for the reload
    // The texture is back, so this draw reaches the backend again.
    image.draw(0, 0);
    EXPECT_EQ(g.callsOf(GraphicsCall::Texture).size(), 1u);
}

TEST(ofImage, AnImageWhoseTextureWasNeverMadeIsNotReloadedByDraws) {
    RecordingGraphics g;
    ScopedGraphics scope(&g);
    zs::test::LogCapture log;
    ofImage image;
    image.loadImage("/nonexistent/none.png");
    // The failed load has logged already. Clearing that leaves the log to show whether a draw
    // tries the file again.
    log.clear();
    image.draw(0, 0);
    image.draw(0, 0);
    EXPECT_TRUE(log.lines().empty());
    // Not even an upload or a texture call may be recorded by the two draws.
    EXPECT_TRUE(g.calls().empty());
}

TEST(ofImage, GreyAndOpaqueImagesKeepTheirLayout) {
    zs::test::TempDir dir;
    // Four grey samples fill 2 by 2 at one byte each, and six bytes fill 2 by 1 at three bytes
    // each.
    const unsigned char grey[] = {0, 64, 128, 255};
    const unsigned char rgb[] = {255, 0, 0, 0, 255, 0};
    struct Case {
        const char* name;
        const unsigned char* pixels;
        int w, h;
        ofImageType type;
        int bpp;
    };
    for (Case c : {Case{"grey.png", grey, 2, 2, OF_IMAGE_GRAYSCALE, 1}, Case{"rgb.png", rgb, 2, 1, OF_IMAGE_COLOR, 3}}) {
        SCOPED_TRACE(c.name);
        ofImage out;
        out.setFromPixels(c.pixels, c.w, c.h, c.type);
        ASSERT_TRUE(out.saveImage(dir.file(c.name)));
        ofImage in;
        ASSERT_EQ(in.decodeImage(dir.file(c.name)), ofImage::kLoaded);
        EXPECT_EQ(in.getType(), c.type);
        // Grey must not be widened to RGB, nor RGB to RGBA, on the way through the file.
        EXPECT_EQ(in.bpp(), c.bpp);
        // The end pointer is width * height * bytes per pixel, so the comparison also fails if
        // rows come back padded.
        EXPECT_EQ(in.pixels(), std::vector<unsigned char>(c.pixels, c.pixels + c.w * c.h * c.bpp));
    }
}

TEST(ofImage, SubsectionDrawsGoThroughTheTexture) {
    zs::test::TempDir dir;
    std::string path = writePattern(dir, "p.png", 64, 32);
    RecordingGraphics g;
    ScopedGraphics scope(&g);
    ofImage image;
    ASSERT_EQ(image.loadImage(path), ofImage::kLoaded);
    // The anchor is a share of the drawn size, not of the image: half of the 32 drawn moves x from
    // 100 to 84, and y stays.
    image.setAnchorPercent(0.5f, 0);
    image.drawSubsection(100, 100, 32, 16, 32, 16, 32, 16);
    auto draw = g.callsOf(GraphicsCall::Texture).at(0);
    EXPECT_EQ(draw.rect, ofRectangle(84, 100, 32, 16));
    // The left edge is 32 / 64 = 0.5 of the texture, and the bottom edge (16 + 16) / 32 = 1. Both
    // sides are powers of two, so padding plays no part.
    EXPECT_FLOAT_EQ(draw.tex[0], 0.5f);
    EXPECT_FLOAT_EQ(draw.tex[3], 1.0f);
}

namespace {

// The window's buffer as read back: the pattern's colours, and an alpha that blending left behind.
class BufferGraphics : public RecordingGraphics {
public:
    bool readPixels(int, int, int width, int height, unsigned char* rgba) const override {
        const auto p = pattern(width, height);
        std::copy(p.begin(), p.end(), rgba);
        // Gives each pixel of a small grab its own alpha: 0, 60, 120, 180, 240, and then 300,
        // which wraps to 44. None of the six is 255, so an alpha passed through unchanged would
        // show.
        for (int i = 0; i < width * height; ++i) rgba[i * 4 + 3] = static_cast<unsigned char>(i * 60);
        return true;
    }
};

}  // namespace

TEST(ofImage, AScreenGrabIsOpaqueAsTheWindowShowsItAndSavesSo) {
    BufferGraphics g;
    ScopedGraphics scope(&g);
    ofImage shot;
    ASSERT_TRUE(shot.grabScreen(0, 0, 3, 2));
    std::vector<unsigned char> shown = pattern(3, 2);
    // Starts at 3 and steps by 4 to touch only the alpha bytes.
    for (size_t i = 3; i < shown.size(); i += 4) shown[i] = 255;
    EXPECT_EQ(shot.bpp(), 4);
    EXPECT_EQ(shot.pixels(), shown);
    // read back, a viewer's picture is the window's colours whatever it lays them on
    zs::test::TempDir dir;
    ASSERT_TRUE(shot.saveImage(dir.file("shot.png")));
    ofImage file;
    ASSERT_EQ(file.decodeImage(dir.file("shot.png")), ofImage::kLoaded);
    std::vector<unsigned char> rgb;
    for (size_t i = 0; i < shown.size(); i += 4) rgb.insert(rgb.end(), shown.begin() + i, shown.begin() + i + 3);
    // The encoder may store an opaque picture with or without alpha. Either is accepted as long as
    // the colours match.
    EXPECT_EQ(file.pixels(), file.bpp() == 3 ? rgb : shown);
}

namespace {

// A PNG of one colour type written by libpng itself; rows are the file's own samples.
struct PngCase {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced;
    std::vector<std::vector<unsigned char>> rows;  // the samples as written
    std::vector<png_color> palette;
    std::vector<unsigned char> paletteAlpha;  // tRNS of a palette
    int transparentGrey = -1;                 // tRNS of a grey picture
    int bpp;                                  // what the decode answers
    std::vector<unsigned char> pixels;        // and its pixels, rows top-down
};

// Writes the rows exactly as the case gives them and returns false if the file cannot be opened or
// libpng reports an error. Each row must hold enough bytes for the width, colour type and bit
// depth, because libpng reads that many without knowing the vector's size. The number of rows
// becomes the height.
bool writePng(const std::string& path, const PngCase& c, int width) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    // setjmp answers 0 on the first pass. A libpng error jumps back here with another value, which
    // skips the writing and goes on to the cleanup with ok still false.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(c.rows.size()), c.bitDepth,
                     c.colorType, c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        // The palette, and any transparency, must be set before png_write_info, which writes out
        // those chunks.
        if (!c.palette.empty()) png_set_PLTE(png, info, c.palette.data(), static_cast<int>(c.palette.size()));
        // The alpha list may be shorter than the palette; PNG treats the entries beyond it as
        // opaque.
        if (!c.paletteAlpha.empty())
            png_set_tRNS(png, info, c.paletteAlpha.data(), static_cast<int>(c.paletteAlpha.size()), nullptr);
        // For a grey picture tRNS names one sample value that is fully transparent. Zero is a
        // valid value, so -1 stands for none.
        if (c.transparentGrey >= 0) {
            png_color_16 grey{};
            grey.gray = static_cast<png_uint_16>(c.transparentGrey);
            png_set_tRNS(png, info, nullptr, 0, &grey);
        }
        png_write_info(png, info);
        std::vector<png_bytep> rows;
        // libpng takes non-const row pointers, hence the cast. They point into the case's own
        // vectors, which outlive the write.
        for (const auto& row : c.rows) rows.push_back(const_cast<png_bytep>(row.data()));
        // Takes the whole picture at once and makes the passes of an interlaced file itself, so
        // interlaced cases need no code of their own.
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return ok;
}

// A 24-bit BMP head (54 bytes) declaring w×h, followed by `pixelBytes` bytes of pixels.
std::string bmpHead(std::int32_t w, std::int32_t h, std::size_t pixelBytes = 0) {
    std::string b(54, '\0');
    // BMP fields are little-endian, so the low byte goes first: 54 becomes 0x36 0 0 0 whatever the
    // host's byte order.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    };
    b[0] = 'B';
    b[1] = 'M';
    // The file size counts the pixels that follow. The next field says they start right behind the
    // 54 bytes of the two headers.
    put32(2, static_cast<std::uint32_t>(54 + pixelBytes));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(h));
    b[26] = 1;
    b[28] = 24;
    return b + std::string(pixelBytes, '\x40');
}

}  // namespace

// Each kind of PNG decodes straight into the layout the upload takes: grey stays one byte, a
// picture with transparency of any kind becomes RGBA, the rest RGB; 16 bits become 8.
TEST(ofImage, EveryKindOfPngDecodesIntoTheUploadLayout) {
    // Some expectations traced: palette indices 1, 0, 2 pick the second, first and third colour.
    // With the alpha list 255, 128, index 1 gets 128 and index 2, beyond the list, gets 255. A
    // 16-bit sample is stored high byte first, so the bytes 1, 2 become 1 and 3, 4 become 3.
    const std::vector<PngCase> cases = {
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false, {{0, 100, 255}, {5, 6, 7}}, {}, {}, -1, 1, {0, 100, 255, 5, 6, 7}},
        {"grey with a transparent value", PNG_COLOR_TYPE_GRAY, 8, false, {{5, 9, 5}}, {}, {}, 5, 4,
         {5, 5, 5, 0, 9, 9, 9, 255, 5, 5, 5, 0}},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{10, 20, 30, 40, 50, 60}}, {}, {}, -1, 4,
         {10, 10, 10, 20, 30, 30, 30, 40, 50, 50, 50, 60}},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false, {{1, 0, 2}}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {}, -1, 3,
         {4, 5, 6, 1, 2, 3, 7, 8, 9}},
        {"palette with alpha", PNG_COLOR_TYPE_PALETTE, 8, false, {{1, 0, 2}}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}},
         {255, 128}, -1, 4, {4, 5, 6, 128, 1, 2, 3, 255, 7, 8, 9, 255}},
        {"RGB of 16 bits", PNG_COLOR_TYPE_RGB, 16, false, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
         {}, {}, -1, 3, {1, 3, 5, 7, 9, 11, 13, 15, 17}},
        {"RGBA interlaced", PNG_COLOR_TYPE_RGBA, 8, true,
         {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}}, {}, {}, -1, 4,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
    };
    zs::test::TempDir dir;
    for (const PngCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("case.png");
        // All cases are three pixels wide, and each one overwrites the file of the case before.
        ASSERT_TRUE(writePng(path, c, 3));
        ofImage fromFile;
        ASSERT_EQ(fromFile.decodeImage(path), ofImage::kLoaded);
        EXPECT_EQ(fromFile.pixelWidth(), 3);
        EXPECT_EQ(fromFile.pixelHeight(), static_cast<int>(c.rows.size()));
        EXPECT_EQ(fromFile.getType(), c.bpp == 1 ? OF_IMAGE_GRAYSCALE : c.bpp == 3 ? OF_IMAGE_COLOR : OF_IMAGE_COLOR_ALPHA);
        EXPECT_EQ(fromFile.pixels(), c.pixels);
        const auto bytes = readFile(path);
        ofImage fromMemory;
        // The same bytes from memory must give the same pixels as from the file.
        ASSERT_EQ(fromMemory.decodeImage(bytes.data(), bytes.size()), ofImage::kLoaded);
        EXPECT_EQ(fromMemory.pixels(), c.pixels);
    }
}

TEST(ofImage, ACutPngIsNotDecodedAndLogged) {
    zs::test::TempDir dir;
    auto bytes = readFile(writePattern(dir, "p.png", 40, 40));
    // Half the bytes keep the signature at the front, but the data breaks off before the end of
    // the picture.
    bytes.resize(bytes.size() / 2);
    {
        // The inner block closes the stream, so the bytes are on disk before the decode opens the
        // file.
        std::ofstream out(dir.file("cut.png"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    zs::test::LogCapture log;
    ofImage fromFile, fromMemory;
    EXPECT_EQ(fromFile.decodeImage(dir.file("cut.png")), ofImage::kNotDecoded);
    EXPECT_EQ(fromMemory.decodeImage(bytes.data(), bytes.size()), ofImage::kNotDecoded);
    EXPECT_FALSE(fromFile.isDecoded());
    EXPECT_TRUE(log.contains("cannot decode image"));
}

// A picture declaring more pixels a side than the game can show is refused from its head, before
// any pixel is allocated, from a file (whatever its name says) and from memory.
TEST(ofImage, PicturesAboveTheSideLimitAreRefusedBeforeDecoding) {
    zs::test::TempDir dir;
    const struct {
        std::int32_t w, h;
        bool loaded;
    } rows[] = {
        {ofImage::kMaxSide, 1, true},
        {ofImage::kMaxSide + 1, 1, false},
        {1, ofImage::kMaxSide + 1, false},
        {70000, 70000, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        // BMP rows are padded to a multiple of 4 bytes: a width of 1 takes 3 bytes and is stored
        // as 4.
        const std::size_t row = (static_cast<std::size_t>(r.w) * 3 + 3) / 4 * 4;
        // Only the picture that should load gets real pixels. A 70000 by 70000 one would need 14.7
        // GB, so the refused rows are a head and nothing more.
        const std::string bytes = bmpHead(r.w, r.h, r.loaded ? row * static_cast<std::size_t>(r.h) : 0);
        dir.write("big.png", bytes);
        zs::test::LogCapture log;
        ofImage fromFile;
        EXPECT_EQ(fromFile.decodeImage(dir.file("big.png")), r.loaded ? ofImage::kLoaded : ofImage::kNotDecoded);
        ofImage fromMemory;
        EXPECT_EQ(fromMemory.decodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()),
                  r.loaded ? ofImage::kLoaded : ofImage::kNotDecoded);
        EXPECT_EQ(fromFile.isDecoded(), r.loaded);
        EXPECT_EQ(fromMemory.isDecoded(), r.loaded);
        if (r.loaded) {
            EXPECT_EQ(fromFile.pixelWidth(), r.w);
            EXPECT_EQ(fromMemory.pixelHeight(), r.h);
        } else {
            // A head without pixels could fail for other reasons too, so the message has to show
            // that the size was the cause.
            EXPECT_TRUE(log.contains("larger than"));
        }
    }
}
