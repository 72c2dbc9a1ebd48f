/*
 * These tests run the promo manager against loopback servers and an in-memory device, and check
 * what it requests, keeps, saves, downloads and deletes. Data comes either from the reply to the
 * request made at construction or straight through setPromoData; picture downloads then follow
 * through the download manager. In the fixture a reply takes effect only when pumpUntil runs the
 * posted tasks, so a check made without pumping sees the state the last direct call left. The
 * later tests need no server: they use offlineSetup to cover file name reduction, updates put off
 * while tiles show, and the statistics text.
 */
#include "promo/PromoManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "LogCapture.h"
#include "LoopbackHttpServer.h"
#include "MemoryDevice.h"
#include "PromoTestSupport.h"
#include "RawLoopbackServer.h"
#include "core/MainThreadQueue.h"
#include "promo/PromoOperator.h"

using zs::test::LoopbackHttpServer;
using zs::test::scriptedReply;

namespace {

// Key of the saved reply in the device's document map: the "save" folder given by the fixture's
// provider, then the cache path. Tests write it before start() to stand for an earlier run.
constexpr char kSaved[] = "save/cache/promo_manager_settings.json";
// Goes into the request verbatim, right after the command, so it must already be in query form.
constexpr char kCommonQuery[] = "udid=U1&version=3.1&platform=windows&store=steam&game_type=PAID&game_id=ZibbleSky";

// Counts the log lines that contain the text, so a line holding it twice still counts once.
int countLines(const zs::test::LogCapture& log, const std::string& text) {
    auto lines = log.lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// Replaces the reload step with a counter, so a test can tell how often the manager announced new
// data. Calls made while the base class is being constructed would not reach this override, so the
// count starts at 0 with a finished object.
struct CountingOperator : PromoOperator {
    using PromoOperator::PromoOperator;
    void reload() override { ++reloads; }
    int reloads = 0;
};

// A promo manager against a loopback promotion service and picture server, downloading through
// a download manager of its own into "save/"; posted replies wait in `posted` until pump().
class PromoManagerService : public ::testing::Test {
protected:
    PromoManagerService() : scoped(&device), downloads(mainThread, &http) {
        downloads.setSaveFolderProvider([] { return std::string("save"); });
        // The space is deliberate input: it has to arrive as R%20U in the request, which shows
        // that the region is encoded.
        device.region = "R U";
        // Every picture gets the same bytes, so tests tell files apart by path and never by
        // content.
        for (const char* name : {"menu", "result", "artefact", "icon", "episode", "quests", "back", "logo"})
            server.route(std::string("/files/") + name + ".png", scriptedReply(200, zs::test::pixelPng()));
        mainThread.runPending();
    }
    // The manager goes first, while the server, the HTTP object and the download manager it uses
    // are still alive; what its end leaves in the queue is then run before the members are
    // destroyed.
    ~PromoManagerService() override {
        manager.reset();
        mainThread.runPending();
    }

    // The lambdas capture the fixture and the setup holds pointers to its members, so a manager
    // built from it must not outlive the fixture.
    PromoManagerSetup setup() {
        PromoManagerSetup s = zs::test::offlineSetup(&stats);
        s.serviceAddress = server.url("/api/");
        s.commonQuery = [] { return std::string(kCommonQuery); };
        s.locale = [] { return std::string("RU"); };
        s.scaleFactor = [] { return 1.5f; };
        s.http = &http;
        s.downloads = [this] { return static_cast<DownloadManager*>(&downloads); };
        // The lock is there because a reply may be posted from another thread than the one that
        // pumps. The task is only stored here, so no reply changes the manager in the middle of a
        // check.
        s.post = [this](std::function<void()> task) {
            std::lock_guard<std::mutex> lock(postedLock);
            posted.push_back(std::move(task));
        };
        return s;
    }
    // The new manager is fully built before the assignment destroys an old one. Tests that start
    // several in a row therefore reset the pointer first, or two would be alive at once.
    void start() { manager = std::make_unique<PromoManager>(setup()); }
    std::string files() const { return server.url("/files/"); }
    void serve(const std::string& body, int status = 200) { server.route("/api/", scriptedReply(status, body)); }

    // Runs the posted replies and the download news until the condition holds (bounded).
    bool pumpUntil(const std::function<bool()>& condition) {
        return zs::test::waitUntil([&] {
            std::vector<std::function<void()>> tasks;
            {
                // The lock covers only the swap. Tasks run after it is released, since a task that
                // posts another would otherwise lock the same non-recursive mutex twice.
                std::lock_guard<std::mutex> lock(postedLock);
                tasks.swap(posted);
            }
            for (auto& t : tasks) t();
            // Runs after the replies, so whatever they queue for the main thread is already
            // handled in this pass when the condition is checked.
            mainThread.runPending();
            return condition();
        });
    }
    bool cached(const std::string& local) { return device.documents.count("save/cache/" + local) != 0; }
    // Counts by path prefix, so the saved settings file, which also lies below save/cache/, is
    // left out.
    std::size_t cachedPictures() const {
        return static_cast<std::size_t>(std::count_if(device.documents.begin(), device.documents.end(), [](const auto& d) {
            return d.first.rfind("save/cache/promo_resources/", 0) == 0;
        }));
    }

    MainThreadQueue mainThread;  // outlives the utility's worker
    // Members are destroyed in reverse order. The device has to stand before the scope object that
    // points to it, and the server, HTTP object and queue before what uses them; the manager comes
    // last and so goes first.
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped;
    LoopbackHttpServer server;
    ofxHttpUtils http;
    CommonDownloadManager downloads;
    std::vector<zs::test::RecordedStat> stats;
    // Guards `posted` only; everything else in the fixture is used without it.
    std::mutex postedLock;
    std::vector<std::function<void()>> posted;
    std::unique_ptr<PromoManager> manager;
};

TEST_F(PromoManagerService, TheRequestNamesTheGameLocaleRegionScaleAndResolutionInOrder) {
    serve(R"({"promo": []})");
    start();
    // Waiting for the request to arrive is enough here, because the checks concern what was sent
    // and not the reply, which is never pumped.
    ASSERT_TRUE(server.waitForRequests(1));
    const auto request = server.requests()[0];
    EXPECT_EQ(request.path, "/api/");
    // The order of the parameters counts, as the whole string is compared. The scale 1.5 is
    // written with seven decimals, and the locale comes from the setup while the region comes from
    // the device.
    EXPECT_EQ(request.query, std::string("cmd=get_promo&") + kCommonQuery +
                                 "&locale=RU&region=R%20U&screen_scale_factor=1.5000000&screen_resolution=1366x768");
    EXPECT_EQ(manager->requestAddress(), server.url("/api/") + "?" + request.query);
}

TEST_F(PromoManagerService, TheSavedCopyAppliesAtOnceThenOneRequestReplacesIt) {
    // Has to be in place before start(), because the copy is read while the manager is
    // constructed.
    device.documents[kSaved] = R"({"promo": [{"id": 5, "promo_type": "main_menu"}]})";
    serve(zs::test::promoReply(files()));
    start();
    ASSERT_EQ(manager->getPromos("").size(), 1u) << "the saved copy, before any reply";
    EXPECT_EQ(manager->getPromos("")[0]->id, 5);
    // Created after the saved copy was applied, so the single reload expected below belongs to the
    // reply alone.
    CountingOperator op(*manager);
    // The saved copy holds one record and the reply seven, so the size tells which of the two is
    // in force.
    ASSERT_TRUE(pumpUntil([&] { return manager->getPromos("").size() == 7; }));
    EXPECT_EQ(op.reloads, 1);
    EXPECT_EQ(server.requestCount() >= 1, true);
    // The text is stored as received; writing the parsed data out again could change spacing or
    // key order and fail here.
    EXPECT_EQ(device.documents[kSaved], zs::test::promoReply(files())) << "saved byte for byte";
    EXPECT_EQ(manager->getPromos("episodes_all").size(), 1u);
    EXPECT_TRUE(manager->getPromos("no_such_type").empty());
    // Every picture lands below cache/promo_resources/<id>/<version>/.
    ASSERT_TRUE(pumpUntil([&] { return cachedPictures() == 8; }));
    EXPECT_TRUE(cached("promo_resources/11/1/menu.png"));
    EXPECT_EQ(device.documents["save/cache/promo_resources/17/1/logo.png"], zs::test::pixelPng());
    const auto requests = server.requests();
    // Filters by path because the pictures come from the same server, so the plain request count
    // would include them.
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.path == "/api/"; }), 1)
        << "one promotion request in the run";
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.path == "/files/clip.mp4"; }), 0)
        << "videos are not fetched";
}

