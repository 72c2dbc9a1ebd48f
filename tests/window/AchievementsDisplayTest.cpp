// The achievements screen in the real program, under an Xvfb of the test's own, in both forms: the
// landscape screen in a wide window and the portrait one in a 4:3 window. The program starts in a
// folder whose data/ mirrors the shipped one, but for a main menu that opens the screen at once,
// and with a save in which three achievements are earned.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Base64.h"
#include "support/DisplayFixture.h"
#include "support/GameTestSupport.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace zs::test;

const char* const kMenuToAchievements = R"(<?xml version="1.0" encoding="UTF-8"?>
<Layout name="MainMenu">
  <AnimController autoPlay="1"><EfxSendCmd cmd="layout" param="Achievements" handler=""/></AnimController>
</Layout>
)";

const char* const kSave = "<Achievements>"
                          "<Achievement done=\"1\" animationComplete=\"1\" openfeintid=\"605732\" dt=\"0\"/>"
                          "<Achievement done=\"1\" animationComplete=\"1\" openfeintid=\"605752\" dt=\"0\"/>"
                          "<Achievement done=\"1\" animationComplete=\"1\" openfeintid=\"740512\" dt=\"0\"/>"
                          "</Achievements>";

struct Places {
    int left, top, stepX, stepY, columns, entryWidth, icon;  // the entries' grid
};

// Entries in the order of data/achievements.xml.
constexpr int kFirstSparks = 0, kCollector = 1, kItLives = 2, kFirstPerson = 3, kQuesting = 6;

class AchievementsDisplay : public DisplayTest<Places> {};

TEST_P(AchievementsDisplay, ShowsEarnedMedalsLocksTheCountAndTheResetButton) {
    const FormCase<Places>& form = GetParam();
    TempDir start;
    mirrorFolder(sourceDir() + "/data", start.file("data"),
                 {{"aspect/1366x768/menus/main_menu.xml", kMenuToAchievements},
                  {"aspect/1024x768/menus/main_menu.xml", kMenuToAchievements},
                  {"splash.xml", "<Splashes/>\n"}});

    program.setStartFolder(start.path());
    program.storeWindowed("1");
    // a first run makes the player's profile; its save folder is where the games' saves went
    ASSERT_EQ(run({"--test-frames", "300"}), 0) << program.output();
    std::string saveFolder;
    for (const auto& entry : fs::recursive_directory_iterator(start.file("temp")))
        if (entry.path().filename() == "main_game_1_save.xml") saveFolder = entry.path().parent_path().string();
    ASSERT_FALSE(saveFolder.empty()) << "no game save after the first run";
    {
        std::ofstream out(saveFolder + "/achievements_save.xml", std::ios::binary | std::ios::trunc);
        out << base64Encode(kSave);  // the desktop device keeps its saves encoded
    }
    // about 60 frames a second; a loaded machine needs a few seconds for the load
    ASSERT_EQ(run({"--test-frames", "400", "--test-screenshot", shotOption(390, "screen")}), 0) << program.output();
    EXPECT_EQ(program.output().find("[Achievements]"), std::string::npos) << program.output();

    const Screenshot& screen = shot("screen");
    ASSERT_EQ(screen.width(), form.width);
    ASSERT_EQ(screen.height(), form.height);
    // where an entry's medal hangs from its ribbon; a lock has none
    auto ribbon = [&](int entry) {
        const int x = form.left + (entry % form.columns) * form.stepX + (form.entryWidth - form.icon) / 2 + form.icon / 2 - form.icon / 12;
        const int y = form.top + (entry / form.columns) * form.stepY + 6 + form.icon / 5;
        return screen.patchAround(x, y, {160, 30, 40}, 45, 3);
    };
    for (int earned : {kFirstSparks, kItLives, kQuesting}) EXPECT_TRUE(ribbon(earned)) << "medal of entry " << earned;
    for (int locked : {kCollector, kFirstPerson}) EXPECT_FALSE(ribbon(locked)) << "lock of entry " << locked;
    const ofColor sky{27, 42, 74};
    EXPECT_TRUE(screen.patchNear(0, 0, 12, 12, sky)) << "the screen's background";
    EXPECT_TRUE(screen.patchAround(form.width - 170, form.height - 38, {90, 170, 90}, 40, 4))
        << "reset shows: something is earned";
    EXPECT_TRUE(screen.anyNear(form.width / 2 - 120, 72, form.width / 2 + 120, 100, {255, 208, 96}, 30))
        << "the progress line in its colour";
}

