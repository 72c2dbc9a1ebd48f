/*
 * Runs the download manager against loopback HTTP servers and an in-memory device, and checks
 * which downloads are accepted, which file is written and what the delegate hears. Requests are
 * answered on the HTTP utility's worker, while delegate calls wait in a main thread queue that the
 * test has to run itself. A typical test therefore starts a download, pumps the queue until the
 * recorder holds the expected call, and only then looks at the files and the pending count. Where
 * silence is expected, the test first waits for the HTTP queue to empty and runs the main queue
 * once more.
 */
#include "online/net/DownloadManager.h"

#include <gtest/gtest.h>

#include <atomic>

#include "LogCapture.h"
#include "LoopbackHttpServer.h"
#include "RawLoopbackServer.h"
#include "MemoryDevice.h"
#include "core/MainThreadQueue.h"

using zs::test::LoopbackHttpServer;
using zs::test::ScriptedReply;
using zs::test::scriptedReply;

namespace {

// Keeps the delegate calls in order, each with the thread it arrived on, so that a test can check
// outcome, text and delivery thread afterwards.
struct Recorder : DownloadManagerDelegate {
    struct Call {
        bool finished;
        // For a finished call the detail is the saved path, for a failed one the error message.
        std::string address, detail;
        std::thread::id thread;
    };
    std::vector<Call> calls;
    void downloadFinished(const std::string& address, const std::string& path) override {
        calls.push_back({true, address, path, std::this_thread::get_id()});
    }
    void downloadFailed(const std::string& address, const std::string& message) override {
        calls.push_back({false, address, message, std::this_thread::get_id()});
    }
};

// Turns downloads off at the device, to show that the manager asks it before anything is queued.
struct ClosedDevice : zs::test::MemoryDevice {
    bool isDownloadAllowed() override { return false; }
};

// Holds the worker inside the file write until the test opens the gate (or a bounded wait ends).
struct GatedDevice : zs::test::MemoryDevice {
    // Both flags are atomic because two threads meet on them: the worker sets this one, the test
    // sets the other.
    std::atomic<bool> writing{false};
    std::atomic<bool> open{false};
    bool writeDocumentFile(const std::string& path, const std::string& data) override {
        writing = true;
        // The wait is bounded, so a test that fails before opening the gate does not hold the
        // worker for good. Once open, the gate stays open and later writes pass at once.
        zs::test::waitUntil([&] { return open.load(); }, std::chrono::seconds(5));
        return MemoryDevice::writeDocumentFile(path, data);
    }
};

// Wires one manager to a queue, device, server and HTTP utility. The order of the members matters,
// since they are destroyed in reverse.
class DownloadManagerTest : public ::testing::Test {
protected:
    DownloadManagerTest() : scoped(&device), manager(mainThread, &http) {
        manager.setSaveFolderProvider([] { return std::string("save"); });
        // Whatever the set-up posted to the main thread is done before the test body starts.
        mainThread.runPending();
    }
    // The destructor's body runs before the members go, so calls still queued meet a living
    // delegate and manager.
    ~DownloadManagerTest() override { mainThread.runPending(); }

    // Runs the queue between checks of the condition. A plain wait would time out, because
    // delegate calls are made only by the thread that runs the queue. The result is false when the
    // wait gives up.
    bool pumpUntil(const std::function<bool()>& condition) {
        return zs::test::waitUntil([&] {
            mainThread.runPending();
            return condition();
        });
    }

    MainThreadQueue mainThread;  // outlives the utility's worker
    zs::test::MemoryDevice device;
    // Points at the device above, so it has to be declared after it and go before it.
    zs::test::ScopedDevice scoped;
    LoopbackHttpServer server;
    Recorder delegate;
    ofxHttpUtils http;
    // Declared last and so destroyed first, while the queue and the HTTP utility it was given
    // still exist.
    CommonDownloadManager manager;
};

}  // namespace