TEST_F(PromoManagerService, AVersionBumpDownloadsAnewAndAnEmptyArrayEmptiesTheFolder) {
    serve(zs::test::promoReply(files()));
    start();
    ASSERT_TRUE(pumpUntil([&] { return cachedPictures() == 8; }));

    // Passing the data in directly stands for a second reply without a second request, since a
    // manager makes one request per run.
    manager->setPromoData(zs::test::promoReply(files(), "promo_reply_bumped.json"), true);
    // Checked without pumping, which shows that the outdated file is removed inside setPromoData
    // and not when its replacement arrives.
    EXPECT_FALSE(cached("promo_resources/11/1/menu.png")) << "the old version goes at once";
    ASSERT_TRUE(pumpUntil([&] { return cached("promo_resources/11/2/menu.png"); }));
    EXPECT_TRUE(cached("promo_resources/12/1/result.png")) << "unchanged files stay";
    // Still eight: version 1 of the menu picture went and version 2 came, while the other seven
    // were left alone.
    EXPECT_EQ(cachedPictures(), 8u);

    // An empty array is a valid reply meaning no promotions, unlike a reply without the array,
    // which changes nothing. All eight pictures go within the call.
    manager->setPromoData(R"({"promo": []})", true);
    EXPECT_TRUE(manager->getPromos("").empty());
    EXPECT_EQ(cachedPictures(), 0u);
}

