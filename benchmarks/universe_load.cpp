// The cross-promotion manager over a list of five games with ten web pictures each (50 in all):
// what the load step and the screens spend on it at a screen scale of 2, half the pictures in the
// cache (no download manager: the requests are not sent).

#include <benchmark/benchmark.h>

#include <string>

#include "MemoryDevice.h"
#include "promo/UniverseManager.h"

namespace {

constexpr char kFile[] = "aspect/universe/universe.json";

// Five games; each a banner, two logos, an icon, three screenshots and three buttons (one picture
// each on the web, the second on the data folder).
std::string universeFile(zs::test::MemoryDevice& device) {
    std::string ids = R"({"ids": [)", orders, banners;
    for (int g = 0; g < 5; ++g) {
        const std::string id = "game" + std::to_string(g);
        const std::string web = "https://cdn.example/" + id + "/";
        ids += (g ? ", \"" : "\"") + id + "\"";
        orders += R"({"banners": ["b0", "b1", "b2"]})" "\n";
        std::string buttons;
        for (int b = 0; b < 3; ++b)
            buttons += std::string(b ? ", " : "") + R"({"type": )" + std::to_string(b) + R"(, "id": "b)" + std::to_string(b) +
                       R"(", "img_uri": ")" + web + "button" + std::to_string(b) + R"(.png", "img_uri2": "universe/b.png", "click_uri": "https://e.org/"})";
        banners += R"({"id": ")" + id + R"(", "banner_uri": ")" + web + R"(banner.png", "game_img": ")" + web +
                   R"(logo.png", "game_img2": ")" + web + R"(logo2.png", "icon": ")" + web + R"(icon.png", "scr": [")" + web +
                   R"(s1.png", ")" + web + R"(s2.png", ")" + web + R"(s3.png"], "buttons": [)" + buttons + "]}\n";
        for (const char* cached : {"banner_2x.png", "logo.png", "s1_2x.png", "s2.png", "button0_2x.png"})
            device.documents["save/cache/" + std::string(cached)] = "x";
    }
    return ids + "]}\n" + orders + banners;
}

class UniverseFixture {
public:
    UniverseFixture() : scoped(&device) {
        device.dataFiles[kFile] = universeFile(device);
        UniverseHooks hooks;
        hooks.layoutPath = [](const std::string& name) { return "aspect/" + name; };
        hooks.cachePath = [](const std::string& name) { return "save/cache/" + name; };
        hooks.scaleFactor = [] { return 2.0f; };
        manager.setHooks(hooks);
    }
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped;
    UniverseManager manager;
};

void BM_UniverseLoad(benchmark::State& state) {
    UniverseFixture f;
    for (auto _ : state) {
        f.manager.load();
        benchmark::DoNotOptimize(f.manager.banners().size());
    }
}
BENCHMARK(BM_UniverseLoad);

void BM_UniverseGetBanner(benchmark::State& state) {
    UniverseFixture f;
    f.manager.load();
    for (auto _ : state)
        for (const std::string& id : f.manager.ids()) benchmark::DoNotOptimize(f.manager.getBanner(id).banner.address);
}
BENCHMARK(BM_UniverseGetBanner);

void BM_UniverseCacheTests(benchmark::State& state) {
    UniverseFixture f;
    f.manager.load();
    for (auto _ : state) {
        f.manager.downloadImages();
        benchmark::DoNotOptimize(f.manager.pending().size());
    }
}
BENCHMARK(BM_UniverseCacheTests);

}  // namespace
