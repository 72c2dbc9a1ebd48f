// The goods shop of the real program under an Xvfb of the test's own, in both forms. A start
// screen stands in for the main menu with a button to the shop and one that plays.
//  - Browsing, in the free-to-play edition with 99 mana: the one discount announcement, then the
//    goods with the discounted second hint and the first hint disabled (its price is 100), what
//    the player holds of each hint, the lights and the status bar's light and mana.
//  - A purchase run: the shop, the first hint and the dotted frame bought (each confirmed), the
//    frame's icon in flight to the status bar, back, play: the groups screen's mana counter and
//    the bank button on its toolbar; the saved settings hold what was bought and paid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>

#include "core/Base64.h"
#include "support/MemoryDevice.h"
#include "support/DisplayFixture.h"
#include "support/TempDir.h"

namespace {

using namespace zs::test;

namespace fs = std::filesystem;
using zs::test::Screenshot;
using zs::test::keepScreenshot;
using zs::test::ShotSeries;

struct Point {
    int x, y;
};

struct Places {
    int listX, listW;      // the goods' column
    Point yes;             // the message box's first button
    Point ok;              // its single (middle) button
    Point mana;            // the groups screen's status-bar mana: left edge and top
    int manaW;
    Point bank;            // the groups screen's bank button, top left
};
using Case = FormCase<Places>;

std::string click(int frame, Point p) {
    return std::to_string(frame) + " press " + std::to_string(p.x) + " " + std::to_string(p.y) + " 0\n" +
           std::to_string(frame + 1) + " release " + std::to_string(p.x) + " " + std::to_string(p.y) + " 0\n";
}

// The goods stand 100 high from y 152; their buttons are 136 x 52, 152 from the column's right.
Point buyButton(const Case& f, int row) { return {f.listX + f.listW - 152 + 68, 152 + row * 100 + 50}; }

// The shipped data with a start screen in place of the main menu: "Shop" at (x, 300), "Play" at
// (x, 460); config.txt holds the settings of the run.
void startFolder(const std::string& work, const std::string& aspect, int x, const std::string& settings) {
    const std::string left = std::to_string(x - 80);
    const std::string start = "<Layout name=\"MainMenu\">"
                              "<Button name=\"shop\" image=\"/ui/button.png\" x=\"" + left +
                              "\" y=\"276\" width=\"160\" height=\"48\"><Click cmd=\"layout\" param=\"Shop\"/></Button>"
                              "<Button name=\"play\" image=\"/ui/button.png\" x=\"" + left +
                              "\" y=\"436\" width=\"160\" height=\"48\"><Click cmd=\"main_menu_play\"/></Button>"
                              "</Layout>\n";
    // the first-visit gift given, so its box does not cover the goods
    zs::test::mirrorShippedDataWithMainMenu(work, aspect, start, {{"config.txt", settings + "first_visit_bank_bonus 1\n"}});
}

// The saved settings of the run's player (lines of "key value", kept in base64).
std::string savedSettings(const std::string& saves) {
    std::ifstream in(fs::path(saves) / "default" / "config.txt");
    std::stringstream text;
    text << in.rdbuf();
    return base64Decode(text.str());
}

// The number the settings hold for the key; -1 when none.
long long savedNumber(const std::string& settings, const std::string& key) {
    std::smatch found;
    const std::regex pattern("(^|\n)" + key + " (\\d+)");
    return std::regex_search(settings, found, pattern) ? std::stoll(found[2]) : -1;
}

void keep(const zs::test::ProgramRun& program, const Case& f, const char* test,
          std::initializer_list<const char*> shots) {
    for (const char* shot : shots)
        keepScreenshot(program.file(std::string(shot) + ".png"), std::string(test) + "-" + f.name + "-" + shot + ".png");
}

const ofColor kSky{0x1B, 0x2A, 0x4A};
const ofColor kBuyGreen{75, 160, 65};       // the middle of the Buy button
const ofColor kDisabledGrey{122, 122, 135};  // the middle of the disabled one
const ofColor kSaleOrange{228, 105, 55};     // the discounted button
const ofColor kManaBlue{60, 90, 205};        // the mana badge's middle
const ofColor kDescriptionBlue{0xB0, 0xC4, 0xE8};  // the goods' descriptions and "You have"
const ofColor kCountCream{0xFF, 0xF4, 0xD8};       // the count the player holds

class ShopDisplay : public DisplayTest<Places> {};

TEST_P(ShopDisplay, TheGoodsShowTheirDiscountTheirDisabledStateAndTheLights) {
    const Case& f = GetParam();
    zs::test::TempDir work;
    const int centre = f.width / 2;
    startFolder(work.path(), f.aspect, centre,
                "initgame_params_mana 99\ninitgame_params_mana_buy 0\nprice_shop_hint1 100\n"
                "price_shop_discounts {\"hint2\": -30}\nprice_shop_discounts_announced 0\n");
    program.setStartFolder(work.path());
    program.storeWindowed("1");
    program.writeScript(click(60, {centre, 300}) + click(200, f.ok));
    ASSERT_EQ(run({"--edition", "f2p", "--test-after-splash", "--test-input-frames", "--test-frames",
                              "300", "--test-input", program.scriptFile(), "--test-screenshot",
                              "180:" + program.file("announced.png"), "--test-screenshot",
                              "290:" + program.file("goods.png")}),
              0)
        << program.output();
    keep(program, f, "shop", {"announced", "goods"});
    Screenshot announced, goods;
    ASSERT_TRUE(announced.load(program.file("announced.png")));
    ASSERT_TRUE(goods.load(program.file("goods.png")));
    // The announcement's box covers the middle of the screen; dismissed, the goods show.
    EXPECT_FALSE(announced.patchAround(centre, 384, kSky, 12)) << "the announcement";
    const Point hint1 = buyButton(f, 0), hint2 = buyButton(f, 1), hint3 = buyButton(f, 2);
    EXPECT_TRUE(goods.anyNear(hint1.x - 30, hint1.y - 10, hint1.x + 30, hint1.y + 10, kDisabledGrey, 25))
        << "99 mana does not buy the first hint at 100";
    EXPECT_TRUE(goods.anyNear(hint2.x - 30, hint2.y - 10, hint2.x + 30, hint2.y + 10, kDisabledGrey, 25))
        << "nor the second at 350";
    EXPECT_TRUE(goods.anyNear(hint3.x - 30, hint3.y - 10, hint3.x + 30, hint3.y + 10, kDisabledGrey, 25));
    // The discount: the old price struck through in red beside the new one, in the second hint's row.
    EXPECT_TRUE(goods.anyNear(hint2.x - 250, hint2.y - 40, hint2.x - 60, hint2.y - 20, ofColor(255, 112, 96), 30))
        << "the strike-through of the old price";
    // The lights are goods of this edition, the status bar shows the light and the mana.
    const Point light1 = buyButton(f, 3);
    EXPECT_FALSE(goods.patchAround(light1.x, light1.y, kSky, 12)) << "the first light's row";
    // Under a hint's "+1", what the player holds: "You have" in the description's blue and the
    // count (a new player's five of the first hint) in cream; a light's row holds no count.
    const int caption = f.listX + f.listW - 428, count = f.listX + f.listW - 334;
    for (int row = 0; row < 3; ++row) {
        const int top = 152 + row * 100 + 54;
        EXPECT_TRUE(goods.anyNear(caption + 20, top + 4, caption + 90, top + 20, kDescriptionBlue, 30)) << "row " << row;
        EXPECT_TRUE(goods.anyNear(count, top + 4, count + 30, top + 20, kCountCream, 30)) << "row " << row;
    }
    EXPECT_FALSE(goods.anyNear(caption + 20, 452 + 58, caption + 90, 452 + 74, kDescriptionBlue, 30)) << "the light's row";
    EXPECT_TRUE(goods.anyNear(f.width - 236, 12, f.width - 16, 52, kManaBlue, 45)) << "the status bar's mana";
    EXPECT_EQ(program.output().find("ShopItem"), std::string::npos) << program.output();
}

TEST_P(ShopDisplay, AHintAndTheDottedFrameBoughtShowOnTheGroupsScreen) {
    const Case& f = GetParam();
    zs::test::TempDir work;
    const int centre = f.width / 2;
    startFolder(work.path(), f.aspect, centre,
                "initgame_params_mana 1000\ninitgame_params_mana_buy 0\nprice_shop_hint1 150\nprice_shop_dotted 350\n");
    program.setStartFolder(work.path());
    program.storeWindowed("1");
    // The paid edition: the goods are the hints, then the dotted frame in the fourth row.
    const Point hint1 = buyButton(f, 0), dotted = buyButton(f, 3);
    const Point back{centre, 768 - 52};
    program.writeScript(click(60, {centre, 300}) + click(200, hint1) + click(240, f.yes) + click(320, dotted) +
                        click(360, f.yes) + click(480, back) + click(560, {centre, 460}));
    ShotSeries flight(program.file("flight"), {362, 364, 366, 368, 370, 372, 375, 378, 382});
    std::vector<std::string> options{"--test-after-splash", "--test-input-frames", "--test-frames", "800",
                                     "--test-input", program.scriptFile(), "--test-screenshot",
                                     "300:" + program.file("bought.png"), "--test-screenshot",
                                     "780:" + program.file("groups.png")};
    flight.addOptions(options);
    ASSERT_EQ(run(options, 90'000), 0) << program.output();
    keep(program, f, "purchase", {"bought", "groups"});
    flight.keep(std::string("purchase-") + f.name + "-flight");

    Screenshot bought, groups;
    ASSERT_TRUE(bought.load(program.file("bought.png")));
    ASSERT_TRUE(groups.load(program.file("groups.png")));
    EXPECT_TRUE(bought.anyNear(dotted.x - 30, dotted.y - 10, dotted.x + 30, dotted.y + 10, kBuyGreen, 30))
        << "850 mana still buys the frame";
    // The frame's purple icon somewhere between its row and the status bar.
    EXPECT_TRUE(flight.oneShows({{"the dotted frame's icon in flight", [&](const Screenshot& shot) {
                                      return shot.countNear(f.listX, 64, f.width / 2 + 100, 440,
                                                            ofColor(150, 100, 200), 40) > 60;
                                  }}}));
    // The groups screen: its status bar counts the mana, its toolbar leads to the bank.
    EXPECT_TRUE(groups.anyNear(f.mana.x, f.mana.y, f.mana.x + f.manaW, f.mana.y + 32, kManaBlue, 45))
        << "the status bar's mana";
    EXPECT_FALSE(groups.patchAround(f.bank.x + 80, f.bank.y + 24, kSky, 12)) << "the bank button";
    // The bolt beside the mana on the button's plate reads as a bolt, not a sliver: its widest row
    // spans 7 pixels or more of the plate's inside (the picture's bolt once stood in a thin band of its
    // middle, 5 pixels at most), over 12 rows or more.
    int widest = 0, rows = 0;
    for (int py = f.bank.y + 8 + 5; py < f.bank.y + 8 + 27; ++py) {
        int left = -1, right = -1;
        for (int px = f.bank.x + 68 + 5; px < f.bank.x + 68 + 81; ++px) {
            const ofColor c = groups.at(px, py);
            if (c.r > 130 && c.b < 100 && c.g > 50 && c.r - c.b > 100) {
                if (left < 0) left = px;
                right = px;
            }
        }
        if (left < 0) continue;
        ++rows;
        widest = std::max(widest, right - left + 1);
    }
    EXPECT_GE(widest, 7) << "the plate's bolt";
    EXPECT_GE(rows, 12) << "the plate's bolt";
    // The status bar's mana shows the same gold bolt as the prices do: the middle half of its blue
    // coin, wherever the count puts it, is gold (a cream crystal stood there once).
    int coinLeft = 1 << 20, coinRight = -1, coinTop = 1 << 20, coinBottom = -1;
    for (int py = f.mana.y; py < f.mana.y + 32; ++py)
        for (int px = f.mana.x; px < f.mana.x + f.manaW; ++px)
            if (groups.near(px, py, kManaBlue, 45)) {
                coinLeft = std::min(coinLeft, px);
                coinRight = std::max(coinRight, px);
                coinTop = std::min(coinTop, py);
                coinBottom = std::max(coinBottom, py);
            }
    ASSERT_GT(coinRight, coinLeft) << "the status bar's mana coin";
    int coinGold = 0;
    const int quarterW = (coinRight - coinLeft) / 4, quarterH = (coinBottom - coinTop) / 4;
    for (int py = coinTop + quarterH; py <= coinBottom - quarterH; ++py)
        for (int px = coinLeft + quarterW; px <= coinRight - quarterW; ++px) {
            const ofColor c = groups.at(px, py);
            coinGold += c.r > 200 && c.g > 120 && c.b < 130 ? 1 : 0;
        }
    EXPECT_GE(coinGold, 20) << "the bolt on the status bar's mana";
    EXPECT_EQ(program.output().find("carries no"), std::string::npos) << program.output();

    // What was bought and paid is saved: 150 + 350 mana for a hint and a day of the dotted frame.
    const std::string settings = savedSettings((fs::path(work.path()) / "temp").string());
    EXPECT_EQ(savedNumber(settings, "initgame_params_mana"), 500) << settings;
    EXPECT_EQ(savedNumber(settings, "initgame_params_hint1_buy"), 1) << settings;
    EXPECT_GT(savedNumber(settings, "initgame_params_nonpaired_buy"), 1'700'000'000) << settings;
}

INSTANTIATE_TEST_SUITE_P(BothForms, ShopDisplay,
                         ::testing::Values(formCase(kLandscape, Places{380, 860, {533, 500}, {683, 500}, {560, 12}, 200, {930, 700}}),
                                           formCase(kPortrait, Places{228, 784, {362, 500}, {512, 500}, {500, 2}, 150, {640, 702}})),
                         FormName());

}  // namespace