// A player logged in to Facebook (a stored token, a fake Graph API over TLS on loopback) taps an
// earned entry: its box shows the sharing row with the Facebook toggle on and the two answers;
// YES posts the achievement with its text, its picture and the game's link.
TEST_P(AchievementsDisplay, AnEarnedEntrysBoxSharesToALoggedInFacebook) {
    const FormCase<Places>& form = GetParam();
    TempDir certificates;
    const TestCertificate certificate = TestCertificate::make(certificates.path(), "127.0.0.1");
    LoopbackHttpServer graph(certificate);
    graph.route("/me/feed", scriptedReply(200, R"({"id":"1007_1"})"));
    graph.route("/me", scriptedReply(200, R"({"id":"1007","name":"Anna"})"));
    graph.fallback([](const RecordedRequest&) { return scriptedReply(200, R"({"id":"1"})"); });
    std::string settings = readSourceFile("data/config.txt");
    settings += "\nsocial_net_facebook_account_id 4242\nsocial_net_facebook_graph_url " + graph.url("/") +
                "\nsocial_net_FaceBookToken LOOPTOKEN-achievement\nsocial_net_FaceBookUser 1007\n";
    TempDir start;
    mirrorFolder(sourceDir() + "/data", start.file("data"),
                 {{"aspect/1366x768/menus/main_menu.xml", kMenuToAchievements},
                  {"aspect/1024x768/menus/main_menu.xml", kMenuToAchievements},
                  {"config.txt", settings},
                  {"splash.xml", "<Splashes/>\n"}});
    program.setStartFolder(start.path());
    program.storeWindowed("1");
    const std::vector<std::string> trust = {"--test-trusted-certificates", certificate.certificateFile};
    std::vector<std::string> first = {"--test-frames", "300"};
    first.insert(first.end(), trust.begin(), trust.end());
    ASSERT_EQ(run(first), 0) << program.output();
    std::string saveFolder;
    for (const auto& entry : fs::recursive_directory_iterator(start.file("temp")))
        if (entry.path().filename() == "main_game_1_save.xml") saveFolder = entry.path().parent_path().string();
    ASSERT_FALSE(saveFolder.empty()) << "no game save after the first run";
    {
        std::ofstream out(saveFolder + "/achievements_save.xml", std::ios::binary | std::ios::trunc);
        out << base64Encode(kSave);
    }
    // "First sparks" (earned), then the box's YES (message_box/message_box_achievement.xml)
    const int boxX = (form.width - 480) / 2, boxY = 164;
    const auto tap = [](int frame, int x, int y) {
        const std::string at = std::to_string(x) + " " + std::to_string(y) + " 0\n";
        return std::to_string(frame) + " press " + at + std::to_string(frame + 1) + " release " + at;
    };
    program.writeScript(tap(380, form.left + form.entryWidth / 2, form.top + 40) + tap(470, boxX + 60 + 80, boxY + 366 + 24));
    std::vector<std::string> options = {"--test-frames", "560", "--test-input-frames", "--test-input",
                                        program.scriptFile(), "--test-screenshot", shotOption(460, "box")};
    options.insert(options.end(), trust.begin(), trust.end());
    ASSERT_EQ(run(options), 0) << program.output();

    const Screenshot& box = shot("box");
    ASSERT_EQ(box.width(), form.width);
    const ofColor frame{218, 210, 188};
    EXPECT_GT(box.countNear(boxX + 20, boxY + 220, boxX + 60, boxY + 260, frame, 16), 200) << "the box";
    // the toggle centred in the row below the description: its check box, its label; two answers
    const int checkX = boxX + 40 + 100, checkY = boxY + 300 + 8;  // the tick: 4 into the toggle, 4 into the row
    EXPECT_LT(box.countNear(checkX + 4, checkY + 4, checkX + 28, checkY + 28, frame, 16), 300) << "the toggle's check box";
    EXPECT_GT(box.countNear(checkX + 88, checkY + 2, checkX + 200, checkY + 30, {96, 64, 32}, 60), 10) << "its label";
    EXPECT_GT(box.countNear(boxX + 70, boxY + 376, boxX + 210, boxY + 404, {90, 170, 90}, 50), 100) << "YES";
    EXPECT_GT(box.countNear(boxX + 270, boxY + 376, boxX + 410, boxY + 404, {90, 170, 90}, 50), 100) << "NO";

    ASSERT_TRUE(graph.waitForRequests(1, std::chrono::seconds(5)));
    std::vector<RecordedRequest> posts;
    for (const RecordedRequest& r : graph.requests())
        if (r.method == "POST" && r.path == "/me/feed") posts.push_back(r);
    ASSERT_EQ(posts.size(), 1u) << program.output();
    EXPECT_NE(posts[0].body.find("message="), std::string::npos) << posts[0].body;
    EXPECT_NE(posts[0].body.find("%2Fachievements%2F605732.png"), std::string::npos) << posts[0].body;
    EXPECT_NE(posts[0].body.find("link="), std::string::npos) << posts[0].body;
}

INSTANTIATE_TEST_SUITE_P(Forms, AchievementsDisplay,
                         ::testing::Values(formCase(kLandscape, Places{30, 110, 264, 172, 5, 250, 96}),
                                           formCase(kPortrait, Places{22, 106, 248, 160, 4, 236, 72})),
                         FormName());

}  // namespace
