// The real program under an Xvfb of the test's own, in both forms. The reward box with one, two and
// three goods (a bonus push opens it on the first screen). The bank ("ShopMoney", opened from a
// start screen of one button): its first visit shows the gift box and pays it, the bonus list
// shows the two entries of the settings, a timed entry opens its page and pays at once, and the
// next visit shows no gift; without entries the list shows its stub.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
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

struct Places {
    int boxX;              // the reward box's left edge
    int rowsX, rowsWidth, rowHeight;  // the bonus rows' left edge, width and height
    int rowButtonX, rowButtonY;  // a row's button within the row
    int backX;             // the bank's Back button, left edge
};
using Case = FormCase<Places>;

const Case kForms[] = {
    formCase(kLandscape, Places{383, 22, 340, 110, 172, 50, 603}),
    formCase(kPortrait, Places{212, 18, 196, 160, 18, 106, 432}),
};

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string click(int frame, int x, int y) {
    return std::to_string(frame) + " press " + std::to_string(x) + " " + std::to_string(y) + " 0\n" +
           std::to_string(frame + 1) + " release " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
}

constexpr const char* kTwoEntries =
    "bonus_pack_site {\"name\": \"site_visit\", \"stat\": \"site\", \"items\": [{\"name\": \"mana\", \"amount\": 25}]}\n"
    "bonus_pack_news {\"name\": \"mail_gift\", \"items\": [{\"name\": \"mana\", \"amount\": 100}, "
    "{\"name\": \"hint1\", \"amount\": 2}]}\n"
    "shop_bonus_1 {\"type\": \"site\", \"action\": \"timed\", \"timeout\": 86400, \"uri\": "
    "\"https://zibblesky.example/news\", \"id\": \"site_visit\"}\n"
    "shop_bonus_2 {\"type\": \"news\", \"action\": \"once\", \"uri\": \"https://zibblesky.example/whatsnew\", "
    "\"id\": \"mail_gift\"}\n";

class RewardsDisplay : public DisplayTest<Places> {
protected:
    // The shipped data with the settings file of the data folder, and a main menu of one button in
    // the middle of the window that opens the bank.
    void prepare(const std::string& settings) {
        const Case& f = GetParam();
        // Each run starts in a folder of its own.
        workDir = std::make_unique<zs::test::TempDir>();
        run = std::make_unique<zs::test::ProgramRun>();
        const int x = f.width / 2;
        const std::string start = "<Layout name=\"MainMenu\"><Button name=\"bank\" image=\"/ui/button.png\" x=\"" +
                                  std::to_string(x - 80) +
                                  "\" y=\"360\" width=\"160\" height=\"48\"><Click cmd=\"layout\" "
                                  "param=\"ShopMoney\"/></Button></Layout>\n";
        zs::test::mirrorShippedDataWithMainMenu(workDir->path(), f.aspect, start, {{"config.txt", settings}});
        run->setStartFolder(workDir->path());
        run->storeWindowed("1");
    }
    std::string savedSettings() {
        return base64Decode(readText(fs::path(workDir->path()) / "temp" / "default" / "config.txt"));
    }
    void keep(const std::string& shot, const std::string& name) {
        zs::test::keepScreenshot(shot, "zs_rewards_" + std::string(GetParam().name) + "_" + name + ".png");
    }

    std::unique_ptr<zs::test::TempDir> workDir;
    std::unique_ptr<zs::test::ProgramRun> run;
};

const ofColor kSky{0x1B, 0x2A, 0x4A};

// The green of a button.
bool green(const Screenshot& shot, int x, int y) {
    const ofColor c = shot.at(x, y);
    return c.g > c.r + 40 && c.g > c.b + 40;
}

// The light paper of a frame.
bool paper(const Screenshot& shot, int x, int y) {
    const ofColor c = shot.at(x, y);
    return c.r + c.g + c.b > 3 * 170;
}

TEST_P(RewardsDisplay, TheRewardBoxSpacesOneToThreeGoodsOverItsWidth) {
    const Case& f = GetParam();
    const char* goods[] = {R"({"name":"mana","amount":77})", R"({"name":"hint1","amount":2})", R"({"name":"key","amount":1})"};
    std::string items;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        items += std::string(n > 1 ? "," : "") + goods[n - 1];
        prepare("");
        const std::string payload = run->file("push.json");
        std::ofstream(payload) << R"({"zibble":{"id":"b","n":)" << 40 + n
                               << R"(,"p":{"m":"REMOTE_BONUS_GIFT","stat":"push","items":[)" << items << "]}}}";
        const std::string shot = run->file("box.png");
        ASSERT_EQ(run->run(x(), {"--test-after-splash", "--test-frames", "90", "--test-push-payload", payload,
                                  "--test-screenshot", "70:" + shot},
                              40'000),
                  0)
            << run->output();
        keep(shot, "box" + std::to_string(n));
        Screenshot picture;
        ASSERT_TRUE(picture.load(shot));
        // The box stands 600 x 380 from y 194, its message on top. The icons' centres lie at
        // i x 540 / (n + 1) in "bonus_content" (30 from the box's edge), 100 + 6 + 48 from its top;
        // the paper between them stays light.
        const int iconY = 194 + 100 + 6 + 48;
        // Inside each disc, below and left of its glyph.
        for (int i = 1; i <= n; ++i)
            EXPECT_FALSE(paper(picture, f.boxX + 30 + i * 540 / (n + 1) - 22, iconY + 14)) << "icon " << i;
        EXPECT_TRUE(paper(picture, f.boxX + 30 + 540 / (2 * (n + 1)), iconY)) << "paper before the first";
        EXPECT_TRUE(paper(picture, f.boxX + 300, 194 + 306)) << "the box's paper over the button";
        // As tall as its content: the message in ink above the goods, nothing under the button.
        EXPECT_TRUE(picture.anyNear(f.boxX + 60, 194 + 18, f.boxX + 540, 194 + 88, {0x40, 0x20, 0x10}, 40)) << "the message on top";
        EXPECT_FALSE(paper(picture, f.boxX + 300, 194 + 400)) << "no empty lower half under the button";
    }
}