TEST(DownloadTask, SplitsTheAddressAndReducesTheTargetName) {
    struct Case {
        std::string address, fileName;
        bool valid;
        std::string folder, base, extension, targetFolder, targetBase, relative;
    };
    const Case cases[] = {
        {"http://h/a/b.png", "promo_resources/x.jpg", true, "http://h/a/", "b", "png", "promo_resources/", "x",
         "promo_resources/x.png"},
        {"http://h/a/b.png", "x.jpg", true, "http://h/a/", "b", "png", "", "x", "x.png"},
        {"http://h/a/b.png", "x", true, "http://h/a/", "b", "png", "", "x", "x.png"},
        {"http://h/a/b.tar.gz", "p/q/r.s.t", true, "http://h/a/", "b.tar", "gz", "p/q/", "r.s", "p/q/r.s.gz"},
        {"http://h/a/b.png", "../../x", true, "http://h/a/", "b", "png", "", "x", "x.png"},
        {"http://h/a/b.png", "/etc/pass wd", true, "http://h/a/", "b", "png", "etc/", "pass_wd", "etc/pass_wd.png"},
        {"http://h/a/b.png", "a/../..\\..\\b;rm.jpg", true, "http://h/a/", "b", "png", "a/", "b_rm", "a/b_rm.png"},
        {"http://h/a/b.png?v=1", "x.jpg", true, "http://h/a/", "b", "png?v=1", "", "x", "x.png_v_1"},
        {"http://h/a/b.png", "dir/", false, "http://h/a/", "b", "png", "dir/", "", ""},
        {"http://h/a/b.png", "a/..", false, "http://h/a/", "b", "png", "a/", "", ""},
        {"http://h.com/file", "x.jpg", false, "", "", "", "", "x", ""},
        {"nodot", "x.jpg", false, "", "", "", "", "x", ""},
        {"http://h/a/.png", "x.jpg", false, "http://h/a/", "", "png", "", "x", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address + " -> " + c.fileName);
        DownloadTask t(c.address, c.fileName, nullptr, "save");
        EXPECT_EQ(t.isValid(), c.valid);
        // The split parts are compared for valid tasks only; for the others the verdict is what
        // counts.
        if (c.valid) {
            EXPECT_EQ(t.urlFolder, c.folder);
            EXPECT_EQ(t.urlBaseName, c.base);
            EXPECT_EQ(t.urlExtension, c.extension);
            EXPECT_EQ(t.address(), c.address);
            EXPECT_EQ(t.targetFolder, c.targetFolder);
            EXPECT_EQ(t.targetBaseName, c.targetBase);
            EXPECT_EQ(t.relativePath(), c.relative);
            EXPECT_EQ(t.localPath(), "save/" + c.relative);
        }
    }
}

TEST_F(DownloadManagerTest, ReplyWritesTheFileAndTellsTheDelegateOnTheMainThread) {
    // The explicit length 9 keeps the zero byte inside the body: four signature bytes, the zero
    // and "data". Handling the body as a C string would cut it to four bytes and fail the
    // comparison below.
    server.route("/a/b.png", scriptedReply(200, std::string("\x89PNG\0data", 9)));
    std::string address = server.url("/a/b.png");
    ASSERT_TRUE(manager.download(address, "promo_resources/x.jpg", &delegate));
    EXPECT_TRUE(manager.hasTaskInFolder("promo_resources/"));
    ASSERT_TRUE(pumpUntil([&] { return delegate.calls.size() == 1; }));
    EXPECT_TRUE(delegate.calls[0].finished);
    EXPECT_EQ(delegate.calls[0].address, address);
    EXPECT_EQ(delegate.calls[0].detail, "save/promo_resources/x.png");
    // This thread ran the queue, so its id must be the recorded one and not the worker's.
    EXPECT_EQ(delegate.calls[0].thread, std::this_thread::get_id());
    EXPECT_EQ(device.documents["save/promo_resources/x.png"], std::string("\x89PNG\0data", 9));
    // Comparing the whole list shows that the folder was made once, and without a trailing slash.
    EXPECT_EQ(device.folders, (std::vector<std::string>{"save/promo_resources"}));
    EXPECT_EQ(manager.pendingCount(), 0u);
    EXPECT_FALSE(manager.hasTaskInFolder("promo_resources/"));
}