TEST_F(PromoManagerService, TwoRecordsShareOneFileKeptWhileEitherNamesIt) {
    start();
    auto promo = [&](int id, const char* type) {
        return std::string(R"({"id": )") + std::to_string(id) + R"(, "promo_type": ")" + type +
               R"(", "content": [{"type": "file", "path": ")" + files() + R"(", "filename": "menu.png", "version": 3}]})";
    };
    // The local name is built from id, version and file name but not from the type, so both
    // records lead to promo_resources/4/3/menu.png.
    manager->setPromoData(R"({"promo": [)" + promo(4, "main_menu") + "," + promo(4, "artefact") + "]}", true);
    ASSERT_EQ(manager->getPromos("").size(), 2u);
    EXPECT_EQ(manager->getPromos("")[0]->files[0]->localName, manager->getPromos("")[1]->files[0]->localName);
    ASSERT_TRUE(pumpUntil([&] { return cached("promo_resources/4/3/menu.png"); }));
    // Only the main_menu record disappears. Deleting its files without looking at the remaining
    // records would take the picture away from the artefact record.
    manager->setPromoData(R"({"promo": [)" + promo(4, "artefact") + "]}", true);
    EXPECT_TRUE(cached("promo_resources/4/3/menu.png"));
}

// A reply may hold a handful of records with a few pictures each; past the bounds the rest is cut,
// logged, so a hostile service cannot make every later start queue hundreds of thousands of downloads.
TEST_F(PromoManagerService, AReplyPastTheBoundsKeepsItsFirstRecordsAndFiles) {
    PromoManagerSetup s = setup();
    s.downloads = nullptr;  // nothing fetched: only what the manager keeps counts here
    manager = std::make_unique<PromoManager>(std::move(s));
    std::string content;
    // The numbers lie well above both bounds: 1000 records of 40 files make 40000 files, of which
    // 256 records of 16 files, 4096 in all, may remain.
    for (int f = 0; f < 40; ++f)
        content += std::string(f ? "," : "") + R"({"type": "file", "path": ")" + files() + R"(", "filename": "p)" +
                   std::to_string(f) + R"(.png", "version": 1})";
    std::string reply = R"({"promo": [)";
    for (int id = 0; id < 1000; ++id)
        reply += std::string(id ? "," : "") + R"({"id": )" + std::to_string(id) +
                 R"(, "promo_type": "main_menu", "content": [)" + content + "]}";
    reply += "]}";
    zs::test::LogCapture log;
    manager->setPromoData(reply, true);
    const auto promos = manager->getPromos("");
    ASSERT_EQ(promos.size(), 256u);
    EXPECT_EQ(promos.front()->id, 0);
    // Ids run from 0 in reply order, so a last id of 255 proves that the first 256 records were
    // kept and not some other selection.
    EXPECT_EQ(promos.back()->id, 255);
    EXPECT_EQ(promos.front()->files.size(), 16u);
    EXPECT_EQ(promos.front()->files.back()->filename, "p15.png");
    EXPECT_EQ(countLines(log, "records; the rest are skipped"), 1);
    // Cutting records is reported once for the reply, whereas cutting files may be reported more
    // than once, so only a lower bound is checked.
    EXPECT_GE(countLines(log, "files; the rest are skipped"), 1);
}

