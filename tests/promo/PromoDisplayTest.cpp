// The promotions in the real program under an Xvfb of the test's own, against a promotion service
// of the test's own on loopback: the episode tree shows its promo tile, the main menu's promo
// slides in and a click on it is recorded as the address the program would open (both forms, one
// in English and one in Russian); in the game, the result promo and the fullscreen box.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "LoopbackHttpServer.h"
#include "PromoTestSupport.h"
#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

namespace {

using namespace zs::test;
namespace fs = std::filesystem;

// A PNG of one colour, width x height, RGB.
std::string solidPng(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
    auto u32 = [](std::string& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
    };
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        u32(out, static_cast<std::uint32_t>(data.size()));
        std::string body = std::string(type, 4) + data;
        out += body;
        u32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    };
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        for (int x = 0; x < width; ++x) raw += {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b)};
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
    packed.resize(size);
    std::string header;
    u32(header, static_cast<std::uint32_t>(width));
    u32(header, static_cast<std::uint32_t>(height));
    header += {8, 2, 0, 0, 0};
    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    return png;
}

std::string click(int frame, int x, int y) {
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
    return std::to_string(frame) + " press" + at + std::to_string(frame + 2) + " release" + at;
}

// A press, six moves on the way and the release, two frames apart.
std::string drag(int frame, int x0, int y0, int x1, int y1) {
    std::string s = std::to_string(frame) + " press " + std::to_string(x0) + " " + std::to_string(y0) + " 0\n";
    for (int i = 1; i <= 6; ++i)
        s += std::to_string(frame + 2 * i) + " drag " + std::to_string(x0 + (x1 - x0) * i / 6) + " " +
             std::to_string(y0 + (y1 - y0) * i / 6) + "\n";
    return s + std::to_string(frame + 14) + " release " + std::to_string(x1) + " " + std::to_string(y1) + " 0\n";
}

const ofColor kMenuPromo{230, 40, 200}, kEpisodePromo{40, 200, 230}, kResultPromo{250, 150, 40};
const ofColor kFullscreenBack{30, 120, 60}, kFullscreenLogo{240, 230, 60};

// The promotion service of a run: the fixture reply and a picture of its own colour for each file.
void servePromotions(LoopbackHttpServer& service) {
    service.route("/api/", scriptedReply(200, promoReply(service.url("/files/"))));
    service.route("/files/menu.png", scriptedReply(200, solidPng(220, 120, kMenuPromo.r, kMenuPromo.g, kMenuPromo.b)));
    service.route("/files/episode.png", scriptedReply(200, solidPng(160, 100, kEpisodePromo.r, kEpisodePromo.g, kEpisodePromo.b)));
    service.route("/files/result.png", scriptedReply(200, solidPng(200, 100, kResultPromo.r, kResultPromo.g, kResultPromo.b)));
    service.route("/files/back.png", scriptedReply(200, solidPng(1366, 768, kFullscreenBack.r, kFullscreenBack.g, kFullscreenBack.b)));
    service.route("/files/logo.png", scriptedReply(200, solidPng(400, 200, kFullscreenLogo.r, kFullscreenLogo.g, kFullscreenLogo.b)));
    for (const char* name : {"artefact", "icon", "quests"})
        service.route(std::string("/files/") + name + ".png", scriptedReply(200, solidPng(40, 40, 250, 150, 40)));
}

// The start folder of a run: the shipped data with a settings file of the test's own.
std::string startFolder(const TempDir& work, const std::string& settings) {
    const char* root = std::getenv("ZS_SOURCE_DIR");
    mirrorFolder(std::string(root ? root : ".") + "/data", work.file("data"), {{"config.txt", settings}});
    return work.path();
}

void keep(const ProgramRun& program, const std::string& what, std::initializer_list<const char*> shots) {
    if (const char* folder = std::getenv("ZS_KEEP_SCREENSHOT"))
        for (const char* shot : shots)
            fs::copy_file(program.file(std::string(shot) + ".png"), std::string(folder) + "-promo-" + what + "-" + shot + ".png",
                          fs::copy_options::overwrite_existing);
}

struct Form {
    const char* name;
    int screenW, screenH;
    int width;
    int playMenuX, playMenuY;  // the main game's entry of the play menu
    int tileX;                 // the episode tile's left edge on the screen
    const char* language;
};

void PrintTo(const Form& form, std::ostream* out) { *out << form.name; }

class PromoDisplay : public ::testing::TestWithParam<Form> {};

