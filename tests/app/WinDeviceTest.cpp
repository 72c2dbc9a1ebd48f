/*
 * Exercises the desktop device: its fixed answers, links, mail, emulated purchases, social logins,
 * window operations, and files and folders. The device reaches the window, the renderer and the
 * dialogs through a table of hooks, and programs through a launcher; the fixture leaves the hooks
 * empty and records each launch. Work that belongs to the main thread goes into the application's
 * queue, which tests run by hand to decide when it happens. Several tests destroy the device or
 * remove the application in between, to check that late work copes with that.
 */
#include "platform/win/WinDevice.h"

#include <gtest/gtest.h>

#include "support/FakeNotificationService.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <thread>

#include "core/Installed.h"
#include "core/Config.h"
#include "core/EventNames.h"
#include "core/MainThreadQueue.h"
#include "core/Md5.h"
#include "platform/host/Files.h"
#include "platform/host/Identity.h"
#include "support/FakeClock.h"
#include "support/HeadlessApplication.h"
#include "support/LogCapture.h"
#include "support/MemoryDevice.h"
#include "support/TempDir.h"

using zs::test::TempDir;

namespace {

struct Product : PricedProduct {};

// Every test starts with no hooks and a launcher that records instead of starting programs.
class WinDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from an empty queue, since runMainThreadTasks takes the first pending task as the
        // one it waits for.
        app.mainThread.runPending();
        // The device gets the address of the hooks, so those that a test fills in afterwards take
        // effect too.
        device = std::make_unique<WinDevice>(&hooks);
        device->setLauncher([this](const std::string& program, const std::vector<std::string>& args) {
            launched.push_back(program);
            for (const auto& a : args) launched.push_back(a);
            return true;
        });
    }
    void TearDown() override {
        // The device goes first and the queue runs after it, so tasks it left behind must cope
        // with its absence.
        device.reset();
        app.mainThread.runPending();
    }
    // Runs main-thread tasks until one arrives (the purchase thread waits 200 ms first).
    void runMainThreadTasks() {
        // Polls every 10 ms for at most 300 turns, about 3 seconds. The 200 ms pause of a purchase
        // normally takes some 20 of them. If nothing arrives the loop simply ends, and the
        // caller's own check on the boxes fails.
        for (int i = 0; i < 300 && app.mainThread.pendingCount() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        app.mainThread.runPending();
    }

    DesktopDeviceHooks hooks;  // empty unless a test fills it
    zs::test::HeadlessApplication app;  // the settings store and the message boxes
    Config& config = app.config();
    std::unique_ptr<WinDevice> device;
    std::vector<std::string> launched;  // program, then its arguments, of every start
};

}  // namespace

TEST_F(WinDeviceTest, QueryTableGivesTheDesktopAnswers) {
    // Local notifications are the desktop notification service's: there is none on this bus.
    zs::test::FakeNotificationService bus(false);
    // These are the answers with empty hooks. That is why the resolution is "0x0" and Facebook
    // isn't supported; other tests fill those hooks and get different answers.
    const struct {
        const char* query;
        const char* answer;
    } rows[] = {
        {"getVersion", "3.1.35"},    {"getPlatform", "windows"},      {"getRegion", "RU"},
        {"getStore", "GLIMMERCHEST"}, {"getGameID", "ZibbleSky"},      {"getShortGameID", "zs"},
        {"getDeviceDesc", "PC"},     {"getDeviceType", "PC"},         {"getGameType", "PAID"},
        {"getDeviceResolution", "0x0"},
        {"canSendMail", "true"},     {"canSendHTMLMail", "false"},    {"hasGooglePlusSupport", "true"},
        {"hasTwitterSupport", "false"}, {"hasFacebookSupport", "false"}, {"hasLocalNotifications", "false"},
        {"hasInApp", "false"},       {"hasLeaderboard", "true"},      {"hasSocialNetwork", "false"},
        {"hasInAppSupport", "false"}, {"hasFullscreenSupport", "true"}, {"hasVibrationSupport", "false"},
        {"remoteNotificationState", "true"}, {"hasGiftLink", "true"}, {"hasFullMarketLink", "true"},
        {"canReview", "false"},      {"getMarketLink", ""},           {"getInviteImageUrl", ""},
        {"getAllQuenlixGamesLink", "http://www.quenlix.example"},
        {"getZSLink", "http://www.quenlix.example/games/zibble-sky/#all"},
        {"getZFLink", "http://www.quenlix.example/games/zibble-fiend/#all"},
        {"getZCLink", "http://www.quenlix.example/games/zibble-castles/#all"},
        {"getZLLink", "http://www.quenlix.example/games/zibble-mill/#all"},
        {"getZNLink", "http://www.quenlix.example/games/zibble-menagerie/#all"},
        {"getZNFreeLink", "http://www.quenlix.example/games/zibble-menagerie/#all"},
    };
    for (const auto& r : rows) EXPECT_EQ(device->queryByName(r.query), r.answer) << r.query;
    EXPECT_EQ(device->getAllGamesPageFreeLink(), "http://www.quenlix.example/games/#all");
    EXPECT_TRUE(device->hasSharingSupport());
    EXPECT_FALSE(device->hasPendingItems());
    device->setRemoteNotificationsEnabled(false);
    EXPECT_EQ(device->queryByName("remoteNotificationState"), "false");
    // Unlike a plain change of type, this sets the initial game type as well.
    device->initGameType(16);
    EXPECT_EQ(device->queryByName("getGameType"), "F2P");
    EXPECT_EQ(device->getInitialGameType(), 16);
}

