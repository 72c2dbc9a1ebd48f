/*
 * Checks how the banner manager parses, orders, rotates, caches and fetches banners. Most tests
 * use a fixture with a settable clock and screen scale and a download manager that only notes
 * requests, so the test plays the server by calling the manager's answer methods itself. The later
 * fixture joins the manager to the real download manager and HTTP utility against loopback
 * servers; there results arrive through a main thread queue that the test must pump. Files are
 * kept in the memory device's documents, which is where cache texts and saved pictures are looked
 * up. The selected banner is state shared between calls: nextBanner moves it, and registerClick
 * and markSelectedImageMissing act on the one last handed out.
 */
#include "promo/FeaturedManager.h"

#include <gtest/gtest.h>

#include <mutex>

#include "LogCapture.h"
#include "LoopbackHttpServer.h"
#include "MemoryDevice.h"
#include "PromoTestSupport.h"
#include "RawLoopbackServer.h"
#include "core/MainThreadQueue.h"
#include "online/http/ofxHttpUtils.h"

namespace {

using zs::test::scriptedReply;

// Records the pictures asked for; the test answers them by hand.
struct RecordingDownloads : DownloadManager {
    struct Asked {
        std::string address, fileName;
        DownloadManagerDelegate* delegate;
    };
    void clearTasks() override { asked.clear(); }
    void configure(int) override {}
    void activate() override {}
    bool download(const std::string&, const std::string&, DownloadManagerDelegate*) override { return false; }
    // Accepts each request without calling the delegate, so nothing is answered until the test
    // calls downloadAnswered or downloadFinished on the manager.
    bool downloadPicture(const std::string& address, const std::string& fileName, DownloadManagerDelegate* d) override {
        asked.push_back({address, fileName, d});
        return true;
    }
    bool hasTaskInFolder(const std::string&) override { return false; }
    void removeDelegate(DownloadManagerDelegate* d) override { removed.push_back(d); }
    std::vector<std::string> addresses() const {
        std::vector<std::string> out;
        for (const auto& a : asked) out.push_back(a.address);
        return out;
    }
    // Requests in the order they were made; tests index into it, so a retry shows up as a new last
    // entry.
    std::vector<Asked> asked;
    std::vector<DownloadManagerDelegate*> removed;
};

class Featured : public ::testing::Test {
protected:
    Featured() : scoped(&device) { manager.setHooks(hooks()); }
    // Built by a method so that a second manager can be given the same clock, scale and paths. The
    // lambdas read the fixture's fields at each call, so a test can change now or scale midway.
    FeaturedHooks hooks() {
        FeaturedHooks h;
        h.now = [this] { return now; };
        h.scaleFactor = [this] { return scale; };
        h.cachePath = [](const std::string& name) { return "save/cache/" + name; };
        h.imagePath = [](const std::string& name) { return "res/" + name; };
        h.downloads = [this] { return static_cast<DownloadManager*>(&downloads); };
        return h;
    }
    // Each call moves the selection on, so the ids depend on what was handed out before, and the
    // last id is the one a following click or missing mark applies to.
    std::vector<std::string> rotation(int count) {
        std::vector<std::string> ids;
        for (int i = 0; i < count; ++i) ids.push_back(manager.nextBanner().id);
        return ids;
    }

    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped;
    // Declared before the manager, so it is destroyed after it and the pointer given out by the
    // hook stays valid for the manager's whole life.
    RecordingDownloads downloads;
    std::int64_t now = 1800000000;
    float scale = 1.0f;
    FeaturedManager manager;
};

TEST_F(Featured, BannersAreSoughtUnderBannersAtTheTopThenUnderResult) {
    struct Case {
        const char* text;
        std::vector<std::string> order;
        bool recordsKept = false;  // banner elements without ids: the records stay
    };
    // The top-level Banners element wins over result, but an empty one falls through to it.
    // Elements without an id, with an empty id or with another name add nothing to the order.
    const Case cases[] = {
        {R"(<Banners><banner id="a"/><banner id="b"/></Banners><result><banner id="r"/></result>)", {"a", "b"}},
        {R"(<banner id="a"/><banner id="b"/>)", {"a", "b"}},
        {R"(<result><banner id="r1"/><banner id="r2"/></result>)", {"r1", "r2"}},
        {R"(<Banners/><result><banner id="r"/></result>)", {"r"}},
        {R"(<Banners><banner/><banner id=""/><other id="x"/></Banners>)", {}, true},
        {"not <xml", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Seeds a record first, so that the check below can tell a list that empties the records
        // from one that leaves them.
        manager.parseBanners(R"(<banner id="old"/>)");
        manager.parseBanners(c.text);
        EXPECT_EQ(manager.order(), c.order);
        if (c.order.empty() && !c.recordsKept) {
            EXPECT_TRUE(manager.banners().empty()) << "a list without banners empties the records";
        }
    }
}

// "a" and "c" tie at 5 and keep their place in the text, "b" at 1 goes first, and "d" without a
// priority gets 10000 and goes last.
TEST_F(Featured, PrioritiesOrderStablyAndTheCacheKeepsTheOrderWithoutThem) {
    manager.parseBanners(R"(<Banners><banner id="a" priority="5" url="u1" image="p.png" target="t" reward="7"/>)"
                         R"(<banner id="b" priority="1"/><banner id="c" priority="5"/><banner id="d"/></Banners>)");
    EXPECT_EQ(manager.order(), (std::vector<std::string>{"b", "a", "c", "d"}));
    EXPECT_EQ(manager.banners().at("d").priority, 10000);
    EXPECT_EQ(manager.cacheText(),
              "<banner url=\"\" image=\"\" id=\"b\" target=\"\" reward=\"0\" click=\"0\"/>\n"
              "<banner url=\"u1\" image=\"p.png\" id=\"a\" target=\"t\" reward=\"7\" click=\"0\"/>\n"
              "<banner url=\"\" image=\"\" id=\"c\" target=\"\" reward=\"0\" click=\"0\"/>\n"
              "<banner url=\"\" image=\"\" id=\"d\" target=\"\" reward=\"0\" click=\"0\"/>\n");
    const std::string cached = manager.cacheText();
    FeaturedManager again;
    // The cache holds no priorities, so each banner gets 10000 and only the stability of the sort
    // keeps the saved order. This is why the cache must be written in rotation order.
    again.parseBanners(cached, true);
    EXPECT_EQ(again.order(), (std::vector<std::string>{"b", "a", "c", "d"}));
    EXPECT_EQ(again.banners().at("a").priority, 10000) << "no priorities in the cache";
}

TEST_F(Featured, QuotesAndBracketsInValuesRoundTripThroughTheCache) {
    const std::string url = R"(https://zs.example/?q="x"&a=<b>)";
    // The entities are decoded in parsing, so the record holds plain quotes and brackets. The
    // cache has to escape them again, or the saved text would break at the first quote.
    manager.parseBanners(R"(<banner id="q&quot;&lt;" url="https://zs.example/?q=&quot;x&quot;&amp;a=&lt;b&gt;"/>)");
    manager.setCacheFile("save/cache/feature.xml");
    ASSERT_TRUE(manager.saveCache());
    FeaturedManager again;
    again.setCacheFile("save/cache/feature.xml");
    ASSERT_EQ(again.loadCache(), 1u) << device.documents["save/cache/feature.xml"];
    EXPECT_EQ(again.banners().begin()->first, "q\"<");
    EXPECT_EQ(again.banners().begin()->second.url, url);
}

TEST_F(Featured, ClicksKeepABannerAwayForADayAndSurviveTheCacheButNotTheServer) {
    manager.setCacheFile("save/cache/feature.xml");
    manager.parseBanners(R"(<banner id="a" image="a.png"/><banner id="b" image="b.png"/>)");
    EXPECT_EQ(manager.nextBanner().id, "a");
    // Applies to "a", the banner just handed out. The time is stored in seconds and the cache file
    // written in the same call.
    manager.registerClick();
    EXPECT_EQ(manager.banners().at("a").clickTime, static_cast<std::uint32_t>(now));
    EXPECT_NE(device.documents["save/cache/feature.xml"].find("click=\"1800000000\""), std::string::npos)
        << "a click is cached at once";
    EXPECT_EQ(rotation(3), (std::vector<std::string>{"b", "b", "b"}));

    // The server's list names the clicked banner again: its click stays.
    manager.parseBanners(R"(<banner id="a" image="a.png" click="0"/><banner id="b" image="b.png"/>)");
    // The server's click="0" does not overwrite the stored time; otherwise each new list would
    // bring clicked banners back at once.
    EXPECT_EQ(manager.banners().at("a").clickTime, static_cast<std::uint32_t>(now));
    // The age is now exactly 86400, and the banner returns only when it is greater, so one more
    // second is needed.
    now += 86400;
    EXPECT_EQ(rotation(2), (std::vector<std::string>{"b", "b"})) << "86400 s is not yet past the day";
    now += 1;
    EXPECT_EQ(rotation(2), (std::vector<std::string>{"a", "b"}));

    // A new manager with the same cache file stands for a program restart. The expected time is
    // the literal start value because now has moved on since the click.
    FeaturedManager restarted;
    restarted.setHooks(hooks());
    restarted.setCacheFile("save/cache/feature.xml");
    ASSERT_EQ(restarted.loadCache(), 2u);
    EXPECT_EQ(restarted.banners().at("a").clickTime, 1800000000u) << "the cache restores the click";
}

TEST_F(Featured, TheRotationWrapsSkipsMissingPicturesAndGivesNothingWhenNoneIsLeft) {
    EXPECT_TRUE(manager.nextBanner().id.empty()) << "no banners";
    manager.parseBanners(R"(<banner id="a" image="a.png"/><banner id="b" image="b.png"/><banner id="c" image="c.png"/>)");
    EXPECT_EQ(rotation(4), (std::vector<std::string>{"a", "b", "c", "a"}));
    // The last of the four handed out was the wrapped "a", so that is the one marked, and the
    // rotation goes on with "b" and "c" only.
    manager.markSelectedImageMissing();
    EXPECT_EQ(rotation(3), (std::vector<std::string>{"b", "c", "b"}));
    manager.markSelectedImageMissing();
    // The rotation ended on "b", now marked; this call selects "c", so that the next mark leaves
    // no banner at all.
    manager.nextBanner();
    manager.markSelectedImageMissing();
    EXPECT_TRUE(manager.nextBanner().id.empty());
    // The failed nextBanner before this cleared the selection, so no record may get a click time,
    // not even the one selected earlier.
    manager.registerClick();  // nothing handed out: nothing to record
    EXPECT_EQ(manager.banners().at("a").clickTime, 0u);
}

// nextBanner returns a copy with its paths filled in: a web picture points into the cache folder
// under its file name, a data picture into the resources with its name kept in dataImage as well.
TEST_F(Featured, CopiesCarryLocalPicturePathsAtTheScreenScale) {
    manager.parseBanners(R"(<banner id="r" image="https://cdn.example/b/Sky.png"/><banner id="d" image="menu/ad.png"/>)");
    FeaturedBanner remote = manager.nextBanner();
    EXPECT_EQ(remote.image, "save/cache/Sky.png");
    EXPECT_EQ(remote.plainImage, "");
    const FeaturedBanner data = manager.nextBanner();
    EXPECT_EQ(data.image, "res/menu/ad.png");
    EXPECT_EQ(data.dataImage, "menu/ad.png") << "loaded by name";
    EXPECT_EQ(remote.dataImage, "");
    scale = 2.0f;
    // Third call on two banners, so it wraps back to "r". At scale 2 the copy carries both names,
    // which leaves the plain picture to fall back on when the scaled one is not there.
    remote = manager.nextBanner();
    EXPECT_EQ(remote.image, "save/cache/Sky_2x.png") << "the scaled name, reduced as it was saved";
    EXPECT_EQ(remote.plainImage, "save/cache/Sky.png");
    EXPECT_EQ(manager.banners().at("r").image, "https://cdn.example/b/Sky.png") << "the record keeps its address";
}

TEST(FeaturedNames, ScaledNamesHttpAddressesAndPictureNames) {
    // The suffix goes before the last dot, so the dot in the folder "a.b" is left alone. The scale
    // is cut to a whole number, 1.5 giving "@1x", and a scale of exactly 1 or a name without an
    // ending stays as it is.
    EXPECT_EQ(scaledImageName("http://h/a.b/pic.png", 2.0f), "http://h/a.b/pic@2x.png");
    EXPECT_EQ(scaledImageName("pic.png", 1.5f), "pic@1x.png");
    EXPECT_EQ(scaledImageName("pic.png", 1.0f), "pic.png");
    EXPECT_EQ(scaledImageName("noext", 2.0f), "noext");
    EXPECT_TRUE(isHttpAddress("https://x"));
    // The test is a prefix of "http" with "://" further on, not a list of schemes, so this passes
    // while "http:/x" does not.
    EXPECT_TRUE(isHttpAddress("httpfoo://x"));
    EXPECT_FALSE(isHttpAddress("ftp://x"));
    EXPECT_FALSE(isHttpAddress("http:/x"));
    // Each address is reduced to its last path part, with "@" and spaces turned into "_". An empty
    // result means the name is unusable: a save's name, no picture ending, or nothing before the
    // ending.
    const std::pair<const char*, const char*> names[] = {
        {"http://h/p/b.png", "b.png"},       {"http://h/p/b@2x.png", "b_2x.png"},
        {"http://h/main_save.xml", ""},      {"http://h/a/../x.png", "x.png"},
        {"http://h/noending", ""},           {"http://h/..png", ""},
        {"http://h/x y.JPG", "x_y.JPG"},
    };
    for (const auto& [address, name] : names) EXPECT_EQ(featuredPictureName(address), name) << address;
}

TEST_F(Featured, DownloadsAskForScaledPicturesAndRetryPlainOnceOnAClientError) {
    scale = 2.0f;
    // Of the five, "a" and "b" are fetched, "bad" is listed but has no usable name, and "c" and
    // "up" are not web addresses, so they never enter the list.
    manager.parseBanners(R"(<banner id="a" image="http://h/p/a.png"/><banner id="b" image="http://h/p/b.png"/>)"
                         R"(<banner id="c" image="local.png"/><banner id="bad" image="http://h/main_save.xml"/>)"
                         R"(<banner id="up" image="../x.png"/>)");
    manager.downloadBannerImages();
    EXPECT_EQ(downloads.addresses(), (std::vector<std::string>{"http://h/p/a@2x.png", "http://h/p/b@2x.png"}));
    // The name handed to the download manager is relative to the save folder, unlike the
    // "save/cache/" path that the hook gives for reading.
    EXPECT_EQ(downloads.asked[0].fileName, "cache/a_2x.png");
    EXPECT_EQ(manager.downloads().size(), 3u) << "the unusable name stays listed but is not fetched";

    // The answer is matched by the address that was asked for, scaled suffix included. A 404 on it
    // leads to one request for the plain name.
    manager.downloadAnswered("http://h/p/a@2x.png", 404, "Not Found");
    ASSERT_EQ(downloads.asked.size(), 3u);
    EXPECT_EQ(downloads.asked[2].address, "http://h/p/a.png");
    EXPECT_EQ(downloads.asked[2].fileName, "cache/a.png");
    manager.downloadAnswered("http://h/p/a.png", 404, "Not Found");
    EXPECT_EQ(downloads.asked.size(), 3u) << "the plain picture is not retried";
    // A 500 says nothing about whether the scaled picture exists, so there is no plain request.
    manager.downloadAnswered("http://h/p/b@2x.png", 500, "Server Error");
    EXPECT_EQ(downloads.asked.size(), 3u);
    EXPECT_TRUE(manager.downloads().count("http://h/p/b@2x.png")) << "a server error keeps the entry";
}

// The banner was marked missing before its picture came. Without clearing the mark on arrival, it
// would stay out of the rotation although its file is now there.
TEST_F(Featured, AFinishedScaledDownloadClearsTheMissingMark) {
    scale = 2.0f;
    manager.parseBanners(R"(<banner id="a" image="http://h/p/a.png"/>)");
    manager.nextBanner();
    manager.markSelectedImageMissing();
    manager.downloadBannerImages();
    manager.downloadFinished("http://h/p/a@2x.png", "save/cache/a_2x.png");
    EXPECT_FALSE(manager.banners().at("a").imageMissing);
    EXPECT_TRUE(manager.downloads().empty());
    EXPECT_EQ(manager.nextBanner().id, "a");
}

// Saving with no banners must overwrite the file with empty text. If it were skipped, the old
// banner would come back from the cache at the next start.
TEST_F(Featured, AnEmptyServerListEmptiesTheCacheFile) {
    manager.setCacheFile("save/cache/feature.xml");
    manager.parseBanners(R"(<banner id="a"/>)");
    manager.saveCache();
    manager.parseBanners("<Banners/>");
    ASSERT_TRUE(manager.saveCache());
    EXPECT_EQ(device.documents["save/cache/feature.xml"], "");
    EXPECT_TRUE(manager.nextBanner().id.empty());
}

TEST_F(Featured, AMissingCacheChangesNothingAndTheLeastFormStillReads) {
    manager.parseBanners(R"(<banner id="a"/>)");
    manager.setCacheFile("save/cache/none.xml");
    // No such document exists, so the result 1 is the banner already held: the return value counts
    // the records after the call, not those read.
    EXPECT_EQ(manager.loadCache(), 1u);
    // This one lies among the device's data files, not its saved documents, and has an XML
    // declaration and a root element that cacheText does not write. Loading it replaces "a".
    device.dataFiles["data/featured/feature.xml"] =
        R"(<?xml version="1.0"?><Banners><banner id="x" url="https://zs.example/" image="p.png" click="5"/></Banners>)";
    manager.setCacheFile("data/featured/feature.xml");
    manager.loadCache();
    EXPECT_EQ(manager.order(), std::vector<std::string>{"x"});
    EXPECT_EQ(manager.banners().at("x").clickTime, 5u);
}

// Pictures from a loopback server through the real download manager.
class FeaturedDownloads : public ::testing::Test {
protected:
    FeaturedDownloads() : scoped(&device), downloads(mainThread, &http) {
        downloads.setSaveFolderProvider([] { return std::string("save"); });
        FeaturedHooks h;
        h.cachePath = [](const std::string& name) { return "save/cache/" + name; };
        h.downloads = [this] { return static_cast<DownloadManager*>(&downloads); };
        h.scaleFactor = [this] { return scale; };
        manager.setHooks(h);
        mainThread.runPending();
    }
    // Runs what is still queued while the manager and the downloads are alive, since queued work
    // may refer to them and members are destroyed only after this body.
    ~FeaturedDownloads() override { mainThread.runPending(); }
    // Nothing else in the fixture runs the queue, so it is pumped on each poll; a wait on
    // pendingCount alone would not see finished work delivered.
    bool pumpUntilIdle() {
        return zs::test::waitUntil([&] {
            mainThread.runPending();
            return downloads.pendingCount() == 0;
        });
    }
    // Counts documents whose path starts with "save/", whatever the name, so a picture written
    // under an unexpected name is noticed too.
    std::size_t written() const {
        std::size_t n = 0;
        for (const auto& d : device.documents) n += d.first.rfind("save/", 0) == 0;
        return n;
    }

    MainThreadQueue mainThread;  // outlives the utility's worker
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped;
    ofxHttpUtils http;
    CommonDownloadManager downloads;
    float scale = 1.0f;
    FeaturedManager manager;
};

TEST_F(FeaturedDownloads, AScaledPictureMissingOnTheServerArrivesPlain) {
    zs::test::LoopbackHttpServer server;
    server.route("/p/b.png", scriptedReply(200, zs::test::pixelPng()));
    server.route("/p/c@2x.png", scriptedReply(500, "busy"));
    scale = 2.0f;
    manager.parseBanners("<banner id=\"b\" image=\"" + server.url("/p/b.png") + "\"/><banner id=\"c\" image=\"" +
                         server.url("/p/c.png") + "\"/>");
    manager.downloadBannerImages();
    // Waits for the file and for all three requests (both scaled ones and the plain "b") before
    // checking for idle, because the plain request starts only after the scaled one has been
    // answered.
    ASSERT_TRUE(zs::test::waitUntil([&] {
        mainThread.runPending();
        return device.documents.count("save/cache/b.png") && server.requestCount() >= 3;
    })) << server.requestCount() << " " << ::testing::PrintToString(downloads.pendingCount());
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(device.documents["save/cache/b.png"], zs::test::pixelPng());
    EXPECT_EQ(written(), 1u) << "the 500 writes nothing and is not retried";
    EXPECT_EQ(server.requestCount(), 3u);
    EXPECT_TRUE(manager.downloads().count(server.url("/p/c@2x.png")));
}

TEST_F(FeaturedDownloads, HostilePicturesWriteNothing) {
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n";
    const std::string png = zs::test::pixelPng();
    const std::string html = "<html>not found</html>";
    const std::string big(10 * 1024 * 1024, 'x');
    struct Case {
        const char* what;
        const char* path;
        std::vector<zs::test::RawLoopbackServer::Step> script;
    };
    std::vector<Case> cases;
    // A complete and correct PNG reply, so that in the first two cases only the file name can be
    // the reason nothing is written.
    const std::vector<zs::test::RawLoopbackServer::Step> good = {
        {head + "Content-Length: " + std::to_string(png.size()) + "\r\n\r\n" + png, 0}};
    cases.push_back({"a save's name", "/p/main_save.xml", good});
    cases.push_back({"no ending", "/p/picture", good});
    // The length is true and the type says PNG, so only a look at the body itself can turn this
    // down.
    cases.push_back({"HTML", "/p/h.png", {{head + "Content-Length: " + std::to_string(html.size()) + "\r\n\r\n" + html, 0}}});
    // Begins with a real PNG and declares its full length, so the size is what rules it out.
    cases.push_back({"10 MB", "/p/big.png", {{head + "Content-Length: " + std::to_string(png.size() + big.size()) + "\r\n\r\n" + png + big, 0}}});
    // Declares 4000 bytes but ends after the small PNG: the bytes that came look like a picture,
    // yet the reply is incomplete.
    cases.push_back({"cut", "/p/cut.png", {{head + "Content-Length: 4000\r\n\r\n" + png, 0}}});
    cases.push_back({"dripping", "/p/drip.png", zs::test::RawLoopbackServer::trickle(head + "Content-Length: 4000\r\n\r\n", 4000, 20)});
    // Bounds the whole request, so the dripping reply is given up after 600 ms even though bytes
    // keep coming; otherwise the idle wait below would hang on it.
    http.setRequestDeadlineMs(600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zs::test::RawLoopbackServer raw(c.script);
        // Emptied for each case, so that written() counts only what this case stored.
        device.documents.clear();
        manager.parseBanners("<banner id=\"h\" image=\"" + raw.url(c.path) + "\"/>");
        manager.downloadBannerImages();
        ASSERT_TRUE(pumpUntilIdle());
        EXPECT_EQ(written(), 0u);
    }
}

}  // namespace
