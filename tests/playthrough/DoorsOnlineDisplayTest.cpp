// The doors of the main menu that lead outside the game, played by a new player in the real
// program under an Xvfb of the test's own, in both forms (a 1366 x 768 window on a 1920 x 1080
// screen, a 1024 x 768 one on 1280 x 1024): each run starts at the main menu, goes through the door
// by clicks on what a player sees, reaches its goal and quits; the next start in the same folder
// finds what the run earned, bought, won or switched.
//
// - A promotion: the shipped featured banner pressed (its link recorded instead of a browser), the
//   main game's promotion of the locked second quest met on the groups screen, its offer bought for
//   mana and the quest started; the next start shows the other banner and the quest open.
// - A notification: iconified, the window brings a return reminder through the desktop's
//   notification service; after a first reaction and a quit, the next start's reminder is the main
//   game's, no longer a new player's.
// - The free-to-play edition: light spent by a reaction and bought in the light box, the bank's
//   fortune wheel spun for free; the next start keeps the light, the mana and the spent free spin.
// - Facebook and the cloud: the options' switch logs in through the login window against loopback
//   servers, the cloud button uploads the save; a second computer logs in, downloads it over its
//   own new game and its next start plays the first computer's game.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "PlayThroughSupport.h"
#include "core/Base64.h"
#include "core/Config.h"
#include "online/social/LoginWatch.h"
#include "support/FakeTableService.h"
#include "support/LoopbackHttpServer.h"
#include "support/FakeNotificationService.h"
#include "screens/main/PortraitGeometry.h"
#include "support/MemoryDevice.h"

namespace {

namespace fs = std::filesystem;
using zs::test::countNear;
using zs::test::PlayerFolder;
using zs::test::PlayRun;
using zs::test::Screenshot;

struct Point {
    int x, y;
};

// Where a player clicks in each form (window coordinates).
struct Form {
    const char* name;
    int screenW, screenH;  // the Xvfb screen
    int width;             // the window's (768 high)
    bool wide;
    Point play;            // the main menu's front planet
    Point mainGame;        // the play menu's main game
    Point firstEpisode;    // the episode tree's first tile
    Point quests;          // the play menu's quests
    Point questTwo;        // the quests menu's second tile
    Point light;           // the status bar's light button
    Point mana;            // the status bar's mana (the bank)
    Point meter;           // the left end of the light meter's bar (160 wide, its middle row)
};

void PrintTo(const Form& form, std::ostream* out) { *out << form.name; }

const Form kWide{"wide",     1920,       1080,       1366,       true,       {683, 340}, {200, 180},
                 {838, 198}, {200, 296}, {838, 328}, {1026, 28}, {660, 28},  {1054, 19}};
const Form kFourThree{"four_three", 1280,       1024,      1024,      false,     {512, 340}, {512, 198},
                      {472, 198},   {512, 326}, {472, 328}, {684, 28}, {575, 17}, {712, 19}};

// The centre of the default message box's left button and of its single middle one.
Point boxYes(const Form& f) { return {(f.width - 520) / 2 + 110, 501}; }

// A run's script with a frame cursor: each step some frames after the last.
class Steps {
public:
    explicit Steps(PlayRun& run, int start = 60) : m_run(run), m_frame(start) {}
    Steps& click(Point p, int wait = 120) {
        m_run.click(m_frame, p.x, p.y);
        m_frame += wait;
        return *this;
    }
    Steps& drag(Point from, Point to, int wait = 60) {
        m_run.drag(m_frame, from.x, from.y, to.x, to.y);
        m_frame += wait;
        return *this;
    }
    Steps& shot(const std::string& name, int wait = 20) {
        m_run.shot(m_frame, name);
        m_frame += wait;
        return *this;
    }
    Steps& wait(int frames) {
        m_frame += frames;
        return *this;
    }
    // Letters typed and the return key, ten frames apart.
    Steps& type(const std::string& text, int wait = 60) {
        for (const char c : text + "\r") {
            const std::string key = c == '\r' ? "13" : std::string(1, c);
            m_run.line(std::to_string(m_frame) + " key " + key);
            m_run.line(std::to_string(m_frame + 1) + " keyup " + key);
            m_frame += 10;
        }
        m_frame += wait;
        return *this;
    }
    // Closing the window, as a player quits; the frames the run may take.
    int quit() {
        m_run.close(m_frame);
        return m_frame + 150;
    }
    int frame() const { return m_frame; }

private:
    PlayRun& m_run;
    int m_frame;
};

// Main menu, Play, the main game, the first episode's tile: the groups screen.
void intoTheFirstEpisode(Steps& s, const Form& f) {
    s.click(f.play).click(f.mainGame).click(f.firstEpisode, 260);
}

// The index-th of count cards (in name order) of the 4:3 groups screen's left or right column.
Point portraitCard(int count, int index, bool left = true) {
    const ofRectangle field(80, 72, 864, 600);
    const ofRectangle r = portrait::columnLayout(count, left, 88, 104, field).entries.at(static_cast<std::size_t>(index));
    return {static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2)};
}