// Only a 200 reply that parses with a "promo" array replaces the copy of the next start.
TEST_F(PromoManagerService, RepliesThatAreNoPromotionsKeepTheSavedCopy) {
    const std::string saved = R"({"promo": [{"id": 5, "promo_type": "main_menu"}]})";
    struct Case {
        const char* what;
        int status;
        std::string body;
    };
    // Each case fails for one reason. The 500 reply carries a well-formed body, so only its status
    // can refuse it, and the last body is valid JSON whose "promo" is an object instead of an
    // array.
    const Case cases[] = {
        {"500", 500, zs::test::promoReply("http://127.0.0.1:1/")},
        {"empty", 200, ""},
        {"not JSON", 200, "<html><body>Bad gateway</body></html>"},
        {"no array", 200, R"({"promo": {"id": 1}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, so damage done by one case cannot pass on to the next.
        device.documents[kSaved] = saved;
        serve(c.body, c.status);
        zs::test::LogCapture log;
        start();
        ASSERT_TRUE(server.waitForRequests(1));
        // The refusal leaves promos and file as they were, so the log line is the only visible
        // sign that the reply has been handled; checking earlier would prove nothing.
        ASSERT_TRUE(pumpUntil([&] { return countLines(log, "promotion reply") > 0; }));
        EXPECT_EQ(countLines(log, "promotion reply"), 1);
        EXPECT_EQ(device.documents[kSaved], saved);
        ASSERT_EQ(manager->getPromos("").size(), 1u);
        EXPECT_EQ(manager->getPromos("")[0]->id, 5);
        // Ends this round's manager before the route changes and the next round starts its own.
        manager.reset();
        server.route("/api/", scriptedReply(404));
    }
}

TEST_F(PromoManagerService, PicturesThatAreNoPicturesOrTooLargeWriteNothing) {
    // Has no length and no closing blank line; each case adds its own Content-Length, which may
    // differ from what is really sent.
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n";
    const std::string png = zs::test::pixelPng();
    struct Case {
        const char* what;
        std::vector<zs::test::RawLoopbackServer::Step> script;
        const char* logged;
    };
    std::vector<Case> cases;
    const std::string html = "<html>not found</html>";
    // The length is right and the transfer succeeds, so the refusal has to come from looking at
    // the bytes; the .png name and the image content type do not help.
    cases.push_back({"HTML as .png", {{head + "Content-Length: " + std::to_string(html.size()) + "\r\n\r\n" + html, 0}}, "no png or jpeg"});
    const std::string big(3 * 1024 * 1024, 'x');
    // Begins with a real PNG, so size is the only ground for refusal.
    cases.push_back({"3 MB", {{head + "Content-Length: " + std::to_string(png.size() + big.size()) + "\r\n\r\n" + png + big, 0}}, "failed"});
    // Announces 4000 bytes but ends after the small picture, so a valid beginning must not be
    // stored as a whole file.
    cases.push_back({"cut", {{head + "Content-Length: 4000\r\n\r\n" + png, 0}}, "failed"});
    cases.push_back({"dripping", zs::test::RawLoopbackServer::trickle(head + "Content-Length: 4000\r\n\r\n", 4000, 20), "failed"});
    // Set for the dripping case, whose data keeps arriving slowly and would otherwise hold up the
    // test; the deadline limits the whole request.
    http.setRequestDeadlineMs(600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lives for one case only, which is why the manager is reset at the end of the loop body,
        // before this server is destroyed.
        zs::test::RawLoopbackServer raw(c.script);
        device.documents.clear();
        zs::test::LogCapture log;
        start();
        manager->setPromoData(R"({"promo": [{"id": 8, "promo_type": "main_menu", "content": [{"type": "file", "path": ")" +
                                  raw.url("/p/") + R"(", "filename": "menu.png", "version": 1}]}]})",
                              true);
        int frames = 0;
        // The worker takes the task off the pending list before it logs the refusal.
        ASSERT_TRUE(pumpUntil([&] {
            ++frames;
            return downloads.pendingCount() == 0 && countLines(log, "DownloadManager") >= 1;
        }));
        // More than one pass means that pumping returned while the download was still running, so
        // the fetch does not block the main thread.
        EXPECT_GT(frames, 1) << "the frames went on while the picture was fetched";
        EXPECT_EQ(cachedPictures(), 0u);
        EXPECT_EQ(countLines(log, "DownloadManager"), 1) << ::testing::PrintToString(log.lines());
        EXPECT_TRUE(log.contains(c.logged));
        manager.reset();
    }
}

