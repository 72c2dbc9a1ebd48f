// The real program under an Xvfb of the test's own, in both forms (the 4:3 one in English and in
// Russian), in the free-to-play edition: from a start screen of one button into the bank, its
// wheel button opens the fortune wheel; the wheel
// idles with its free spin due, a click on it turns the wheel (the spin button greys out while it
// turns), and a second after the wheel stops the reward box shows the prize. The slot table gives
// all the wins to the 100 mana, so the prize is known whatever the wheel draws; closed, the box
// leaves the bought spin's button with its price and the countdown to the next free spin.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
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
    int wheelX;            // the wheel's left edge (480 wide, its top at 150)
    int buttonX;           // the spin buttons' left edge (260 x 76, their top at 440)
    int bankButtonX;       // the bank's wheel button, left edge (200 x 64, its top at 620)
    int boxX;              // the reward box's left edge
};
using Case = FormCase<Places>;

// The form's language takes effect through the settings prepare() writes.
const Case kForms[] = {
    formCase(kLandscape, Places{150, 880, 1071, 383}),
    formCase(kPortrait, Places{36, 646, 736, 212}),
    formCase(named(kPortrait, "portrait_ru", "RU"), Places{36, 646, 736, 212}),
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

// The default table with every win on the 100 mana.
constexpr const char* kSettings =
    "fortune_enabled 1\n"
    "first_visit_bank_bonus 1\n"
    "fortune_wheel_slots {\"mana\": {\"quantity\": 30, \"appear_prob\": 100, \"choose_prob\": 0}, \"mana\": "
    "{\"quantity\": 100, \"appear_prob\": 100, \"choose_prob\": 10000}, \"gray\": {\"quantity\": 12, "
    "\"appear_prob\": 100, \"choose_prob\": 0}, \"disable_repetitions\": {\"appear_prob\": 100, \"choose_prob\": 0}, "
    "\"hint1\": {\"quantity\": 5, \"appear_prob\": 100, \"choose_prob\": 0}, \"_JACKPOT_\": {\"mana1\": 120, "
    "\"mana2\": 800, \"mana3\": 4800, \"appear_prob\": 100, \"choose_prob\": 0}, \"_CHEST_\": {\"bonus_pack\": "
    "\"action_pack3\", \"appear_prob\": 100, \"choose_prob\": 0}, \"_SPIN_\": {\"appear_prob\": 100, "
    "\"choose_prob\": 0}}\n";

class FortuneDisplay : public DisplayTest<Places> {
protected:
    // The shipped data with the settings above and a main menu of one button that opens the bank.
    void prepare() {
        const Case& f = GetParam();
        workDir = std::make_unique<zs::test::TempDir>();
        run = std::make_unique<zs::test::ProgramRun>();
        const std::string start = "<Layout name=\"MainMenu\"><Button name=\"bank\" image=\"/ui/button.png\" x=\"" +
                                  std::to_string(f.width / 2 - 80) +
                                  "\" y=\"360\" width=\"160\" height=\"48\"><Click cmd=\"layout\" "
                                  "param=\"ShopMoney\"/></Button></Layout>\n";
        zs::test::mirrorShippedDataWithMainMenu(workDir->path(), f.aspect, start,
                                                {{"config.txt", std::string(kSettings) + "options_language " + f.language + "\n"}});
        run->setStartFolder(workDir->path());
        run->storeWindowed("1");
    }
    std::string savedSettings() {
        return base64Decode(readText(fs::path(workDir->path()) / "temp" / "default" / "config.txt"));
    }
    // Loads the run's screenshot of that name, keeping a copy in $ZS_KEEP_SCREENSHOTS.
    void load(Screenshot& picture, const std::string& name) {
        const std::string path = run->file(name + ".png");
        zs::test::keepScreenshot(path, "zs_fortune_" + std::string(GetParam().name) + "_" + name + ".png");
        EXPECT_TRUE(picture.load(path)) << name;
    }

    std::unique_ptr<zs::test::TempDir> workDir;
    std::unique_ptr<zs::test::ProgramRun> run;
};

bool green(const ofColor& c) { return c.g > c.r + 40 && c.g > c.b + 40; }
bool orange(const ofColor& c) { return c.r > 200 && c.g > 80 && c.g < 190 && c.b < 110; }
bool grey(const ofColor& c) { return c.r > 110 && std::abs(c.r - c.b) < 30 && std::abs(c.g - c.b) < 30; }
bool paper(const ofColor& c) { return c.r + c.g + c.b > 3 * 170; }
bool gold(const ofColor& c) { return c.r > 150 && c.g > 100 && c.r > c.b + 50; }

// Whether three quarters of the spin button's band above its label have the look: a patch, since
// the label's length (and so where its letters lie) differs with the language.
bool spinButtonIs(const Screenshot& picture, const Case& f, bool (*look)(const ofColor&)) {
    int matching = 0, all = 0;
    for (int y = 446; y < 460; ++y)
        for (int x = f.buttonX + 30; x < f.buttonX + 230; ++x, ++all)
            if (look(picture.at(x, y))) ++matching;
    return matching * 4 >= all * 3;
}

TEST_P(FortuneDisplay, AFreeSpinFromTheBankTurnsTheWheelAndPaysItsPrize) {
    const Case& f = GetParam();
    prepare();
    const int cx = f.wheelX + 240, cy = 150 + 240;
    const int spinX = f.buttonX + 130, spinY = 440 + 38;
    // The spin takes 8 to 11.4 s of wheel time (60 frames a second) and the prize a second more.
    constexpr int kSpinAt = 160, kPrizeAt = kSpinAt + 780;
    run->writeScript(click(40, f.width / 2, 384) + click(100, f.bankButtonX + 100, 652) + click(kSpinAt, spinX, spinY) +
                     click(kPrizeAt + 20, f.boxX + 300, 194 + 314 + 24));
    ASSERT_EQ(run->run(x(),
                       {"--edition", "f2p", "--test-after-splash", "--test-input-frames", "--test-draw-every-frame",
                        "--test-frames", std::to_string(kPrizeAt + 60), "--test-input", run->scriptFile(),
                        "--test-screenshot", "90:" + run->file("bank.png"), "--test-screenshot",
                        "150:" + run->file("idle.png"), "--test-screenshot",
                        std::to_string(kSpinAt + 40) + ":" + run->file("spinning.png"), "--test-screenshot",
                        std::to_string(kSpinAt + 44) + ":" + run->file("spinning2.png"), "--test-screenshot",
                        std::to_string(kPrizeAt) + ":" + run->file("prize.png"), "--test-screenshot",
                        std::to_string(kPrizeAt + 50) + ":" + run->file("after.png")},
                       60'000),
              0)
        << run->output();
    Screenshot bank, idle, spinning, spinning2, prize, after;
    for (auto [picture, name] : {std::pair{&bank, "bank"}, {&idle, "idle"}, {&spinning, "spinning"},
                                 {&spinning2, "spinning2"}, {&prize, "prize"}, {&after, "after"}})
        load(*picture, name);

    EXPECT_TRUE(bank.patchAround(f.bankButtonX + 150, 640, ofColor(120, 80, 205), 60, 4)) << "the bank's violet wheel button";
    // Idle: the gold rim at the top, the hub, the first wedge (red, 10 degrees right of the top)
    // and the green free spin.
    EXPECT_TRUE(gold(idle.at(f.wheelX + 8, cy))) << "rim";
    EXPECT_TRUE(gold(idle.at(cx, cy + 30))) << "hub";
    const ofColor wedge = idle.at(cx + 87, cy - 187);  // 25 degrees right of the top, 206 out
    EXPECT_TRUE(wedge.r > wedge.g + 60 && wedge.r > wedge.b + 40) << "the red wedge";
    EXPECT_TRUE(spinButtonIs(idle, f, green)) << "the free spin is due";
    // Spinning: the grey button, and the wheel turning between two frames.
    EXPECT_TRUE(spinButtonIs(spinning, f, grey)) << "spin_disabled while it turns";
    int moved = 0;
    for (int i = 0; i < 12; ++i) {
        const double a = i * 3.14159265 / 6;
        const int px = cx + static_cast<int>(190 * std::sin(a));
        const int py = cy - static_cast<int>(190 * std::cos(a));
        if (!spinning.near(px, py, spinning2.at(px, py), 12)) ++moved;
    }
    EXPECT_GE(moved, 4) << "the wheel turns";
    // The prize: the reward box over the wheel, then the bought spin and the countdown.
    EXPECT_TRUE(paper(prize.at(f.boxX + 300, 194 + 306))) << "the reward box";
    // As tall as its content ("The wheel gives you:" over the prize, then Close): nothing under it.
    EXPECT_TRUE(prize.anyNear(f.boxX + 60, 194 + 18, f.boxX + 540, 194 + 88, {0x40, 0x20, 0x10}, 40)) << "its message on top";
    EXPECT_FALSE(paper(prize.at(f.boxX + 300, 194 + 400))) << "no empty lower half";
    EXPECT_TRUE(spinButtonIs(after, f, orange)) << "the bought spin with its price";
    EXPECT_TRUE(gold(after.at(f.wheelX + 8, cy))) << "the wheel stays";

    const std::string settings = savedSettings();
    EXPECT_NE(settings.find("initgame_params_mana 600\n"), std::string::npos) << "500 and the 100 won";
    EXPECT_NE(settings.find("fortune_spin_count 1\n"), std::string::npos);
    EXPECT_NE(settings.find("\"mana_100\" : { \"counter\" : 1 }"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("fortune_last_free_spin_time 0\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothForms, FortuneDisplay, ::testing::ValuesIn(kForms),
                         FormName());

}  // namespace
