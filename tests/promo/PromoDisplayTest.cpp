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
#include "support/DisplayFixture.h"
#include "support/TempDir.h"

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
const ofColor kQuestsPromo{60, 230, 90}, kPuzzlesPromo{240, 90, 110}, kArtefactPromo{150, 60, 230};

// The fixture's reply with a promotion of the puzzles menu added (the fixture has the quests one).
std::string replyWithPuzzles(const std::string& base) {
    std::string reply = promoReply(base);
    reply.insert(reply.rfind(']'), R"(, {"id": 18, "promo_type": "episodes_puzzles", "content": [
        {"type": "file", "name": "episode_promo_image", "path": ")" + base + R"(", "filename": "puzzles.png", "version": 1},
        {"type": "text", "name": "episode_promo_header", "text": "Zibble Riddles"},
        {"type": "url", "name": "promo_link", "url": "https://example.org/puzzles", "platform": "windows",
         "store": "steam", "game_type": "PAID", "game_id": "ZibbleRiddles"}]})");
    return reply;
}

// The promotion service of a run: the fixture reply and a picture of its own colour for each file.
void servePromotions(LoopbackHttpServer& service) {
    service.route("/api/", scriptedReply(200, replyWithPuzzles(service.url("/files/"))));
    service.route("/files/quests.png", scriptedReply(200, solidPng(160, 100, kQuestsPromo.r, kQuestsPromo.g, kQuestsPromo.b)));
    service.route("/files/puzzles.png", scriptedReply(200, solidPng(160, 100, kPuzzlesPromo.r, kPuzzlesPromo.g, kPuzzlesPromo.b)));
    service.route("/files/menu.png", scriptedReply(200, solidPng(220, 120, kMenuPromo.r, kMenuPromo.g, kMenuPromo.b)));
    service.route("/files/episode.png", scriptedReply(200, solidPng(160, 100, kEpisodePromo.r, kEpisodePromo.g, kEpisodePromo.b)));
    service.route("/files/result.png", scriptedReply(200, solidPng(200, 100, kResultPromo.r, kResultPromo.g, kResultPromo.b)));
    service.route("/files/back.png", scriptedReply(200, solidPng(1366, 768, kFullscreenBack.r, kFullscreenBack.g, kFullscreenBack.b)));
    service.route("/files/logo.png", scriptedReply(200, solidPng(400, 200, kFullscreenLogo.r, kFullscreenLogo.g, kFullscreenLogo.b)));
    service.route("/files/artefact.png", scriptedReply(200, solidPng(40, 40, kArtefactPromo.r, kArtefactPromo.g, kArtefactPromo.b)));
    for (const char* name : {"icon"})
        service.route(std::string("/files/") + name + ".png", scriptedReply(200, solidPng(40, 40, 250, 150, 40)));
}

// The start folder of a run: the shipped data with a settings file of the test's own.
std::string startFolder(const TempDir& work, const std::string& settings) {
    mirrorShippedData(work.path(), {{"config.txt", settings}});
    return work.path();
}

// The shipped artifacts have no promotion record: the start folder's get one ("artifact_promo"),
// first. The mirrored file is a link to the shipped one, so it is replaced, not written through.
void addPromoArtifact(const TempDir& work) {
    const std::string path = work.file("data/artifacts.xml");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string artifacts = text.str();
    artifacts.insert(artifacts.rfind("</Artifacts>"), "\t<Artifact id=\"artifact_promo\"><SortIndex>0</SortIndex></Artifact>\n");
    fs::remove(path);
    std::ofstream(path) << artifacts;
}

void keep(const ProgramRun& program, const std::string& what, std::initializer_list<const char*> shots) {
    for (const char* shot : shots)
        keepScreenshot(program.file(std::string(shot) + ".png"), "promo-" + what + "-" + shot + ".png");
}

struct Places {
    int playMenuX, playMenuY;  // the main game's entry of the play menu
    int tileX;                 // the episode tile's left edge on the screen
    int questsX, questsY, puzzlesX, puzzlesY;  // the play menu's entries of the two menus
    bool pages;  // the menus are pages of the play menu (wide); else screens of their own, left by back
    int puzzlesTileX, puzzlesTileY;  // the puzzles menu's promo picture (a strip below the grid)
    int artifactsX, artifactsY;      // the main menu's artifacts button
};
using Case = FormCase<Places>;

class PromoDisplay : public DisplayTest<Places> {};

