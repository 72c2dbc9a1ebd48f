// The options screens in the real program under an Xvfb of the test's own, in both forms: the
// language switched to Russian and back (the menus drawn in Cyrillic between), and on one run a
// first player named, the sound switched off, a second player made and made active (with
// settings of their own), deleted again, and a PIN set and cleared.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>

#include "MenuDisplaySupport.h"
#include "support/DisplayFixture.h"

namespace {

using namespace zs::test;

struct Places {
    int switchX, rowY;     // the centre of the first switch; rows are rowStep apart
    int rowStep;
    int playersX, playersY;
};
using Case = FormCase<Places>;

constexpr Case kLandscapeForm = formCase(kLandscape, Places{528, 190, 76, 986, 418});
constexpr Case kPortraitForm = formCase(kPortrait, Places{416, 190, 76, 756, 266});

// The columns between the first and the last pixel near the colour in the band.
int inkWidth(const Screenshot& shot, int x0, int y0, int x1, int y1, const ofColor& color, int tolerance = 40) {
    int left = x1, right = x0 - 1;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (shot.near(x, y, color, tolerance)) {
                left = std::min(left, x);
                right = std::max(right, x);
                break;
            }
    return right < left ? 0 : right - left + 1;
}

// Pixels of the box that are not near the colour.
int countFar(const Screenshot& shot, int x0, int y0, int x1, int y1, const ofColor& color, int tolerance) {
    return (x1 - x0) * (y1 - y0) - countNear(shot, x0, y0, x1, y1, color, tolerance);
}

// With ZS_KEEP_SCREENSHOTS set to a folder, the run's pictures are copied there to be looked at.
void keepScreenshots(const ProgramRun& program, const std::string& form) {
    const char* folder = std::getenv("ZS_KEEP_SCREENSHOTS");
    if (!folder || !*folder) return;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(program.file(""), error))
        if (entry.path().extension() == ".png")
            std::filesystem::copy_file(entry.path(), std::filesystem::path(folder) / (form + "_" + entry.path().filename().string()),
                                       std::filesystem::copy_options::overwrite_existing, error);
}

class OptionsDisplay : public DisplayTest<Places> {};

const ofColor kTitle{255, 244, 216}, kSwitchOn{70, 180, 90}, kSwitchOff{110, 116, 140};

TEST_P(OptionsDisplay, TheLanguageSwitchesToRussianAndBack) {
    const Case& f = GetParam();
    program.storeWindowed("1");
    const bool wide = f.width == 1366;
    const int box = (f.width - 520) / 2;
    std::vector<std::string> options{"--test-frames", "0", "--test-after-splash", "--test-input-frames"};
    ScriptSteps s(600);
    s.click(56, 712, 200);                        // the options
    s.type("Anna").enter();                       // the first player's name
    s.shot(options, program.file("options_en.png"));
    if (wide) {
        s.click(1106, 240);                       // Русский
    } else {
        s.click(756, 190);                        // the language screen
        s.shot(options, program.file("language_en.png"));
        s.click(f.width / 2 + 120, 250).click(f.width / 2, 450);  // Русский, apply
    }
    s.shot(options, program.file("confirm_ru.png"));
    s.click(box + 110, 500, 220);                 // yes
    if (!wide) s.shot(options, program.file("options_portrait_ru.png")).click(56, 56, 200);  // back
    s.shot(options, program.file("main_ru.png"));
    s.click(56, 712, 200);
    s.shot(options, program.file("options_ru.png"));
    if (wide) {
        s.click(866, 240);
    } else {
        s.click(756, 190).click(f.width / 2 - 120, 250).click(f.width / 2, 450);
    }
    s.click(box + 110, 500, 220);
    if (!wide) s.click(56, 56, 200);
    s.shot(options, program.file("main_en.png"));
    options[1] = std::to_string(s.frame() + 10);
    program.writeScript(s.text());
    options.push_back("--test-input");
    options.push_back(program.scriptFile());
    ASSERT_EQ(run(options), 0) << program.output();
    keepScreenshots(program, f.name);

    Screenshot optionsEn, confirm, mainRu, optionsRu, mainEn;
    ASSERT_TRUE(optionsEn.load(program.file("options_en.png")));
    ASSERT_TRUE(confirm.load(program.file("confirm_ru.png")));
    ASSERT_TRUE(mainRu.load(program.file("main_ru.png")));
    ASSERT_TRUE(optionsRu.load(program.file("options_ru.png")));
    ASSERT_TRUE(mainEn.load(program.file("main_en.png")));
    // Between the back button and the right edge.
    const int titleEn = inkWidth(optionsEn, 100, 40, f.width - 100, 90, kTitle);
    const int titleRu = inkWidth(optionsRu, 100, 40, f.width - 100, 90, kTitle);
    EXPECT_GT(titleEn, 80) << "the options title";
    EXPECT_GT(titleRu, titleEn + 40) << "\"Настройки\" is wider than \"Options\"";
    EXPECT_TRUE(anyNear(confirm, box + 30, 480, box + 490, 520, {255, 255, 255}, 60)) << "the confirmation's buttons";
    // The front planet's caption: "Play", then "Играть", then "Play" again.
    const int centre = f.width / 2;
    const int playEn = inkWidth(mainEn, centre - 150, 472, centre + 150, 504, {255, 255, 255}, 6);
    const int playRu = inkWidth(mainRu, centre - 150, 472, centre + 150, 504, {255, 255, 255}, 6);
    EXPECT_GT(playEn, 40);
    EXPECT_GT(playRu, playEn + 25) << "the main menu is drawn in Russian, then in English again";
    EXPECT_TRUE(skyInTopLeft(mainEn)) << "back on the main menu";
    // "Детский режим", the longest Russian label, keeps a clear gap before its switch.
    const int kidsY = f.rowY + 3 * f.rowStep, switchLeft = f.switchX - 48;
    EXPECT_GT(inkWidth(optionsRu, switchLeft - 200, kidsY - 20, switchLeft, kidsY + 20, {255, 255, 255}), 100)
        << "the kids mode label";
    EXPECT_EQ(countNear(optionsRu, switchLeft - 40, kidsY - 20, switchLeft - 2, kidsY + 20, {255, 255, 255}, 40), 0)
        << "the kids mode label runs up to its switch";
}

