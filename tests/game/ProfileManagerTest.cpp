/*
 * Exercises the profile list: reading and writing profile.json, switching the active profile,
 * adding, removing and copying. The list reaches its surroundings through hooks that work on one
 * `saveFolder` string; the config's player path is built from the same string, so a switch also
 * moves where settings are read and written. Files live in an in-memory device. A shared journal
 * collects the steps of a switch from reload objects, the converter hook and an event listener,
 * which lets a test compare their order.
 */
#include "game/ProfileManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "HeadlessApplication.h"
#include "LogCapture.h"
#include "MemoryDevice.h"
#include "core/ConfigKeys.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/IReload.h"

namespace {

using zs::test::FakeClock;
using zs::test::HeadlessApplication;
using zs::test::LogCapture;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

constexpr const char* kBase = "saves";
constexpr const char* kProfileFile = "saves/profile.json";

// Records what a switch does, in order, into one shared list.
struct Journal {
    std::vector<std::string> steps;
};

// Deriving from IReload and being constructed is enough to be called on a switch. The journal is
// held by reference and must outlive the object.
class RecordingReload : public IReload {
public:
    RecordingReload(Journal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    void reload() override { m_journal.steps.push_back("reload " + m_name); }

private:
    Journal& m_journal;
    std::string m_name;
};

// Each "e_change_active_user" joins the journal as "event <the new active profile>".
class ActiveUserEvents : public zs::test::EventRecorder {
public:
    explicit ActiveUserEvents(Journal& journal)
        : EventRecorder({kEChangeActiveUser}, [&journal](Event& event) {
              auto* active = eventParamAs<Profile>(event.param2);
              std::string line = "event " + (active ? active->getName() : std::string("none"));
              journal.steps.push_back(line);
              return line;
          }) {}
    // The sender of the latest event: the profile list.
    const ProfileManager* list() const {
        // Null until an event has arrived, so a missing event fails the comparison instead of
        // reading from an empty list of records.
        return records.empty() ? nullptr : eventParamAs<ProfileManager>(records.back().param1);
    }
};

class ProfileManagerTest : public ::testing::Test {
protected:
    ProfileManagerTest() : scoped(&device), clock(1'700'000'000'000) {
        // The lambda looks at `saveFolder` when it is called, not now, so the config path follows
        // a switch without a new provider.
        app.config().setPlayerPathProvider([this] { return saveFolder + "/config.txt"; });
    }

    // The hooks capture the fixture, so a ProfileManager built from them must not outlive the
    // test.
    ProfileHooks hooks() {
        ProfileHooks h;
        h.getSaveFolder = [this] { return saveFolder; };
        h.setSaveFolder = [this](const std::string& folder) { saveFolder = folder; };
        // The count of option switches so far shows that the options apply after the converter.
        h.convertOldSaves = [this] {
            journal.steps.push_back("convert " + saveFolder + " " + std::to_string(app.soundSwitches.size()));
        };
        return h;
    }
    std::vector<std::string> names(const ProfileManager& list) {
        std::vector<std::string> out;
        for (Profile* p : list.profiles()) out.push_back(p->getName());
        return out;
    }

