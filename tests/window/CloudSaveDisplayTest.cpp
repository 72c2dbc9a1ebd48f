// Cloud saves in the real program under an Xvfb of the test's own, in both forms (the wide one in
// English, the portrait one in Russian), against a fake table service over TLS on loopback. Two
// machines of one Facebook player (a stored token and user id in each): on the first the options'
// cloud button finds no cloud save and the player uploads; on the second the button finds that save,
// the player downloads it over the local game, and the restored files are the first machine's. A
// third machine without a token shows the dialog that asks for Facebook first.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/Base64.h"
#include "core/Config.h"
#include "menus/MenuDisplaySupport.h"
#include "online/cloud/MemoryZip.h"
#include "support/FakeTableService.h"
#include "support/MemoryDevice.h"
#include "support/DisplayFixture.h"
#include "support/TempDir.h"

namespace {

using namespace zs::test;
namespace fs = std::filesystem;

struct Places {
    int cloudX, cloudY;    // the centre of the options' cloud button
};
using Case = FormCase<Places>;

constexpr Case kLandscapeForm = formCase(named(kLandscape, "landscape_en"), Places{528, 646});
constexpr Case kPortraitForm = formCase(named(kPortrait, "portrait_ru", "RU"), Places{416, 646});

constexpr char kTable[] = "ZibbleSkyFacebookSaves";
constexpr char kQuery[] = "?sv=2012-02-12&tn=ZibbleSkyFacebookSaves&sig=loop";
constexpr char kEntity[] = "/ZibbleSkyFacebookSaves(PartitionKey='7',RowKey='1007')";

// The frame colour of the dialog (ui/frame9.png's inside) and the gray of a refused button.
const ofColor kFrame{246, 232, 200};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every plain file below the folder by its name (the last one found wins).
std::map<std::string, std::string> filesBelow(const std::string& folder) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = readFile(entry.path());
    return files;
}

class CloudSaveDisplay : public DisplayTest<Places> {
protected:
    // One machine's run: its own folder, the player's token and id (when connected), the service.
    struct Machine {
        TempDir work;
        ProgramRun program;
        std::vector<std::string> options;
        ScriptSteps steps{600};
    };

