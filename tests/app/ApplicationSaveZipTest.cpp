#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeClock.h"
#include "LogCapture.h"
#include "MemoryDevice.h"
#include "app/Application.h"
#include "core/SavePath.h"
#include "online/cloud/MemoryZip.h"

namespace {

using zs::test::FakeClock;
using zs::test::ScopedDevice;

class ApplicationSaveZip : public ::testing::Test {
protected:
    void SetUp() override {
        app.setDataFolder("");
        app.setSavePath("saves");
    }
    void TearDown() override { setSaveFolder(""); }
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
    zs::test::MemoryDevice device;
    ScopedDevice scoped{&device};
    FakeClock clock{1'700'000'000'000};
    Application app;
};

TEST_F(ApplicationSaveZip, PacksTheSaveFilesByTheirEndings) {
    for (const char* name : {"main_save.xml", "profile.json", "statistics.txt", "readme", "a.xml", ".xml",
                             "save.XML", "notes.txt", "social_token.dat"})
        device.documents[std::string("saves/") + name] = std::string("content of ") + name;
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
    EXPECT_EQ(none->size(), 22u);
}

TEST_F(ApplicationSaveZip, RoundTripWritesPlainSaveNamesOnly) {
    device.documents["saves/main_save.xml"] = "<Save v=\"1\"/>";
    device.documents["saves/profile.json"] = "{\"p\":1}";
    auto archive = app.zipSaveFiles({"main_save.xml", "profile.json"}, false);
    ASSERT_TRUE(archive.has_value());
    device.documents["saves/main_save.xml"] = "<Save v=\"0\"/>";
    device.documents.erase("saves/profile.json");
    EXPECT_EQ(app.unzipSaveFiles(*archive), 2);
    EXPECT_EQ(device.documents["saves/main_save.xml"], "<Save v=\"1\"/>") << "overwritten";
    EXPECT_EQ(device.documents["saves/profile.json"], "{\"p\":1}");

    zs::test::LogCapture log;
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
    const std::string big = archiveOf({{"first.xml", "1"}, {"huge.xml", std::string(9u << 20, 'h')}, {"last.xml", "3"}});
    zs::test::LogCapture log;
    EXPECT_EQ(app.unzipSaveFiles(big), 1);
    EXPECT_TRUE(device.documents.count("saves/first.xml"));
    EXPECT_FALSE(device.documents.count("saves/huge.xml"));
    EXPECT_FALSE(device.documents.count("saves/last.xml"));

    const std::string whole = archiveOf({{"one.xml", std::string(3000, '1')}, {"two.xml", std::string(3000, '2')}});
    device.documents.clear();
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

}  // namespace
