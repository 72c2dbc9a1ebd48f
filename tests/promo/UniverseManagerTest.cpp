/*
 * Runs a UniverseManager against an in-memory device, a Config and a download double that records
 * what it is asked for, so no network is needed. The fixture joins these through UniverseHooks; a
 * test first puts settings or file text in place, then calls load() and reads ids(), banners() or
 * getBanner(). The picture tests go on from there: downloadImages() sends requests to the double,
 * and the test plays the answers itself through downloadAnswered() and downloadFinished(). The
 * hooks look at the fixture's members when they are called, so a changed scale or setting needs no
 * new wiring.
 */
#include "promo/UniverseManager.h"

#include <gtest/gtest.h>

#include "MemoryDevice.h"
#include "core/Config.h"

namespace {

// Takes picture requests and leaves them unanswered. downloadPicture() returns true, so the
// manager sees its request as accepted, while download() refuses and leaves no trace in the list.
struct RecordingDownloads : DownloadManager {
    void clearTasks() override {}
    void configure(int) override {}
    void activate() override {}
    bool download(const std::string&, const std::string&, DownloadManagerDelegate*) override { return false; }
    bool downloadPicture(const std::string& address, const std::string& fileName, DownloadManagerDelegate*) override {
        asked.push_back(address + " -> " + fileName);
        return true;
    }
    bool hasTaskInFolder(const std::string&) override { return false; }
    void removeDelegate(DownloadManagerDelegate*) override {}
    // Requests in the order they came. The tests compare the whole vector, so a changed order or a
    // repeated request fails them too.
    std::vector<std::string> asked;
};

struct CountingListener : UniverseManagerListener {
    void universeDataUpdated() override { ++updates; }
    int updates = 0;
};

// The layout hook puts "data/aspect/1366x768/" before a name, so this key is hit when the manager
// asks for "universe/universe.json".
constexpr char kFile[] = "data/aspect/1366x768/universe/universe.json";

class Universe : public ::testing::Test {
protected:
    Universe() : scoped(&device) {
        UniverseHooks h;
        h.settings = [this] { return &config; };
        h.layoutPath = [](const std::string& name) { return "data/aspect/1366x768/" + name; };
        h.cachePath = [](const std::string& name) { return "save/cache/" + name; };
        h.scaleFactor = [this] { return scale; };
        h.downloads = [this] { return static_cast<DownloadManager*>(&downloads); };
        manager.setHooks(h);
    }

