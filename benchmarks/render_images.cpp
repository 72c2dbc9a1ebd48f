/*
 * Times three steps of image rendering: decoding a large PNG, fetching a picture the image manager
 * already holds, and batching quads into a vertex buffer. The first two write their own picture
 * into a temporary folder and skip with an error if that fails, so no picture has to be supplied.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "kit/RecordingGraphics.h"
#include "render/ImageManager.h"
#include "render/OGLVertexBuffer.h"
#include "support/TempDir.h"
#include "render/TestImages.h"

namespace {

// A picture with some detail, so that the PNG is not one run of equal bytes.
bool writeGradientPng(const std::string& path, int size) {
    // Four bytes a pixel, so a size of 2048 needs 16,777,216 bytes. The factors are widened before
    // multiplying, so the product is not computed in int.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                        static_cast<std::size_t>(x)) * 4];
            // The cast keeps the low eight bits, so the pattern wraps every 256 pixels: x = 300 is
            // stored as 44.
            p[0] = static_cast<unsigned char>(x);
            p[1] = static_cast<unsigned char>(y);
            p[2] = static_cast<unsigned char>(x ^ y);
            p[3] = 255;
        }
    ofImage image;
    image.setUseTexture(false);
    image.setFromPixels(pixels.data(), size, size, OF_IMAGE_COLOR_ALPHA);
    return image.saveImage(path);
}

void BM_Decode2048Png(benchmark::State& state) {
    zs::test::TempDir dir;
    const std::string path = dir.file("big.png");
    if (!writeGradientPng(path, 2048)) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    for (auto _ : state) {
        // A new image each time, so no iteration can reuse pixels held by the one before; making
        // and destroying it is part of the measured time.
        ScalingImage image;
        benchmark::DoNotOptimize(image.decodePixels(path));
    }
}
BENCHMARK(BM_Decode2048Png)->Unit(benchmark::kMillisecond);

void BM_CacheHit(benchmark::State& state) {
    zs::test::TempDir dir;
    RecordingGraphics graphics;
    ScopedGraphics scoped(&graphics);
    if (!zs::test::writeSolidPng(dir.file("data/resolution/1024x768/ui/button.png"), 64, 64, 0x336699ffu)) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    ImageManager manager;
    manager.setDataPath(dir.file("data"));
    manager.setResolution(0, {"1024x768", 1.0f});
    manager.setResolution(1, {"512x384", 2.0f});
    manager.getImage("ui/button.png");  // made once, held throughout
    for (auto _ : state) {
        // Each get is paired with a release, so the loop leaves the hold taken before it as it
        // was.
        benchmark::DoNotOptimize(manager.getImage("ui/button.png"));
        manager.releaseImage("ui/button.png");
    }
}
BENCHMARK(BM_CacheHit);

void BM_ThousandQuads(benchmark::State& state) {
    OGLVertexBuffer buffer(6000);
    BatchQuad quad;
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the column and bit 1 the row, giving the corners (0,0), (32,0), (0,32)
        // and (32,32).
        quad.vertices[i].x = static_cast<float>(i & 1) * 32.0f;
        quad.vertices[i].y = static_cast<float>(i >> 1) * 32.0f;
    }
    quad.stateKey = 1;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // Only the first corner's x changes, so successive quads differ while all share one
            // state key.
            quad.vertices[0].x = static_cast<float>(i);
            buffer.addQuad(quad);
        }
        buffer.flush();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandQuads);

}  // namespace