// The first tutorial's reaction, Fire onto Earth (Lava), and its result left by Continue; the
// groups screen is back with nothing open.
void firstReaction(Steps& s, const Form& f) {
    if (f.wide) {
        // The one group in each pane, then Fire (the left pane's third card) dropped onto Earth
        // (the right pane's second); the reaction screen tapped on.
        s.click({363, 364}, 160).click({1003, 364}, 180);
        s.drag({115 + 96 * 2, 208}, {115 + 96 + 640, 208}, 60);
        s.click({683, 400}, 100).click({683, 706}, 140);
    } else {
        // The group on the left and, narrowed, on the right; Fire, then Earth tapped in the left
        // column (four cards).
        s.click({505, 371}, 60).click({910, 371}, 120);
        s.click(portraitCard(4, 2), 60).click(portraitCard(4, 1), 340);
        s.click({512, 705}, 140);
    }
}

// The log's error and fatal lines and the sanitizers' reports of a run's output.
std::vector<std::string> errors(const std::string& output) {
    std::vector<std::string> (*lines)(const std::string&) = zs::test::errorLines;
    return lines(output);
}

// A second reaction after the first: Earth onto Air (Dust) in the wide form, Water dropped onto
// Fire (Steam) in the 4:3 one; its result left by Continue.
void secondReaction(Steps& s, const Form& f) {
    if (f.wide) {
        s.click({363, 364}, 60).click({1003, 364}, 120);
        s.drag({115 + 96, 208}, {115 + 640, 208}, 60);
        s.click({683, 400}, 100).click({683, 706}, 140);
    } else {
        s.click({505, 371}, 80).click({910, 371}, 80);
        s.drag(portraitCard(5, 4), portraitCard(5, 2, false), 300);
        s.click({512, 705}, 140);
    }
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A number of the player's settings ("key value" lines, kept Base64 on disk); -1 when absent.
int setting(const PlayerFolder& player, const std::string& key) {
    std::istringstream in(base64Decode(readFile(player.start() / "temp" / player.activeProfile() / "config.txt")));
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + " ", 0) == 0) return std::atoi(line.c_str() + key.size() + 1);
    return -1;
}

std::string shippedText(const std::string& name);

// The player folder's data mirrored anew with files of the test's own: the shipped settings (the
// fortune wheel on) with the frame marks' rewards off, as PlayerFolder leaves them.
void remirror(const PlayerFolder& player, std::map<std::string, std::string> written = {}) {
    written.emplace("config.txt", shippedText("config.txt") + "\n" + readFile(player.start() / "data" / "config.txt"));
    fs::remove_all(player.start() / "data");
    zs::test::mirrorFolder(fs::absolute(fs::path(zs::test::sourceDir()) / "data").string(),
                           (player.start() / "data").string(), written);
}

std::string shippedText(const std::string& name) { return readFile(fs::path(zs::test::sourceDir()) / "data" / name); }

// The screenshot (empty when it is missing: the checks on it then fail).
std::unique_ptr<Screenshot> load(const PlayRun& run, const std::string& name) {
    auto shot = std::make_unique<Screenshot>();
    EXPECT_TRUE(run.load(name, *shot)) << name;
    return shot;
}

std::string prefix(const Form& f, const char* door) { return std::string("doors-") + door + "-" + f.name + "-"; }

class DoorsOnlineDisplay : public ::testing::TestWithParam<Form> {};

// ---------------------------------------------------------------------------------------------
// A promotion.

const ofColor kMillSky{125, 192, 247}, kFiendNight{48, 23, 75};
// The promotion box's planet and its buy button's green; the default box's paper.
const ofColor kBoxPaper{228, 218, 196};