    // The device must stand before the scope that takes its address. The manager comes last and so
    // is destroyed first, while the objects its hooks reach still exist.
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped;
    Config config;
    RecordingDownloads downloads;
    float scale = 1.0f;
    UniverseManager manager;
};

TEST_F(Universe, TheSettingsNameTheGamesAndTheFileIsThenNotRead) {
    // The file names a different id, so ids() would show "from_file" if it won over the settings.
    device.dataFiles[kFile] = R"({"ids": ["from_file"]})";
    config.setString("universe_baners", R"({"ids": ["g1", "g2"]})");
    config.setString("g1", R"({"id": "Mill", "banner_uri": "universe/mill.png", "desc1": 7, "buttons": [{"type": 2.9, "id": "site", "click_uri": "https://zs.example/mill"}]})");
    // A game's record is kept under its id and its button order under the id plus "_order". The
    // order has to name "site" for that button to come through.
    config.setString("g1_order", R"({"banners": ["site"]})");
    config.setString("g2", R"({"banner_uri": ""})");
    manager.load();
    EXPECT_EQ(manager.ids(), (std::vector<std::string>{"g1", "g2"}));
    ASSERT_EQ(manager.banners().size(), 2u);
    const UniverseBanner& mill = manager.banners().at("g1");
    EXPECT_TRUE(mill.valid);
    EXPECT_EQ(mill.id, "Mill");
    EXPECT_EQ(mill.desc1, "7") << "a number reads as its text";
    ASSERT_EQ(mill.buttons.size(), 1u);
    EXPECT_EQ(mill.buttons[0].type, 2) << "the fraction is cut off";
    EXPECT_EQ(mill.buttons[0].click, "https://zs.example/mill");
    EXPECT_FALSE(manager.banners().at("g2").valid) << "an empty banner_uri";
}

TEST_F(Universe, TheFileGivesIdsThenOrdersThenBannersAndMissingLinesGiveDefaultRecords) {
    device.dataFiles[kFile] =
        "{\"ids\": [\"a\", \"b\", \"c\"]}\r\n"
        "{\"banners\": [\"x\", \"x\", \"z\"]}\n"
        "{\"banners\": [\"y\"]}\n"
        "{}\n"
        R"({"id": "A", "banner_uri": "universe/a.png", "buttons": [{"id": "x", "type": 0}, {"id": "u", "type": 1}, {"id": "z"}]})";
    manager.load();
    EXPECT_EQ(manager.ids(), (std::vector<std::string>{"a", "b", "c"}));
    const UniverseBanner& a = manager.banners().at("a");
    EXPECT_TRUE(a.valid);
    ASSERT_EQ(a.buttons.size(), 3u) << "x listed twice gives it twice; the unlisted u is gone";
    EXPECT_EQ(a.buttons[0].id, "x");
    EXPECT_EQ(a.buttons[1].id, "x");
    EXPECT_EQ(a.buttons[2].id, "z");
    for (const char* id : {"b", "c"}) {
        SCOPED_TRACE(id);
        const UniverseBanner& other = manager.banners().at(id);
        // Compare g2 in the test before: a record that is there with an empty banner_uri is
        // invalid, a record that is absent is valid.
        EXPECT_TRUE(other.valid) << "no banner text: a default record";
        EXPECT_TRUE(other.banner.address.empty());
        EXPECT_TRUE(other.buttons.empty());
    }
    EXPECT_EQ(manager.banners().at("b").buttonOrder, std::vector<std::string>{"y"});
}

TEST_F(Universe, UnreadableOrBrokenDataGivesNoGames) {
    // This first load finds no file at all; the loop then covers text that is empty, no JSON, an
    // object without "ids" and a top-level array.
    manager.load();
    EXPECT_TRUE(manager.ids().empty());
    for (const char* text : {"", "not json", R"({"other": 1})", "[1, 2]"}) {
        device.dataFiles[kFile] = text;
        manager.load();
        EXPECT_TRUE(manager.ids().empty()) << text;
    }
}

TEST_F(Universe, AnUnknownIdGivesAnEmptyValidRecord) {
    const UniverseBanner unknown = manager.getBanner("nobody");
    // The valid flag does not tell a caller that the id exists; the empty id does.
    EXPECT_TRUE(unknown.valid);
    EXPECT_TRUE(unknown.id.empty());
    EXPECT_TRUE(unknown.buttons.empty());
}

class UniversePictures : public Universe {
protected:
    void loadOne() {
        config.setString("universe_baners", R"({"ids": ["g"]})");
        // One record mixes the kinds of address: web pictures, a data folder picture (icon), an
        // ftp picture and a web address whose name is no picture.
        config.setString("g", R"({"banner_uri": "http://h/p/ban.png", "game_img": "http://h/p/logo.png", "icon": "universe/icon.png", "scr": ["http://h/p/s1.png", "http://h/p/s2.png"], "buttons": [{"id": "b", "img_uri": "ftp://h/p/b.png", "img_uri2": "http://h/p/b2.png"}, {"id": "c", "img_uri": "http://h/p/evil.sh"}]})");
        config.setString("g_order", R"({"banners": ["b", "c"]})");
        manager.load();
    }
};

TEST_F(UniversePictures, OnlyWebPicturesAreFetchedUnderTheirReducedNames) {
    loadOne();
    manager.downloadImages();
    // Button pictures come first, then banner, logo and screenshots. Button b gives just its
    // second picture, since its first is ftp, and button c gives nothing.
    EXPECT_EQ(downloads.asked, (std::vector<std::string>{
                                   "http://h/p/b2.png -> cache/b2.png", "http://h/p/ban.png -> cache/ban.png",
                                   "http://h/p/logo.png -> cache/logo.png", "http://h/p/s1.png -> cache/s1.png",
                                   "http://h/p/s2.png -> cache/s2.png"}))
        << "ftp and data pictures are never fetched; a name that is no picture is not either";
    const UniverseBanner copy = manager.getBanner("g");
    EXPECT_EQ(copy.icon.address, "universe/icon.png");
    EXPECT_FALSE(copy.icon.local);
    EXPECT_EQ(copy.buttons[0].image.address, "ftp://h/p/b.png");
    // A web address turns into its cache path and is marked local even though nothing has been
    // stored yet; the other addresses stay as written.
    EXPECT_EQ(copy.banner.address, "save/cache/ban.png");
    EXPECT_TRUE(copy.banner.local);
}

TEST_F(UniversePictures, AtScaleTwoAPlainScreenshotIsFetchedAgainButAPlainLogoIsNot) {
    scale = 2.0f;
    loadOne();
    // Four plain files are stored, and s2 is stored in its scaled form. That leaves s1 as the one
    // screenshot without a scaled file. In the cache name the "@" of the address becomes "_".
    for (const char* plain : {"ban.png", "logo.png", "b2.png", "s1.png"}) device.documents[std::string("save/cache/") + plain] = "x";
    device.documents["save/cache/s2_2x.png"] = "x";
    manager.downloadImages();
    EXPECT_EQ(downloads.asked, std::vector<std::string>{"http://h/p/s1@2x.png -> cache/s1_2x.png"});
    const UniverseBanner copy = manager.getBanner("g");
    EXPECT_EQ(copy.logo.address, "save/cache/logo.png") << "no scaled file: the plain one";
    EXPECT_EQ(copy.screenshots[1].address, "save/cache/s2_2x.png") << "the scaled file when it is there";
}

TEST_F(UniversePictures, A404OfTheScaledPictureAsksForThePlainOneAndOnlyAStoredOneTellsTheListeners) {
    scale = 2.0f;
    loadOne();
    CountingListener listener, gone;
    manager.addListener(&listener);
    // Added twice on purpose: the single update expected at the end shows that a listener is told
    // once however often it was added.
    manager.addListener(&listener);
    manager.addListener(&gone);
    manager.removeListener(&gone);
    manager.downloadImages();
    downloads.asked.clear();
    manager.downloadAnswered("http://h/p/ban@2x.png", 404, "Not Found");
    EXPECT_EQ(downloads.asked, std::vector<std::string>{"http://h/p/ban.png -> cache/ban.png"});
    manager.downloadAnswered("http://h/p/logo@2x.png", 500, "busy");
    manager.downloadAnswered("http://h/p/ban.png", 404, "Not Found");
    EXPECT_EQ(downloads.asked.size(), 1u) << "a 500 and a plain 404 ask nothing more";
    EXPECT_TRUE(manager.pending().count("http://h/p/logo.png")) << "the 500 keeps it pending";
    manager.downloadFinished("http://h/p/s1@2x.png", "save/cache/s1_2x.png");
    // This address was not asked for, so it must not count as an update; the one update comes from
    // s1.
    manager.downloadFinished("http://h/p/unknown.png", "save/cache/unknown.png");
    EXPECT_EQ(listener.updates, 1);
    EXPECT_EQ(gone.updates, 0);
    EXPECT_FALSE(manager.pending().count("http://h/p/s1.png"));
}

TEST(UniverseNames, ScaledNamesAndCachePaths) {
    UniverseManager manager;
    UniverseHooks h;
    float scale = 1.5f;
    // Captured by reference, so the change to 1.0 below reaches the manager without setting the
    // hooks again.
    h.scaleFactor = [&] { return scale; };
    h.cachePath = [](const std::string& name) { return "c/" + name; };
    manager.setHooks(h);
    // A scale above 1 adds the suffix with its fraction cut off, so 1.5 gives "@1x". It goes
    // before the extension, not at the dot of the folder "a.b".
    EXPECT_EQ(manager.scaledName("http://h/a.b/p.png"), "http://h/a.b/p@1x.png");
    scale = 1.0f;
    EXPECT_EQ(manager.scaledName("http://h/p.png"), "http://h/p.png");
    // The cache name comes from the last part of the address alone. A space becomes "_", letter
    // case is kept, and a name without a picture extension gives an empty path.
    EXPECT_EQ(manager.cachePath("http://h/x/../Pic One.JPG"), "c/Pic_One.JPG");
    EXPECT_EQ(manager.cachePath("http://h/main_save.xml"), "");
}

}  // namespace
