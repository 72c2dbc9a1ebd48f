/*
 * Measures drawing a screen of 100 element icons without the application around it. The benchmark
 * sets up by hand what the icons need: a recording graphics backend, an in-memory device with the
 * element art, and the image, font and element managers installed as the current ones. Only the
 * draw of the parent widget is timed.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "MemoryDevice.h"
#include "core/Installed.h"
#include "kit/RecordingGraphics.h"
#include "render/CharacterMap.h"
#include "render/ElementImagesManager2.h"
#include "render/FontManager.h"
#include "render/ImageManager.h"
#include "render/ScreenScaler.h"
#include "screens/main/ElementImage.h"
#include "ui/Widget.h"

namespace {

// The shipped 1366x768 art and fonts, 100 icons in a 10 x 10 grid; every tenth a ghost.
void BM_DrawHundredIcons(benchmark::State& state) {
    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics(&graphics);
    ScreenScaler::resetInstance();
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice(&device);
    const std::string data = zs::test::sourceDir() + "/data";
    device.addDataTree(data + "/resolution/1366x768/elements", "data/resolution/1366x768/elements");
    ImageManager images;
    images.setDataPath(data);
    images.setResolution(0, {"1366x768", 1.0f});
    // The element list is stored again under the path the image manager builds for it, so that a
    // lookup through the manager finds it too.
    device.dataFiles[images.getImagePath("elements/elements.xml", 0)] = device.dataFiles["data/resolution/1366x768/elements/elements.xml"];
    Installed<ImageManager>::Scope imageScope(&images);
    // Set before the fonts, because createFont() below is handed the current map.
    CharacterMap::setCurrent(std::make_shared<CharacterMap>(""));
    FontManager fonts;
    Installed<FontManager>::Scope fontScope(&fonts);
    for (const auto& [name, size, line] : {std::tuple{"small", 16.0f, 20}, {"verysmall", 14.0f, 17}, {"veryverysmall", 12.0f, 15}})
        fonts.createFont(name, data + "/fonts/DejaVuSans.ttf", size, line, false, CharacterMap::current());
    ElementImagesManager2 elements;
    elements.load("elements/elements.xml");
    Installed<ElementImagesManager2>::Scope elementScope(&elements);

    const char* names[] = {"Water", "Fire", "Steam", "Mud", "Lava", "Christmas tree", "Dragon", "Snowman", "Rainbow", "Hourglass"};
    // Sized once and never grown: each icon is given a pointer to its record, which a reallocation
    // would leave dangling. It is also declared before the screen, so the icons go first.
    std::vector<Game::ElementInfo> records(100);
    Widget screen;
    for (int i = 0; i < 100; ++i) {
        records[i].name = names[i % 10];
        // Ten of the hundred are ghosts: records 3, 13 and so on to 93, all named "Mud".
        if (i % 10 == 3) records[i].ghostTime = 4'000'000'000;  // a ghost: rebuilt at every draw
        auto icon = std::make_unique<ElementImage>(&records[i]);
        // Column from the remainder, row from the quotient: icon 37 lands at x 700, y 300.
        icon->setPosition(static_cast<float>(i % 10) * 100, static_cast<float>(i / 10) * 100);
        screen.addOwnedChild(std::move(icon));
    }
    screen.willAppear();
    for (auto _ : state) {
        // Emptied each time, so the recording holds one draw and does not grow with the
        // iterations.
        graphics.clearCalls();
        screen.draw();
        benchmark::DoNotOptimize(graphics.calls().size());
    }
    // The current map is global and has no scope object here to undo it, unlike the managers.
    CharacterMap::setCurrent(nullptr);
}
BENCHMARK(BM_DrawHundredIcons)->Unit(benchmark::kMicrosecond);

}  // namespace