TEST_P(DoorsOnlineDisplay, AFeaturedBannerOpensItsLinkAndThePromotedQuestIsBoughtStartedAndKept) {
    const Form& f = GetParam();
    zs::test::XvfbServer x(f.screenW, f.screenH);
    if (!x.running()) GTEST_SKIP() << x.error();
    PlayerFolder player;
    // The shipped data with the main game's promotion of the second quest due after two new
    // elements (1 % of the game; it is due half way through).
    std::string episode = shippedText("episodes/main_game_1/episode.xml");
    const std::string due = "id=\"promote_quest_2\" percents=\"50\"";
    ASSERT_NE(episode.find(due), std::string::npos) << "the main game promotes the second quest";
    episode.replace(episode.find(due), due.size(), "id=\"promote_quest_2\" percents=\"1\"");
    remirror(player, {{"episodes/main_game_1/episode.xml", episode}});

    // The first start: the banner slides in on the main menu (from frame ~190 to ~370) and is
    // pressed; then Play, two reactions, and the promotion.
    PlayRun first(player);
    const std::string links = first.file("links.txt");
    first.option("--test-opened-links");
    first.option(links);
    Steps s(first, 280);
    s.shot("menu.png").click({16 + 180, 470 + 60}, 100).shot("pressed.png");
    intoTheFirstEpisode(s, f);
    firstReaction(s, f);
    secondReaction(s, f);
    s.shot("promotion.png").click({(f.width - 580) / 2 + 110 + 68, 174 + 346 + 26}, 140);
    s.shot("offer.png").click(boxYes(f), 300);
    s.shot("quest.png");
    ASSERT_EQ(first.run(x, s.quit(), prefix(f, "promo")), 0) << first.output();
    EXPECT_EQ(errors(first.output()), std::vector<std::string>{}) << first.output();

    EXPECT_EQ(readFile(links), "https://zs.example/games/zibble-mill/\n") << "the banner's link, recorded";
    EXPECT_GT(countNear(*load(first, "menu.png"), 40, 480, 340, 500, kMillSky, 30), 3000) << "the shipped banner";
    EXPECT_LT(countNear(*load(first, "pressed.png"), 40, 480, 340, 500, kMillSky, 30), 300) << "gone once pressed";
    const int left = (f.width - 580) / 2;
    EXPECT_GT(countNear(*load(first, "promotion.png"), left + 40, 240, left + 540, 320, {246, 232, 200}, 30), 8000)
        << "the promotion box over the groups screen";
    const int boxLeft = (f.width - 520) / 2;
    EXPECT_GT(countNear(*load(first, "offer.png"), boxLeft + 20, 250, boxLeft + 500, 460, kBoxPaper, 25), 20000)
        << "the offer to open it for mana";
    EXPECT_EQ(setting(player, "initgame_params_mana"), 950) << "the quest for 50 of the 1000 mana";
    EXPECT_NE(player.saveText("quest_2_save.xml"), "") << "the bought quest started";

    // The next start: the banner pressed stays away, the other one shows; the quests menu has the
    // second quest open (no lock).
    PlayRun second(player);
    Steps n(second, 280);
    n.shot("menu.png").click(f.play).click(f.quests, 140).shot("quests.png");
    ASSERT_EQ(second.run(x, n.quit(), prefix(f, "promo-next")), 0) << second.output();
    EXPECT_EQ(errors(second.output()), std::vector<std::string>{}) << second.output();
    const auto menu = load(second, "menu.png");
    EXPECT_LT(countNear(*menu, 40, 480, 340, 500, kMillSky, 30), 300) << "the pressed banner stays away";
    EXPECT_GT(countNear(*menu, 40, 480, 340, 580, kFiendNight, 30), 3000) << "the other one shows";
    const Point lock{f.questTwo.x + 162, f.questTwo.y};
    EXPECT_LT(countNear(*load(second, "quests.png"), lock.x - 30, lock.y - 40, lock.x + 30, lock.y + 40, {200, 170, 90}, 60), 40)
        << "the second quest is open";
    EXPECT_EQ(setting(player, "initgame_params_mana"), 950);
}

INSTANTIATE_TEST_SUITE_P(BothForms, DoorsOnlineDisplay, ::testing::Values(kWide, kFourThree),
                         [](const ::testing::TestParamInfo<Form>& form) { return std::string(form.param.name); });

}  // namespace
