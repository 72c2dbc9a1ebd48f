// The bank ("ShopMoney") of the real program under an Xvfb of the test's own, in both forms, with
// the program's store answering from a script:
//  - its title over the middle of the screen and its product tiles in English (dollars) and
//    Russian (roubles), the sale stars and crossed-out old prices, and with the store off the note
//    in their place;
//  - product mode: buy on the smallest mana pack, the super offer in its blue look, then red after
//    one close, closed by the second; the offered product's tile then counts down;
//  - a purchase from too little mana: the shop's disabled good leads to the bank, "mana450" is
//    bought through the tile's confirmation, the reward box shows, and back in the shop the mana
//    has arrived; purchases.xml holds the purchase consumed (4);
//  - a running offer of the last start: the offered product's tile wears the offer panel's violet,
//    the others their plain blue frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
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

struct Point {
    int x, y;
};

struct Places {
    int listX;             // the products' column ("scroll_field_left")
    int tileW, tileH;      // a product tile
    int buttonX;           // a tile's buy button, left edge within the tile
};
using Case = FormCase<Places>;

const Case kForms[] = {
    formCase(kLandscape, Places{380, 600, 92, 444}),
    formCase(kPortrait, Places{228, 420, 96, 274}),
};

// The middle of the buy button of the product tile in the row (0: "inapp1"); top: the first
// tile's top edge (below the running sale when one shows).
Point tileButton(const Case& f, int row, int top = 112) {
    return {f.listX + f.buttonX + 68, top + row * f.tileH + f.tileH - 60 + 26};
}

// The running sale's panel above the tiles.
constexpr int kSaleHeight = 132;

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string click(int frame, Point p) {
    return std::to_string(frame) + " press " + std::to_string(p.x) + " " + std::to_string(p.y) + " 0\n" +
           std::to_string(frame + 1) + " release " + std::to_string(p.x) + " " + std::to_string(p.y) + " 0\n";
}

const ofColor kSky{0x1B, 0x2A, 0x4A};
const ofColor kBuyGreen{75, 160, 65};
const ofColor kStarRed{225, 75, 50};
const ofColor kBlueTape{0x2E, 0x5C, 0xC8};
const ofColor kRedTape{0xC8, 0x3A, 0x2E};
const ofColor kGold{0xFF, 0xD0, 0x60};

// The middle of the white caption's ink between the status bar and the tiles; -1 without ink.
int captionMiddle(const Screenshot& shot, int width) {
    int left = width, right = -1;
    for (int x = 0; x < width; ++x)
        for (int y = 70; y < 110; ++y)
            if (shot.near(x, y, ofColor(255, 255, 255), 24)) {
                left = std::min(left, x);
                right = std::max(right, x);
                break;
            }
    return right < left ? -1 : (left + right) / 2;
}

// The brightest luminance (0-255) behind the count of the mana widget at the status bar's right
// end: its pixels at least two pixels away from any of the count's cream ink.
int brightestBehindTheCount(const Screenshot& shot, int width) {
    const ofColor ink{0xFF, 0xF4, 0xD8};
    const int x0 = width - 72, x1 = width - 12, y0 = 14, y1 = 52;  // right of the icon
    const auto isInk = [&](int x, int y) { return shot.near(x, y, ink, 40); };
    int brightest = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            bool nearInk = false;
            for (int dy = -2; dy <= 2 && !nearInk; ++dy)
                for (int dx = -2; dx <= 2 && !nearInk; ++dx) nearInk = isInk(x + dx, y + dy);
            if (nearInk) continue;
            const ofColor c = shot.at(x, y);
            brightest = std::max(brightest, static_cast<int>((299 * c.r + 587 * c.g + 114 * c.b) / 1000));
        }
    return brightest;
}

