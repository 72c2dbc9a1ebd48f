// The decode of every shipped picture of the 1366x768 resolution folder into pixels as the texture
// upload takes them (rows top-down, grey, RGB or RGBA): the kit's ofImage::decodeImage against plain
// libpng reading the same files with the same transforms into one buffer.

#include <benchmark/benchmark.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/ofImage.h"

namespace {

// Walks the subfolders too and throws if the folder does not exist. The extension must match
// exactly, so ".PNG" is passed over.
std::vector<std::string> shippedPictures() {
    std::vector<std::string> files;
    const std::filesystem::path folder = std::filesystem::path(ZS_SOURCE_DIR) / "data/resolution/1366x768";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path().string());
    return files;
}

// Plain libpng: the file's own layout, 8 bits a channel, palettes and tRNS as RGB(A).
std::size_t decodeWithLibpng(const std::string& path, std::vector<unsigned char>& pixels) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Declared outside the setjmp block, so that a libpng error jumping back does not skip the
    // vector's destructor.
    std::vector<png_bytep> rows;
    std::size_t bytes = 0;
    // libpng reports errors by jumping back here with a nonzero value, which skips the block and
    // leads to the cleanup below. The byte count is set only after the last libpng call that can
    // jump, so a broken picture counts as 0.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        png_set_strip_16(png);
        png_set_packing(png);
        png_set_expand(png);
        png_set_interlace_handling(png);
        // Has to follow the transforms: it updates the info so that the row size below is that of
        // the converted pixels. An opaque 8-bit palette picture 100 pixels wide goes from 100 to
        // 300 bytes a row.
        png_read_update_info(png, info);
        const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
        const std::size_t stride = png_get_rowbytes(png, info);
        pixels.resize(stride * h);
        rows.resize(h);
        // The row pointers are taken after the resize, which may move the buffer. With a stride of
        // 300, row 2 starts at byte 600.
        for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + y * stride;
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        bytes = stride * h;
        (void)w;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return bytes;
}

void BM_ShippedPicturesOfImage(benchmark::State& state) {
    const auto files = shippedPictures();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& file : files) {
            ofImage image;
            // Keeps the measurement to decoding into memory, with no texture involved.
            image.setUseTexture(false);
            // Pictures that fail add nothing, so the "MB" counter can be compared with the libpng
            // benchmark's to see whether both produced the same amount.
            if (image.decodeImage(file) == ofImage::kLoaded) bytes += image.pixels().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pictures"] = static_cast<double>(files.size());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ShippedPicturesOfImage)->Unit(benchmark::kMillisecond);

void BM_ShippedPicturesLibpng(benchmark::State& state) {
    const auto files = shippedPictures();
    // One buffer serves all pictures and passes and reallocates only when a larger picture comes,
    // whereas the ofImage benchmark makes a new image for each file.
    std::vector<unsigned char> pixels;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& file : files) bytes += decodeWithLibpng(file, pixels);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pictures"] = static_cast<double>(files.size());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ShippedPicturesLibpng)->Unit(benchmark::kMillisecond);

}  // namespace