TEST_F(DownloadManagerTest, SameDownloadIsRefusedWhilePendingAndOneReplyServesEveryTarget) {
    ScriptedReply slow = scriptedReply(200, "img");
    // The delay keeps the first reply away while the next calls are made. With an instant answer
    // the first task might already be gone and the repeat accepted.
    slow.delayMs = 100;
    server.route("/a/b.png", slow);
    std::string address = server.url("/a/b.png");
    Recorder other;
    EXPECT_TRUE(manager.download(address, "x.jpg", &delegate));
    EXPECT_FALSE(manager.download(address, "x.jpg", &delegate));
    EXPECT_FALSE(manager.download(address, "x.gif", &other));  // same address, same saved file
    // Another saved file, y.png, makes this a task of its own with its own request, although the
    // address is the same.
    EXPECT_TRUE(manager.download(address, "y.jpg", &other));
    EXPECT_EQ(manager.pendingCount(), 2u);
    ASSERT_TRUE(pumpUntil([&] { return delegate.calls.size() == 1 && other.calls.size() == 1; }));
    // The first reply serves both delegates, so at this point the second GET may still be under
    // way. It has to be over before the requests and calls are counted.
    ASSERT_TRUE(zs::test::waitUntil([&] { return http.queuedCount() == 0; }));
    mainThread.runPending();
    EXPECT_EQ(server.requestCount(), 2u);  // the second GET finds no task
    EXPECT_EQ(delegate.calls.size(), 1u);
    EXPECT_EQ(other.calls.size(), 1u);
    EXPECT_EQ(device.documents["save/x.png"], "img");
    EXPECT_EQ(device.documents["save/y.png"], "img");
    // Answered, or cleared from the queue, the same download may be asked for again.
    EXPECT_TRUE(manager.download(address, "x.jpg", &delegate));
    // The delegate plays no part in the comparison: the same address and saved file are refused
    // for another listener too.
    EXPECT_FALSE(manager.download(address, "x.jpg", &other));
    // Clearing empties the pending list at once, which frees the same address and name for the
    // next call.
    manager.clearTasks();
    EXPECT_EQ(manager.pendingCount(), 0u);
    EXPECT_TRUE(manager.download(address, "x.jpg", &delegate));
    EXPECT_EQ(manager.pendingCount(), 1u);
    manager.clearTasks();
}

