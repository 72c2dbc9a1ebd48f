// The promotions in the real program under an Xvfb of the test's own, against a promotion service
// of the test's own on loopback: the main menu's promo slides in and a click on it is recorded
// as the address the program would open; the episode tree shows its promo tile. Both forms, one
// in English and one in Russian.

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

const ofColor kMenuPromo{230, 40, 200}, kEpisodePromo{40, 200, 230};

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

TEST_P(PromoDisplay, TheMainMenuPromoSlidesInAndOpensItsLinkAndTheTreeShowsAnEpisodeTile) {
    const Form& f = GetParam();
    XvfbServer x(f.screenW, f.screenH);
    if (!x.running()) GTEST_SKIP() << x.error();

    LoopbackHttpServer service;
    service.route("/api/", scriptedReply(200, promoReply(service.url("/files/"))));
    service.route("/files/menu.png", scriptedReply(200, solidPng(220, 120, kMenuPromo.r, kMenuPromo.g, kMenuPromo.b)));
    service.route("/files/episode.png", scriptedReply(200, solidPng(160, 100, kEpisodePromo.r, kEpisodePromo.g, kEpisodePromo.b)));
    for (const char* name : {"result", "artefact", "icon", "quests", "back", "logo"})
        service.route(std::string("/files/") + name + ".png", scriptedReply(200, solidPng(40, 40, 250, 150, 40)));

    TempDir work;
    const char* root = std::getenv("ZS_SOURCE_DIR");
    const std::string config = "promo_service_address " + service.url("/api/") + "\noptions_language " + f.language + "\n";
    mirrorFolder(std::string(root ? root : ".") + "/data", work.file("data"), {{"config.txt", config}});
    ProgramRun program;
    program.setStartFolder(work.path());
    program.storeWindowed("1");
    const int promoX = f.width - 140, promoY = 150;  // above the carousel, inside the picture
    program.writeScript(click(320, promoX, promoY) + click(420, f.width / 2, 340) + click(620, f.playMenuX, f.playMenuY));
    const std::string links = program.file("links.txt");
    ASSERT_EQ(program.run(x, {"--test-after-splash", "--test-input-frames", "--test-frame-rate", "60", "--test-frames", "860",
                              "--test-input", program.scriptFile(), "--test-opened-links", links, "--test-screenshot",
                              "300:" + program.file("main.png"), "--test-screenshot", "840:" + program.file("tree.png")}),
              0)
        << program.output();
    if (const char* keep = std::getenv("ZS_KEEP_SCREENSHOT"))
        for (const char* shot : {"main", "tree"})
            fs::copy_file(program.file(std::string(shot) + ".png"), std::string(keep) + "-promo-" + f.name + "-" + shot + ".png",
                          fs::copy_options::overwrite_existing);

    const auto requests = service.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].path, "/api/");
    EXPECT_NE(requests[0].query.find(std::string("&locale=") + f.language + "&"), std::string::npos) << requests[0].query;

    Screenshot main, tree;
    ASSERT_TRUE(main.load(program.file("main.png")));
    ASSERT_TRUE(tree.load(program.file("tree.png")));
    // The promo's picture at its place on the main menu's right, clear of the carousel.
    EXPECT_GT(main.countNear(f.width - 250, 132, f.width - 30, 252, kMenuPromo, 12), 220 * 120 * 8 / 10) << "the slid-in promo";
    std::ifstream opened(links);
    std::stringstream text;
    text << opened.rdbuf();
    EXPECT_EQ(text.str(), "https://example.org/menu?a=1 b\n") << "the click, recorded instead of a browser";
    // The episode tile beside the tree: the promo's picture inside its frame.
    EXPECT_GT(tree.countNear(f.tileX + 10, 160, f.tileX + 170, 260, kEpisodePromo, 12), 160 * 100 * 8 / 10) << "the episode tile";
}

INSTANTIATE_TEST_SUITE_P(BothForms, PromoDisplay,
                         ::testing::Values(Form{"landscape", 1920, 1080, 1366, 200, 180, 1176, "EN"},
                                           Form{"portrait", 1280, 1024, 1024, 512, 198, 828, "RU"}),
                         [](const ::testing::TestParamInfo<Form>& form) { return std::string(form.param.name); });

}  // namespace
