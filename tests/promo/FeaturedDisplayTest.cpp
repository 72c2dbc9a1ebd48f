// The featured banners and the cross-promotion in the real program under an Xvfb of the test's
// own, both forms, one in English and one in Russian: the maker's start_game reply (a fake maker
// server on loopback) lists three banners whose pictures come from a loopback picture server;
// the first slides in on the main menu and a click on it is recorded as the address the program
// would open, and a restart shows the next one instead. The play menu's tile and teaser (with short
// settings) lead to the games screen, in two columns for a game with seven buttons and in one for
// a game with four.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FakeMakerServer.h"
#include "LoopbackHttpServer.h"
#include "support/DisplayFixture.h"
#include "support/TempDir.h"

namespace {

using namespace zs::test;
namespace fs = std::filesystem;

constexpr char kKey[] = "TestSigKey-16chr";

// A PNG of one colour, width x height, RGB.
std::string solidPng(int width, int height, const ofColor& c) {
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
        for (int x = 0; x < width; ++x) raw += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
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

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The banners' top edge on the main menu, in both forms.
constexpr int kBannerTop = 496;

const ofColor kFirst{230, 40, 60}, kSecond{40, 200, 90}, kThird{50, 90, 230};

// The start folder of a run: the shipped data with a settings file naming the maker's servers.
std::string startFolder(const TempDir& work, const FakeMakerServer& maker, const std::string& more) {
    const std::string settings = "networking_statistics_server " + maker.statisticsAddress() +
                                 "\nnetworking_config_server " + maker.configAddress() + "\nnetworking_signature_key " +
                                 kKey + "\n" + more;
    mirrorShippedData(work.path(), {{"config.txt", settings}});
    return work.path();
}

void keep(const ProgramRun& program, const std::string& what, std::initializer_list<const char*> shots) {
    for (const char* shot : shots)
        keepScreenshot(program.file(std::string(shot) + ".png"), "featured-" + what + "-" + shot + ".png");
}

struct Places {
    int tileX, tileY;        // the play menu's game tile
    int teaserX, teaserY;    // the teaser once out
    int platformsX;          // the games screen's platform columns
    int sideX;               // the centre of the carousel's planet left of the front one
    int sideLetters;         // the white pixels of Play's caption there, in the form's language
};
using Case = FormCase<Places>;

class FeaturedDisplay : public DisplayTest<Places> {};

// A windowed run on the shipped data alone, in the form's language.
void shippedRun(const Case& f, const TempDir& work, ProgramRun& program) {
    mirrorShippedData(work.path(), {{"config.txt", std::string("options_language ") + f.language + "\n"}});
    program.setStartFolder(work.path());
    program.storeWindowed("1");
}

TEST_P(FeaturedDisplay, TheFirstBannerSlidesInItsClickIsRecordedAndARestartShowsTheNext) {
    const Case& f = GetParam();

    LoopbackHttpServer pictures;
    pictures.route("/b/first.png", scriptedReply(200, solidPng(360, 120, kFirst)));
    pictures.route("/b/second.png", scriptedReply(200, solidPng(360, 120, kSecond)));
    pictures.route("/b/third.png", scriptedReply(200, solidPng(360, 120, kThird)));
    FakeMakerServer maker(kKey);
    const std::string banners = "<result><banner id=\"c\" priority=\"3\" url=\"https://zs.example/c\" image=\"" +
                                pictures.url("/b/third.png") + "\"/><banner id=\"a\" priority=\"1\" url=\"https://zs.example/a?x=1\" image=\"" +
                                pictures.url("/b/first.png") + "\"/><banner id=\"b\" priority=\"2\" url=\"https://zs.example/b\" image=\"" +
                                pictures.url("/b/second.png") + "\"/></result>";
    maker.reply("start_game", scriptedReply(200, banners));
    TempDir work;
    const std::string start = startFolder(work, maker, std::string("options_language ") + f.language + "\n");

    // The banner waits 2 s on the menu, slides in for 1 s and stays: shown from frame ~190 to ~370.
    const int bannerX = 16 + 180, bannerY = kBannerTop + 60;
    ProgramRun first;
    first.setStartFolder(start);
    first.storeWindowed("1");
    first.writeScript(click(300, bannerX, bannerY));
    const std::string links = first.file("links.txt");
    ASSERT_EQ(first.run(x(), {"--test-after-splash", "--test-input-frames", "--test-frame-rate", "60", "--test-frames", "480",
                            "--test-input", first.scriptFile(), "--test-opened-links", links,
                            "--test-screenshot", "280:" + first.file("shown.png"), "--test-screenshot",
                            "460:" + first.file("left.png")}),
              0)
        << first.output();
    keep(first, f.name, {"shown", "left"});
    Screenshot shown, left;
    ASSERT_TRUE(shown.load(first.file("shown.png")));
    ASSERT_TRUE(left.load(first.file("left.png")));
    EXPECT_GT(shown.countNear(16, kBannerTop, 376, kBannerTop + 120, kFirst, 12), 360 * 120 * 8 / 10) << "the first banner at its place";
    EXPECT_LT(left.countNear(0, kBannerTop, 400, kBannerTop + 120, kFirst, 12), 100) << "gone after the click";
    EXPECT_EQ(readText(links), "https://zs.example/a?x=1\n") << "the click, recorded instead of a browser";
    const std::string cache = fileContaining(start + "/temp", "click=\"");
    ASSERT_FALSE(cache.empty());
    EXPECT_NE(readText(cache).find("id=\"a\" target=\"\" reward=\"0\" click=\""), std::string::npos) << readText(cache);
    EXPECT_EQ(readText(cache).find("click=\"0\"/>\n<banner url=\"https://zs.example/a"), std::string::npos);

    ProgramRun second;
    second.setStartFolder(start);
    second.storeWindowed("1");
    ASSERT_EQ(second.run(x(), {"--test-after-splash", "--test-frame-rate", "60", "--test-frames", "300",
                             "--test-screenshot", "280:" + second.file("next.png")}),
              0)
        << second.output();
    keep(second, f.name, {"next"});
    Screenshot next;
    ASSERT_TRUE(next.load(second.file("next.png")));
    EXPECT_GT(next.countNear(16, kBannerTop, 376, kBannerTop + 120, kSecond, 12), 360 * 120 * 8 / 10) << "the clicked banner stays away";
    EXPECT_LT(next.countNear(0, kBannerTop, 400, kBannerTop + 120, kFirst, 12), 100);
}

TEST_P(FeaturedDisplay, TheTeaserAndTheTileOpenTheGamesScreenInTwoColumnsAndInOne) {
    const Case& f = GetParam();
    FakeMakerServer maker(kKey);
    TempDir work;
    // The teaser out after 1 s for 30 s, the Mill banner kept away so the Fiend one is drawn; the
    // tile and the teaser for any progress.
    const std::string start = startFolder(work, maker,
                                          std::string("options_language ") + f.language +
                                              "\nsocial_net_show_self_promo 1\nsocial_net_universe_show_with 0"
                                              "\npromo_universe_timeout 1 1\npromo_universe_showtime 30 30"
                                              "\npromo_universe_end_time_teaser_mill 4000000000\n");
    program.setStartFolder(start);
    program.storeWindowed("1");
    program.writeScript(click(60, f.width / 2, 340) +                 // Play
                        click(300, f.teaserX + 150, f.teaserY + 60) +  // the teaser: Zibble Fiend
                        click(560, 40, 40) +                           // back to the play menu
                        click(700, f.tileX + 80, f.tileY + 40));       // the tile's banner: Zibble Mill
    ASSERT_EQ(run({"--test-after-splash", "--test-input-frames", "--test-frame-rate", "60", "--test-frames", "900",
                              "--test-input", program.scriptFile(), "--test-screenshot", "280:" + program.file("menu.png"),
                              "--test-screenshot", "540:" + program.file("fiend.png"), "--test-screenshot",
                              "880:" + program.file("mill.png")}),
              0)
        << program.output();
    keep(program, f.name, {"menu", "fiend", "mill"});
    Screenshot menu, fiend, mill;
    ASSERT_TRUE(menu.load(program.file("menu.png")));
    ASSERT_TRUE(fiend.load(program.file("fiend.png")));
    ASSERT_TRUE(mill.load(program.file("mill.png")));
    // The tile: the Mill banner's sky; the teaser: the Fiend banner's night.
    EXPECT_GT(menu.countNear(f.tileX + 20, f.tileY + 8, f.tileX + 180, f.tileY + 40, ofColor(125, 192, 247), 24), 2000)
        << "the tile's banner";
    EXPECT_GT(menu.countNear(f.teaserX + 20, f.teaserY + 8, f.teaserX + 280, f.teaserY + 40, ofColor(48, 23, 75), 24), 3000)
        << "the teaser out";
    // Zibble Fiend: seven buttons, the platforms in two columns (the mac icon heads the right one).
    EXPECT_GT(fiend.countNear(f.platformsX + 110, 280, f.platformsX + 174, 344, ofColor(150, 150, 160), 30), 300)
        << "the right platform column";
    // Zibble Mill: four buttons, one column, nothing in the right one.
    EXPECT_GT(mill.countNear(f.platformsX, 280, f.platformsX + 64, 344, ofColor(60, 170, 130), 30), 300) << "the site's globe";
    EXPECT_GT(mill.countNear(f.platformsX, 356, f.platformsX + 64, 420, ofColor(60, 130, 220), 30), 300) << "the windows icon";
    EXPECT_LT(mill.countNear(f.platformsX + 110, 280, f.platformsX + 174, 344, ofColor(150, 150, 160), 30), 50);
}

// Without the maker's servers the shipped list shows: the Zibble Mill banner of the data folder.
TEST_P(FeaturedDisplay, WithoutServersTheShippedBannerSlidesIn) {
    const Case& f = GetParam();
    TempDir work;
    shippedRun(f, work, program);
    ASSERT_EQ(run({"--test-after-splash", "--test-frame-rate", "60", "--test-frames", "300",
                              "--test-screenshot", "280:" + program.file("shipped.png")}),
              0)
        << program.output();
    keep(program, f.name, {"shipped"});
    Screenshot shot;
    ASSERT_TRUE(shot.load(program.file("shipped.png")));
    // The Mill's sky in the banner's upper part, its gold frame at the top edge.
    EXPECT_GT(shot.countNear(40, kBannerTop + 10, 340, kBannerTop + 30, ofColor(125, 192, 247), 30), 3000) << "the shipped banner";
    EXPECT_TRUE(shot.anyNear(100, kBannerTop, 300, kBannerTop + 4, ofColor(255, 210, 100), 20)) << "its frame";
}

// The carousel one step on, so Play stands left of the front planet: the banner, once in, covers
// none of Play's caption, whose white letters count as many pixels as when nothing lies over them.
TEST_P(FeaturedDisplay, TheBannerLeavesTheCaptionOfTheLeftPlanetInSight) {
    const Case& f = GetParam();
    TempDir work;
    shippedRun(f, work, program);
    program.writeScript(click(5, f.width / 2 + 121, 629));  // the page control's next arrow
    ASSERT_EQ(run({"--test-after-splash", "--test-input-frames", "--test-frame-rate", "60", "--test-frames", "300",
                              "--test-input", program.scriptFile(), "--test-screenshot", "280:" + program.file("shown.png")}),
              0)
        << program.output();
    keep(program, f.name, {"shown"});
    Screenshot shown;
    ASSERT_TRUE(shown.load(program.file("shown.png")));
    EXPECT_GT(shown.countNear(0, 440, 400, 640, ofColor(125, 192, 247), 30), 3000) << "the banner in";
    EXPECT_GT(shown.countNear(f.sideX - 120, 440, f.sideX + 120, 500, ofColor(255, 255, 255), 10), f.sideLetters * 9 / 10)
        << "Play's caption whole beside the banner";
}

INSTANTIATE_TEST_SUITE_P(BothForms, FeaturedDisplay,
                         ::testing::Values(formCase(kLandscape, Places{50, 600, 1046, 600, 960, 353, 277}),
                                           formCase(named(kPortrait, "portrait", "RU"), Places{716, 636, 8, 636, 790, 232, 399})),
                         FormName());

}  // namespace
