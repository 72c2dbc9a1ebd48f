// Notifications in the real program under an Xvfb of the test's own, in both forms and both
// languages, with a fake desktop notification service on a private session bus: the window
// iconified in the player's mid-afternoon (the zone chosen for it) brings the return reminder of
// the first episode after the 2 s interval of the test's data, in the run's language, with its
// confirm text as an action; restoring the window closes it. A bonus push notification (the
// program opened through --test-push-payload) shows its box on the main menu and grants its mana.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/Base64.h"
#include "support/DisplayFixture.h"
#include "support/FakeNotificationService.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using namespace zs::test;

std::string sourceData() {
    const char* root = std::getenv("ZS_SOURCE_DIR");
    return fs::absolute(fs::path(root ? root : ".") / "data").string();
}

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A POSIX zone in which it is now about 15:00 ("ZBT-3" is three hours east of UTC).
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

class NotificationsDisplay : public DisplayTest<> {
protected:
    // The shipped data with reminders every 2 s; in Russian, English is no language folder.
    void prepare() {
        std::map<std::string, std::string> written;
        std::string reminders = readText(sourceData() + "/notifications.xml");
        const std::string first = "<Interval value=\"86400\"/>";
        reminders.replace(reminders.find(first), first.size(), "<Interval value=\"2\"/>");
        written["notifications.xml"] = reminders;
        if (std::string(GetParam().language) == "RU") written["localization/EN/interface.xml"] = "";
        mirrorFolder(sourceData(), work.file("data"), written);
        program.setStartFolder(work.path());
        program.storeWindowed("1");
    }
    std::string config() const {
        return base64Decode(readText(fs::path(work.path()) / "temp" / "default" / "config.txt"));
    }

    TempDir work;
};