// The parts of the options screens both runs below find in the same places.
struct ScreenPlaces {
    explicit ScreenPlaces(const Case& f)
        : box((f.width - 520) / 2), slotX(box + 260), del(box + 406), kids(f.rowY + 3 * f.rowStep),
          symbols((f.width - 840 + 20) / 2 + 32), places((f.width - 400 + 20) / 2) {}
    int symbol(int digit) const { return symbols + digit * 84; }
    int slotY(int i) const { return 242 + i * 76; }
    int box, slotX, del, kids;
    int symbols;  // the centre of the first PIN symbol
    int places;   // the left edge of the first place (it holds the first symbol)
    static constexpr int kApplyY = 576;
};

bool switchShows(const Screenshot& shot, const Case& f, int y, const ofColor& colour) {
    return countNear(shot, f.switchX - 40, y - 18, f.switchX + 40, y + 18, colour, 30) > 400;
}

void runScript(ProgramRun& program, const XvfbServer& x, ScriptSteps& s, std::vector<std::string>& options, const Case& f) {
    options[1] = std::to_string(s.frame() + 10);
    program.writeScript(s.text());
    options.push_back("--test-input");
    options.push_back(program.scriptFile());
    ASSERT_EQ(program.run(x, options), 0) << program.output();
    keepScreenshots(program, f.name);
}