TEST(PromoPictureName, ServerNamesAreReducedToPictureNamesInsideTheirFolder) {
    struct Case {
        const char* filename;
        const char* reduced;
    };
    // Slashes, backslashes and spaces become underscores and no leading dot survives, so
    // "../x.png" ends as "_x.png". The last extension decides, in either case of letters, and a
    // name with nothing before it, such as ".png", gives an empty result, meaning refused.
    const Case cases[] = {
        {"menu.png", "menu.png"}, {"Logo.JPEG", "Logo.JPEG"}, {"../x.png", "_x.png"}, {"a/b.png", "a_b.png"},
        {"a\\b c.jpg", "a_b_c.jpg"}, {"x.sh", ""}, {"x.png.sh", ""}, {"...png", ""}, {".png", ""}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(promoPictureName(c.filename), c.reduced) << c.filename;

    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped(&device);
    PromoManager manager(zs::test::offlineSetup());
    // Four files go in and two stay: "x.sh" has no picture extension and the third has an empty
    // path. The missing promo_type reads as "unknown", and version 2.9 is cut to 2 in the folder
    // name.
    manager.setPromoData(R"({"promo": [{"id": 3, "content": [
        {"type": "file", "path": "http://h/", "filename": "../x.png", "version": 1},
        {"type": "file", "path": "http://h/", "filename": "x.sh", "version": 1},
        {"type": "file", "path": "", "filename": "y.png"},
        {"type": "file", "path": "http://h/", "filename": "a/b.png", "version": 2.9}]}]})",
                         true);
    ASSERT_EQ(manager.getPromos("").size(), 1u);
    const PromoRecord& record = *manager.getPromos("")[0];
    EXPECT_EQ(record.promoType, "unknown");
    ASSERT_EQ(record.files.size(), 2u);
    EXPECT_EQ(record.files[0]->localName, "promo_resources/3/1/_x.png");
    EXPECT_EQ(record.files[1]->localName, "promo_resources/3/2/a_b.png");
    // Lookup uses the address as the server wrote it, path plus original file name, although the
    // file is stored under the reduced name.
    EXPECT_EQ(record.findFile("http://h/a/b.png"), record.files[1].get());
    EXPECT_EQ(record.findFile("http://h/x.sh"), nullptr);
}