TEST_F(DownloadManagerTest, ErrorsEndTheDownloadAsAFailure) {
    server.route("/ok/f.png", scriptedReply(200, "data"));
    struct Case {
        std::string address;
        bool failWrites;
        std::string message;
    };
    // Each row fails at another stage: the server's status, the local write, the connection. The
    // write error names the reduced path, so f.jpg shows up as save/f.png.
    const Case cases[] = {
        {server.url("/missing/f.png"), false, "Not Found"},
        {server.url("/ok/f.png"), true, "cannot write save/f.png"},
        {"http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/f.png", false, "Can't connect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // The recorder lives for one pass only, so its single call has to arrive before the pass
        // ends.
        Recorder r;
        device.failWrites = c.failWrites;
        device.documents.clear();
        ASSERT_TRUE(manager.download(c.address, "f.jpg", &r));
        ASSERT_TRUE(pumpUntil([&] { return r.calls.size() == 1; }));
        EXPECT_FALSE(r.calls[0].finished);
        EXPECT_EQ(r.calls[0].address, c.address);
        EXPECT_EQ(r.calls[0].detail, c.message);
        EXPECT_TRUE(device.documents.empty());
        EXPECT_EQ(manager.pendingCount(), 0u);
        // Nothing is left pending: the same download may be asked for again.
        EXPECT_TRUE(manager.download(c.address, "f.jpg", nullptr));
        // The repeat was started without a delegate, because the recorder is about to go. Waiting
        // for both counts keeps its request from running into the next row, which changes
        // failWrites and empties the documents.
        ASSERT_TRUE(zs::test::waitUntil([&] { return manager.pendingCount() == 0 && http.queuedCount() == 0; }));
    }
}

// A server that closes before the whole body was sent: the download fails and no part of it is saved.
TEST_F(DownloadManagerTest, ReplyCutShortFailsTheDownloadAndSavesNothing) {
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n";
    struct Case {
        const char* what;
        std::string reply;
        bool saved;
    };
    // The first row announces 4000 bytes and sends 9. The second sends a full chunk of 9, the byte
    // 0x89 and "PNG part", but not the zero chunk that ends a chunked body. Only the third has
    // that ending, so the same bytes count as complete there.
    const Case cases[] = {
        {"length, cut", head + "Content-Length: 4000\r\n\r\n\x89PNG part", false},
        {"chunked, cut", head + "Transfer-Encoding: chunked\r\n\r\n9\r\n\x89PNG part\r\n", false},
        {"chunked, whole", head + "Transfer-Encoding: chunked\r\n\r\n9\r\n\x89PNG part\r\n0\r\n\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The reply is written out with its own framing, which is what lets a row promise more
        // than it sends.
        zs::test::RawLoopbackServer raw({{c.reply, 0}});
        Recorder r;
        device.documents.clear();
        ASSERT_TRUE(manager.download(raw.url("/a/b.png"), "promo_resources/x.jpg", &r));
        ASSERT_TRUE(pumpUntil([&] { return r.calls.size() == 1; }));
        EXPECT_EQ(r.calls[0].finished, c.saved) << r.calls[0].detail;
        if (c.saved)
            EXPECT_EQ(device.documents["save/promo_resources/x.png"], "\x89PNG part");
        else
            EXPECT_TRUE(device.documents.empty());
        EXPECT_EQ(manager.pendingCount(), 0u);
    }
}

// Control signs in an address could start a header of their own; a blank is sent encoded.
TEST_F(DownloadManagerTest, AddressWithALineBreakIsRefusedAndABlankIsSentEncoded) {
    zs::test::LogCapture log;
    // One address holds CR and LF followed by header text, the next a bare LF; either must be
    // enough for a refusal.
    EXPECT_FALSE(manager.download(server.url("/a/b.png\r\nX-Injected: yes/c.png"), "x.jpg", &delegate));
    EXPECT_FALSE(manager.download(server.url("/a/b\n.png"), "x.jpg", &delegate));
    EXPECT_TRUE(log.contains("holds a line break"));
    EXPECT_EQ(manager.pendingCount(), 0u);
    // Nothing queued means the addresses were turned down before they reached the HTTP utility.
    EXPECT_EQ(http.queuedCount(), 0u);

    server.route("/a%20b/c.png", scriptedReply(200, "img"));
    ASSERT_TRUE(manager.download(server.url("/a b/c.png"), "x.jpg", &delegate));
    ASSERT_TRUE(pumpUntil([&] { return delegate.calls.size() == 1; }));
    EXPECT_TRUE(delegate.calls[0].finished);
    // This is the first request the server saw, so neither of the refused addresses got through to
    // it.
    EXPECT_EQ(server.requests()[0].target, "/a%20b/c.png");
    EXPECT_EQ(device.documents["save/x.png"], "img");
}

TEST_F(DownloadManagerTest, HostileFileNameIsReducedAndStaysInsideTheSaveFolder) {
    server.route("/a/b.png", scriptedReply(200, "data"));
    ASSERT_TRUE(manager.download(server.url("/a/b.png"), "../../x", &delegate));
    ASSERT_TRUE(pumpUntil([&] { return delegate.calls.size() == 1; }));
    EXPECT_EQ(delegate.calls[0].detail, "save/x.png");
    // Exactly one document means that no second copy was written under the name as it was given.
    ASSERT_EQ(device.documents.size(), 1u);
    EXPECT_EQ(device.documents.begin()->first, "save/x.png");
}

TEST_F(DownloadManagerTest, RefusedWhenNotAllowedOrNotSplittable) {
    // The part after the last slash has no dot, so there is no extension to split off.
    EXPECT_FALSE(manager.download("http://127.0.0.1/file", "x.jpg", &delegate));
    EXPECT_FALSE(manager.download(server.url("/a/b.png"), "", &delegate));
    ClosedDevice closed;
    // Replaces the fixture's device for the rest of the test. Address and name are good in the
    // call below, so only the device's answer can refuse it.
    zs::test::ScopedDevice use(&closed);
    EXPECT_FALSE(manager.download(server.url("/a/b.png"), "x.jpg", &delegate));
    EXPECT_EQ(manager.pendingCount(), 0u);
    EXPECT_EQ(http.queuedCount(), 0u);
}

TEST_F(DownloadManagerTest, RemovedDelegateAndClearedTasksHearNothing) {
    server.route("/a/b.png", scriptedReply(200, "data"));
    Recorder going;
    ASSERT_TRUE(manager.download(server.url("/a/b.png"), "x.jpg", &going));
    ASSERT_TRUE(manager.download(server.url("/a/b.png"), "y.jpg", &delegate));
    // The queue has not been run since the downloads began, so even a very quick reply cannot have
    // reached this delegate before it is removed.
    manager.removeDelegate(&going);
    // The remaining delegate's call is the sign that the reply was handled; without it the other's
    // silence would prove nothing.
    ASSERT_TRUE(pumpUntil([&] { return delegate.calls.size() == 1; }));
    ASSERT_TRUE(zs::test::waitUntil([&] { return http.queuedCount() == 0; }));
    mainThread.runPending();
    EXPECT_TRUE(going.calls.empty());

    manager.clearTasks();
    EXPECT_EQ(manager.pendingCount(), 0u);
}

// A delegate that leaves while the worker is between taking its task and handing the news over.
TEST(DownloadManagerRemoval, DelegateRemovedWhileTheReplyIsWrittenHearsNothing) {
    // Set up by hand instead of through the fixture, because the manager has to write to the gated
    // device.
    MainThreadQueue mainThread;
    GatedDevice device;
    zs::test::ScopedDevice scoped(&device);
    LoopbackHttpServer server;
    server.route("/a/b.png", scriptedReply(200, "data"));
    ofxHttpUtils http;
    CommonDownloadManager manager(mainThread, &http);
    mainThread.runPending();
    Recorder going, staying;
    ASSERT_TRUE(manager.download(server.url("/a/b.png"), "x.jpg", &going));
    ASSERT_TRUE(manager.download(server.url("/a/b.png"), "y.jpg", &staying));
    // Once this flag is up, the worker is inside a file write and can go no further, which is the
    // moment the removal has to hit.
    ASSERT_TRUE(zs::test::waitUntil([&] { return device.writing.load(); }));
    manager.removeDelegate(&going);
    // Opened only after the removal, so the worker hands over its news when the delegate has
    // already left.
    device.open = true;
    ASSERT_TRUE(zs::test::waitUntil([&] {
        mainThread.runPending();
        return staying.calls.size() == 1;
    }));
    // The recorders were declared after the manager and go before it, so requests and queued calls
    // are drained while they still exist.
    ASSERT_TRUE(zs::test::waitUntil([&] { return http.queuedCount() == 0; }));
    mainThread.runPending();
    EXPECT_TRUE(going.calls.empty());
    EXPECT_TRUE(staying.calls[0].finished);
}

namespace {

// Pictures: written only with a PNG or JPEG signature and an extension of theirs, and cut off at
// the cap as they are read, whatever the server says.
TEST_F(DownloadManagerTest, PicturesAreCheckedAndCappedBeforeTheWrite) {
    // The lengths are 8 signature bytes plus 4 for the PNG, and 4 plus 4 for the JPEG.
    const std::string png("\x89PNG\r\n\x1a\n" "rest", 12), jpeg("\xFF\xD8\xFF\xE0rest", 8);
    server.route("/p/a.png", scriptedReply(200, png));
    server.route("/p/b.jpg", scriptedReply(200, jpeg));
    server.route("/p/c.png", scriptedReply(200, "<html>404</html>"));
    // The signature is right and the body is 12 bytes over the cap, so only its size can stop this
    // one.
    server.route("/p/d.png", scriptedReply(200, png + std::string(DownloadManager::kMaxPictureBytes, 'x')));
    struct Case {
        const char* path;
        bool saved;
    };
    for (const Case& c : {Case{"/p/a.png", true}, Case{"/p/b.jpg", true}, Case{"/p/c.png", false}, Case{"/p/d.png", false}}) {
        SCOPED_TRACE(c.path);
        Recorder r;
        device.documents.clear();
        ASSERT_TRUE(manager.downloadPicture(server.url(c.path), "pictures/x.png", &r));
        ASSERT_TRUE(pumpUntil([&] { return r.calls.size() == 1; }));
        EXPECT_EQ(r.calls[0].finished, c.saved) << r.calls[0].detail;
        EXPECT_EQ(device.documents.size(), c.saved ? 1u : 0u);
    }
    // Refused by the call itself because of the extension, before any reply could be looked at.
    EXPECT_FALSE(manager.downloadPicture(server.url("/p/run.sh"), "pictures/run.sh", &delegate)) << "no picture extension";
    // The plain download keeps writing what it gets.
    ASSERT_TRUE(manager.download(server.url("/p/c.png"), "pages/c.png", &delegate));
    ASSERT_TRUE(pumpUntil([&] { return delegate.calls.size() == 1; }));
    EXPECT_TRUE(delegate.calls[0].finished);
}

}  // namespace
