#include "kit/ofImage.h"

#include "kit/RecordingGraphics.h"

#include <gtest/gtest.h>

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

std::string writePattern(const zs::test::TempDir& dir, const std::string& name, int w, int h) {
    ofImage image;
    auto p = pattern(w, h);
    image.setFromPixels(p.data(), w, h, OF_IMAGE_COLOR_ALPHA);
    EXPECT_TRUE(image.saveImage(dir.file(name)));
    return dir.file(name);
}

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
    loader.join();
    EXPECT_EQ(result, ofImage::kLoaded);
    EXPECT_TRUE(image.isDecoded());
    EXPECT_EQ(image.pixelWidth(), 5);
    EXPECT_EQ(image.pixelHeight(), 3);
    EXPECT_EQ(image.getType(), OF_IMAGE_COLOR_ALPHA);
    EXPECT_FALSE(image.getTextureReference().isAllocated());
    EXPECT_EQ(image.pixels(), pattern(5, 3));  // rows top to bottom, RGBA order
}

TEST(ofImage, MemorySourceDecodesLikeTheFile) {
    zs::test::TempDir dir;
    auto bytes = readFile(writePattern(dir, "p.png", 4, 4));
    ofImage image;
    RecordingGraphics g;
    ScopedGraphics scope(&g);
    EXPECT_EQ(image.loadImage("p.png", bytes), ofImage::kLoaded);
    EXPECT_EQ(image.pixels(), pattern(4, 4));
    EXPECT_TRUE(image.getTextureReference().isValid());
}

TEST(ofImage, UnreadableSourcesAnswerNotDecodedAndLog) {
    zs::test::TempDir dir;
    dir.write("broken.png", "\x89PNG\r\n\x1a\n but not really");
    zs::test::LogCapture log;
    const unsigned char junk[] = {1, 2, 3};
    ofImage a, b, c, d;
    EXPECT_EQ(a.loadImage(dir.file("missing.png")), ofImage::kNotDecoded);
    EXPECT_EQ(b.loadImage(dir.file("broken.png")), ofImage::kNotDecoded);
    EXPECT_EQ(c.loadImage("junk", junk, sizeof junk, 1, false), ofImage::kNotDecoded);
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
    for (Case c : {Case{1, 5, 3}, Case{2, 3, 2}, Case{4, 2, 1}, Case{1.5f, 4, 2}}) {
        SCOPED_TRACE(c.divisor);
        ofImage image;
        ASSERT_EQ(image.loadImage(path, c.divisor, false), ofImage::kLoaded);
        EXPECT_EQ(image.pixelWidth(), c.w);
        EXPECT_EQ(image.pixelHeight(), c.h);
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
    ASSERT_EQ(image.loadImage(path, 2, true), ofImage::kLoaded);
    EXPECT_EQ(image.getPixels(), nullptr);
    EXPECT_EQ(image.getWidth(), 3);

    image.draw(0, 0);
    EXPECT_EQ(g.callsOf(GraphicsCall::Texture).size(), 1u);
    g.loseTextures();
    g.clearCalls();
    image.draw(0, 0);  // reloads, draws nothing this time
    EXPECT_TRUE(g.callsOf(GraphicsCall::Texture).empty());
    EXPECT_EQ(g.callsOf(GraphicsCall::Upload).size(), 1u);
    EXPECT_EQ(image.getWidth(), 3);  // the divisor holds for the reload
    image.draw(0, 0);
    EXPECT_EQ(g.callsOf(GraphicsCall::Texture).size(), 1u);
}

TEST(ofImage, AnImageWhoseTextureWasNeverMadeIsNotReloadedByDraws) {
    RecordingGraphics g;
    ScopedGraphics scope(&g);
    zs::test::LogCapture log;
    ofImage image;
    image.loadImage("/nonexistent/none.png");
    log.clear();
    image.draw(0, 0);
    image.draw(0, 0);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(g.calls().empty());
}

TEST(ofImage, GreyAndOpaqueImagesKeepTheirLayout) {
    zs::test::TempDir dir;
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
        EXPECT_EQ(in.bpp(), c.bpp);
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
    image.setAnchorPercent(0.5f, 0);
    image.drawSubsection(100, 100, 32, 16, 32, 16, 32, 16);
    auto draw = g.callsOf(GraphicsCall::Texture).at(0);
    EXPECT_EQ(draw.rect, ofRectangle(84, 100, 32, 16));
    EXPECT_FLOAT_EQ(draw.tex[0], 0.5f);
    EXPECT_FLOAT_EQ(draw.tex[3], 1.0f);
}
