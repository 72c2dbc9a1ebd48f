#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "MemoryDevice.h"
#include "core/Utf8.h"
#include "kit/RecordingGraphics.h"
#include "render/FontManager.h"
#include "render/TextMarkup.h"

namespace {

const std::string kRoot = ZS_SOURCE_ROOT;

// Every character of the shipped texts of both languages, as the application collects them.
std::string languageCharacters() {
    CharacterSet characters;
    for (const char* language : {"EN", "RU"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kRoot + "/data/localization/" + language)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            addUtf8Characters(characters, text.str());
        }
    }
    return joinCharacters(characters);
}

struct Fixture {
    RecordingGraphics graphics;
    ScopedGraphics scoped{&graphics};
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scope{&device};
    FontManager manager{[](const std::string& path) { return kRoot + "/data/" + path; }};
    Fixture() {
        device.addDataTree(kRoot + "/data/resolution", "data/resolution");
        CharacterMap::setCurrent(std::make_shared<CharacterMap>(languageCharacters()));
        manager.loadConfig("data/resolution/1024x768/fontconfig.xml");
    }
};

void BM_LoadShippedFonts(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.manager.loadFonts("RU", {"small"});
        f.graphics.clearCalls();
    }
    state.counters["characters"] = static_cast<double>(CharacterMap::current()->getSlotCount() - 1);
}
BENCHMARK(BM_LoadShippedFonts)->Unit(benchmark::kMillisecond);

void BM_WrapOneKilobyte(benchmark::State& state) {
    Fixture f;
    f.manager.loadFonts("RU", {});
    const ScalingFont& font = *f.manager.getFont("default");
    std::string text;
    while (text.size() < 1024)
        text += "{{color=ffffcc00}}Mana{{/color}} flows in|to the sky \xD0\xBC\xD0\xB0\xD0\xBD\xD0\xB0 "
                "\xD1\x82\xD0\xB5\xD1\x87\xD1\x91\xD1\x82 long_word ";
    text.resize(1024);
    for (auto _ : state) {
        int widest = 0, height = 0;
        benchmark::DoNotOptimize(wrapMarkupText(font, 300, 0, &widest, &height, text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_WrapOneKilobyte);

// Texts of sizes doubling from 64 KB to 16 MB in six shapes: 0 prose with tags, soft hyphens and
// breaks; 1 words of soft hyphens between their letters; 2 letters with no break point at all; and
// one line filled by its first letters, then a run of 3 soft hyphens, 4 carriage returns or 5
// zero-width spaces, then more letters. The time a byte should stay level.
std::string wrapSample(const ScalingFont& font, int width, int shape, std::size_t size) {
    static const char* const pieces[] = {
        "{{color=ffffcc00}}Mana{{/color}} flows in|to the sky \xD0\xBC\xD0\xB0\xD0\xBD\xD0\xB0 "
        "\xD1\x82\xD0\xB5\xD1\x87\xD1\x91\xD1\x82 long_word ",
        "a|||||||||||||||b|||||||||||||||",
        "abcdefghijklmnop",
        "|",
        "\r",
        "\xE2\x80\x8B",
    };
    std::string text;
    if (shape >= 3)  // the line's letters: a hyphen after them no longer fits
        while (font.getRangeWidth(text + "a", 0, text.size() + 1, false) / ScalingFont::scaleFactor() <= width)
            text += 'a';
    const std::size_t tail = shape >= 3 ? 40 : 0;
    while (text.size() + tail < size) text += pieces[shape];
    text.resize(size - tail);
    text += std::string(tail, 'z');
    return text;
}

void BM_WrapDoubling(benchmark::State& state) {
    Fixture f;
    f.manager.loadFonts("RU", {});
    const ScalingFont& font = *f.manager.getFont("default");
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::string text = wrapSample(font, 300, static_cast<int>(state.range(1)), size);
    for (auto _ : state) {
        int widest = 0, height = 0;
        benchmark::DoNotOptimize(wrapMarkupText(font, 300, 0, &widest, &height, text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
}
BENCHMARK(BM_WrapDoubling)
    ->ArgsProduct({benchmark::CreateRange(64 << 10, 16 << 20, 2), {0, 1, 2, 3, 4, 5}})
    ->ArgNames({"bytes", "shape"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