// The first start asks the service while the main menu shows, so its reply waits for the menu to
// go (the menu holds the promotions it may be showing): the tree gets the tile. The next start
// applies the saved reply at once: the main menu's promo slides in, and the quests and puzzles
// menus show their tiles.
TEST_P(PromoDisplay, TheTreeShowsAnEpisodeTileAndTheNextStartSlidesTheMainMenuPromoInAndShowsTheMenuTiles) {
    const Case& f = GetParam();

    LoopbackHttpServer service;
    servePromotions(service);
    TempDir work;
    const std::string start =
        startFolder(work, "promo_service_address " + service.url("/api/") + "\noptions_language " + f.language + "\n");
    ProgramRun first;
    first.setStartFolder(start);
    first.storeWindowed("1");
    // The tree is entered 7 s after the main menu went, so a busy machine's reply and picture are in.
    // A shown tile holds the promotions, so the wide play menu's tree page, shown at once, must
    // appear anew: the quests page comes between.
    first.writeScript(click(120, f.width / 2, 340) + (f.pages ? click(400, f.questsX, f.questsY) : std::string()) +
                      click(600, f.playMenuX, f.playMenuY));
    ASSERT_EQ(first.run(x(), {"--test-after-splash", "--test-input-frames", "--test-frame-rate", "60", "--test-frames", "840",
                            "--test-input", first.scriptFile(), "--test-screenshot", "820:" + first.file("tree.png")}),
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

    addPromoArtifact(work);
    ProgramRun second;
    second.setStartFolder(start);
    second.storeWindowed("1");
    const int promoX = f.width - 140, promoY = 150;  // above the carousel, inside the picture
    // Then into the play menu, its quests menu and its puzzles menu; back to the main menu (the
    // wide play menu is one screen back, the 4:3 puzzles menu two) and into the artifacts menu.
    const int puzzlesShot = f.pages ? 1020 : 1200;
    const int mainAgain = f.pages ? 1240 : 1600;
    second.writeScript(click(320, promoX, promoY) + click(420, f.width / 2, 340) + click(600, f.questsX, f.questsY) +
                       (f.pages ? click(820, f.puzzlesX, f.puzzlesY) : click(820, 56, 56) + click(1000, f.puzzlesX, f.puzzlesY)) +
                       click(puzzlesShot + 20, 56, 56) + (f.pages ? std::string() : click(puzzlesShot + 200, 56, 56)) +
                       click(mainAgain, f.artifactsX, f.artifactsY));
    const int frames = mainAgain + 240;
    const std::string links = second.file("links.txt");
    ASSERT_EQ(second.run(x(), {"--test-after-splash", "--test-input-frames", "--test-frame-rate", "60", "--test-frames",
                             std::to_string(frames), "--test-input", second.scriptFile(), "--test-opened-links", links,
                             "--test-screenshot", "300:" + second.file("main.png"), "--test-screenshot",
                             "800:" + second.file("quests.png"), "--test-screenshot",
                             std::to_string(puzzlesShot) + ":" + second.file("puzzles.png"), "--test-screenshot",
                             std::to_string(frames - 20) + ":" + second.file("artifacts.png")},
                         30'000 + frames * 40),
              0)
        << second.output();
    keep(second, f.name, {"main", "quests", "puzzles", "artifacts"});
    Screenshot main;
    ASSERT_TRUE(main.load(second.file("main.png")));
    // The promo's picture at its place on the main menu's right, clear of the carousel.
    EXPECT_GT(main.countNear(f.width - 250, 132, f.width - 30, 252, kMenuPromo, 12), 220 * 120 * 8 / 10) << "the slid-in promo";
    std::ifstream opened(links);
    std::stringstream text;
    text << opened.rdbuf();
    EXPECT_EQ(text.str(), "https://example.org/menu?a=1 b\n") << "the click, recorded instead of a browser";
    // Each menu's tile with a promo's picture (160 x 100 in its frame): the menu's own or the one
    // for every menu ("episodes_all"), in turn; never the other menu's.
    Screenshot quests, puzzles;
    ASSERT_TRUE(quests.load(second.file("quests.png")));
    ASSERT_TRUE(puzzles.load(second.file("puzzles.png")));
    auto tilePixels = [](const Screenshot& shot, int left, int top, const ofColor& own) {
        return shot.countNear(left, top, left + 160, top + 100, own, 12) +
               shot.countNear(left, top, left + 160, top + 100, kEpisodePromo, 12);
    };
    EXPECT_GT(tilePixels(quests, f.tileX + 10, 160, kQuestsPromo), 160 * 100 * 8 / 10) << "the quests tile";
    EXPECT_LT(quests.countNear(0, 0, f.width, 768, kPuzzlesPromo, 12), 100);
    EXPECT_GT(tilePixels(puzzles, f.puzzlesTileX, f.puzzlesTileY, kPuzzlesPromo), 160 * 100 * 8 / 10) << "the puzzles tile";
    EXPECT_LT(puzzles.countNear(0, 0, f.width, 768, kQuestsPromo, 12), 100);
    // The artifacts menu: the promotion record's button covered by the promo's tile (its picture
    // 100 x 100).
    Screenshot artifacts;
    ASSERT_TRUE(artifacts.load(second.file("artifacts.png")));
    EXPECT_GT(artifacts.countNear(0, 0, f.width, 768, kArtefactPromo, 12), 100 * 100 * 8 / 10) << "the artifacts tile";
}

// Four reactions of the first episode, each result left by its Continue, in a fresh save: with a
// result promo every third result screen (results 1 and 4) and a fullscreen promo every second
// return to the game (N = 2: the box after the third result, counted from the start).
TEST(PromoDisplayGame, TheResultPromoShowsOnResultsOneAndFourAndTheFullscreenBoxAtTheThirdReturn) {
    XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    LoopbackHttpServer service;
    servePromotions(service);
    TempDir work;
    ProgramRun program;
    program.setStartFolder(startFolder(work, "promo_service_address " + service.url("/api/") +
                                                 "\npromo_2_0_reaction_show_element 3"
                                                 "\ncount_element_to_show_promo_after_reaction 2\n"));
    program.storeWindowed("1");
    // The cards of the one group lie in name order, 96 apart: Air, Earth, Fire, ... in both panels.
    const int firstCard = 115, step = 96, cardY = 208;
    auto card = [&](int index) { return firstCard + index * step; };
    // One reaction from frame `at`: both panels open the group, a card of the left one onto a card
    // of the right one; the result shows about 760 frames later and its Continue is pressed.
    auto reaction = [&](int at, int from, int onto) {
        return click(at, 363, 364) + click(at + 120, 1003, 364) + drag(at + 270, card(from), cardY, card(onto) + 640, cardY) +
               click(at + 770, 683, 706);
    };
    program.writeScript(click(60, 683, 340) + click(180, 200, 180) + click(300, 838, 198) +  // into the first episode
                        reaction(560, 2, 1) +    // Fire onto Earth: Lava
                        reaction(1580, 4, 2) +   // Water onto Fire: Steam
                        reaction(2600, 5, 1) +   // Water onto Earth: Mud
                        click(3580, 683, 624) +  // the fullscreen box's button
                        reaction(3800, 2, 0));   // Fire onto Air: Energy
    const std::string links = program.file("links.txt");
    ASSERT_EQ(program.run(x, {"--test-after-splash", "--test-input-frames", "--test-frame-rate", "60", "--test-frames", "4700",
                              "--test-input", program.scriptFile(), "--test-opened-links", links,
                              "--test-screenshot", "1320:" + program.file("result1.png"),
                              "--test-screenshot", "1560:" + program.file("return1.png"),
                              "--test-screenshot", "2340:" + program.file("result2.png"),
                              "--test-screenshot", "2580:" + program.file("return2.png"),
                              "--test-screenshot", "3360:" + program.file("result3.png"),
                              "--test-screenshot", "3560:" + program.file("box.png"),
                              "--test-screenshot", "4560:" + program.file("result4.png")},
                          30'000 + 4700 * 40),
              0)
        << program.output();
    keep(program, "game", {"result1", "return1", "result2", "return2", "result3", "box", "result4"});
    Screenshot result[4], returned[2], box;
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(returned[i].load(program.file("return" + std::to_string(i + 1) + ".png"))) << i + 1;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(result[i].load(program.file("result" + std::to_string(i + 1) + ".png"))) << i + 1;
    ASSERT_TRUE(box.load(program.file("box.png")));
    // Results 1 and 4 get the promo over the badge; 2 and 3 the badge alone.
    EXPECT_GT(result[0].countNear(1136, 650, 1336, 750, kResultPromo, 12), 200 * 100 * 7 / 10) << "the promo on result 1";
    EXPECT_LT(result[1].countNear(1136, 650, 1336, 750, kResultPromo, 12), 100) << "none on result 2";
    EXPECT_LT(result[2].countNear(1136, 650, 1336, 750, kResultPromo, 12), 100) << "none on result 3";
    EXPECT_GT(result[3].countNear(1136, 650, 1336, 750, kResultPromo, 12), 200 * 100 * 7 / 10) << "the promo on result 4";
    // Back in the game after the third result: the fullscreen box with its background and logo.
    EXPECT_GT(box.countNear(0, 300, 300, 400, kFullscreenBack, 12), 300 * 100 * 8 / 10) << "the box's background";
    EXPECT_GT(box.countNear(495, 100, 871, 260, kFullscreenLogo, 12), 300 * 140 * 8 / 10) << "the box's logo";
    // No box at the first two returns: the screens just before the next reaction show the game.
    for (int i = 0; i < 2; ++i)
        EXPECT_LT(returned[i].countNear(0, 300, 300, 400, kFullscreenBack, 12), 300) << "no box at return " << i + 1;
    std::ifstream opened(links);
    std::stringstream text;
    text << opened.rdbuf();
    EXPECT_EQ(text.str(), "https://example.org/fullscreen\n") << "the box's button opened the promo's link, once";
}

INSTANTIATE_TEST_SUITE_P(BothForms, PromoDisplay,
                         ::testing::Values(formCase(kLandscape, Places{200, 180, 1176, 200, 294, 200, 410, true, 581, 644, 1082, 720}),
                                           formCase(named(kPortrait, "portrait", "RU"), Places{512, 198, 828, 512, 326, 512, 454, false, 210, 654, 740, 720})),
                         FormName());

}  // namespace
