// The application's set-up with profiles: the active profile chooses the save folder of the
// settings and of every game save, and a switch brings the new profile's saves up to date.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeClock.h"
#include "MemoryDevice.h"
#include "app/Application.h"
#include "core/Command.h"
#include "core/ConfigKeys.h"
#include "core/SavePath.h"
#include "game/Game.h"
#include "support/GameTestSupport.h"

namespace {

using zs::test::FakeClock;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

TEST(ApplicationProfiles, ActiveProfileChoosesTheFolderOfSettingsAndSaves) {
    MemoryDevice device;
    ScopedDevice scoped(&device);
    FakeClock clock(1'700'000'000'000);
    zs::test::loadShippedData(device);
    device.documents["saves/profile.json"] = R"({"active":"Anna","users":["default","Anna","Bob"]})";
    device.documents["saves/Anna/config.txt"] = "options_sound 0\n";
    device.documents["saves/Bob/config.txt"] = "options_voice 0\n";
    // Bob's main game save is of the oldest format: the switch upgrades it.
    device.documents["saves/Bob/main_game_1_save.xml"] = "<Save/>";

    Application app;
    app.setDataFolder("");
    app.setSavePath("saves");
    app.setupProfiles();
    ASSERT_NE(app.getProfileManager(), nullptr);
    EXPECT_EQ(getSaveFolder(), "saves/Anna");
    app.setupConfig();
    EXPECT_FALSE(app.getConfig()->getBool(cfg::kOptionsSound));
    app.runLoadHere();
    EXPECT_EQ(device.documents.count("saves/Anna/main_game_1_save.xml"), 1u);

    app.getProfileManager()->setActive("Bob");
    EXPECT_EQ(getSaveFolder(), "saves/Bob");
    EXPECT_TRUE(app.getConfig()->getBool(cfg::kOptionsSound)) << "the settings store was reloaded";
    EXPECT_TRUE(app.isSoundOn());
    EXPECT_FALSE(app.isVoiceOn());
    const std::string save = device.documents["saves/Bob/main_game_1_save.xml"];
    EXPECT_NE(save.find("save_version=\"2\""), std::string::npos) << "the switch upgraded Bob's save";
    setSaveFolder("");
}

// The start of the program over the save folder "saves" and its profiles.
void startWithProfiles(Application& app) {
    app.setDataFolder("");
    app.setSavePath("saves");
    app.setupProfiles();
    app.setupConfig();
    app.runLoadHere();
}

TEST(ApplicationProfiles, SwitchAppliesTheNewProfilesKidsSafeOptionAtOnce) {
    MemoryDevice device;
    ScopedDevice scoped(&device);
    FakeClock clock(1'700'000'000'000);
    zs::test::loadShippedData(device);
    device.documents["saves/profile.json"] = R"({"active":"Anna","users":["Anna","Bob"]})";
    device.documents["saves/Anna/config.txt"] = "options_kids_safe 0\n";
    device.documents["saves/Bob/config.txt"] = "options_kids_safe 1\n";

    Application app;
    startWithProfiles(app);
    auto adultShown = [&app] {
        Game* game = app.getGameFlow().findGame("main_game_1");
        return game && game->getElements().count("Wine") == 1;
    };
    ASSERT_TRUE(adultShown());

    app.getProfileManager()->setActive("Bob");
    EXPECT_FALSE(adultShown()) << "Bob's kids-safe option hides the adult elements at once";
    app.getProfileManager()->setActive("Anna");
    EXPECT_TRUE(adultShown()) << "and Anna's shows them again";
    setSaveFolder("");
}

}  // namespace

namespace {

TEST(ApplicationCommands, CommandsWithoutAHandlerNameReachTheApplication) {
    MemoryDevice device;
    ScopedDevice scoped(&device);
    {
        Application app;
        auto layouts = std::make_unique<LayoutManager>();
        layouts->addDescriptor("MainMenu", "Layout", "");
        app.setLayoutManager(std::move(layouts));
        EXPECT_TRUE(CommandRegistry::instance().dispatch(Command("layout", {"MainMenu"}, "")));
        app.update(0);
        EXPECT_EQ(app.getCurrentLayoutName(), "MainMenu");
    }
    EXPECT_EQ(CommandRegistry::instance().find(""), nullptr) << "gone with the application";
}

}  // namespace

namespace {

// Counts the writes of the save folder, and those that wrote what the file held already.
class WriteCountingDevice : public MemoryDevice {
public:
    int writes = 0;
    std::vector<std::string> unchanged;  // paths written with their own content
    bool writeDocumentFile(const std::string& path, const std::string& data) override {
        ++writes;
        auto it = documents.find(path);
        if (it != documents.end() && it->second == data) unchanged.push_back(path);
        return MemoryDevice::writeDocumentFile(path, data);
    }
};

void startApplication() {
    Application app;
    startWithProfiles(app);
    app.update(16);
    setSaveFolder("");
}

TEST(ApplicationProfiles, StartUpWritesOnlySavesWhoseTextChanged) {
    WriteCountingDevice device;
    ScopedDevice scoped(&device);
    FakeClock clock(1'700'000'000'000);
    zs::test::loadShippedData(device);

    startApplication();  // a fresh profile: every game save is made and upgraded
    EXPECT_GT(device.writes, 0);
    EXPECT_EQ(device.unchanged, std::vector<std::string>{}) << "no save is written with the text it holds";
    const auto firstStart = device.documents;

    device.writes = 0;
    startApplication();  // the same profile again: nothing changed
    EXPECT_EQ(device.writes, 0);
    EXPECT_TRUE(device.documents == firstStart) << "the files are as the first start left them";
}

}  // namespace