TEST(PromoManagerData, AReplyWhileATileShowsWaitsForTheLastUserAndASecondReplacesIt) {
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped(&device);
    PromoManager manager(zs::test::offlineSetup());
    CountingOperator op(manager);
    // With no data user registered the reply applies at once, which accounts for the first of the
    // two reloads.
    manager.setPromoData(R"({"promo": [{"id": 1}]})", true);
    manager.addDataUser();
    manager.addDataUser();
    manager.setPromoData(R"({"promo": [{"id": 2}]})", true);
    // Only one waiting reply is held, so id 2 is dropped without ever being applied or announced.
    manager.setPromoData(R"({"promo": [{"id": 3}, {"id": 4}]})", true);
    EXPECT_TRUE(manager.updatePending());
    EXPECT_EQ(manager.getPromos("")[0]->id, 1) << "nothing changes while a tile shows";
    manager.removeDataUser();
    EXPECT_EQ(manager.getPromos("").size(), 1u);
    // The count goes from 1 to 0 here, and that step applies the waiting reply before the call
    // returns.
    manager.removeDataUser();
    ASSERT_EQ(manager.getPromos("").size(), 2u) << "the second reply replaced the first";
    EXPECT_EQ(manager.getPromos("")[0]->id, 3);
    EXPECT_EQ(op.reloads, 2);
    // One call more than there were users. If the count fell to -1, a later addDataUser would
    // bring it only to 0 and updates would not wait for that tile.
    manager.removeDataUser();
    EXPECT_EQ(manager.dataUsers(), 0) << "never below 0";
}

TEST(PromoManagerData, WithoutAServiceNoRequestIsMadeAndOneLineSaysSo) {
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped(&device);
    // Has to exist before the manager, since the line it looks for is written during construction.
    zs::test::LogCapture log;
    ofxHttpUtils http;
    PromoManagerSetup setup = zs::test::offlineSetup();
    setup.http = &http;
    PromoManager manager(std::move(setup));
    EXPECT_EQ(http.queuedCount(), 0u);
    EXPECT_EQ(countLines(log, "no promotion service address"), 1);
    // The start counts as a request even though nothing was queued, so this number does not tell
    // whether anything was sent.
    EXPECT_EQ(manager.requestCount(), 1);
}

TEST(PromoManagerData, StatisticsEncodeTheLinkAndPassTheTargetAsItIs) {
    PromoTarget target{"windows", "steam", "PAID", "Zibble Farm"};
    // Only the link is percent-encoded; the space in "Zibble Farm" stays a space.
    EXPECT_EQ(PromoManager::promoStatValue("https://e.org/a?b=1 c", &target),
              "link=https%3A%2F%2Fe.org%2Fa%3Fb%3D1%20c&promo_target_platform=windows&promo_target_store=steam"
              "&promo_target_gameType=PAID&promo_target_gameID=Zibble Farm");
    // rfind with position 0 tests for a prefix. Without a link its parameter is left out, but the
    // target part keeps its leading ampersand.
    EXPECT_EQ(PromoManager::promoStatValue("", &target).rfind("&promo_target_platform=windows", 0), 0u);
    EXPECT_EQ(PromoManager::promoStatValue("", nullptr), "");
}

}  // namespace