    void prepare(Machine& m, const Case& f, bool connected) {
        std::ostringstream settings;
        settings << "social_net_facebook_account_id 4242\n"
                 << "social_net_cloud_account 127.0.0.1\n"
                 << "social_net_cloud_host_suffix :" << table.hostAndPort().substr(10) << "\n"
                 << "social_net_cloud_sas_" << kTable << " "
                 << FakeTableService::encipher(kQuery, Config::kBuiltInDecryptionKey) << "\n"
                 << "options_language " << f.language << "\n";
        if (connected) settings << "social_net_FaceBookToken LOOPTOKEN-cloud\nsocial_net_FaceBookUser 1007\n";
        mirrorFolder((fs::path(sourceDir()) / "data").string(), m.work.file("data"), {{"config.txt", settings.str()}});
        m.program.setStartFolder(m.work.path());
        m.program.storeWindowed("1");
        m.options = {"--test-frames", "0", "--test-after-splash", "--test-input-frames", "--test-trusted-certificates",
                     table.certificate().certificateFile};
        m.steps.click(56, 712, 200);  // the options
        m.steps.type("Anna").enter();  // the first player's name
        m.steps.click(f.cloudX, f.cloudY, 240);  // the cloud button; the service answers
    }
    void run(Machine& m, const std::string& what) {
        m.options[1] = std::to_string(m.steps.frame() + 10);
        m.program.writeScript(m.steps.text());
        m.options.push_back("--test-input");
        m.options.push_back(m.program.scriptFile());
        ASSERT_EQ(m.program.run(x(), m.options, 120'000), 0) << what << "\n" << m.program.output();
    }
    void keep(Machine& m, const Case& f, std::initializer_list<const char*> names) {
        const char* folder = std::getenv("ZS_KEEP_SCREENSHOTS");
        if (!folder || !*folder) return;
        std::error_code error;
        for (const char* name : names)
            fs::copy_file(m.program.file(name), fs::path(folder) / (std::string("cloud_") + f.name + "_" + name),
                          fs::copy_options::overwrite_existing, error);
    }
    // The dialog's frame fills its middle.
    static bool dialogShown(const Screenshot& shot, int width) {
        const int left = (width - 600) / 2;
        return countNear(shot, left + 40, 190, left + 560, 240, kFrame, 24) > 4000;
    }

    TempDir certificates;
    FakeTableService table{certificates.path()};
};

TEST_P(CloudSaveDisplay, OneMachineUploadsTheOtherDownloadsItsSave) {
    const Case& f = GetParam();
    table.allow(kTable, kQuery);
    const int left = (f.width - 600) / 2;
    const int boxLeft = (f.width - 520) / 2;

    // machine A: no cloud save yet; the upload needs no warning
    Machine a;
    prepare(a, f, true);
    a.steps.shot(a.options, a.program.file("no_server.png"));
    a.steps.click(left + 190, 542, 240);  // upload
    a.steps.shot(a.options, a.program.file("uploaded.png"));
    a.steps.click(boxLeft + 260, 500, 60);  // close the box
    run(a, "machine A");
    keep(a, f, {"no_server.png", "uploaded.png"});
    ASSERT_EQ(table.entities().count(kEntity), 1u) << a.program.output();
    EXPECT_TRUE(table.faults().empty());
    const std::string entry = table.entities().at(kEntity);
    const std::size_t start = entry.find("<d:save>") + 8;
    ASSERT_NE(start, std::string::npos + 8) << entry.substr(0, 400);
    const std::string archive = base64Decode(entry.substr(start, entry.find("</d:save>") - start));
    std::map<std::string, std::string> uploaded;
    {
        MemoryZip zip(archive.data(), archive.size());
        while (auto file = zip.readNextFile()) uploaded[file->name] = file->bytes;
    }
    ASSERT_FALSE(uploaded.empty());
    EXPECT_EQ(uploaded.count("social_token.dat"), 0u) << "the token stays on the machine";
    EXPECT_EQ(uploaded.count("config.txt"), 0u);

    // machine B: the cloud holds A's save; downloading it replaces B's game
    Machine b;
    prepare(b, f, true);
    b.steps.shot(b.options, b.program.file("server.png"));
    b.steps.click(left + 410, 542, 120);  // download
    b.steps.shot(b.options, b.program.file("download_warning.png"));
    b.steps.click(boxLeft + 110, 500, 300);  // yes
    b.steps.shot(b.options, b.program.file("replaced.png"));
    b.steps.click(boxLeft + 260, 500, 60);
    run(b, "machine B");
    keep(b, f, {"server.png", "download_warning.png", "replaced.png"});
    // both machines keep the files as the device writes them (some encoded): compared on disk
    const auto filesOfA = filesBelow(a.work.file("temp"));
    const auto restored = filesBelow(b.work.file("temp"));
    for (const auto& [name, bytes] : uploaded) {
        ASSERT_TRUE(restored.count(name) && filesOfA.count(name)) << name;
        EXPECT_EQ(restored.at(name), filesOfA.at(name)) << name << ": machine B holds machine A's file";
    }

    // machine C: no Facebook yet; the dialog asks for it first and nothing is asked of the cloud
    Machine c;
    const std::size_t asked = table.requestCount();
    prepare(c, f, false);
    c.steps.shot(c.options, c.program.file("no_facebook.png"));
    c.steps.click(left + 578, 196, 60);  // close the dialog
    run(c, "machine C");
    keep(c, f, {"no_facebook.png"});
    EXPECT_EQ(table.requestCount(), asked);

    Screenshot noServer, uploadedShot, server, replaced, noFacebook;
    ASSERT_TRUE(noServer.load(a.program.file("no_server.png")));
    ASSERT_TRUE(uploadedShot.load(a.program.file("uploaded.png")));
    ASSERT_TRUE(server.load(b.program.file("server.png")));
    ASSERT_TRUE(replaced.load(b.program.file("replaced.png")));
    ASSERT_TRUE(noFacebook.load(c.program.file("no_facebook.png")));
    auto describe = [](const Screenshot& shot, int px, int py) {
        const ofColor colour = shot.at(px, py);
        return std::to_string(colour.r) + "," + std::to_string(colour.g) + "," + std::to_string(colour.b);
    };
    EXPECT_TRUE(dialogShown(noServer, f.width)) << describe(noServer, left + 300, 210);
    EXPECT_TRUE(dialogShown(server, f.width)) << describe(server, left + 300, 210);
    EXPECT_TRUE(dialogShown(noFacebook, f.width)) << describe(noFacebook, left + 300, 210);
    // the replace box stands over the main menu: its frame, and the options' title is gone
    EXPECT_GT(countNear(replaced, boxLeft + 40, 300, boxLeft + 480, 320, kFrame, 24), 3000)
        << describe(replaced, boxLeft + 60, 310);
    // a refused button is darker than one that can be pressed
    const ofColor can = noServer.at(left + 150, 530), cannot = noServer.at(left + 370, 530);
    EXPECT_GT(can.g, cannot.g + 30) << describe(noServer, left + 150, 530) << " / " << describe(noServer, left + 370, 530);
    const ofColor both = server.at(left + 370, 530);
    EXPECT_NEAR(both.g, can.g, 12) << "with a cloud save both can be pressed";
}

INSTANTIATE_TEST_SUITE_P(Forms, CloudSaveDisplay, ::testing::Values(kLandscapeForm, kPortraitForm),
                         FormName());

}  // namespace