TEST_F(WinDeviceTest, IdentityTexts) {
    std::string address = host::firstHardwareAddressText(host::listNetworkAdapters());
    // The identifier is derived, not stored: the MD5 of the first hardware address, or of "win32"
    // when the machine has none. It stays the same as long as that address does.
    EXPECT_EQ(device->getUDID(), md5Hex(address.empty() ? "win32" : address));
    EXPECT_TRUE(std::regex_match(device->getUDID(), std::regex("[0-9a-f]{32}")));
    EXPECT_TRUE(std::regex_match(device->generateGuid(),
                                 std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    // Each call makes a new one, in contrast to getUDID.
    EXPECT_NE(device->generateGuid(), device->generateGuid());
    EXPECT_EQ(device->getOSVersion().rfind("linux ", 0), 0u);
}

TEST_F(WinDeviceTest, OpenUrlRefusesEverythingButWebAndMailAndStartsNothing) {
    zs::test::LogCapture log;
    // A local file, a shell command, a script, an empty text and something that the opener would
    // take for an option: none of them may reach the launcher.
    for (const char* address : {"file:///etc/passwd", "; rm -rf ~", "javascript:void(0)", "", "--help"})
        device->openUrl(address);
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(log.contains("refused"));

    device->openLink("https://www.quenlix.example/a b");
    // The address is passed as a single argument, so its space neither splits it nor needs
    // quoting.
    EXPECT_EQ(launched, (std::vector<std::string>{"xdg-open", "https://www.quenlix.example/a b"}));
}

TEST_F(WinDeviceTest, SendMailEncodesSubjectAndBody) {
    device->sendMail("player@example.org", "Hi & bye", "a=b&c\nline two");
    ASSERT_EQ(launched.size(), 2u);
    // Reserved characters are escaped in the two texts: "&" becomes %26, "=" becomes %3D and a
    // line end %0A. Left as they are, the "&" in "Hi & bye" would end the subject and start
    // another field.
    EXPECT_EQ(launched[1], "mailto:player@example.org?subject=Hi%20%26%20bye&body=a%3Db%26c%0Aline%20two");
}

TEST_F(WinDeviceTest, PriceRowsByPosition) {
    // Prices go by position in the list and not by product id, so these products need no ids. With
    // the null added below, the list has 15 entries.
    std::vector<Product> items(14);
    std::vector<PricedProduct*> products;
    for (auto& p : items) products.push_back(&p);
    products.push_back(nullptr);  // holes are skipped, the row still counts
    std::recursive_mutex lock;
    bool done = false;
    device->getPriceList(products, &lock, [&] {
        // released before the completion: another thread can take it
        std::thread([&] {
            // Tried from another thread because a recursive mutex would let its own holder in
            // again, and the check would pass even if the lock were still held.
            if (lock.try_lock()) {
                done = true;
                lock.unlock();
            }
        }).join();
    });
    EXPECT_TRUE(done);
    const struct {
        std::size_t row;
        const char* price;
    } rows[] = {
        {0, "33.00\xD1\x80."}, {1, "66.00\xD1\x80."}, {2, "129.00\xD1\x80."}, {6, "3,318.58\xD1\x80."},
        {7, "$99.99"},         {8, "$1.99"},          {11, "$4.99"},          {12, "$99.99"},
        {13, "$99.99"},
    };
    for (const auto& r : rows) EXPECT_EQ(items[r.row].priceText, r.price) << r.row;

    zs::test::LogCapture log;
    // This device answers these two calls with fixed results and a log line: 0 here, and
    // completion code 1 for the restored purchases.
    EXPECT_EQ(device->isPriceListRetrived(), 0);
    int code = 0;
    std::vector<RestoredPurchase> restored;
    device->retrievePurchases(restored, &lock, [&](int c) { code = c; });
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(log.contains("WinDevice::isPriceListRetrived shouldn't be called"));
    EXPECT_TRUE(log.contains("WinDevice::retrievePurchases shouldn't be called"));
}

TEST_F(WinDeviceTest, EmulatedPurchaseAsksTheBoxAndReportsTheAnswer) {
    // The clock is in milliseconds and the transaction id in seconds: 1'700'000'123'000 becomes
    // 1700000123, followed by "_" and the product id.
    zs::test::FakeClock clock(1'700'000'123'000);
    int answer = kMessageBoxNone;
    // The first function accepts whatever dialog it gets, the second returns the current value of
    // answer. Both are captured by the hook table through a raw pointer, so query has to outlive
    // its use there.
    auto query = std::make_unique<MessageBoxQuery>(
        MessageBoxQuery{[](const Dialog*) { return true; }, [&](const Dialog*) { return answer; }});
    hooks.messageBoxes = query.get();
    // Only its address is passed around. It is no real dialog, so nothing may read through the
    // pointer.
    static char box;  // stands for the dialog the interface layer would pass
    const struct {
        int answer;
        const char* expected;
    } rows[] = {
        {kMessageBoxLeft, "mana_pack|1700000123_mana_pack|1|"},
        {kMessageBoxRight, "mana_pack||0|User Canceled"},
        {kMessageBoxClosed, "mana_pack||0|User Canceled"},  // closed without a button
    };
    for (const auto& r : rows) {
        std::string result;
        app.boxes.clear();
        // The call returns true as soon as the purchase is under way; the callback gets its result
        // later, when the box closes.
        ASSERT_TRUE(device->buyInApp("mana_pack", [&](const std::string& id, const std::string& tx, bool ok,
                                                      const std::string& error) {
            result = id + "|" + tx + "|" + (ok ? "1" : "0") + "|" + error;
        }));
        EXPECT_TRUE(app.boxes.empty());  // the box comes after a pause, on the main thread
        runMainThreadTasks();
        ASSERT_EQ(app.boxes.size(), 1u);
        const auto& shown = app.boxes[0];
        EXPECT_EQ(shown.layoutPath + "|" + std::to_string(shown.dialogId) + "|" + shown.textKey + "|" +
                      shown.caption1 + "|" + shown.caption2,
                  "|0|BUY_THIS_INAPP_EMULATED|MESSAGEBOX_YES|MESSAGEBOX_NO");
        EXPECT_TRUE(result.empty());  // nothing before the box closes
        // Set just before closing, since the device asks for the answer at that moment and not
        // when the box is shown.
        answer = r.answer;
        shown.delegate->dialogDidClose(reinterpret_cast<Dialog*>(&box), 0);
        EXPECT_EQ(result, r.expected);
    }
    // Cleared while query still exists, because the device lives on until TearDown.
    hooks.messageBoxes = nullptr;
    // Refused for its missing callback: purchases without the message box hook are accepted in the
    // next test.
    EXPECT_FALSE(device->buyInApp("mana_pack", nullptr));
}

TEST_F(WinDeviceTest, PurchaseBoxesLeaveTheQueueWithTheDeviceAndAnswerOnce) {
    int answers = 0;
    auto count = [&](const std::string&, const std::string&, bool, const std::string&) { ++answers; };
    ASSERT_TRUE(device->buyInApp("a", count));
    runMainThreadTasks();
    ASSERT_TRUE(device->buyInApp("b", count));
    runMainThreadTasks();
    ASSERT_EQ(app.boxes.size(), 2u);
    static char box;
    app.boxes[0].delegate->dialogDidClose(reinterpret_cast<Dialog*>(&box), 0);
    // The first close uses up the purchase, so the same delegate called again must leave the count
    // at 1.
    app.boxes[0].delegate->dialogDidClose(reinterpret_cast<Dialog*>(&box), 0);  // a second close is no answer
    EXPECT_EQ(answers, 1);
    device.reset();  // the second box is still open
    // The open box holds a handle that notices when its target is destroyed. The dialog can
    // therefore still be closed later, and the unanswered purchase is dropped without calling
    // back.
    EXPECT_TRUE(app.boxes[1].delegate.isGone());
    EXPECT_EQ(answers, 1);
}

TEST_F(WinDeviceTest, PurchaseWithoutAnApplicationIsCancelled) {
    zs::test::LogCapture log;
    std::string error;
    ASSERT_TRUE(device->buyInApp("x", [&](const std::string&, const std::string&, bool, const std::string& e) {
        error = e;
    }));
    {
        // The application is absent just while the queued task runs. The purchase must then end as
        // cancelled, so that the caller gets an answer instead of waiting for a box that can't
        // open.
        Installed<IAppInterface>::Scope noApplication(nullptr);
        runMainThreadTasks();
    }
    EXPECT_EQ(error, "User Canceled");
    EXPECT_TRUE(log.contains("no application"));

    bool consumed = false;
    // Consuming completes at once, inside the call, and hands back the ids it was given.
    device->consumeInApp("x", "tx1", [&](const std::string& id, const std::string& tx, bool ok, const std::string&) {
        consumed = id == "x" && tx == "tx1" && ok;
    });
    EXPECT_TRUE(consumed);
}

TEST_F(WinDeviceTest, SocialLoginOpensTheNetworksWindowAndMinimizes) {
    std::vector<std::string> calls;
    auto& h = hooks;
    // The handlers in this test are plain character arrays behind a cast pointer, and this hook
    // reads the name back from them. It works because the device passes the pointer on without
    // looking into it.
    h.socialNetworkName = [](SocialHandler* s) { return std::string(reinterpret_cast<const char*>(s)); };
    bool opens = true;
    h.openLoginWindow = [&](SocialHandler* handler, const std::string& title, int network) {
        calls.push_back(title + "|" + std::to_string(network) + "|" + reinterpret_cast<const char*>(handler));
        return opens;
    };
    h.minimizeWindow = [&] { calls.push_back("minimize"); };
    h.focusLost = [&] { calls.push_back("focusLost"); };
    char facebook[] = "facebook", twitter[] = "twitter", other[] = "googleplus";

    device->socialLogin(reinterpret_cast<SocialHandler*>(facebook));
    device->socialLogin(reinterpret_cast<SocialHandler*>(twitter));
    // A network other than the two known ones opens no window and leaves the game as it is, so it
    // adds nothing to the list below.
    device->socialLogin(reinterpret_cast<SocialHandler*>(other));
    // The order counts: the login window opens first, and only then is the game minimized and told
    // that it lost the focus.
    EXPECT_EQ(calls, (std::vector<std::string>{"Facebook authentication|1|facebook", "minimize", "focusLost",
                                               "Twitter authentication|2|twitter", "minimize", "focusLost"}));

    // no window (no browser, no display, no application id): the game stays where it is
    calls.clear();
    opens = false;
    device->socialLogin(reinterpret_cast<SocialHandler*>(facebook));
    EXPECT_EQ(calls, (std::vector<std::string>{"Facebook authentication|1|facebook"}));

    calls.clear();
    opens = true;
    // The join guarantees that the request has been made before the list is checked, so an empty
    // list means that it was queued. Running the queue then gives the usual three calls.
    std::thread([&] { device->socialLogin(reinterpret_cast<SocialHandler*>(twitter)); }).join();
    EXPECT_TRUE(calls.empty());  // windows are made on the main thread only
    app.mainThread.runPending();
    EXPECT_EQ(calls.size(), 3u);

    // Without the hook the answer is no; with it, the hook decides.
    EXPECT_FALSE(device->hasFacebookSupport());
    h.hasFacebookSupport = [] { return true; };
    EXPECT_TRUE(device->hasFacebookSupport());
}

// A login asked for on another thread waits for the main thread; the device may be gone by then.
TEST_F(WinDeviceTest, SocialLoginPostedForADeviceThatIsGoneDoesNothing) {
    int minimized = 0;
    hooks.minimizeWindow = [&] { ++minimized; };
    char twitter[] = "twitter";
    std::thread([&] { device->socialLogin(reinterpret_cast<SocialHandler*>(twitter)); }).join();
    // Destroyed between posting and running, so the queued task finds no device and must not touch
    // the window.
    device.reset();
    app.mainThread.runPending();
    EXPECT_EQ(minimized, 0);
}

TEST_F(WinDeviceTest, WindowOperationsReachTheWindowAndTheApplication) {
    std::vector<std::string> calls;
    int mode = 0;
    auto& h = hooks;
    h.leaveMainLoop = [&] { calls.push_back("leave"); };
    h.windowMode = [&] { return mode; };
    h.toggleWindowMode = [&] { mode = mode ? 0 : 1; };
    h.maximizeWindow = [&] { calls.push_back("maximize"); };
    h.focusGained = [&] { calls.push_back("focusGained"); };
    h.usableScreenSize = [] { return std::pair<int, int>{1366, 768}; };

    EXPECT_FALSE(device->isFullscreen());
    // The stored setting is the reverse of the state: going to full screen writes "Windowed" as
    // "0", going back writes "1".
    device->toggleFullscreen();
    EXPECT_TRUE(device->isFullscreen());
    EXPECT_EQ(config.getString("Windowed"), "0");
    device->toggleFullscreen();
    EXPECT_EQ(config.getString("Windowed"), "1");
    device->exitApplication();
    device->maximizeWindow();
    {
        // The device is installed as the current one for the length of this block, while the exit
        // dialog's delegate runs.
        zs::test::ScopedDevice installed(device.get());
        device->exitDelegate().dialogDidClose(nullptr, 0);  // any answer ends the application
    }
    // maximizeWindow accounts for two entries, as it also reports the focus as regained. The last
    // "leave" comes from the exit dialog.
    EXPECT_EQ(calls, (std::vector<std::string>{"leave", "maximize", "focusGained", "leave"}));
    EXPECT_EQ(device->getDeviceResolution(), "1366x768");
}

TEST_F(WinDeviceTest, ConstructionNamesTheWindowAndInstallsPostProcessing) {
    std::vector<std::string> calls;
    hooks.setWindowTitle = [&](const std::string& t) { calls.push_back("title " + t); };
    hooks.installPostProcess = [&] { calls.push_back("post-process"); };
    // A second device is needed because the fixture's own was constructed while the hooks were
    // still empty.
    WinDevice second(&hooks);
    EXPECT_EQ(calls, (std::vector<std::string>{"title ZibbleSky", "post-process"}));

    auto& bus = EventManager::instance();
    for (const char* name : {kEventAchievement, kEventLootsieShow}) {
        auto listeners = bus.listeners(name);
        // Exactly one registration although two devices have been constructed by now: the shared
        // listener must not be added twice, or it would get each event twice.
        EXPECT_EQ(std::count(listeners.begin(), listeners.end(), &LootsieImpl::instance()), 1) << name;
    }
    Event event(kEventAchievement, 0, 0);
    EXPECT_FALSE(bus.sendEvent(&event));
}

TEST_F(WinDeviceTest, LinksByName) {
    config.setString("social_net_facebook_account", "https://facebook.test/zibble");
    config.setString("social_net_twitter_account", "https://twitter.test/zibble");
    // Two names are looked up in the settings, one is answered by the device itself and "review"
    // has no link here. A name that isn't known comes back unchanged, which lets callers pass a
    // full address.
    const struct {
        const char* name;
        std::string link;
    } rows[] = {
        {"facebook", "https://facebook.test/zibble"},
        {"twitter", "https://twitter.test/zibble"},
        {"gift_market_link", device->getGiftLink()},
        {"review", ""},
        {"http://elsewhere.test", "http://elsewhere.test"},
        {"", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(device->getLinkByName(r.name), r.link) << r.name;
    {
        Installed<IApplication>::Scope noApplication(nullptr);
        EXPECT_EQ(device->getLinkByName("facebook"), "");  // no settings store
    }
}

TEST_F(WinDeviceTest, RenderingObjectsComeFromTheirHooks) {
    EXPECT_EQ(device->createVertexBuffer(16), nullptr);  // no renderer yet
    int asked = 0;
    static char buffer;
    hooks.createVertexBuffer = [&](int capacity) {
        asked = capacity;
        return reinterpret_cast<VertexBuffer*>(&buffer);
    };
    // A capacity of 0 is turned down before the hook is asked, as the untouched counter shows.
    EXPECT_EQ(device->createVertexBuffer(0), nullptr);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(device->createVertexBuffer(16), reinterpret_cast<VertexBuffer*>(&buffer));
    EXPECT_EQ(asked, 16);

    // With neither a hook nor an image there is nothing to load, and that counts as success.
    EXPECT_TRUE(device->loadPlatformImage("a.png", true, nullptr));
    // Starts as true so that the false seen later can only have come from the hook's call, made
    // with the flag true.
    bool flagSeen = true;
    hooks.loadImage = [&](ofImage*, const std::string& path, bool flag) {
        flagSeen = flag;
        return path == "a.png";
    };
    EXPECT_TRUE(device->loadPlatformImage("a.png", true, reinterpret_cast<ofImage*>(&buffer)));
    EXPECT_FALSE(flagSeen);  // the image's loader gets the inverted flag
}

// --- Files and folders on a temporary tree ---

TEST_F(WinDeviceTest, CreateFolderCases) {
    TempDir dir;
    dir.write("existing/file.txt", "x");
    // True means that this call made the last folder of the path. An existing folder gives false,
    // so false alone doesn't mean that the folder is missing. For "slash/ended/" the step that
    // makes the parents already creates "slash/ended", and the final step finds it there.
    const struct {
        std::string path;
        bool answer;
        std::vector<std::string> thenExist;
    } rows[] = {
        {dir.file("existing"), false, {"existing"}},
        {dir.file("existing/file.txt"), false, {}},
        {dir.file("one/two/three"), true, {"one", "one/two", "one/two/three"}},
        {dir.file("single"), true, {"single"}},
        {dir.file("slash/ended/"), false, {"slash", "slash/ended"}},  // made by the parent step
        {"", false, {}},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(device->createFolder(r.path), r.answer) << r.path;
        for (const auto& f : r.thenExist) EXPECT_TRUE(std::filesystem::is_directory(dir.file(f))) << f;
    }
}

TEST_F(WinDeviceTest, ListFolderSkipsDotNamesAndNeverCallsALinkAFolder) {
    TempDir dir;
    dir.write("f/.hidden", "h");
    dir.write("f/..also", "h");
    dir.write("f/picture.png", "p");
    dir.write("f/sub/inner.txt", "i");
    // A link to a folder is listed as a plain entry, so code that walks down into folders by this
    // flag doesn't follow it out of the tree or round in a loop.
    std::filesystem::create_directory_symlink(dir.file("f/sub"), dir.file("f/link"));
    const std::string folder = dir.file("f") + "/";

    // Entries are added behind what the vector already holds; nothing is cleared.
    std::vector<FolderEntry> entries{{"earlier", "x", false}};
    ASSERT_TRUE(device->listFolder(folder, entries));
    const struct {
        const char* name;
        bool isFolder;
    } expected[] = {{"earlier", false}, {"link", false}, {"picture.png", false}, {"sub", true}};
    ASSERT_EQ(entries.size(), std::size(expected));
    // Compared by position, so the order by name is part of the check. The path of an entry is the
    // listed folder, without the entry's own name; the first entry is left out there because it
    // was put in by hand.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].isFolder, expected[i].isFolder) << expected[i].name;
        if (i > 0) {
            EXPECT_EQ(entries[i].path, folder);
        }
    }
    std::vector<FolderEntry> none;
    EXPECT_FALSE(device->listFolder(dir.file("missing/"), none));
    EXPECT_TRUE(none.empty());
}

TEST_F(WinDeviceTest, FilesThroughTheDevice) {
    TempDir dir;
    dir.write("data/elements.xml", "<elements/>");
    // Reading a data file appends to the text, so the caller has to empty it when it wants the
    // file alone.
    std::string out = "prefix ";
    ASSERT_TRUE(device->readDataFile(dir.file("data/elements.xml"), out));
    EXPECT_EQ(out, "prefix <elements/>");
    EXPECT_TRUE(device->dataFileExists(dir.file("data")));  // folders count
    EXPECT_FALSE(device->fileExists(dir.file("nothing")));

    ASSERT_TRUE(device->writeDocumentFile(dir.file("save.xml"), "one"));
    out.clear();
    ASSERT_TRUE(device->readDocumentFile(dir.file("save.xml"), out));
    EXPECT_EQ(out, "one");
    // Writing doesn't make missing folders: the folder must exist before a file can be saved in
    // it.
    EXPECT_FALSE(device->writeDocumentFile(dir.file("no/folder/save.xml"), "one"));
    EXPECT_TRUE(device->deleteDocumentFile(dir.file("save.xml")));
    EXPECT_FALSE(device->deleteDocumentFile(dir.file("save.xml")));

    dir.write("profile/a/b.xml", "b");
    EXPECT_TRUE(device->removeFolder(dir.file("profile")));
    EXPECT_FALSE(dir.exists("profile"));
    // An empty path is refused, and so is a folder that is already gone.
    EXPECT_FALSE(device->removeFolder(""));
    EXPECT_FALSE(device->removeFolder(dir.file("profile")));
}

TEST_F(WinDeviceTest, ClipboardWithoutADisplayIsEmpty) {
    unsetenv("DISPLAY");  // before the process-wide clipboard is first used
    // Setting the text without a display is quietly dropped, and reading then gives an empty text
    // rather than "copied".
    device->setClipboardText("copied");
    EXPECT_EQ(device->getClipboardText(), "");
}

TEST(WinDeviceSaveFolder, ThePlayersSavesGoUnderTheDataHomeUnlessARunNamesItsOwn) {
    // A folder named for the run wins and is used exactly as given, with no game folder added.
    // Otherwise the game's folder goes under the data home, and a slash at its end isn't doubled:
    // "/srv/xdg/" gives "/srv/xdg/zibblesky".
    const struct {
        const char* override;
        const char* dataHome;
        const char* expected;
    } rows[] = {
        {"", "/home/p/.local/share", "/home/p/.local/share/zibblesky"},
        {"", "/srv/xdg/", "/srv/xdg/zibblesky"},
        {"/tmp/run/temp", "/home/p/.local/share", "/tmp/run/temp"},
        {"relative/saves", "", "relative/saves"},
        {"", "", "temp"},  // no home folder known: the working folder, as before
    };
    for (const auto& r : rows)
        EXPECT_EQ(WinDevice::playerSaveFolder(r.override, r.dataHome), r.expected)
            << "'" << r.override << "' '" << r.dataHome << "'";
}

TEST_F(WinDeviceTest, WithoutANotificationServiceThereAreNoRemindersAndOneLogLine) {
    zs::test::FakeNotificationService bus(false);
    // Makes sure that the bus itself is running, so the answers below come from the missing
    // service and not from a missing bus.
    ASSERT_TRUE(bus.started());
    zs::test::LogCapture log;
    EXPECT_FALSE(device->hasLocalNotifications());
    EXPECT_FALSE(device->hasLocalNotifications());
    // Dropped rather than kept for later: the waiting count stays at 0.
    device->scheduleLocalNotification("M", "C", 1);
    EXPECT_EQ(device->desktopNotifications().waitingCount(), 0u);
    int lines = 0;
    // Each matching line adds 1, as the comparison gives true or false. The two questions above
    // must leave a single line between them.
    for (const std::string& line : log.lines()) lines += line.find("no return reminders") != std::string::npos;
    EXPECT_EQ(lines, 1) << "asked once, logged once";
}