class BankDisplay : public DisplayTest<Places> {
protected:
    // The shipped data with a start screen in place of the main menu: a button at (centre, 300)
    // to the layout named, the settings of the run (the bank's first-visit gift given).
    void prepare(const std::string& layout, const std::string& settings, const std::string& script) {
        const Case& f = GetParam();
        work = std::make_unique<zs::test::TempDir>();
        program = std::make_unique<zs::test::ProgramRun>();
        const std::string start = "<Layout name=\"MainMenu\"><Button name=\"go\" image=\"/ui/button.png\" x=\"" +
                                  std::to_string(f.width / 2 - 80) +
                                  "\" y=\"276\" width=\"160\" height=\"48\"><Click cmd=\"layout\" param=\"" + layout +
                                  "\"/></Button></Layout>\n";
        zs::test::mirrorShippedDataWithMainMenu(work->path(), f.aspect, start,
                                                {{"config.txt", settings + "first_visit_bank_bonus 1\n"}});
        program->setStartFolder(work->path());
        program->storeWindowed("1");
        storeScript = program->file("store.txt");
        std::ofstream(storeScript) << script;
    }
    std::vector<std::string> options(const std::string& store, int frames) {
        return {"--store", store, "--test-after-splash", "--test-input-frames", "--test-frames", std::to_string(frames),
                "--test-input", program->scriptFile()};
    }
    void shot(std::vector<std::string>& opts, int frame, const std::string& name) {
        opts.push_back("--test-screenshot");
        opts.push_back(std::to_string(frame) + ":" + program->file(name + ".png"));
    }
    std::unique_ptr<Screenshot> load(const std::string& name) {
        auto picture = std::make_unique<Screenshot>();
        EXPECT_TRUE(picture->load(program->file(name + ".png"))) << name;
        zs::test::keepScreenshot(program->file(name + ".png"), "zs_bank_" + std::string(GetParam().name) + "_" + name + ".png");
        return picture;
    }
    std::string savedSettings() {
        return base64Decode(readText(fs::path(work->path()) / "temp" / "default" / "config.txt"));
    }

    std::unique_ptr<zs::test::TempDir> work;
    std::unique_ptr<zs::test::ProgramRun> program;
    std::string storeScript;
};

TEST_P(BankDisplay, TheProductsShowInDollarsAndRoublesWithTheirSalesAndANoteWithTheStoreOff) {
    const Case& f = GetParam();
    const Point go{f.width / 2, 300};
    const struct {
        const char* name;
        const char* settings;
        bool store;
        int top;  // the first tile's top: below the sale of the starter kit while it is offered
    } runs[] = {{"en", "", true, 112 + kSaleHeight},
                {"ru", "options_language RU\ndisable_starter_kit_inapp 1\n", true, 112},
                {"off", "", false, 112}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        prepare("ShopMoney", r.settings, "");
        program->writeScript(click(60, go));
        auto opts = options(r.store ? "script:" + storeScript : "off", 150);
        shot(opts, 140, r.name);
        ASSERT_EQ(program->run(x(), opts), 0) << program->output();
        const auto bankShot = load(r.name);
        const Screenshot& bank = *bankShot;
        const Point first = tileButton(f, 0, r.top), second = tileButton(f, 1, r.top), last = tileButton(f, 3, r.top);
        // "Bank" / "Банк" stands over the middle of the screen, not over the products' column.
        EXPECT_NEAR(captionMiddle(bank, f.width), f.width / 2, 8) << "the bank's title";
        // The glow behind the mana count stays faint enough for the cream figures to read.
        EXPECT_LT(brightestBehindTheCount(bank, f.width), 120) << "the glow behind the mana count";
        if (!r.store) {
            EXPECT_FALSE(bank.anyNear(first.x - 40, first.y - 10, first.x + 40, first.y + 10, kBuyGreen, 30))
                << "no products without a store";
            EXPECT_GT(bank.countNear(f.listX, 240, f.listX + f.tileW, 320, ofColor(0xB0, 0xC4, 0xE8), 40), 200)
                << "the note in their place";
            continue;
        }
        EXPECT_TRUE(bank.anyNear(first.x - 40, first.y - 10, first.x + 40, first.y + 10, kBuyGreen, 30)) << "inapp1";
        EXPECT_TRUE(bank.anyNear(last.x - 40, last.y - 10, last.x + 40, last.y + 10, kBuyGreen, 30)) << "inapp4";
        // The second tile saves 11 % against the first: its star and the stroke over its old price.
        EXPECT_GT(bank.countNear(f.listX + f.buttonX - 200, second.y - 45, f.listX + f.buttonX, second.y + 45, kStarRed, 50), 150)
            << "the sale star";
        EXPECT_GT(bank.countNear(f.listX + f.buttonX, second.y - 44, f.listX + f.buttonX + 136, second.y - 24,
                                 ofColor(235, 50, 40), 50), 20)
            << "the crossed-out old price";
        EXPECT_EQ(bank.countNear(f.listX + f.buttonX, first.y - 44, f.listX + f.buttonX + 136, first.y - 24,
                                 ofColor(235, 50, 40), 50), 0)
            << "the reference has no old price";
    }
}