TEST_P(NotificationsDisplay, AReminderShowsWhileIconifiedAndClosesOnReturn) {
    const Form& r = GetParam();
    FakeNotificationService service(true);
    ASSERT_TRUE(service.started()) << "dbus-daemon (packages.txt) did not start";
    ScopedEnv zone("TZ", afternoonZone());
    prepare();
    // Loop passes: the load is over long before pass 900; 100 ms a pass while iconified.
    program.writeScript("900 iconify\n990 restore\n");
    const int code = run({"--test-frames", "960", "--test-input", program.scriptFile()}, 40'000);
    ASSERT_EQ(code, 0) << program.output();
    const auto shown = service.notifies();
    ASSERT_EQ(shown.size(), 1u) << "the 2 s reminder; the later one waits and is dropped\n" << program.output();
    EXPECT_EQ(shown[0].summary, "Zibble Sky");
    EXPECT_FALSE(shown[0].body.empty());
    EXPECT_EQ(shown[0].body.find('{'), std::string::npos) << shown[0].body;
    ASSERT_EQ(shown[0].actions.size(), 2u);
    const std::string confirm = shown[0].actions[1];
    if (std::string(r.language) == "RU")
        EXPECT_TRUE(confirm == "Узнать" || confirm == "Играть") << confirm << " / " << shown[0].body;
    else
        EXPECT_TRUE(confirm == "Find out" || confirm == "Play") << confirm << " / " << shown[0].body;
    EXPECT_EQ(service.closed(), std::vector<std::uint32_t>{shown[0].id}) << "closed on return";
    std::printf("reminder (%s): %s [%s]\n", r.name, shown[0].body.c_str(), confirm.c_str());
}

TEST_P(NotificationsDisplay, ABonusPushShowsItsBoxOnTheFirstScreenAndGrantsItsMana) {
    prepare();
    const std::string payload = program.file("push.json");
    std::ofstream(payload) << R"({"zibble":{"id":"b","n":41,"p":{"m":"REMOTE_BONUS_GIFT","stat":"push",)"
                              R"("items":[{"name":"mana","amount":77}]}}})";
    const std::string shot = program.file("bonus.png");
    const int code = run({"--test-after-splash", "--test-frames", "90", "--test-push-payload", payload,
                          "--test-screenshot", "70:" + shot},
                         40'000);
    ASSERT_EQ(code, 0) << program.output();
    const std::string settings = config();
    EXPECT_NE(settings.find("processed_remote_notifications 41\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("initgame_params_mana 1077\n"), std::string::npos) << "1000 to start, 77 from the push";
    Screenshot picture;
    ASSERT_TRUE(picture.load(shot));
    const std::string kept = keptName("bonus");
    zs::test::keepScreenshot(shot, kept);
    // The box's light paper below its text, where the menu is dark sky.
    const ofColor paper = picture.at(picture.width() * 35 / 100, picture.height() * 62 / 100);
    EXPECT_GT(paper.r + paper.g + paper.b, 3 * 170) << "no bonus box over the main menu ($ZS_KEEP_SCREENSHOTS/" << kept << ")";
}

// The pop-up of a record the log has not shown yet (an artifact that can be crafted), on the
// groups screen the start screen's button opens; counted as shown in the save.
TEST_P(NotificationsDisplay, TheGroupsScreenPopsUpAnUnseenRecord) {
    const Form& r = GetParam();
    const bool wide = std::string(r.aspect) == "1366x768";
    const int width = r.width;
    // The main menu replaced by one button that plays (as mirrorDataWithStartScreen does), and in
    // Russian no English folder.
    const std::string aspect = std::string("aspect/") + (wide ? "1366x768" : "1024x768") + "/";
    std::string index = readText(sourceData() + "/" + aspect + "layouts.xml");
    const std::string menu = R"(<Layout name="MainMenu" class="LayoutMainMenu" xml="menus/main_menu.xml"/>)";
    ASSERT_NE(index.find(menu), std::string::npos);
    index.replace(index.find(menu), menu.size(), R"(<Layout name="MainMenu" class="Layout" xml="test_start.xml"/>)");
    std::map<std::string, std::string> written = {
        {aspect + "layouts.xml", index},
        {aspect + "test_start.xml", "<Layout name=\"MainMenu\"><Button name=\"play\" image=\"/ui/button.png\" x=\"" +
                                        std::to_string(width / 2 - 80) +
                                        "\" y=\"360\" width=\"160\" height=\"48\"><Click cmd=\"main_menu_play\"/>"
                                        "</Button></Layout>\n"}};
    if (std::string(r.language) == "RU") written["localization/EN/interface.xml"] = "";
    mirrorFolder(sourceData(), work.file("data"), written);
    program.setStartFolder(work.path());
    program.storeWindowed("1");
    fs::create_directories(fs::path(work.path()) / "temp" / "default");
    // The desktop device keeps the save files in Base64. The record is the artifacts' own, with
    // their icon.
    std::ofstream(fs::path(work.path()) / "temp" / "default" / "notifications_save.xml")
        << base64Encode("<Notifications><NewInLogCount>1</NewInLogCount><Notification><Msg>ARTIFACT_NOTIF_MSG</Msg>"
                        "<Icon>/artifacts_menu/lock_notif.png</Icon><Shown>0</Shown><ClickCmd>layout</ClickCmd><ClickParam>artifacts</ClickParam>"
                        "<Time>1700000000</Time></Notification></Notifications>");
    const int px = width / 2, py = 384;
    program.writeScript("20 press " + std::to_string(px) + " " + std::to_string(py) + " 0\n22 release " +
                        std::to_string(px) + " " + std::to_string(py) + " 0\n");
    std::vector<std::string> options = {"--test-after-splash", "--test-input-frames", "--test-frames", "260",
                                        "--test-input", program.scriptFile()};
    // The pop-up stands about three seconds, a second after the screen came: frames at a loaded
    // machine's pace are slower, so the shots are spread over the frames it may take.
    const int kPopupFrames[] = {80, 95, 110, 125, 140, 155, 170, 185, 200, 215, 230, 245};
    for (int frame : kPopupFrames) {
        options.push_back("--test-screenshot");
        options.push_back(std::to_string(frame) + ":" + program.file("popup" + std::to_string(frame) + ".png"));
    }
    ASSERT_EQ(run(options, 40'000), 0) << program.output();
    const std::string saved = base64Decode(readText(fs::path(work.path()) / "temp" / "default" / "notifications_save.xml"));
    EXPECT_NE(saved.find("<Shown>1</Shown>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<ClickParam>artifacts</ClickParam>"), std::string::npos) << "kept as the key";
    bool seen = false, icon = false;
    for (int frame : kPopupFrames) {
        Screenshot shot;
        if (!shot.load(program.file("popup" + std::to_string(frame) + ".png"))) continue;
        zs::test::keepScreenshot(program.file("popup" + std::to_string(frame) + ".png"),
                                 keptName("popup" + std::to_string(frame)));
        // The pop-up's gold rim at its top edge, above the groups' toolbar.
        const ofColor c = shot.at(width / 2, wide ? 593 : 605);
        seen = seen || c.r + c.g + c.b > 3 * 150;
        // The icon's violet disc left of the message (the pop-up's icon box: 10, 6, 52 x 52).
        const int left = wide ? 443 : 322, top = wide ? 598 : 610;
        icon = icon || shot.countNear(left, top, left + 52, top + 52, {90, 60, 120}, 30) > 300;
    }
    EXPECT_TRUE(seen) << "no pop-up in the shots ($ZS_KEEP_SCREENSHOTS/NotificationsDisplay-*-popup*)";
    EXPECT_TRUE(icon) << "the record's icon in the pop-up ($ZS_KEEP_SCREENSHOTS/NotificationsDisplay-*-popup*)";
}

INSTANTIATE_TEST_SUITE_P(Forms, NotificationsDisplay,
                         ::testing::Values(formCase(named(kLandscape, "wide_EN")),
                                           formCase(named(kLandscape, "wide_RU", "RU")),
                                           formCase(onScreen(named(kPortrait, "portrait_EN"), 1600, 1200)),
                                           formCase(onScreen(named(kPortrait, "portrait_RU", "RU"), 1600, 1200))),
                         FormName());

}  // namespace
