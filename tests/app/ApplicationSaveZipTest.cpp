/*
 * Runs the application's packing and restoring of save archives against an in-memory device, and
 * its cloud restore also on a real disk with a child process killed midway. The fixture points the
 * application at the folder "saves" and builds archives by hand, so that entry names and sizes the
 * application would not pack itself can be fed to it. Two restores are contrasted: unzipSaveFiles
 * keeps what it wrote before a bad entry and returns a count, while restoreCloudSave takes the
 * whole archive or changes nothing. Most checks compare the device's documents before and after a
 * call.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "LogCapture.h"
#include "MemoryDevice.h"
#include "TempDir.h"
#include "app/Application.h"
#include "core/FolderExchanger.h"
#include "core/SavePath.h"
#include "online/cloud/MemoryZip.h"
#include "platform/win/WinDevice.h"

namespace {

using zs::test::FakeClock;
using zs::test::ScopedDevice;

// The in-memory device with the folder swap a real file system has.
class SwappingDevice : public zs::test::MemoryDevice, public FolderExchanger {
public:
    // Renames every document under one folder to the same relative name under the other, in one
    // pass: exchanging "saves" and "new" turns "saves/a.xml" into "new/a.xml" and the reverse.
    // Renamed entries wait in a separate map, since one put straight back could be met again by
    // the loop and renamed twice.
    bool exchangeFolders(const std::string& first, const std::string& second) override {
        // With the slash in the prefix, a neighbour such as "saves2/a.xml" does not count as part
        // of "saves".
        const std::string a = first + "/";
        const std::string b = second + "/";
        std::map<std::string, std::string> swapped;
        for (auto it = documents.begin(); it != documents.end();) {
            if (it->first.compare(0, a.size(), a) == 0) {
                swapped[b + it->first.substr(a.size())] = std::move(it->second);
            } else if (it->first.compare(0, b.size(), b) == 0) {
                swapped[a + it->first.substr(b.size())] = std::move(it->second);
            } else {
                ++it;
                continue;
            }
            it = documents.erase(it);
        }
        // merge leaves out keys that exist already, but every key under both prefixes was erased
        // above, so none can collide.
        documents.merge(swapped);
        return true;
    }
};

class ApplicationSaveZip : public ::testing::Test {
protected:
    void SetUp() override {
        app.setDataFolder("");
        app.setSavePath("saves");
    }
    // The save folder is set through a free function and outlives the fixture's application, so it
    // is cleared for the next test.
    void TearDown() override { setSaveFolder(""); }
    // Entries go in as given, in order and with unchecked names, which is what lets a test build
    // an entry like "../x.xml". An archive that cannot be finished comes back as an empty string.
    std::string archiveOf(const std::vector<std::pair<std::string, std::string>>& files) {
        MemoryZip zip(1'700'000'000);
        for (const auto& [name, bytes] : files) zip.addFile(name, bytes);
        return zip.finish().value_or(std::string());
    }
    std::vector<std::string> namesIn(const std::string& archive) {
        MemoryZip zip(archive.data(), archive.size());
        std::vector<std::string> names;
        while (auto entry = zip.readNextFile()) names.push_back(entry->name);
        return names;
    }
    // Declaration order matters: members are destroyed in reverse, so the application goes first,
    // while its clock and the installed device still exist.
    SwappingDevice device;
    ScopedDevice scoped{&device};
    FakeClock clock{1'700'000'000'000};
    Application app;
};

TEST_F(ApplicationSaveZip, PacksTheSaveFilesByTheirEndings) {
    for (const char* name : {"main_save.xml", "profile.json", "statistics.txt", "readme", "a.xml", ".xml",
                             "save.XML", "notes.txt", "social_token.dat"})
        device.documents[std::string("saves/") + name] = std::string("content of ") + name;
    // Names left out of both archives: no ending ("readme"), nothing before the ending (".xml"),
    // an ending in capitals, a file that does not exist, a path leading out of the folder, and the
    // token file. The debug archive adds the .txt files, and the entries keep the order of this
    // list.
    const std::vector<std::string> names = {"main_save.xml", "profile.json", "statistics.txt", "readme", "a.xml",
                                            ".xml",          "save.XML",     "missing.xml",    "notes.txt", "../x.xml",
                                            "social_token.dat"};
    auto player = app.zipSaveFiles(names, false);
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(namesIn(*player), (std::vector<std::string>{"main_save.xml", "profile.json", "a.xml"}));
    auto debug = app.zipSaveFiles(names, true);
    ASSERT_TRUE(debug.has_value());
    EXPECT_EQ(namesIn(*debug),
              (std::vector<std::string>{"main_save.xml", "profile.json", "statistics.txt", "a.xml", "notes.txt"}));
    auto none = app.zipSaveFiles({"readme"}, false);
    ASSERT_TRUE(none.has_value()) << "a valid empty archive, not nothing";
    // A zip without entries is just its end-of-directory record, which is 22 bytes long.
    EXPECT_EQ(none->size(), 22u);
}

TEST_F(ApplicationSaveZip, RoundTripWritesPlainSaveNamesOnly) {
    device.documents["saves/main_save.xml"] = "<Save v=\"1\"/>";
    device.documents["saves/profile.json"] = "{\"p\":1}";
    auto archive = app.zipSaveFiles({"main_save.xml", "profile.json"}, false);
    ASSERT_TRUE(archive.has_value());
    // One file is changed and the other removed, so the restore has to overwrite as well as
    // create.
    device.documents["saves/main_save.xml"] = "<Save v=\"0\"/>";
    device.documents.erase("saves/profile.json");
    EXPECT_EQ(app.unzipSaveFiles(*archive), 2);
    EXPECT_EQ(device.documents["saves/main_save.xml"], "<Save v=\"1\"/>") << "overwritten";
    EXPECT_EQ(device.documents["saves/profile.json"], "{\"p\":1}");

    zs::test::LogCapture log;
    // Of these seven entries just "kept.xml" is both a plain name and a save ending; the others
    // are skipped without stopping the restore, as the last entry still arrives.
    const std::string crafted = archiveOf({{"../x.xml", "up"},
                                           {"/x.xml", "root"},
                                           {"a/b.xml", "folder"},
                                           {"a\\b.xml", "back"},
                                           {"..", "dots"},
                                           {"run.sh", "#!"},
                                           {"kept.xml", "ok"}});
    const auto before = device.documents;
    EXPECT_EQ(app.unzipSaveFiles(crafted), 1);
    auto after = device.documents;
    after.erase("saves/kept.xml");
    EXPECT_EQ(after, before) << "nothing outside the plain save names";
    EXPECT_EQ(device.documents["saves/kept.xml"], "ok");
    EXPECT_TRUE(log.contains("refused the save archive entry \"../x.xml\""));
}

TEST_F(ApplicationSaveZip, OversizedAndTruncatedArchivesRestoreNothingPastTheFault) {
    // The middle entry is 9 MiB (9u << 20 bytes). Reading stops there, so the count is 1: the
    // entry before it stays written and the one after it is not reached.
    const std::string big = archiveOf({{"first.xml", "1"}, {"huge.xml", std::string(9u << 20, 'h')}, {"last.xml", "3"}});
    zs::test::LogCapture log;
    EXPECT_EQ(app.unzipSaveFiles(big), 1);
    EXPECT_TRUE(device.documents.count("saves/first.xml"));
    EXPECT_FALSE(device.documents.count("saves/huge.xml"));
    EXPECT_FALSE(device.documents.count("saves/last.xml"));

    const std::string whole = archiveOf({{"one.xml", std::string(3000, '1')}, {"two.xml", std::string(3000, '2')}});
    device.documents.clear();
    // The end record is the last 22 bytes of the archive, so cutting 30 removes it and the entries
    // cannot be located, although the data of the first one is intact.
    EXPECT_EQ(app.unzipSaveFiles(whole.substr(0, whole.size() - 30)), 0) << "no directory: nothing is read";
    EXPECT_TRUE(device.documents.empty());
    EXPECT_EQ(app.unzipSaveFiles(std::string()), 0);
    EXPECT_TRUE(log.contains("the save archive is broken"));
}

TEST_F(ApplicationSaveZip, CloudRestoreIsAllOrNothing) {
    device.documents["saves/main_save.xml"] = "<Save v=\"0\"/>";
    const std::string good = archiveOf({{"main_save.xml", "<Save v=\"1\"/>"}, {"profile.json", "{}"}});
    EXPECT_TRUE(app.restoreCloudSave(good));
    EXPECT_EQ(device.documents["saves/main_save.xml"], "<Save v=\"1\"/>");
    EXPECT_EQ(device.documents["saves/profile.json"], "{}");

    zs::test::LogCapture log;
    const std::string whole = archiveOf({{"one.xml", std::string(3000, '1')}, {"two.xml", std::string(3000, '2')}});
    // Where a bad entry is tested, a valid "kept.xml" comes first: a restore that wrote entry by
    // entry would leave it behind and fail the comparison below. The empty archive is a
    // well-formed zip and is still refused.
    const std::vector<std::pair<const char*, std::string>> refused = {
        {"parent", archiveOf({{"kept.xml", "ok"}, {"../x.xml", "up"}})},
        {"absolute", archiveOf({{"kept.xml", "ok"}, {"/a.xml", "root"}})},
        {"folder", archiveOf({{"kept.xml", "ok"}, {"s/x.xml", "sub"}})},
        {"settings file", archiveOf({{"kept.xml", "ok"}, {"config.txt", "any"}})},
        {"huge entry", archiveOf({{"kept.xml", "ok"}, {"big.xml", std::string(9u << 20, 'h')}})},
        {"truncated", whole.substr(0, whole.size() - 30)},
        {"empty archive", archiveOf({})},
        {"no archive", "not a zip"},
    };
    for (const auto& [what, archive] : refused) {
        const auto before = device.documents;
        EXPECT_FALSE(app.restoreCloudSave(archive)) << what;
        EXPECT_EQ(device.documents, before) << what << ": nothing written";
    }
    EXPECT_TRUE(log.contains("\"config.txt\", no save file"));
}

// One file that cannot be written (a full disk, a name the file system refuses) left the files
// before it written over the old save.
TEST_F(ApplicationSaveZip, ACloudRestoreThatFailsAWriteLeavesTheOldSaveWhole) {
    class RefusingDevice : public SwappingDevice {
    public:
        bool writeDocumentFile(const std::string& path, const std::string& data) override {
            // Matching a part of the path refuses the file in whichever folder it is written, a
            // staging folder included.
            if (path.find("two.xml") != std::string::npos) return false;
            return SwappingDevice::writeDocumentFile(path, data);
        }
    } refusing;
    ScopedDevice scopedRefusing{&refusing};
    refusing.documents["saves/one.xml"] = "old one";
    refusing.documents["saves/kept.xml"] = "old kept";
    const auto before = refusing.documents;
    zs::test::LogCapture log;
    // "one.xml" can be written and "two.xml" cannot, so the failure comes with part of the new
    // save already accepted by the device.
    EXPECT_FALSE(app.restoreCloudSave(archiveOf({{"one.xml", "new one"}, {"two.xml", "new two"}})));
    EXPECT_EQ(refusing.documents, before) << "the old save whole, nothing staged left";
    EXPECT_TRUE(log.contains("the save stays as it was"));

    EXPECT_TRUE(app.restoreCloudSave(archiveOf({{"one.xml", "new one"}})));
    EXPECT_EQ(refusing.documents["saves/one.xml"], "new one");
    EXPECT_EQ(refusing.documents["saves/kept.xml"], "old kept") << "files the archive does not hold stay";
    EXPECT_EQ(refusing.documents.size(), 2u) << "nothing staged left";
}

// A child restores two archives in turn on disk and is killed at random moments: the save folder
// always holds one archive's files whole, and at most the one staging folder is left beside it.
TEST_F(ApplicationSaveZip, CloudRestoresKilledMidwayLeaveOneWholeSave) {
    zs::test::TempDir dir;
    WinDevice disk;
    ScopedDevice scopedDisk{&disk};
    const std::string folder = dir.file("saves");
    std::filesystem::create_directories(folder);
    app.setSavePath(folder);
    std::vector<std::pair<std::string, std::string>> a;
    std::vector<std::pair<std::string, std::string>> b;
    // Every file of one archive holds the same 4000 letters, so a whole save has exactly one
    // distinct content.
    for (int i = 0; i < 40; ++i) {
        const std::string name = "file" + std::to_string(i) + ".xml";
        a.emplace_back(name, std::string(4000, 'a'));
        b.emplace_back(name, std::string(4000, 'b'));
    }
    const std::string first = archiveOf(a);
    const std::string second = archiveOf(b);
    ASSERT_TRUE(app.restoreCloudSave(first));
    // Collects the distinct contents of the folder's files. Files from both archives give two, and
    // a file cut short adds one of its own.
    auto contents = [&] {
        std::set<std::string> seen;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            seen.insert(std::string(std::istreambuf_iterator<char>(in), {}));
        }
        return seen;
    };
    auto countIn = [&](const std::string& where) {
        return std::distance(std::filesystem::directory_iterator(where), std::filesystem::directory_iterator());
    };
    // The fixed seed repeats the same series of delays, though where the child stands when it is
    // killed still varies from run to run.
    unsigned seed = 4;
    int mixed = 0;
    int partial = 0;
    int leftovers = 0;
    constexpr int kKills = 120;
    for (int kill = 0; kill < kKills; ++kill) {
        // The child reports through this pipe that it is about to start restoring, so the random
        // delay is not used up by the fork itself.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ofSetLogLevel(OF_LOG_SILENT);
            // _Exit ends the child without running exit handlers or static destructors that belong
            // to the parent's test run.
            if (::write(ready[1], "r", 1) != 1) std::_Exit(1);
            // Has no end of its own; the child stops by the kill. Even rounds restore the second
            // archive and odd ones the first, so nearly every restore changes all the files.
            for (int i = 0;; ++i) app.restoreCloudSave(i % 2 ? first : second);
        }
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        ::usleep(static_cast<useconds_t>(rand_r(&seed) % 30000));
        ::kill(child, SIGKILL);
        // Waiting for the child reaps it and makes sure that it is gone before the folder is
        // inspected.
        int status = 0;
        ::waitpid(child, &status, 0);
        if (contents().size() != 1) ++mixed;
        if (countIn(folder) != 40) ++partial;
        // The folder is not cleared between rounds, so staging folders that piled up over several
        // kills would show here.
        if (countIn(dir.path()) > 2) ++leftovers;  // the save folder and at most its staging folder
    }
    std::cout << "kills " << kKills << ", mixed " << mixed << ", partial " << partial << ", over one leftover "
              << leftovers << "\n";
    // The rounds are counted and judged together at the end, so a failure shows how often it
    // happened in the 120 kills.
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(partial, 0);
    EXPECT_EQ(leftovers, 0);
}

}  // namespace