TEST_P(BankDisplay, TheSuperOfferTurnsRedOnceThenClosesAndTheOfferedTileCountsDown) {
    const Case& f = GetParam();
    prepare("ShopMoney", "auto_offers_minPrior_enabled 1\ndisable_starter_kit_inapp 1\n", "");
    // The tile's confirmation is the default box (its first button 150 left of the middle, at
    // 500); the super offer stands 600 x 430 in the middle, its buttons 84 above its bottom.
    const int centre = f.width / 2;
    const Point yes{centre - 150, 500};
    const Point boxTopLeft{(f.width - 600) / 2, (768 - 430) / 2};
    const Point close{boxTopLeft.x + 300 + 24 + 68, boxTopLeft.y + 430 - 84 + 26};
    program->writeScript(click(60, {centre, 300}) + click(150, tileButton(f, 0)) + click(200, yes) +
                         click(320, close) + click(400, close));
    auto opts = options("script:" + storeScript, 520);
    shot(opts, 300, "blue");
    shot(opts, 380, "red");
    shot(opts, 500, "counting");
    ASSERT_EQ(program->run(x(), opts, 90'000), 0) << program->output();
    const auto blueShot = load("blue"), redShot = load("red"), countingShot = load("counting");
    const Screenshot &blue = *blueShot, &red = *redShot, &counting = *countingShot;
    const Point tape{boxTopLeft.x + 40, boxTopLeft.y + 48};
    EXPECT_TRUE(blue.patchAround(tape.x, tape.y, kBlueTape, 30, 4)) << "the first look";
    EXPECT_TRUE(red.patchAround(tape.x, tape.y, kRedTape, 30, 4)) << "the second look after one close";
    EXPECT_FALSE(counting.patchAround(tape.x, tape.y, kRedTape, 30, 4)) << "the second close closed it";
    // "inapp2" (the second row) shows the time its offer has left, in gold beside its button.
    const Point second = tileButton(f, 1);
    EXPECT_GT(counting.countNear(f.listX + f.buttonX - 120, second.y - 40, f.listX + f.buttonX, second.y + 40, kGold, 40), 20)
        << "the offer's countdown";
    EXPECT_EQ(readText(fs::path(work->path()) / "temp" / "default" / "purchases.xml").find("mana200"), std::string::npos)
        << "the press was taken over: nothing bought";
    EXPECT_NE(readText(fs::path(work->path()) / "temp" / "default" / "cache" / "auto_offers.xml").find("id=\"inapp2\""),
              std::string::npos);
}

TEST_P(BankDisplay, TooLittleManaLeadsToTheBankWhoseConfirmedPurchaseArrivesInTheShop) {
    const Case& f = GetParam();
    prepare("Shop", "initgame_params_mana 10\ninitgame_params_mana_buy 0\nprice_shop_hint1 100\ndisable_starter_kit_inapp 1\n",
            "mana450 ok\n");
    const int centre = f.width / 2;
    const int goodsX = f.width == 1366 ? 380 : 228, goodsW = f.width == 1366 ? 860 : 784;
    const Point hint1{goodsX + goodsW - 152 + 68, 152 + 50};
    const Point yes{centre - 150, 500};
    const Point rewardClose{centre, 194 + 314 + 24};  // the reward box from y 194
    const Point back{centre, 716};
    program->writeScript(click(60, {centre, 300}) + click(160, hint1) + click(200, yes) + click(320, tileButton(f, 1)) +
                         click(360, yes) + click(460, rewardClose) + click(520, back));
    auto opts = options("script:" + storeScript, 640);
    shot(opts, 430, "reward");
    shot(opts, 620, "shop");
    ASSERT_EQ(program->run(x(), opts, 90'000), 0) << program->output();
    const auto rewardShot = load("reward"), shopShot = load("shop");
    const Screenshot &reward = *rewardShot, &shop = *shopShot;
    EXPECT_FALSE(reward.patchAround(6, 100, kSky, 10, 5)) << "the reward box darkens the bank";
    EXPECT_TRUE(shop.patchAround(6, 100, kSky, 10, 5)) << "back in the shop, no box";
    const std::string purchases = readText(fs::path(work->path()) / "temp" / "default" / "purchases.xml");
    EXPECT_NE(purchases.find("_mana450\" status=\"4\" />"), std::string::npos) << purchases;
    const std::string settings = savedSettings();
    EXPECT_NE(settings.find("initgame_params_mana_buy 450\n"), std::string::npos) << settings;
}

// Pixels of the band that are violet: red above green by 20 and blue above green by 40 (the offer
// panel's paper; the plain frame's blue has less red than green).
int violet(const Screenshot& shot, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const ofColor c = shot.at(x, y);
            if (c.r > c.g + 20 && c.b > c.g + 40) ++count;
        }
    return count;
}

TEST_P(BankDisplay, AnOfferRunningSinceTheLastStartDressesItsProductsTileForTheSale) {
    const Case& f = GetParam();
    prepare("ShopMoney", "auto_offers_minPrior_enabled 1\ndisable_starter_kit_inapp 1\n", "");
    const long long now = static_cast<long long>(std::time(nullptr));
    const fs::path cache = fs::path(work->path()) / "temp" / "default" / "cache";
    fs::create_directories(cache);
    std::ofstream(cache / "auto_offers.xml") << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<AutoOffers>\n"
                                             << "<Offer id=\"inapp2\" timeStart=\"" << now - 60 << "\" timeEnd=\""
                                             << now + 36000 << "\" />\n</AutoOffers>\n";
    program->writeScript(click(60, {f.width / 2, 300}));
    auto opts = options("script:" + storeScript, 150);
    shot(opts, 140, "sale_look");
    ASSERT_EQ(program->run(x(), opts), 0) << program->output();
    const auto lookShot = load("sale_look");
    const Screenshot& look = *lookShot;
    const auto tile = [&](int row) {
        const int top = 112 + row * f.tileH;
        return violet(look, f.listX, top, f.listX + f.tileW, top + f.tileH);
    };
    const int area = f.tileW * f.tileH;
    EXPECT_GT(tile(1), area / 3) << "inapp2 on sale: the offer panel";
    for (int row : {0, 2, 3}) EXPECT_LT(tile(row), area / 20) << "row " << row << ": the plain frame";
}

// The free-to-play shop's glow tutorial, its light running out once counted: the arrow points at the
// light, and its yellow caption reads whole inside the goods' column, over no panel beside it and
// off no edge of the window.
TEST_P(BankDisplay, TheGlowArrowsCaptionInTheShopStaysInsideTheGoodsColumn) {
    const Case& f = GetParam();
    prepare("Shop", "glow_end_count 1\ndisable_starter_kit_inapp 1\n", "");
    program->writeScript(click(60, {f.width / 2, 300}));
    auto opts = options("script:" + storeScript, 200);
    opts.insert(opts.begin(), {"--edition", "f2p"});
    shot(opts, 190, "glow_arrow");
    ASSERT_EQ(program->run(x(), opts), 0) << program->output();
    const auto arrowShot = load("glow_arrow");
    const Screenshot& arrow = *arrowShot;
    const ofColor caption{0xFF, 0xE0, 0x70};
    struct Band {
        int x0, y0, x1, y1;
    };
    // Wide: the caption on the free-mana panel left of the light row, off the panel's left edge.
    // 4:3: on its plate inside the row above the light (frame y 361 to 451), off that row's top
    // and bottom edges right of the arrow's tail (the arrow itself dips into the light row).
    const bool wide = f.width == 1366;
    const Band inside = wide ? Band{30, 470, 340, 545} : Band{604, 375, 900, 440};
    const Band edges[] = {wide ? Band{0, 440, 18, 560} : Band{610, 345, 1012, 365},
                          wide ? Band{22, 440, 340, 462} : Band{610, 447, 1012, 463}};
    EXPECT_GT(arrow.countNear(inside.x0, inside.y0, inside.x1, inside.y1, caption, 40), 300) << "the caption's ink";
    for (const Band& b : edges)
        EXPECT_LT(arrow.countNear(b.x0, b.y0, b.x1, b.y1, caption, 40), 5)
            << "caption ink over an edge at " << b.x0 << "," << b.y0;
}

INSTANTIATE_TEST_SUITE_P(BothForms, BankDisplay, ::testing::ValuesIn(kForms),
                         FormName());

}  // namespace