    MemoryDevice device;
    ScopedDevice scoped;
    FakeClock clock;
    HeadlessApplication app;
    std::string saveFolder = kBase;
    Journal journal;
};

TEST_F(ProfileManagerTest, FirstStartMakesActivatesAndWritesDefault) {
    // No profile.json exists at this point, and that is what creates "default". A damaged file is
    // treated differently: it gives an empty list and stays as it was.
    ProfileManager list(hooks());
    EXPECT_EQ(names(list), std::vector<std::string>{"default"});
    ASSERT_NE(list.getActive(), nullptr);
    EXPECT_EQ(list.getActive()->getName(), "default");
    EXPECT_EQ(saveFolder, "saves/default");
    EXPECT_NE(std::find(device.folders.begin(), device.folders.end(), "saves/default"), device.folders.end());
    EXPECT_EQ(device.documents[kProfileFile], R"({ "active" : "default", "users" : [ "default" ] })");
    // The clock runs in milliseconds, the setting holds seconds.
    EXPECT_EQ(app.config().getUInt(cfg::kNotifyFirstRunTime), 1'700'000'000u);
}

TEST_F(ProfileManagerTest, ProfileFileVariants) {
    struct Row {
        const char* text;
        std::vector<std::string> profiles;
        const char* active;  // "" for none
        const char* folder;  // the save folder afterwards
        const char* logged;  // a text the log must hold, "" for none
    };
    // Names keep their order, without empty ones and repeats, and are compared with case: "anna"
    // does not select "Anna". With no "active" entry the profile named "default" is chosen if
    // listed, but an "active" that names nobody chooses none, even when "default" is there. The
    // number 7 becomes the name "7". Names with path parts or a space are dropped. A text that
    // lacks its closing brace yields no profiles at all.
    const Row rows[] = {
        {R"({"active":"Anna","users":["default","Anna"]})", {"default", "Anna"}, "Anna", "saves/Anna", ""},
        {R"({"users":["a","","a","b"]})", {"a", "b"}, "", "saves", ""},
        {R"({"users":["default","b"]})", {"default", "b"}, "default", "saves/default", ""},
        {R"({"active":"zed","users":["default"]})", {"default"}, "", "saves", "not in the list"},
        {R"({"active":"anna","users":["Anna"]})", {"Anna"}, "", "saves", ""},
        {R"({"active":"Anna","users":["Anna","anna"]})", {"Anna", "anna"}, "Anna", "saves/Anna", ""},
        {R"({"active":"7","users":[7,"x"]})", {"7", "x"}, "7", "saves/7", ""},
        {R"({"active":"../x","users":["../x","..",".","a/b","a b","ok"]})", {"ok"}, "", "saves", "refused"},
        {R"({"active":"default","users":["default"])", {}, "", "saves", "profile.json"},
        {"not json at all", {}, "", "saves", "profile.json"},
        {R"({"active":"default"})", {}, "", "saves", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        device.documents.clear();
        saveFolder = kBase;
        device.documents[kProfileFile] = row.text;
        LogCapture log;
        ProfileManager list(hooks());
        EXPECT_EQ(names(list), row.profiles);
        EXPECT_EQ(list.getActive() ? list.getActive()->getName() : "", row.active);
        EXPECT_EQ(saveFolder, row.folder);
        EXPECT_EQ(device.documents[kProfileFile], row.text) << "reading never writes the list back";
        if (*row.logged) {
            EXPECT_TRUE(log.contains(row.logged));
        }
    }
}

TEST_F(ProfileManagerTest, SwitchReloadsThenConvertsThenAppliesOptionsThenTellsListeners) {
    device.documents[kProfileFile] = R"({"active":"default","users":["default","Anna"]})";
    device.documents["saves/Anna/config.txt"] = "options_sound 0\noptions_music 0\n";
    ProfileManager list(hooks());
    RecordingReload first(journal, "first");
    RecordingReload second(journal, "second");
    ActiveUserEvents events(journal);
    // The list's constructor has already activated "default" and run the converter, so those steps
    // are dropped.
    journal.steps.clear();
    const std::size_t switchesBefore = app.soundSwitches.size();

    list.setActive("Anna");

    // The number in the convert line equals the switches counted before the call, which proves
    // that the sound options had not yet been applied when the converter ran.
    const std::vector<std::string> expected{"reload first", "reload second", "convert saves/Anna " + std::to_string(switchesBefore), "event Anna"};
    EXPECT_EQ(journal.steps, expected);
    ASSERT_EQ(app.soundSwitches.size(), switchesBefore + 1);
    EXPECT_EQ(app.soundSwitches.back(), "010") << "the new profile's settings, read by the reload";
    EXPECT_EQ(events.list(), &list);
    EXPECT_EQ(saveFolder, "saves/Anna");
    // Anna's file has no such line. The value follows the device's fullscreen state at the moment
    // of the switch, as the later switch to "default" shows with "0".
    EXPECT_EQ(app.config().getString("Windowed"), "1");
    EXPECT_EQ(device.documents[kProfileFile], R"({"active":"default","users":["default","Anna"]})")
        << "a switch does not save";

    journal.steps.clear();
    list.setActive("Anna");
    list.setActive("nobody");
    list.setActive("");
    EXPECT_TRUE(journal.steps.empty()) << "switching to the active profile or to no profile does nothing";

    device.fullscreen = true;
    list.setActive("default");
    EXPECT_EQ(app.config().getString("Windowed"), "0");
    list.save();
    EXPECT_EQ(device.documents[kProfileFile], R"({ "active" : "default", "users" : [ "default", "Anna" ] })");
}

TEST_F(ProfileManagerTest, AddRefusesEmptyTakenAndUnsafeNames) {
    ProfileManager list(hooks());
    LogCapture log;
    // A refused name must leave the list as it is. The second "Anna" is taken, "Ann a" holds a
    // space, and the name before "Bob42" holds bytes outside ASCII. "anna" differs from "Anna" by
    // case and gets in.
    for (const char* name : {"Anna", "anna", "Anna", "", ".", "..", "../x", "a/b", "a\\b", "Ann a", "Zo\xc3\xab",
                             "Bob42"})
        list.addProfile(name);
    EXPECT_EQ(names(list), (std::vector<std::string>{"default", "Anna", "anna", "Bob42"}));
    EXPECT_TRUE(log.contains("refused"));
    list.save();
    EXPECT_EQ(device.documents[kProfileFile],
              R"({ "active" : "default", "users" : [ "default", "Anna", "anna", "Bob42" ] })");
}

TEST_F(ProfileManagerTest, RemovingDeletesOnlyThatFolder) {
    ProfileManager list(hooks());
    list.addProfile("Anna");
    list.addProfile("Bob");
    list.setActive("Anna");
    device.documents["saves/Anna/config.txt"] = "options_sound 1\n";
    device.documents["saves/Bob/game.xml"] = "<save/>";
    device.documents["saves/AnnaB/game.xml"] = "<save/>";

    list.removeProfile("Bob");
    EXPECT_EQ(names(list), (std::vector<std::string>{"default", "Anna"}));
    EXPECT_EQ(device.documents.count("saves/Bob/game.xml"), 0u);
    EXPECT_EQ(device.documents.count("saves/AnnaB/game.xml"), 1u);
    EXPECT_EQ(saveFolder, "saves/Anna") << "removing another profile leaves the save folder";

    // Removing the active profile leaves nobody active and sends the save folder back to the base,
    // so that it no longer points into the deleted folder. The save() below then leaves out the
    // "active" entry.
    list.removeProfile("Anna");
    EXPECT_EQ(list.getActive(), nullptr);
    EXPECT_EQ(saveFolder, kBase);
    EXPECT_EQ(device.documents.count("saves/Anna/config.txt"), 0u);
    list.removeProfile("nobody");
    list.removeProfile("");
    EXPECT_EQ(names(list), std::vector<std::string>{"default"});
    list.save();
    EXPECT_EQ(device.documents[kProfileFile], R"({ "users" : [ "default" ] })");
}

TEST_F(ProfileManagerTest, CopyingSavesCarriesFilesFoldersAndPendingSettings) {
    ProfileManager list(hooks());
    list.addProfile("Anna");
    device.documents["saves/default/main_game_1_save.xml"] = "<save found=\"9\"/>";
    device.documents["saves/default/quests/daily.json"] = "{}";
    // "defaultB" begins with the source's name, so a copy that matched by bare prefix would carry
    // this file along.
    device.documents["saves/defaultB/other.xml"] = "<not hers/>";
    // Already present in the target, so the copy has to overwrite it.
    device.documents["saves/Anna/main_game_1_save.xml"] = "<stale/>";
    // The change exists only in memory, so a plain copy of the files on the device would miss it.
    app.config().setBool(cfg::kOptionsMusic, false);  // changed, not yet written

    EXPECT_TRUE(list.copySaves("default", "Anna"));
    EXPECT_EQ(device.documents["saves/Anna/main_game_1_save.xml"], "<save found=\"9\"/>");
    EXPECT_EQ(device.documents["saves/Anna/quests/daily.json"], "{}");
    EXPECT_EQ(device.documents.count("saves/Anna/other.xml"), 0u);
    EXPECT_EQ(device.documents["saves/default/main_game_1_save.xml"], "<save found=\"9\"/>");
    EXPECT_NE(device.documents["saves/Anna/config.txt"].find("options_music 0"), std::string::npos)
        << "the settings of the running session go along";
    EXPECT_EQ(saveFolder, "saves/default") << "copying switches nothing";

    // Both profiles must be in the list and must differ; otherwise the call returns false.
    EXPECT_FALSE(list.copySaves("default", "nobody"));
    EXPECT_FALSE(list.copySaves("nobody", "Anna"));
    EXPECT_FALSE(list.copySaves("Anna", "Anna"));
}

TEST(ProfileFolder, RemovesOnlyADirectChildOfTheBaseFolder) {
    struct Row {
        const char* base;
        const char* name;
        bool removed;
    };
    // The base may be relative or absolute, with or without a closing slash. The name must be one
    // plain path part: "." and the empty name would point at the base itself, ".." above it and
    // "../other" at a sibling. An empty base is refused whatever the name.
    const Row rows[] = {
        {"saves", "Anna", true},       {"saves/", "Anna", true},   {"/home/p/saves", "Bob", true},
        {"saves", "..", false},        {"saves", ".", false},      {"saves", "../other", false},
        {"saves", "a/b", false},       {"saves", "", false},       {"", "Anna", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.base) + " + " + row.name);
        MemoryDevice device;
        ScopedDevice scoped(&device);
        // The empty base is tested first because its length minus one would index out of bounds.
        std::string folder = std::string(row.base) + (std::string(row.base).empty() || row.base[std::strlen(row.base) - 1] == '/' ? "" : "/") + row.name;
        device.documents[folder + "/keep.txt"] = "x";
        device.documents["saves/keep.txt"] = "base";
        device.documents["other/keep.txt"] = "sibling";
        LogCapture log;
        ProfileFolder(row.base, row.name, {}).remove();
        EXPECT_EQ(device.documents.count(folder + "/keep.txt") == 0, row.removed);
        // Deleting too much would show in these two files, one in the base folder itself and one
        // in a folder beside it.
        EXPECT_EQ(device.documents.count("saves/keep.txt"), 1u);
        EXPECT_EQ(device.documents.count("other/keep.txt"), 1u);
    }
}

TEST(ProfileFolder, NormalizedPaths) {
    struct Row {
        const char* in;
        const char* out;
    };
    // A part followed by ".." cancels out, while "." and doubled slashes vanish. An absolute path
    // stops at "/", but a relative one keeps a leading ".." since there is nothing left to cancel.
    const Row rows[] = {{"a/./b/../c//", "a/c"}, {"/a/../..", "/"}, {"../a", "../a"}, {"a/..", ""}, {"/x//y", "/x/y"}};
    for (const auto& row : rows) EXPECT_EQ(normalizeFolderPath(row.in), row.out) << row.in;
}

}  // namespace