// The first start asks the service while the main menu shows, so its reply waits for the menu to
// go (the menu holds the promotions it may be showing): the tree gets the tile. The next start
// applies the saved reply at once, and the main menu's promo slides in.
TEST_P(PromoDisplay, TheTreeShowsAnEpisodeTileAndTheNextStartSlidesTheMainMenuPromoIn) {
    const Form& f = GetParam();
    XvfbServer x(f.screenW, f.screenH);
    if (!x.running()) GTEST_SKIP() << x.error();

    LoopbackHttpServer service;
    servePromotions(service);
    TempDir work;
    const std::string start =
        startFolder(work, "promo_service_address " + service.url("/api/") + "\noptions_language " + f.language + "\n");
    ProgramRun first;
    first.setStartFolder(start);
    first.storeWindowed("1");
    first.writeScript(click(120, f.width / 2, 340) + click(320, f.playMenuX, f.playMenuY));
    ASSERT_EQ(first.run(x, {"--test-after-splash", "--test-input-frames", "--test-frame-rate", "60", "--test-frames", "560",
                            "--test-input", first.scriptFile(), "--test-screenshot", "540:" + first.file("tree.png")}),
              0)
        << first.output();
    keep(first, f.name, {"tree"});
    const auto requests = service.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].path, "/api/");
    EXPECT_NE(requests[0].query.find(std::string("&locale=") + f.language + "&"), std::string::npos) << requests[0].query;
    Screenshot tree;
    ASSERT_TRUE(tree.load(first.file("tree.png")));
    // The episode tile beside the tree: the promo's picture inside its frame.
    EXPECT_GT(tree.countNear(f.tileX + 10, 160, f.tileX + 170, 260, kEpisodePromo, 12), 160 * 100 * 8 / 10) << "the episode tile";

    ProgramRun second;
    second.setStartFolder(start);
    second.storeWindowed("1");
    const int promoX = f.width - 140, promoY = 150;  // above the carousel, inside the picture
    second.writeScript(click(320, promoX, promoY));
    const std::string links = second.file("links.txt");
    ASSERT_EQ(second.run(x, {"--test-after-splash", "--test-input-frames", "--test-frame-rate", "60", "--test-frames", "360",
                             "--test-input", second.scriptFile(), "--test-opened-links", links, "--test-screenshot",
                             "300:" + second.file("main.png")}),
              0)
        << second.output();
    keep(second, f.name, {"main"});
    Screenshot main;
    ASSERT_TRUE(main.load(second.file("main.png")));
    // The promo's picture at its place on the main menu's right, clear of the carousel.
    EXPECT_GT(main.countNear(f.width - 250, 132, f.width - 30, 252, kMenuPromo, 12), 220 * 120 * 8 / 10) << "the slid-in promo";
    std::ifstream opened(links);
    std::stringstream text;
    text << opened.rdbuf();
    EXPECT_EQ(text.str(), "https://example.org/menu?a=1 b\n") << "the click, recorded instead of a browser";
}

// The first tutorial's two reactions (Fire onto Earth, Water onto Fire), each result left by its
// Continue, with a result promo every third result screen and a fullscreen promo every second
// return to the game, the countdown left at 1 by an earlier return in the same episode.
TEST(PromoDisplayGame, TheResultPromoShowsOnTheFirstResultAndTheFullscreenBoxAtItsReturn) {
    XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    LoopbackHttpServer service;
    servePromotions(service);
    TempDir work;
    ProgramRun program;
    program.setStartFolder(startFolder(work, "promo_service_address " + service.url("/api/") +
                                                 "\npromo_2_0_reaction_show_element 3"
                                                 "\ncount_element_to_show_promo_after_reaction 2"
                                                 "\ncount_el_last_show_promo_after_reaction 1"
                                                 "\nname_last_show_promo_after_reaction main_game_1\n"));
    program.storeWindowed("1");
    const int firstCard = 115, step = 96, cardY = 208;
    program.writeScript(click(60, 683, 340) + click(180, 200, 180) + click(300, 838, 198) +  // into the first episode
                        click(560, 363, 364) + click(720, 1003, 364) +                       // the tutorial's groups
                        drag(900, firstCard + 2 * step, cardY, firstCard + step + 640, cardY) + // Fire onto Earth
                        click(1400, 683, 706) +                                              // Continue
                        click(1580, 363, 364) + click(1700, 1003, 364) +
                        drag(1850, firstCard + 4 * step, cardY, firstCard + 2 * step + 640, cardY) +  // Water onto Fire
                        click(2350, 683, 706) + click(2560, 683, 624));  // Continue; the box's button
    const std::string links = program.file("links.txt");
    ASSERT_EQ(program.run(x, {"--test-after-splash", "--test-input-frames", "--test-frame-rate", "60", "--test-frames", "2700",
                              "--test-input", program.scriptFile(), "--test-opened-links", links,
                              "--test-screenshot", "1390:" + program.file("result1.png"),
                              "--test-screenshot", "2340:" + program.file("result2.png"),
                              "--test-screenshot", "2540:" + program.file("box.png")},
                          30'000 + 2700 * 40),
              0)
        << program.output();
    keep(program, "game", {"result1", "result2", "box"});
    Screenshot result1, result2, box;
    ASSERT_TRUE(result1.load(program.file("result1.png")));
    ASSERT_TRUE(result2.load(program.file("result2.png")));
    ASSERT_TRUE(box.load(program.file("box.png")));
    // The first result screen gets the promo over the badge; the second the badge alone.
    EXPECT_GT(result1.countNear(1136, 650, 1336, 750, kResultPromo, 12), 200 * 100 * 7 / 10) << "the result promo";
    EXPECT_LT(result2.countNear(1136, 650, 1336, 750, kResultPromo, 12), 100) << "no promo on the second result";
    // Back in the game after the second result: the fullscreen box with its background and logo.
    EXPECT_GT(box.countNear(0, 300, 300, 400, kFullscreenBack, 12), 300 * 100 * 8 / 10) << "the box's background";
    EXPECT_GT(box.countNear(495, 100, 871, 260, kFullscreenLogo, 12), 300 * 140 * 8 / 10) << "the box's logo";
    std::ifstream opened(links);
    std::stringstream text;
    text << opened.rdbuf();
    EXPECT_EQ(text.str(), "https://example.org/fullscreen\n") << "the box's button opened the promo's link";
}

INSTANTIATE_TEST_SUITE_P(BothForms, PromoDisplay,
                         ::testing::Values(Form{"landscape", 1920, 1080, 1366, 200, 180, 1176, "EN"},
                                           Form{"portrait", 1280, 1024, 1024, 512, 198, 828, "RU"}),
                         [](const ::testing::TestParamInfo<Form>& form) { return std::string(form.param.name); });

}  // namespace
