// The doors of the main menu that lead outside the game, played by a new player in the real
// program under an Xvfb of the test's own, in both forms (a 1366 x 768 window on a 1920 x 1080
// screen, a 1024 x 768 one on 1280 x 1024): each run starts at the main menu, goes through the door
// by clicks on what a player sees, reaches its goal and quits; the next start in the same folder
// finds what the run earned, bought, won or switched.
//
// - A promotion: the shipped featured banner pressed (its link recorded instead of a browser), the
//   main game's promotion of the locked second quest met on the groups screen once the result of
//   the reaction that brought it has been left (never over the result), its offer bought for
//   mana and the quest started; the next start shows the other banner and the quest open.
// - A notification: after a first session of six new elements and a quit, the next start,
//   iconified, brings the main game's return reminder through the desktop's notification service
//   (no longer a new player's); restoring the window closes it.
// - The free-to-play edition: light spent by a reaction and bought in the light box, the bank's
//   fortune wheel spun for free; the next start keeps the light, the mana and the spent free spin.
// - The free-to-play mini shop of the hints: one more hint bought for mana on the spot; the next
//   start keeps the mana and the hint.
// - The free-to-play crafting attempts: spent to the last by wrong recipes, refilled from the craft
//   button's offer; the next start keeps the full count.
// - Facebook and the cloud: the options' switch logs in through the login window against loopback
//   servers, the cloud button uploads the save; a second computer logs in, downloads it over its
//   own new game and its next start plays the first computer's game.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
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
#include "support/DisplayFixture.h"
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
struct Places {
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

// A form (its window 768 high) and its places.
using Case = zs::test::FormCase<Places>;

const Case kWide = zs::test::formCase(zs::test::named(zs::test::kLandscape, "wide"),
                                      Places{true, {683, 340}, {200, 180}, {838, 198}, {200, 296}, {840, 236},
                                             {1026, 28}, {660, 28}, {1054, 19}});
const Case kFourThree = zs::test::formCase(zs::test::named(zs::test::kPortrait, "four_three"),
                                           Places{false, {512, 340}, {512, 198}, {472, 198}, {512, 326}, {474, 236},
                                                  {684, 28}, {575, 17}, {712, 19}});

// The centre of the default message box's left button and of its single middle one.
Point boxYes(const Case& f) { return {(f.width - 520) / 2 + 110, 501}; }
// The window's middle column.
int middle(const Case& f) { return f.width / 2; }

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
void intoTheFirstEpisode(Steps& s, const Case& f) {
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
void firstReaction(Steps& s, const Case& f) {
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

// The run plays the free-to-play edition.
void freeToPlay(PlayRun& run) {
    run.option("--edition");
    run.option("f2p");
}

// The log's error and fatal lines and the sanitizers' reports of a run's output.
std::vector<std::string> errors(const std::string& output) {
    std::vector<std::string> (*lines)(const std::string&) = zs::test::errorLines;
    return lines(output);
}

// A second reaction after the first: Earth onto Air (Dust) in the wide form, Water dropped onto
// Fire (Steam) in the 4:3 one; its result left by Continue.
void secondReaction(Steps& s, const Case& f) {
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

// A reaction of the count elements found, all in the one group: the index-th (in name order)
// dropped onto the other-th, from the left pane or column onto the right one; the result left by
// Continue.
void react(Steps& s, const Case& f, int count, int index, int other) {
    if (f.wide) {
        s.click({363, 364}, 60).click({1003, 364}, 120);
        s.drag({115 + 96 * (index % 6), 208 + 112 * (index / 6)}, {755 + 96 * (other % 6), 208 + 112 * (other / 6)}, 60);
        s.click({683, 400}, 100).click({683, 706}, 140);
    } else {
        s.click({505, 371}, 80).click({910, 371}, 80);
        s.drag(portraitCard(count, index), portraitCard(count, other, false), 300);
        s.click({512, 705}, 140);
    }
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A number of the player's settings; -1 when absent.
int setting(const PlayerFolder& player, const std::string& key) { return player.setting(key); }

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

std::string prefix(const Case& f, const char* door) { return std::string("doors-") + door + "-" + f.name + "-"; }

class DoorsOnlineDisplay : public zs::test::DisplayTest<Places> {};

// ---------------------------------------------------------------------------------------------
// A promotion.

const ofColor kMillSky{125, 192, 247}, kFiendNight{48, 23, 75};
// The result screen's banner.
const ofColor kNewElementYellow{255, 224, 112};
// The promotion box's planet and its buy button's green; the default box's paper.
const ofColor kBoxPaper{228, 218, 196};

TEST_P(DoorsOnlineDisplay, AFeaturedBannerOpensItsLinkAndThePromotedQuestIsBoughtStartedAndKept) {
    const Case& f = GetParam();
    const zs::test::XvfbServer& x = this->x();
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
    s.shot("menu.png").click({16 + 180, 496 + 60}, 100).shot("pressed.png");
    intoTheFirstEpisode(s, f);
    firstReaction(s, f);
    secondReaction(s, f);
    s.shot("promotion.png").click({(f.width - 580) / 2 + 110 + 68, 174 + 346 + 26}, 140);
    s.shot("offer.png").click(boxYes(f), 300);
    s.shot("quest.png");
    ASSERT_EQ(first.run(x, s.quit(), prefix(f, "promo")), 0) << first.output();
    EXPECT_EQ(errors(first.output()), std::vector<std::string>{}) << first.output();

    EXPECT_EQ(readFile(links), "https://zs.example/games/zibble-mill/\n") << "the banner's link, recorded";
    EXPECT_GT(countNear(*load(first, "menu.png"), 40, 506, 340, 526, kMillSky, 30), 3000) << "the shipped banner";
    EXPECT_LT(countNear(*load(first, "pressed.png"), 40, 506, 340, 526, kMillSky, 30), 300) << "gone once pressed";
    const int left = (f.width - 580) / 2;
    const auto promotion = load(first, "promotion.png");
    EXPECT_GT(countNear(*promotion, left + 40, 240, left + 540, 320, {246, 232, 200}, 30), 8000)
        << "the promotion box over the groups screen";
    EXPECT_LT(countNear(*promotion, middle(f) - 150, 70, middle(f) + 150, 112, kNewElementYellow, 50), 30)
        << "not over the result screen's \"New element!\": the box waits until Continue";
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
    EXPECT_LT(countNear(*menu, 40, 506, 340, 526, kMillSky, 30), 300) << "the pressed banner stays away";
    EXPECT_GT(countNear(*menu, 40, 506, 340, 606, kFiendNight, 30), 3000) << "the other one shows";
    const Point lock{f.questTwo.x + 214, f.questTwo.y};
    EXPECT_LT(countNear(*load(second, "quests.png"), lock.x - 30, lock.y - 40, lock.x + 30, lock.y + 40, {200, 170, 90}, 60), 40)
        << "the second quest is open";
    EXPECT_EQ(setting(player, "initgame_params_mana"), 950);
}

// ---------------------------------------------------------------------------------------------
// A notification.

// A POSIX zone in which it is now about 15:00 ("ZBT-3" is three hours east of UTC): reminders
// are moved into the player's afternoon, so one due in 2 s shows at once.
std::string afternoonZone() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    int east = 15 - utc.tm_hour;
    if (east > 14) east -= 24;
    if (east < -11) east += 24;
    return "ZBT" + std::string(east >= 0 ? "-" : "+") + std::to_string(east >= 0 ? east : -east);
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* was = std::getenv(name)) m_was = was, m_had = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_had) setenv(m_name, m_was.c_str(), 1);
        else unsetenv(m_name);
    }

private:
    const char* m_name;
    std::string m_was;
    bool m_had = false;
};

// The English texts of the keys starting with the prefix (the reminders' texts, "{1}" and the like
// left out): a reminder's body is one of them filled in.
std::vector<std::string> textsOf(const std::string& prefixKey) {
    std::vector<std::string> texts;
    const std::string file = shippedText("localization/EN/notifications.xml");
    for (std::size_t at = file.find("name=\"" + prefixKey); at != std::string::npos;
         at = file.find("name=\"" + prefixKey, at + 1)) {
        const std::size_t open = file.find('>', at) + 1;
        std::string text = file.substr(open, file.find('<', open) - open);
        texts.push_back(text.substr(0, text.find('{')));
    }
    return texts;
}

bool startsWithAny(const std::string& body, const std::vector<std::string>& starts) {
    for (const std::string& s : starts)
        if (!s.empty() && body.rfind(s, 0) == 0) return true;
    return false;
}

TEST_P(DoorsOnlineDisplay, AfterAFirstSessionOfPlayTheReminderWhileIconifiedIsTheMainGamesAndClosesOnReturn) {
    const Case& f = GetParam();
    zs::test::FakeNotificationService service(true);
    ASSERT_TRUE(service.started()) << "dbus-daemon (packages.txt) did not start";
    ScopedEnv zone("TZ", afternoonZone());
    const zs::test::XvfbServer& x = this->x();
    PlayerFolder player;
    // The shipped reminders with the first one due 2 s after the player leaves.
    std::string reminders = shippedText("notifications.xml");
    const std::string day = "<Interval value=\"86400\"/>";
    ASSERT_NE(reminders.find(day), std::string::npos);
    reminders.replace(reminders.find(day), day.size(), "<Interval value=\"2\"/>");
    remirror(player, {{"notifications.xml", reminders}});

    // The first start: a new player's first session, six new elements (a new player's reminder
    // invites to the first pair; after six the main game's names a pair to try); quit.
    PlayRun play(player);
    Steps s(play);
    intoTheFirstEpisode(s, f);
    firstReaction(s, f);     // Lava
    react(s, f, 5, 1, 0);    // Earth and Air: Dust
    react(s, f, 6, 1, 3);    // Dust and Fire: Ash and Spark
    react(s, f, 8, 4, 0);    // Fire and Air: Energy
    react(s, f, 9, 0, 0);    // Air and Air: Pressure
    s.shot("played.png");
    ASSERT_EQ(play.run(x, s.quit(), prefix(f, "reminder")), 0) << play.output();
    EXPECT_EQ(errors(play.output()), std::vector<std::string>{}) << play.output();
    const std::string saved = player.saveText("main_game_1_save.xml");
    for (const char* element : {"Lava", "Dust", "Ash", "Spark", "Energy", "Pressure"})
        EXPECT_NE(saved.find(std::string("\"") + element + "\""), std::string::npos) << element;
    EXPECT_TRUE(service.notifies().empty()) << "nothing while the player plays";

    // The next start, iconified and restored by loop passes (no frame is drawn while iconified, so
    // this run counts passes): the main menu is up long before pass 900; a pass takes 100 ms while
    // iconified. Closing the window quits.
    zs::test::ProgramRun away;
    player.prepare(away);
    away.writeScript("900 iconify\n990 restore\n1100 close\n");
    ASSERT_EQ(away.run(x, {"--test-frames", "5000", "--test-input", away.scriptFile()}, 60'000), 0) << away.output();
    player.keepSettings(away);
    EXPECT_EQ(errors(away.output()), std::vector<std::string>{}) << away.output();
    const auto shown = service.notifies();
    ASSERT_EQ(shown.size(), 1u) << "the 2 s reminder; the later ones wait and are dropped\n" << away.output();
    EXPECT_EQ(shown[0].summary, "Zibble Sky");
    EXPECT_TRUE(startsWithAny(shown[0].body, textsOf("NOTIFY_MAIN_"))) << shown[0].body;
    EXPECT_FALSE(startsWithAny(shown[0].body, textsOf("NOTIFY_START_"))) << shown[0].body;
    ASSERT_EQ(shown[0].actions.size(), 2u);
    EXPECT_TRUE(shown[0].actions[1] == "Try it" || shown[0].actions[1] == "Make it") << shown[0].actions[1];
    EXPECT_EQ(service.closed(), std::vector<std::uint32_t>{shown[0].id}) << "closed on the return";
    std::printf("reminder (%s): \"%s\" [%s]\n", f.name, shown[0].body.c_str(), shown[0].actions[1].c_str());
}

// ---------------------------------------------------------------------------------------------
// The free-to-play edition.

const ofColor kMeterFill{250, 221, 134};
// The light meter's filled pixels of its middle row (160 when full).
int meterFill(const Screenshot& shot, const Case& f) {
    return countNear(shot, f.meter.x - 14, f.meter.y, f.meter.x + 176, f.meter.y + 1, kMeterFill, 30);
}
// The cream of box frames.
const ofColor kFrame{216, 207, 186};

bool green(const ofColor& c) { return c.g > c.r + 40 && c.g > c.b + 40; }
bool orange(const ofColor& c) { return c.r > 200 && c.g > 80 && c.g < 190 && c.b < 110; }
bool gold(const ofColor& c) { return c.r > 150 && c.g > 100 && c.r > c.b + 50; }

TEST_P(DoorsOnlineDisplay, FreeToPlayLightIsSpentAndBoughtTheWheelSpunAndTheNextStartKeepsThem) {
    const Case& f = GetParam();
    const zs::test::XvfbServer& x = this->x();
    PlayerFolder player;
    remirror(player);
    {
        // The shipped wheel without its extra spin: that prize leaves the free spin due, and the
        // wheel's draw is seeded by the wall clock, so the spins below would differ from run to run.
        std::ofstream config(player.start() / "data" / "config.txt", std::ios::app);
        config << "\nfortune_wheel_slots "
               << R"({"mana": {"quantity": 30, "appear_prob": 100, "choose_prob": 2500}, )"
                  R"("mana": {"quantity": 100, "appear_prob": 100, "choose_prob": 1000}, )"
                  R"("gray": {"quantity": 12, "appear_prob": 100, "choose_prob": 1000}, )"
                  R"("disable_repetitions": {"appear_prob": 100, "choose_prob": 1000}, )"
                  R"("hint1": {"quantity": 5, "appear_prob": 100, "choose_prob": 2000}, )"
                  R"("_JACKPOT_": {"mana1": 120, "mana2": 800, "mana3": 4800, "appear_prob": 100, "choose_prob": 500}, )"
                  R"("_CHEST_": {"bonus_pack": "action_pack3", "appear_prob": 100, "choose_prob": 1000}})"
               << "\n";
    }
    const int shift = (f.width - 1366) / 2;  // boxes centred in the window
    // half a tile left of its place while no advertisement's tile shows beside it
    const Point lightForMana{533 + shift, 481};
    // The reward box stands from y 194, its Close 314 below its top.
    const Point giftClose{middle(f), 194 + 314 + 24};
    const int bankButtonX = f.wide ? 1071 : 736, wheelX = f.wide ? 150 : 36, spinButtonX = f.wide ? 880 : 646;
    const Point wheelButton{bankButtonX + 100, 652}, spin{spinButtonX + 130, 478};
    const Point prizeClose{middle(f), 194 + 314 + 24};

    // The first start: the first reaction spends a tenth of the light; the light button's box
    // sells light for mana; the mana leads to the bank, its first-visit gift closed, and its
    // wheel turns the free spin, whose prize box is closed; quit.
    PlayRun first(player);
    freeToPlay(first);
    Steps s(first);
    intoTheFirstEpisode(s, f);
    firstReaction(s, f);
    s.shot("spent.png").click(f.light, 120).shot("box.png").click(lightForMana, 160).shot("bought.png");
    s.click(f.mana, 160).shot("gift.png").click(giftClose, 140).shot("bank.png");
    s.click(wheelButton, 100).shot("wheel.png").click(spin, 800).shot("prize.png").click(prizeClose, 80);
    s.shot("spun.png");
    ASSERT_EQ(first.run(x, s.quit(), prefix(f, "f2p")), 0) << first.output();
    EXPECT_EQ(errors(first.output()), std::vector<std::string>{}) << first.output();

    const int full = 160;
    const int spent = meterFill(*load(first, "spent.png"), f);
    EXPECT_GE(spent, full * 9 / 10 - 4) << "a tenth spent by the new element";
    EXPECT_LE(spent, full * 9 / 10 + 6);
    EXPECT_GT(countNear(*load(first, "box.png"), 380 + shift, 160, 990 + shift, 320, kFrame, 40), 40000) << "the light box";
    const int bought = meterFill(*load(first, "bought.png"), f);
    EXPECT_GE(bought, full - 4) << "the light bought";
    const auto wheel = load(first, "wheel.png");
    EXPECT_TRUE(gold(wheel->at(wheelX + 8, 150 + 240))) << "the wheel's rim";
    EXPECT_TRUE(green(wheel->at(spin.x - 90, spin.y + 10))) << "the free spin is due";
    EXPECT_TRUE(orange(load(first, "spun.png")->at(spin.x - 90, spin.y + 10))) << "the bought spin once the free one is spent";
    const int mana = setting(player, "initgame_params_mana");
    EXPECT_LE(mana, 500 - 200 + 4800) << "the light for 200 of the 500 mana, the prize whatever it is";
    EXPECT_EQ(setting(player, "fortune_spin_count"), 1);

    // The next start: the groups screen's meter as bought, the bank's wheel with its free spin
    // spent (the bought spin and its countdown).
    PlayRun second(player);
    freeToPlay(second);
    Steps n(second);
    intoTheFirstEpisode(n, f);
    n.shot("kept.png").click(f.mana, 160).shot("bank.png").click(wheelButton, 100).shot("wheel.png");
    ASSERT_EQ(second.run(x, n.quit(), prefix(f, "f2p-next")), 0) << second.output();
    EXPECT_EQ(errors(second.output()), std::vector<std::string>{}) << second.output();
    EXPECT_GE(meterFill(*load(second, "kept.png"), f), full - 4) << "the light kept";
    EXPECT_TRUE(orange(load(second, "wheel.png")->at(spin.x - 90, spin.y + 10))) << "the free spin stays spent";
    EXPECT_EQ(setting(player, "initgame_params_mana"), mana) << "the mana kept";
}

// The hints' mini shop: the toolbar button that opens the hints (the wide form's pane, the 4:3
// form's dialog), the mini shop's button there, and the first hint's count (40 x 40).
struct MiniShopSpot {
    Point hints;
    Point offer;
    Point count;  // the count's top left
};
MiniShopSpot miniShopSpot(const Case& f) {
    if (f.wide) return {{574, 724}, {1203, 100}, {1223, 156}};
    return {{512, 726}, {767, 323}, {337, 377}};
}
// The brown pixels of the first hint's count: a 6 has more than a 5.
const ofColor kHintCount{96, 48, 16};
int hintCountInk(const Screenshot& shot, const MiniShopSpot& spot) {
    return countNear(shot, spot.count.x, spot.count.y, spot.count.x + 40, spot.count.y + 40, kHintCount, 40);
}

TEST_P(DoorsOnlineDisplay, FreeToPlayMiniShopSellsAHintForManaAndTheNextStartKeepsBoth) {
    const Case& f = GetParam();
    const zs::test::XvfbServer& x = this->x();
    PlayerFolder player;
    remirror(player);
    const MiniShopSpot spot = miniShopSpot(f);
    const int boxLeft = (f.width - 520) / 2;

    // The first start: after the first reaction the hints open; the mini shop's button asks about
    // one more hint of the first kind, Buy takes it for mana; the hints (the 4:3 dialog closed by
    // the box, opened again) show it; quit.
    PlayRun first(player);
    freeToPlay(first);
    Steps s(first);
    intoTheFirstEpisode(s, f);
    firstReaction(s, f);
    s.click(spot.hints, 120).shot("hints.png").click(spot.offer, 120).shot("offer.png");
    s.click(boxYes(f), 140);
    if (!f.wide) s.click(spot.hints, 120);
    s.shot("granted.png");
    ASSERT_EQ(first.run(x, s.quit(), prefix(f, "minishop")), 0) << first.output();
    EXPECT_EQ(errors(first.output()), std::vector<std::string>{}) << first.output();

    const auto hints = load(first, "hints.png");
    EXPECT_TRUE(green(hints->at(spot.offer.x - 60, spot.offer.y + 12))) << "the mini shop's button";
    EXPECT_GT(countNear(*load(first, "offer.png"), boxLeft + 20, 230, boxLeft + 500, 460, kBoxPaper, 30), 60000)
        << "the offer's box";
    const int before = hintCountInk(*hints, spot), after = hintCountInk(*load(first, "granted.png"), spot);
    EXPECT_GT(after, before + 8) << "the count of 5 hints became 6";
    EXPECT_EQ(setting(player, "initgame_params_mana"), 500 - 150) << "the hint for 150 of the 500 mana";
    EXPECT_EQ(setting(player, "initgame_params_hint1"), 5 + 1) << "one hint granted";

    // The next start: the hints show the count bought, the settings keep the mana and the hint.
    PlayRun second(player);
    freeToPlay(second);
    Steps n(second);
    intoTheFirstEpisode(n, f);
    n.click(spot.hints, 120).shot("kept.png");
    ASSERT_EQ(second.run(x, n.quit(), prefix(f, "minishop-next")), 0) << second.output();
    EXPECT_EQ(errors(second.output()), std::vector<std::string>{}) << second.output();
    EXPECT_NEAR(hintCountInk(*load(second, "kept.png"), spot), after, 3) << "the 6 hints kept";
    EXPECT_EQ(setting(player, "initgame_params_mana"), 500 - 150) << "the mana kept";
    EXPECT_EQ(setting(player, "initgame_params_hint1"), 5 + 1) << "the hint kept";
    std::printf("hint count ink (%s): %d before, %d after\n", f.name, before, after);
}

// The crafting screen of the steam whistle (its recipe Fire, Steam, Water) and its attempts.
struct Crafting {
    Point artifacts;         // the main menu's artifacts button
    Point whistle;           // the artifacts menu's steam whistle
    Point slots[3];
    Point craft;
    int countX, countY;      // the left edge and top of the attempts count (300 x 32)
};
Crafting crafting(const Case& f) {
    if (f.wide) return {{1082, 720}, {223, 245}, {{813, 385}, {963, 385}, {1113, 385}}, {1063, 494}, 813, 530};
    return {{740, 720}, {181, 185}, {{362, 371}, {512, 371}, {662, 371}}, {611, 481}, 362, 516};
}

// Fire, Fire, Water into the three slots (no artifact's recipe): dragged from the alphabet beside
// the slots in the wide form; in the 4:3 one a slot tapped opens the alphabet, whose Water is at
// the foot of the list once it is dragged up.
void wrongRecipe(Steps& s, const Case& f) {
    const Crafting c = crafting(f);
    if (f.wide) {
        s.drag({96, 467}, c.slots[0]).drag({96, 467}, c.slots[1]).drag({96, 712}, c.slots[2]);
        return;
    }
    s.click(c.slots[0], 90).click({96, 478}, 80).click(c.slots[1], 90).click({96, 478}, 80).click(c.slots[2], 90);
    s.drag({500, 700}, {500, 300}, 70).click({96, 686}, 80);
}

const ofColor kCount{255, 244, 216}, kTimer{255, 192, 128}, kMoreTries{255, 224, 128};

// The width in pixels of the attempts count's letters (0 without any): "100" is wider than "99".
int countWidth(const Screenshot& shot, const Crafting& c) {
    int first = -1, last = -1;
    for (int x = c.countX; x < c.countX + 300; ++x)
        if (countNear(shot, x, c.countY, x + 1, c.countY + 32, kCount, 30) > 0) {
            if (first < 0) first = x;
            last = x;
        }
    return first < 0 ? 0 : last - first;
}

// The number the artifacts save keeps under the key; -1 when absent.
int savedProperty(const std::string& save, const std::string& key) {
    const std::size_t at = save.find("key=\"" + key + "\"");
    if (at == std::string::npos) return -1;
    const std::size_t value = save.find('>', at);
    return value == std::string::npos ? -1 : std::atoi(save.c_str() + value + 1);
}

TEST_P(DoorsOnlineDisplay, FreeToPlayCraftingAttemptsSpentToTheLastAreRefilledAndTheNextStartKeepsTheRefill) {
    const Case& f = GetParam();
    const zs::test::XvfbServer& x = this->x();
    PlayerFolder player;
    // The shipped data with Steam among the first episode's start elements, so that a new player
    // can craft the steam whistle.
    std::string episode = shippedText("episodes/main_game_1/episode.xml");
    const std::size_t air = episode.find("<Element>Air</Element>");
    ASSERT_NE(air, std::string::npos);
    episode.insert(air, "<Element>Steam</Element>");
    remirror(player, {{"episodes/main_game_1/episode.xml", episode}});
    const Crafting c = crafting(f);
    auto intoCrafting = [&](Steps& s) { s.click(c.artifacts, 160).click(c.whistle, 200); };

    // The first start: a wrong recipe crafted spends one of the hundred attempts; quit.
    PlayRun first(player);
    freeToPlay(first);
    Steps s(first);
    intoCrafting(s);
    s.shot("full.png");
    wrongRecipe(s, f);
    s.click(c.craft, 200).shot("spent.png");
    ASSERT_EQ(first.run(x, s.quit(), prefix(f, "attempts")), 0) << first.output();
    EXPECT_EQ(errors(first.output()), std::vector<std::string>{}) << first.output();
    std::string save = player.saveText("artifacts_save.xml");
    ASSERT_EQ(savedProperty(save, "submitAttempts"), 99) << save;
    const int full = countWidth(*load(first, "full.png"), c), spent = countWidth(*load(first, "spent.png"), c);
    EXPECT_GT(full, 30) << "the count shows";
    EXPECT_LT(spent, full - 3) << "99 of 100";
    EXPECT_GT(spent, 20);

    // Played down to the last attempt (as the save keeps it), the next start: the wrong recipe
    // spends it, the count gives way to the time until the refill and the craft button offers more
    // tries, whose box's yes refills them; quit.
    const std::size_t count = save.find(">99<", save.find("key=\"submitAttempts\""));
    player.writeSave("artifacts_save.xml", save.replace(count, 4, ">1<"));
    PlayRun second(player);
    freeToPlay(second);
    Steps n(second);
    intoCrafting(n);
    wrongRecipe(n, f);
    n.click(c.craft, 200).shot("none.png").click(c.craft, 160).shot("offer.png").click(boxYes(f), 200).shot("refilled.png");
    ASSERT_EQ(second.run(x, n.quit(), prefix(f, "attempts-last")), 0) << second.output();
    EXPECT_EQ(errors(second.output()), std::vector<std::string>{}) << second.output();
    const auto none = load(second, "none.png");
    EXPECT_EQ(countWidth(*none, c), 0) << "no count once none is left";
    EXPECT_GT(countNear(*none, c.countX, c.countY, c.countX + 300, c.countY + 32, kTimer, 30), 100) << "the time until the refill";
    EXPECT_GT(countNear(*none, c.craft.x - 78, c.craft.y - 22, c.craft.x + 78, c.craft.y + 22, kMoreTries, 40), 60)
        << "the craft button offers more tries";
    const int boxLeft = (f.width - 520) / 2;
    EXPECT_GT(countNear(*load(second, "offer.png"), boxLeft + 20, 300, boxLeft + 500, 460, kBoxPaper, 20), 30000)
        << "the refill's box";
    EXPECT_GE(countWidth(*load(second, "refilled.png"), c), full - 1) << "a full count again";
    EXPECT_EQ(savedProperty(player.saveText("artifacts_save.xml"), "submitAttempts"), 100) << "refilled and saved";

    // The start after: the crafting screen's count is full.
    PlayRun third(player);
    freeToPlay(third);
    Steps t(third);
    intoCrafting(t);
    t.shot("kept.png");
    ASSERT_EQ(third.run(x, t.quit(), prefix(f, "attempts-next")), 0) << third.output();
    EXPECT_EQ(errors(third.output()), std::vector<std::string>{}) << third.output();
    EXPECT_GE(countWidth(*load(third, "kept.png"), c), full - 1) << "the refill kept";
}

// ---------------------------------------------------------------------------------------------
// Facebook and the cloud.

constexpr char kTable[] = "ZibbleSkyFacebookSaves";
constexpr char kQuery[] = "?sv=2012-02-12&tn=ZibbleSkyFacebookSaves&sig=loop";
constexpr char kCode[] = "LOOPCODE-d1";
constexpr char kToken[] = "LOOPTOKEN-d1a2";
constexpr char kUser[] = "100001";

// A value of the query ("a=1&b=2"), percent-decoded.
std::string parameter(const std::string& query, const std::string& name) {
    std::string value;
    LoginWatch::queryParameter(query, name, value);
    return value;
}

// The loopback services of a Facebook player with cloud saves: the login dialog (its page sends
// the login window on to the redirect address with its code and state), the Graph API's token
// and user id, and the table service; one certificate for both TLS servers.
class OnlineServices {
public:
    OnlineServices() : table(certificates.path()), graph(table.certificate()) {
        table.allow(kTable, kQuery);
        dialog.route("/dialog/oauth", [](const zs::test::RecordedRequest& r) {
            const std::string target =
                parameter(r.query, "redirect_uri") + "?code=" + kCode + "&state=" + parameter(r.query, "state");
            zs::test::ScriptedReply reply = zs::test::scriptedReply(
                200, "<!DOCTYPE html><html><head><title>Log in</title></head><body style=\"background:#3b5bdb\">"
                     "<h1 style=\"color:#fff\">Loopback login</h1><script>setTimeout(function(){location.href = '" +
                         target + "';}, 1500);</script></body></html>");
            reply.contentType = "text/html; charset=utf-8";
            return reply;
        });
        graph.route("/oauth/access_token", [](const zs::test::RecordedRequest& r) {
            return parameter(r.body, "code") == kCode && !parameter(r.body, "code_verifier").empty()
                       ? zs::test::scriptedReply(200, std::string(R"({"access_token":")") + kToken + R"(","token_type":"bearer"})")
                       : zs::test::scriptedReply(400, R"({"error":{"message":"bad code"}})");
        });
        graph.route("/me", zs::test::scriptedReply(200, std::string(R"({"id":")") + kUser + R"(","name":"Anna"})"));
        std::ofstream(certificates.file("trusted.pem")) << readFile(table.certificate().certificateFile);
    }
    // The settings a player sets for them (the README's keys, and the Facebook addresses led to
    // the loopback).
    std::string settings() const {
        std::ostringstream out;
        out << "social_net_facebook_account_id 4242\n"
            << "social_net_facebook_dialog_url " << dialog.url("/dialog/oauth") << "\n"
            << "social_net_facebook_graph_url " << graph.url("/") << "\n"
            << "social_net_facebook_redirect_url http://127.0.0.1:" << zs::test::LoopbackHttpServer::unusedPort()
            << "/games/zibble-sky/\n"
            << "social_net_cloud_account 127.0.0.1\n"
            << "social_net_cloud_host_suffix :" << table.hostAndPort().substr(10) << "\n"
            << "social_net_cloud_sas_" << kTable << " "
            << zs::test::FakeTableService::encipher(kQuery, Config::kBuiltInDecryptionKey) << "\n";
        return out.str();
    }
    std::string trusted() const { return certificates.file("trusted.pem"); }

    zs::test::TempDir certificates;
    zs::test::FakeTableService table;
    zs::test::LoopbackHttpServer graph;
    zs::test::LoopbackHttpServer dialog;
};

struct OnlineForm {
    Point facebook;  // the options' Facebook switch
    Point cloud;     // the options' cloud button
};
OnlineForm online(const Case& f) { return f.wide ? OnlineForm{{528, 570}, {528, 646}} : OnlineForm{{416, 570}, {416, 646}}; }

const ofColor kSwitchOn{70, 180, 90}, kSwitchOff{110, 116, 140};
bool switchShows(const Screenshot& shot, Point p, const ofColor& colour) {
    return countNear(shot, p.x - 40, p.y - 18, p.x + 40, p.y + 18, colour, 30) > 400;
}

// The one group's cards on the groups screen once it is opened (on the left): cream pixels of
// the index-th of count cards.
const ofColor kCard{252, 246, 230};
int cardCream(const Screenshot& shot, const Case& f, int count, int index) {
    const Point p = f.wide ? Point{115 + 96 * (index % 6), 208 + 112 * (index / 6)} : portraitCard(count, index);
    return countNear(shot, p.x - 36, p.y - 36, p.x + 36, p.y + 36, kCard, 25);
}

TEST_P(DoorsOnlineDisplay, FacebookLogsInTheCloudKeepsTheGameAndASecondComputerPlaysItAfterItsDownload) {
    const Case& f = GetParam();
    const zs::test::XvfbServer& x = this->x();
    OnlineServices services;
    const OnlineForm o = online(f);
    const int dialogLeft = (f.width - 600) / 2, boxLeft = (f.width - 520) / 2;
    // The services set as a player sets them: "key value" lines written by hand into the
    // player's settings file of the save folder, before the first start.
    auto prepare = [&](const PlayerFolder& player) {
        fs::create_directories(player.start() / "temp" / "default");
        std::ofstream(player.start() / "temp" / "default" / "config.txt") << services.settings();
    };
    auto onlineRun = [&](PlayRun& run) {
        run.option("--test-trusted-certificates");
        run.option(services.trusted());
    };

    // The first computer. Its first start: the options (a new player names herself), the Facebook
    // switch logs in through the login window; quit.
    PlayerFolder first;
    prepare(first);
    PlayRun login(first);
    onlineRun(login);
    Steps s(login, 300);
    s.click({56, 712}, 200).type("Anna").shot("options.png").click(o.facebook, 240).shot("connected.png");
    ASSERT_EQ(login.run(x, s.quit(), prefix(f, "online-login")), 0) << login.output();
    EXPECT_EQ(errors(login.output()), std::vector<std::string>{}) << login.output();
    EXPECT_TRUE(switchShows(*load(login, "options.png"), o.facebook, kSwitchOff)) << "not logged in yet";
    EXPECT_TRUE(switchShows(*load(login, "connected.png"), o.facebook, kSwitchOn)) << "logged in";
    EXPECT_EQ(login.output().find(kToken), std::string::npos) << "the token is never logged";
    EXPECT_NE(first.saveText("social_token.dat"), "") << "the login kept";

    // The next start: the first reaction; quit.
    PlayRun play(first);
    Steps p(play);
    intoTheFirstEpisode(p, f);
    firstReaction(p, f);
    ASSERT_EQ(play.run(x, p.quit(), prefix(f, "online-play")), 0) << play.output();
    EXPECT_EQ(errors(play.output()), std::vector<std::string>{}) << play.output();
    ASSERT_NE(first.saveText("main_game_1_save.xml").find("\"Lava\""), std::string::npos) << "the reaction is saved";

    // The start after: the options show the switch still on; the cloud button finds no cloud save
    // and uploads this one; quit.
    PlayRun upload(first);
    onlineRun(upload);
    Steps u(upload, 300);
    u.click({56, 712}, 200).shot("still.png").click(o.cloud, 240).shot("cloud.png");
    u.click({dialogLeft + 190, 542}, 240).shot("uploaded.png").click({boxLeft + 260, 500}, 60);
    ASSERT_EQ(upload.run(x, u.quit(), prefix(f, "online-upload")), 0) << upload.output();
    EXPECT_EQ(errors(upload.output()), std::vector<std::string>{}) << upload.output();
    EXPECT_TRUE(switchShows(*load(upload, "still.png"), o.facebook, kSwitchOn)) << "the login kept over the quit";
    const std::string entity = std::string("/") + kTable + "(PartitionKey='1',RowKey='" + kUser + "')";
    ASSERT_EQ(services.table.entities().count(entity), 1u) << upload.output();
    EXPECT_TRUE(services.table.faults().empty());

    // A second computer: a new player logs in, the cloud button finds the first computer's save
    // and downloads it over the local game (yes to the warning); quit.
    PlayerFolder second;
    prepare(second);
    PlayRun download(second);
    onlineRun(download);
    Steps d(download, 300);
    d.click({56, 712}, 200).type("Anna").click(o.facebook, 240).click(o.cloud, 240).shot("found.png");
    d.click({dialogLeft + 410, 542}, 120).shot("warning.png").click({boxLeft + 110, 500}, 300).shot("replaced.png");
    d.click({boxLeft + 260, 500}, 60);
    ASSERT_EQ(download.run(x, d.quit(), prefix(f, "online-download")), 0) << download.output();
    EXPECT_EQ(errors(download.output()), std::vector<std::string>{}) << download.output();
    EXPECT_NE(second.saveText("main_game_1_save.xml").find("\"Lava\""), std::string::npos)
        << "the first computer's game";

    // Its next start: the groups screen's one group holds the first computer's five elements.
    PlayRun restored(second);
    Steps r(restored);
    intoTheFirstEpisode(r, f);
    r.click(f.wide ? Point{363, 364} : Point{505, 371}, 120).shot("restored.png");
    ASSERT_EQ(restored.run(x, r.quit(), prefix(f, "online-restored")), 0) << restored.output();
    EXPECT_EQ(errors(restored.output()), std::vector<std::string>{}) << restored.output();
    const auto groups = load(restored, "restored.png");
    for (int i = 0; i < 5; ++i) EXPECT_GT(cardCream(*groups, f, 5, i), 1000) << "card " << i;
}

INSTANTIATE_TEST_SUITE_P(BothForms, DoorsOnlineDisplay, ::testing::Values(kWide, kFourThree),
                         zs::test::FormName());

}  // namespace