TEST_P(OptionsDisplay, TheSoundSwitchAndASecondPlayerWithSettingsOfTheirOwn) {
    const Case& f = GetParam();
    program.storeWindowed("1");
    const ScreenPlaces at(f);
    std::vector<std::string> options{"--test-frames", "0", "--test-after-splash", "--test-input-frames"};
    ScriptSteps s(600);
    s.click(56, 712, 200);
    s.shot(options, program.file("first_name.png"));
    s.type("Anna").enter();
    s.click(f.switchX, f.rowY);                      // sound off
    s.shot(options, program.file("sound_off.png"));
    s.click(f.playersX, f.playersY);                 // the board
    s.click(at.slotX, at.slotY(1));                  // an empty slot: a new player
    s.type("Ben").enter(200);
    s.shot(options, program.file("board.png"));
    s.click(at.slotX, at.slotY(1), 60);              // select Ben
    s.click(at.slotX, ScreenPlaces::kApplyY, 200);         // apply: Ben plays now
    s.shot(options, program.file("ben.png"));
    s.click(f.playersX, f.playersY);
    s.click(at.del, at.slotY(1));                    // delete Ben (selected, so his "del" shows)
    s.click(at.box + 110, 500, 200);                 // yes: the board comes back with Anna alone
    s.shot(options, program.file("board_after.png"));
    s.click(at.box + 476 + 16, 124 + 8 + 16, 150);   // close the board
    s.shot(options, program.file("deleted.png"));
    runScript(program, x(), s, options, f);
    if (HasFatalFailure()) return;

    Screenshot firstName, soundOff, board, ben, boardAfter, deleted;
    for (auto [shot, name] : {std::pair{&firstName, "first_name.png"}, {&soundOff, "sound_off.png"}, {&board, "board.png"},
                              {&ben, "ben.png"}, {&boardAfter, "board_after.png"}, {&deleted, "deleted.png"}})
        ASSERT_TRUE(shot->load(program.file(name))) << name;
    EXPECT_TRUE(anyNear(firstName, at.box + 80, 314, at.box + 440, 362, {250, 246, 236}, 20)) << "the name field";
    EXPECT_TRUE(switchShows(soundOff, f, f.rowY, kSwitchOff)) << "the sound switch shows off";
    EXPECT_TRUE(switchShows(soundOff, f, f.rowY + f.rowStep, kSwitchOn)) << "music stays on";
    EXPECT_GT(countNear(board, at.slotX - 170, at.slotY(0) - 25, at.slotX + 170, at.slotY(0) + 25, {70, 60, 140}, 30), 2000)
        << "Anna's slot is the selected one";
    // A name reaches up above the middle of its slot; the empty slot's "---" does not.
    auto nameIn = [&](const Screenshot& shot, int slot) {
        return anyNear(shot, at.slotX - 160, at.slotY(slot) - 13, at.slotX - 100, at.slotY(slot) - 5, {255, 255, 255}, 30);
    };
    EXPECT_TRUE(nameIn(board, 1)) << "Ben's name in the second slot";
    EXPECT_FALSE(nameIn(board, 2));
    EXPECT_TRUE(switchShows(ben, f, f.rowY, kSwitchOn)) << "Ben has settings of his own: his sound is on";
    EXPECT_FALSE(nameIn(boardAfter, 1)) << "Ben's slot is empty again";
    EXPECT_TRUE(nameIn(boardAfter, 0));
    EXPECT_TRUE(switchShows(deleted, f, f.rowY, kSwitchOff)) << "Ben gone, Anna plays again with her sound off";
    std::ifstream in(program.file("start/temp/profile.json"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({ "active" : "Anna", "users" : [ "default", "Anna" ] })");
}

TEST_P(OptionsDisplay, APinSetAndCleared) {
    const Case& f = GetParam();
    program.storeWindowed("1");
    const ScreenPlaces at(f);
    std::vector<std::string> options{"--test-frames", "0", "--test-after-splash", "--test-input-frames"};
    ScriptSteps s(600);
    s.click(56, 712, 200);
    s.type("Anna").enter();
    s.click(f.switchX, at.kids, 200);                // kids mode: the PIN screen
    s.shot(options, program.file("pin_choose.png"));
    for (int d : {3, 1, 4}) s.click(at.symbol(d), 512, 20);
    s.shot(options, program.file("pin_entered.png"));
    s.click(at.symbol(1), 512, 100);
    for (int d : {3, 1, 4, 1}) s.click(at.symbol(d), 512, 20);
    s.click(0, 0, 200);                              // nothing: the screen goes back by itself
    s.shot(options, program.file("kids_on.png"));
    s.click(f.switchX, at.kids, 200);
    s.shot(options, program.file("pin_enter.png"));
    for (int d : {3, 1, 4, 1}) s.click(at.symbol(d), 512, 20);
    s.click(0, 0, 200);
    s.shot(options, program.file("kids_off.png"));
    runScript(program, x(), s, options, f);
    if (HasFatalFailure()) return;

    Screenshot pinChoose, pinEntered, kidsOn, pinEnter, kidsOff;
    for (auto [shot, name] : {std::pair{&pinChoose, "pin_choose.png"}, {&pinEntered, "pin_entered.png"},
                              {&kidsOn, "kids_on.png"}, {&pinEnter, "pin_enter.png"}, {&kidsOff, "kids_off.png"}})
        ASSERT_TRUE(shot->load(program.file(name))) << name;
    EXPECT_GT(countFar(pinChoose, at.symbol(0) - 32, 480, at.symbol(9) + 32, 544, pinChoose.at(5, 512), 40), 3000)
        << "the ten symbols over the sky";
    for (int i = 0; i < 4; ++i) {
        const int x0 = at.places + i * 100 + 20, y0 = 250;  // the inner 40 x 40 of the place
        const ofColor empty = pinChoose.at(x0 + 20, y0 + 20);
        const int changed = countFar(pinEntered, x0, y0, x0 + 40, y0 + 40, empty, 30);
        if (i < 3)
            EXPECT_GT(changed, 600) << "place " << i << " shows its symbol";
        else
            EXPECT_LT(changed, 100) << "the last place is still empty";
    }
    EXPECT_TRUE(switchShows(kidsOn, f, at.kids, kSwitchOn)) << "the code was chosen and repeated: kids mode on";
    // The titles differ by mode: "Enter your code" against "Choose a code".
    EXPECT_NE(inkWidth(pinEnter, 100, 60, f.width - 100, 110, kTitle), inkWidth(pinChoose, 100, 60, f.width - 100, 110, kTitle));
    EXPECT_TRUE(switchShows(kidsOff, f, at.kids, kSwitchOff)) << "the code switched it off again";
}

// A name typed with real X key events (xdotool, as a player's keyboard sends them) into the real
// window: the Russian letters and the Latin ones reach the name box through the input method
// while the program holds at the open box, the space and the accented letter are refused with
// the hint, and Enter keeps the name as typed.
TEST_P(OptionsDisplay, ANameTypedWithRealKeysKeepsItsRussianLetters) {
    const Case& f = GetParam();
    const std::string xdotool = "/usr/bin/xdotool";
    if (!std::filesystem::exists(xdotool)) GTEST_SKIP() << "no " << xdotool;
    program.storeWindowed("1");
    const ScreenPlaces at(f);
    std::vector<std::string> options{"--test-frames", "0", "--test-after-splash", "--test-input-frames"};
    ScriptSteps s(600);
    s.click(56, 712, 200);  // the options: the first-name box
    const int hold = s.frame();
    s.shot(options, program.file("name_box.png"), 30);
    s.shot(options, program.file("typed.png"));
    s.enter(120);
    s.shot(options, program.file("named.png"));
    options.push_back("--test-hold");
    options.push_back(std::to_string(hold) + ":" + program.file("typed.done"));
    options[1] = std::to_string(s.frame() + 10);
    program.writeScript(s.text());
    options.push_back("--test-input");
    options.push_back(program.scriptFile());

    int code = -1;
    std::thread runner([&] { code = run(options); });
    // The box is open once its screenshot is written; the program holds there until typed.done.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::milliseconds(hangGuardMs(60'000));
    while (!std::filesystem::exists(program.file("name_box.png")) && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::string typing;
    const std::vector<std::string> env{"DISPLAY=" + x().display()};
    // The pointer over the window gives it the keyboard (no window manager runs).
    const int moved = runProgram({xdotool, "mousemove", std::to_string(f.width / 2), "200"}, env, 20'000, &typing);
    const int typed = runProgram({xdotool, "type", "--delay", "30", "\xd0\x97\xd0\xb8\xd0\xb1\xd0\xb1\xd0\xbb \xc3\x89va"},
                                 env, 60'000, &typing);
    std::ofstream(program.file("typed.done")) << "typed\n";
    runner.join();
    ASSERT_EQ(moved, 0) << typing;
    ASSERT_EQ(typed, 0) << typing;
    ASSERT_EQ(code, 0) << program.output();
    keepScreenshots(program, f.name);

    Screenshot box, typedShot;
    ASSERT_TRUE(box.load(program.file("name_box.png")));
    ASSERT_TRUE(typedShot.load(program.file("typed.png")));
    const ofColor field{250, 246, 236};
    EXPECT_TRUE(anyNear(box, at.box + 80, 314, at.box + 440, 362, field, 20)) << "the name field";
    // Dark letters in the light field once typed, none before.
    const int inkBefore = countFar(box, at.box + 80, 320, at.box + 440, 356, field, 60);
    const int inkAfter = countFar(typedShot, at.box + 80, 320, at.box + 440, 356, field, 60);
    EXPECT_GT(inkAfter, inkBefore + 150) << "the typed letters show in the field";
    std::ifstream in(program.file("start/temp/profile.json"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "{ \"active\" : \"\xd0\x97\xd0\xb8\xd0\xb1\xd0\xb1\xd0\xbbva\", \"users\" : [ \"default\", "
              "\"\xd0\x97\xd0\xb8\xd0\xb1\xd0\xb1\xd0\xbbva\" ] }")
        << program.output();
}

INSTANTIATE_TEST_SUITE_P(BothForms, OptionsDisplay, ::testing::Values(kLandscapeForm, kPortraitForm),
                         FormName());

}  // namespace