TEST_P(RewardsDisplay, TheBankGivesItsFirstVisitGiftOnceAndListsItsBonusEntries) {
    const Case& f = GetParam();
    prepare(kTwoEntries);
    const int centre = f.width / 2;
    const int closeX = f.boxX + 300, closeY = 194 + 314 + 24;
    const int rowButtonX = f.rowsX + f.rowButtonX + 80, rowButtonY = 110 + 56 + f.rowButtonY + 24;
    run->writeScript(click(60, centre, 384) + click(130, closeX, closeY) + click(200, rowButtonX, rowButtonY) +
                        click(280, closeX, closeY) + click(320, f.backX + 80, 716) + click(360, centre, 384));
    const std::string links = run->file("links.txt");
    ASSERT_EQ(run->run(x(), {"--test-after-splash", "--test-input-frames", "--test-frames", "440", "--test-input",
                              run->scriptFile(), "--test-opened-links", links, "--test-screenshot",
                              "100:" + run->file("gift.png"), "--test-screenshot", "180:" + run->file("list.png"),
                              "--test-screenshot", "260:" + run->file("site.png"), "--test-screenshot",
                              "420:" + run->file("again.png")}),
              0)
        << run->output();
    Screenshot gift, list, site, again;
    for (auto [shot, name] : {std::pair{&gift, "gift"}, {&list, "list"}, {&site, "site"}, {&again, "again"}}) {
        keep(run->file(std::string(name) + ".png"), name);
        ASSERT_TRUE(shot->load(run->file(std::string(name) + ".png"))) << name;
    }
    EXPECT_FALSE(gift.patchNear(0, 94, 12, 106, kSky, 10, 0.25)) << "the gift box darkens the bank";
    EXPECT_TRUE(paper(gift, f.boxX + 300, 194 + 306)) << "the gift box";
    EXPECT_TRUE(list.patchNear(0, 94, 12, 106, kSky, 10)) << "closed";
    for (int row = 0; row < 2; ++row)
        EXPECT_TRUE(green(list, rowButtonX - 50, rowButtonY + row * f.rowHeight - 14)) << "the button of row " << row;
    EXPECT_FALSE(green(list, rowButtonX - 50, rowButtonY + 2 * f.rowHeight - 14)) << "no third entry";
    EXPECT_FALSE(site.patchNear(0, 94, 12, 106, kSky, 10, 0.25)) << "the timed entry's reward box";
    EXPECT_TRUE(again.patchNear(0, 94, 12, 106, kSky, 10)) << "no gift on the second visit";
    EXPECT_TRUE(green(again, rowButtonX - 50, rowButtonY - 14)) << "the news entry moved up into the first row";
    EXPECT_FALSE(green(again, rowButtonX - 50, rowButtonY + f.rowHeight - 14)) << "the page was visited: one entry left";
    EXPECT_NE(readText(links).find("https://zibblesky.example/news"), std::string::npos) << readText(links);

    const std::string settings = savedSettings();
    EXPECT_NE(settings.find("initgame_params_mana 1075\n"), std::string::npos) << "1000, 50 for the visit, 25 for the page";
    EXPECT_NE(settings.find("first_visit_bank_bonus 1\n"), std::string::npos);
    EXPECT_NE(settings.find("shop_bonus_1_state completed\n"), std::string::npos);
}

TEST_P(RewardsDisplay, WithoutEntriesTheBonusListShowsItsStub) {
    const Case& f = GetParam();
    prepare("first_visit_bank_bonus 1\n");
    run->writeScript(click(60, f.width / 2, 384));
    const std::string shot = run->file("empty.png");
    ASSERT_EQ(run->run(x(), {"--test-after-splash", "--test-input-frames", "--test-frames", "140", "--test-input",
                              run->scriptFile(), "--test-screenshot", "120:" + shot}),
              0)
        << run->output();
    keep(shot, "empty");
    Screenshot empty;
    ASSERT_TRUE(empty.load(shot));
    EXPECT_TRUE(empty.patchNear(0, 94, 12, 106, kSky, 10)) << "no gift: given before";
    // The stub's picture (64 wide, centred in the rows, 40 below their top) on the panel's paper.
    const int stubX = f.rowsX + f.rowsWidth / 2, stubY = 110 + 56 + 40 + 32;
    EXPECT_TRUE(empty.anyNear(stubX - 30, stubY - 40, stubX + 30, stubY + 40, ofColor(200, 70, 125), 50))
        << "the stub's picture";
    EXPECT_TRUE(paper(empty, stubX - 70, stubY)) << "the panel's paper beside it";
    EXPECT_FALSE(green(empty, f.rowsX + f.rowButtonX + 30, 110 + 56 + f.rowButtonY + 10)) << "no row button";
}

INSTANTIATE_TEST_SUITE_P(BothForms, RewardsDisplay, ::testing::ValuesIn(kForms),
                         FormName());

}  // namespace
