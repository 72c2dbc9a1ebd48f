#include "online/http/ofxHttpUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>

#include "LogCapture.h"
#include "LoopbackHttpServer.h"
#include "RawLoopbackServer.h"
#include "RecordingListener.h"
#include "TempDir.h"

using zs::test::LoopbackHttpServer;
using zs::test::RecordingListener;
using zs::test::ScriptedReply;
using zs::test::scriptedReply;

namespace {

ofxHttpForm form(int method, const std::string& action, ofxHttpEventListener* listener,
                 std::vector<std::pair<std::string, std::string>> fields = {}) {
    ofxHttpForm f;
    f.method = method;
    f.action = action;
    f.listener = listener;
    for (const auto& [id, value] : fields) f.addField(id, value);
    return f;
}

// Each test gets its own utility, server and listener; the listener is detached before it goes.
class HttpUtilsTest : public ::testing::Test {
protected:
    ~HttpUtilsTest() override { http.removeListener(&listener); }

    LoopbackHttpServer server;
    RecordingListener listener;
    ofxHttpUtils http;
};

}  // namespace

TEST(ofxHttpUtilsAddress, GetAddressAppendsFieldsUnencoded) {
    struct Case {
        std::string action;
        std::vector<std::pair<std::string, std::string>> fields;
        std::string expected;
    };
    const Case cases[] = {
        {"http://h/p", {}, "http://h/p"},
        {"http://h/p", {{"a", "1"}}, "http://h/p?a=1"},
        {"http://h/p", {{"a", "1"}, {"b", "x y"}}, "http://h/p?a=1&b=x y"},
        {"http://h/p?cmd=x", {{"a", "%41"}}, "http://h/p?cmd=x?a=%41"},  // no check for a query already there
        {"", {{"a", ""}}, "?a="},
    };
    for (const auto& c : cases) EXPECT_EQ(ofxHttpUtils::buildGetAddress(form(1, c.action, nullptr, c.fields)), c.expected);
}

TEST(ofxHttpUtilsAddress, MethodNamesAndLogAddresses) {
    EXPECT_EQ(methodName(1), "GET");
    EXPECT_EQ(methodName(2), "POST");
    EXPECT_EQ(methodName(8), "PUT");
    EXPECT_EQ(methodName(16), "DELETE");
    EXPECT_EQ(methodName(3), "");
    EXPECT_EQ(methodName(4), "");
    EXPECT_EQ(addressForLog("http://h:1/p?udid=u&sig=abc"), "http://h:1/p");
    EXPECT_EQ(addressForLog("http://h/p#frag"), "http://h/p");
    EXPECT_EQ(addressForLog("http://h/a\r\nX: 1?sig=2"), "http://h/a%0D%0AX: 1");  // one log line whatever the address
}

TEST(ofxHttpUtilsHeaders, ParsesHeaderLines) {
    ofxHttpHeaders h;
    parseHeaderLines("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nX-A: 1\r\n\r\nX-A: 2\r\nBare\r\nX-Last: cut", h);
    EXPECT_EQ(h, (ofxHttpHeaders{{"Content-Type", "text/html"}, {"X-A", "2"}}));

    ofxHttpHeaders empty;
    parseHeaderLines("X-Short:\r\nX-Tight:v\r\n", empty);
    EXPECT_EQ(empty, (ofxHttpHeaders{{"X-Short", ""}, {"X-Tight", ""}}));  // value starts two past the colon
}

TEST_F(HttpUtilsTest, FormsAreSentOneAtATimeInQueueOrderOnTheWorker) {
    server.route("/slow", scriptedReply(200, "slow", 150));
    server.route("/fast", scriptedReply(200, "fast"));
    std::atomic<int> inFlight{0};
    std::atomic<int> overlap{0};
    server.route("/count", [&](const zs::test::RecordedRequest&) {
        if (++inFlight > 1) ++overlap;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        --inFlight;
        return scriptedReply(200, "count");
    });
    // While the first listener call runs, the next form is not sent.
    std::atomic<std::size_t> seenDuringFirstCall{99};
    listener.onResponse = [&](ofxHttpResponse& r) {
        if (r.body != "slow") return;
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        seenDuringFirstCall = server.requestCount();
    };
    http.addUrl(server.url("/slow"), &listener);
    http.addForm(form(2, server.url("/fast"), &listener));
    for (int i = 0; i < 3; ++i) http.addUrl(server.url("/count"), &listener);
    ASSERT_TRUE(listener.waitFor(5));
    EXPECT_EQ(seenDuringFirstCall.load(), 1u);

    auto calls = listener.calls();
    std::vector<std::string> bodies;
    for (const auto& c : calls) {
        bodies.push_back(c.response.body);
        EXPECT_NE(c.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"slow", "fast", "count", "count", "count"}));
    EXPECT_EQ(overlap.load(), 0);
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].path, "/slow");
    EXPECT_EQ(requests[1].path, "/fast");
    EXPECT_TRUE(zs::test::waitUntil([&] { return http.queuedCount() == 0; }));
}

TEST_F(HttpUtilsTest, EveryMethodButPostGoesOutAsGetWithTheFieldsInTheQuery) {
    server.route("/m", scriptedReply(200, "ok"));
    const int methods[] = {0, 1, 3, 8, 16};
    for (int m : methods) http.addForm(form(m, server.url("/m"), &listener, {{"a", "1"}, {"b", "%20"}}));
    ASSERT_TRUE(listener.waitFor(std::size(methods)));
    for (const auto& r : server.requests()) {
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.query, "a=1&b=%20");
        EXPECT_EQ(r.body, "");
    }
}

TEST_F(HttpUtilsTest, PostSendsTheFieldsUrlEncodedInTheBodyToTheAddressPath) {
    server.route("/", scriptedReply(200, "root"));
    server.route("/form", scriptedReply(200, "form"));
    http.addForm(form(2, server.url(""), &listener, {{"a", "1"}}));
    http.addForm(form(2, server.url("/form?x=1"), &listener, {{"a", "1"}, {"b", "x y&z"}}));
    ASSERT_TRUE(listener.waitFor(2));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].target, "/form?x=1");
    EXPECT_EQ(requests[1].headers["Content-Type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[1].body, "a=1&b=x%20y%26z");
    auto calls = listener.calls();
    EXPECT_FALSE(calls[1].error);
    EXPECT_EQ(calls[1].response.body, "form");
    EXPECT_EQ(calls[1].response.url, server.url("/form?x=1"));
}

TEST_F(HttpUtilsTest, FormHeadersAreSentAndAHeaderThatCouldStartAnotherFailsTheForm) {
    server.route("/h", scriptedReply(200, "ok"));
    for (int method : {1, 2}) {
        ofxHttpForm good = form(method, server.url("/h"), &listener, {{"a", "1"}});
        good.headers["Authorization"] = "Bearer T0KEN";
        http.addForm(good);
        ofxHttpForm bad = form(method, server.url("/h"), &listener, {{"a", "1"}});
        bad.headers["Authorization"] = "Bearer T\r\nX-Injected: 1";
        http.addForm(bad);
    }
    ASSERT_TRUE(listener.waitFor(4));
    const auto calls = listener.calls();
    EXPECT_FALSE(calls[0].error);
    EXPECT_TRUE(calls[1].error);
    EXPECT_FALSE(calls[2].error);
    EXPECT_TRUE(calls[3].error);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u) << "refused forms are never sent";
    for (const auto& r : requests) {
        EXPECT_EQ(r.headers.at("Authorization"), "Bearer T0KEN");
        EXPECT_EQ(r.headers.count("X-Injected"), 0u);
    }
}

TEST_F(HttpUtilsTest, AnsweredRequestsReachNewResponseWhateverTheStatus) {
    // POST reports the standard phrase of the status; GET the server's own text.
    struct Case {
        int method;
        int status;
        std::string serverReason;
        std::string expectedReason;
    };
    const Case cases[] = {
        {2, 404, "", "Not Found"},
        {2, 404, "Nothing Here", "Not Found"},
        {2, 500, "", "Internal Server Error"},
        {1, 500, "Broken Today", "Broken Today"},
        {1, 404, "", "Not Found"},
        {1, 201, "", "Created"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ScriptedReply r = scriptedReply(cases[i].status, "b" + std::to_string(i));
        r.reason = cases[i].serverReason;
        r.contentType = "text/html";
        server.route("/s" + std::to_string(i), r);
        http.addForm(form(cases[i].method, server.url("/s" + std::to_string(i)), &listener));
    }
    ASSERT_TRUE(listener.waitFor(std::size(cases)));
    auto calls = listener.calls();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(calls[i].error);
        EXPECT_EQ(calls[i].response.status, cases[i].status);
        EXPECT_EQ(calls[i].response.reason, cases[i].expectedReason);
        EXPECT_EQ(calls[i].response.body, "b" + std::to_string(i));
        EXPECT_EQ(calls[i].response.contentType, "text/html");
    }
}

TEST_F(HttpUtilsTest, RequestsThatGetNoReplyEndInNewErrorWithTheTransportCode) {
    std::string nowhere = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/x?sig=1";
    http.setTimeoutSeconds(1);
    server.route("/never", scriptedReply(200, "late", 4000));
    struct Case {
        int method;
        std::string address;
        int status;
        std::string reason;
    };
    const Case cases[] = {
        {2, nowhere, 400, "time out "},
        {1, nowhere, -1, "Can't connect"},
        {2, server.url("/never"), 400, "time out "},
        {1, server.url("/never"), -1, "Can't connect"},
        {1, "ftp://127.0.0.1/file", -1, "Can't Connect"},
        {2, "gopher://127.0.0.1/", 400, "time out "},
    };
    auto started = std::chrono::steady_clock::now();
    for (const auto& c : cases) http.addForm(form(c.method, c.address, &listener, {{"a", "1"}}));
    ASSERT_TRUE(listener.waitFor(std::size(cases)));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    auto calls = listener.calls();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(calls[i].error);
        EXPECT_EQ(calls[i].response.status, cases[i].status);
        EXPECT_EQ(calls[i].response.reason, cases[i].reason);
        EXPECT_EQ(calls[i].response.body, "");
        std::string url = cases[i].method == 2 ? cases[i].address : cases[i].address + "?a=1";
        EXPECT_EQ(calls[i].response.url, url);
    }
}

TEST_F(HttpUtilsTest, LargeRepliesArriveWholeAndRepliesAboveTheLimitAreErrors) {
    std::string big(200000, 'x');
    for (std::size_t i = 0; i < big.size(); i += 997) big[i] = static_cast<char>('a' + i % 26);
    server.route("/big", scriptedReply(200, big));
    http.addUrl(server.url("/big"), &listener);
    http.addForm(form(2, server.url("/big"), &listener));
    http.makeAsyncRequest(1, server.hostAndPort(), "/big", {}, {}, &listener);
    ASSERT_TRUE(listener.waitFor(3));
    for (const auto& c : listener.calls()) {
        EXPECT_FALSE(c.error);
        EXPECT_EQ(c.response.body.size(), big.size());
        EXPECT_TRUE(c.response.body == big);
    }

    RecordingListener limited;
    http.setMaxReplyBytes(100000);
    http.addUrl(server.url("/big"), &limited);
    http.addForm(form(2, server.url("/big"), &limited));
    http.makeAsyncRequest(1, server.hostAndPort(), "/big", {}, {}, &limited);
    ASSERT_TRUE(limited.waitFor(3));
    http.removeListener(&limited);
    std::multiset<int> statuses;
    for (const auto& c : limited.calls()) {
        EXPECT_TRUE(c.error);
        EXPECT_EQ(c.response.reason, ofxHttpUtils::kReplyTooLarge);
        EXPECT_EQ(c.response.body, "");
        statuses.insert(c.response.status);
    }
    EXPECT_EQ(statuses, (std::multiset<int>{-1, 400, 418}));
}

TEST_F(HttpUtilsTest, GetKeepsOnlyTheContentTypeHeader) {
    ScriptedReply r = scriptedReply(200, "<p>");
    r.contentType = "text/html";
    r.headers["X-Other"] = "1";
    server.route("/h", r);
    http.addUrl(server.url("/h"), &listener);
    ASSERT_TRUE(listener.waitFor(1));
    EXPECT_EQ(listener.calls()[0].response.contentType, "text/html");
}

TEST_F(HttpUtilsTest, AsynchronousRequestsReportByStatus) {
    server.route("/empty", scriptedReply(204));
    server.route("/put", scriptedReply(201, "made"));
    http.makeAsyncRequest(1, server.hostAndPort(), "/empty", {}, {}, &listener);
    ASSERT_TRUE(listener.waitFor(1));
    http.makeAsyncRequest(1, server.hostAndPort(), "/missing", {}, {}, &listener);
    ASSERT_TRUE(listener.waitFor(2));
    http.makeAsyncRequest(8, server.hostAndPort(), "/put", {{"Content-Type", "application/json"}, {"X-B", "b"}},
                          "{\"a\":1}", &listener, "http");
    ASSERT_TRUE(listener.waitFor(3));
    http.makeAsyncRequest(1, "127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()), "/none", {}, {},
                          &listener);
    ASSERT_TRUE(listener.waitFor(4));

    auto calls = listener.calls();
    EXPECT_FALSE(calls[0].error);
    EXPECT_EQ(calls[0].response.status, 204);
    EXPECT_EQ(calls[0].response.url, "/empty");
    EXPECT_TRUE(calls[1].error);
    EXPECT_EQ(calls[1].response.status, 404);
    EXPECT_EQ(calls[1].response.reason, "Not Found");
    EXPECT_FALSE(calls[2].error);
    EXPECT_EQ(calls[2].response.status, 201);
    EXPECT_EQ(calls[2].response.body, "made");
    EXPECT_TRUE(calls[3].error);
    EXPECT_EQ(calls[3].response.status, 418);
    EXPECT_EQ(calls[3].response.reason, "I'm a teapot (RFC 2324)");
    EXPECT_EQ(calls[3].response.body, "NULL evhttp_request (maybe that's because of no network connection)");
    EXPECT_EQ(calls[3].response.url, "127.0.0.1");
    for (const auto& c : calls) EXPECT_NE(c.thread, std::this_thread::get_id());

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].headers["Host"], server.hostAndPort());
    EXPECT_EQ(requests[0].headers["Content-Type"], "text/plain");
    EXPECT_EQ(requests[2].method, "PUT");
    EXPECT_EQ(requests[2].headers["Content-Type"], "application/json");
    EXPECT_EQ(requests[2].headers["X-B"], "b");
    EXPECT_EQ(requests[2].body, "{\"a\":1}");
}

TEST_F(HttpUtilsTest, ListenerMayQueueAFollowUpFromItsReply) {
    server.route("/first", scriptedReply(200, "first"));
    server.route("/second", scriptedReply(200, "second"));
    std::atomic<bool> queued{false};
    listener.onResponse = [&](ofxHttpResponse& r) {
        if (r.body == "first" && !queued.exchange(true)) http.addUrl(server.url("/second"), &listener);
    };
    http.addUrl(server.url("/first"), &listener);
    ASSERT_TRUE(listener.waitFor(2));
    EXPECT_EQ(listener.calls()[1].response.body, "second");
}

TEST_F(HttpUtilsTest, FormWithoutListenerIsSentAllTheSame) {
    server.route("/quiet", scriptedReply(200));
    http.addForm(form(2, server.url("/quiet"), nullptr));
    EXPECT_TRUE(server.waitForRequests(1));
}

TEST_F(HttpUtilsTest, RemovedListenerHearsNothingMore) {
    server.route("/slow", scriptedReply(200, "slow", 200));
    server.route("/other", scriptedReply(200, "other"));
    RecordingListener going;
    http.addUrl(server.url("/slow"), &going);
    for (int i = 0; i < 3; ++i) http.addUrl(server.url("/other"), &going);
    http.addUrl(server.url("/other"), &listener);
    http.removeListener(&going);
    std::size_t heard = going.count();
    EXPECT_LE(heard, 1u);
    ASSERT_TRUE(listener.waitFor(1));
    EXPECT_EQ(going.count(), heard);
    EXPECT_LE(server.requestCount(), 2u);
}

TEST(ofxHttpUtilsLifetime, QueuedFormsGetNoReplyAfterTheUtilityGoes) {
    LoopbackHttpServer server;
    server.route("/slow", scriptedReply(200, "slow", 200));
    RecordingListener listener;
    {
        ofxHttpUtils http;
        for (int i = 0; i < 4; ++i) http.addUrl(server.url("/slow"), &listener);
    }
    std::size_t heard = listener.count();
    EXPECT_LE(heard, 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(listener.count(), heard);
}

TEST(ofxHttpUtilsLifetime, WorkerStartsAgainAfterStop) {
    LoopbackHttpServer server;
    server.route("/a", scriptedReply(200, "a"));
    RecordingListener listener;
    ofxHttpUtils http;
    http.addUrl(server.url("/a"), &listener);
    ASSERT_TRUE(listener.waitFor(1));
    http.stop();
    ASSERT_TRUE(zs::test::waitUntil([&] { return !http.isThreadRunning(); }));
    http.addUrl(server.url("/a"), &listener);
    ASSERT_TRUE(listener.waitFor(2));
    http.removeListener(&listener);
}

// Two asynchronous requests in flight; the worker is told to stop and its pass ends with the first
// reply. The second must still be answered, and leaving the utility must not wait for ever.
TEST(ofxHttpUtilsLifetime, StopAnswersTheAsynchronousRequestsInFlight) {
    LoopbackHttpServer server;
    std::atomic<int> arrived{0};
    auto counted = [&](int delayMs) {
        return [&arrived, delayMs](const zs::test::RecordedRequest&) {
            ++arrived;
            return scriptedReply(200, "done", delayMs);
        };
    };
    server.route("/gate", scriptedReply(200, "gate", 100));
    server.route("/fast", counted(300));
    server.route("/slow", counted(1500));
    RecordingListener gate, fast, slow;
    ofxHttpUtils http;
    http.addUrl(server.url("/gate"), &gate);
    http.makeAsyncRequest(1, server.hostAndPort(), "/fast", {}, {}, &fast);
    http.makeAsyncRequest(1, server.hostAndPort(), "/slow", {}, {}, &slow);
    ASSERT_TRUE(zs::test::waitUntil([&] { return arrived.load() == 2; }));
    http.stop();
    EXPECT_TRUE(fast.waitFor(1));
    EXPECT_TRUE(slow.waitFor(1, std::chrono::seconds(5)));
    ASSERT_TRUE(zs::test::waitUntil([&] { return !http.isThreadRunning(); }));
    auto leaving = std::async(std::launch::async, [&] { http.removeListener(&slow); });
    bool left = leaving.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    EXPECT_TRUE(left);
    if (!left) http.start();  // lets the worker finish the request so that the wait ends
    leaving.wait();
    http.removeListener(&fast);
    http.removeListener(&gate);
}

// A server that takes its time must not hold up leaving: the request in flight is cut short and
// ends in newError, for the utility going away and for a listener that leaves.
TEST(ofxHttpUtilsLifetime, LeavingCutsTheRequestInFlightShort) {
    using Clock = std::chrono::steady_clock;
    LoopbackHttpServer server;
    std::atomic<int> arrived{0};
    server.route("/hang", [&arrived](const zs::test::RecordedRequest&) {
        ++arrived;
        return scriptedReply(200, "late", 4000);
    });
    struct Case {
        const char* what;
        int method;
        bool removeOnly;  // removeListener, not the utility's end
    };
    const Case cases[] = {{"GET, utility ends", 1, false}, {"POST, utility ends", 2, false},
                          {"GET, listener leaves", 1, true}, {"POST, listener leaves", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingListener listener;
        arrived = 0;
        auto http = std::make_unique<ofxHttpUtils>();
        http->addForm(form(c.method, server.url("/hang"), &listener));
        ASSERT_TRUE(zs::test::waitUntil([&] { return arrived.load() == 1; }));
        auto start = Clock::now();
        if (c.removeOnly) {
            http->removeListener(&listener);
        } else {
            http.reset();
        }
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2000));
        ASSERT_EQ(listener.count(), 1u);
        EXPECT_TRUE(listener.calls()[0].error);
    }
}

TEST(ofxHttpUtilsLog, NoQueryTextReachesTheLog) {
    zs::test::LogCapture log;
    RecordingListener listener;
    std::string secret = "sig=0123456789abcdef&token=t0k3n";
    {
        ofxHttpUtils http;
        std::string nowhere = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/p?" + secret;
        std::string unparsable = "http://127.0.0.1:1/%zz/p?" + secret;
        http.addUrl(nowhere, &listener);
        http.addForm(form(2, nowhere, &listener, {{"token", "t0k3n"}}));
        http.addUrl(unparsable, &listener);
        http.addForm(form(2, unparsable, &listener));
        ASSERT_TRUE(listener.waitFor(4));
        EXPECT_EQ(listener.calls()[2].response.reason, "Can't Connect");
        EXPECT_EQ(listener.calls()[3].response.reason, "time out ");
        http.removeListener(&listener);
    }
    {
        // An asynchronous path carries its own query (table-storage signatures).
        LoopbackHttpServer server;
        server.route("/big", scriptedReply(200, std::string(64, 'b')));
        ofxHttpUtils http;
        http.setMaxReplyBytes(16);
        http.makeAsyncRequest(1, server.hostAndPort(), "/big?" + secret, {}, {}, &listener);
        ASSERT_TRUE(listener.waitFor(5));
        EXPECT_EQ(listener.calls()[4].response.reason, ofxHttpUtils::kReplyTooLarge);
        http.removeListener(&listener);
    }
    EXPECT_TRUE(log.contains("/p"));
    EXPECT_TRUE(log.contains("/big"));
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos) << line;
        EXPECT_EQ(line.find("t0k3n"), std::string::npos) << line;
    }
}

// https: the peer's certificate must chain to a trusted authority and name the host.
TEST(ofxHttpUtilsTls, HttpsVerifiesCertificatesAndHostNames) {
    zs::test::TempDir dir;
    auto good = zs::test::TestCertificate::make(dir.path(), "127.0.0.1");
    auto otherName = zs::test::TestCertificate::make(dir.path(), "other.test");
    auto untrusted = zs::test::TestCertificate::make(dir.path(), "127.0.0.2");
    // Trust the wrongly named and the good certificate (in that order), not the third.
    dir.write("trusted.pem", dir.read("cert-other.test.pem") + dir.read("cert-127.0.0.1.pem"));

    struct Case {
        const zs::test::TestCertificate* certificate;
        bool accepted;
    };
    const Case cases[] = {{&good, true}, {&otherName, false}, {&untrusted, false}};
    ofxHttpUtils http;
    http.setExtraTrustedCertificates(dir.file("trusted.pem"));
    http.setTimeoutSeconds(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.certificate->certificateFile);
        LoopbackHttpServer server(*c.certificate);
        server.route("/s", scriptedReply(200, "secure"));
        RecordingListener listener;
        http.addUrl(server.url("/s"), &listener);
        http.addForm(form(2, server.url("/s"), &listener));
        http.makeAsyncRequest(1, server.hostAndPort(), "/s", {}, {}, &listener, "https");
        ASSERT_TRUE(listener.waitFor(3));
        http.removeListener(&listener);
        for (const auto& call : listener.calls()) {
            EXPECT_EQ(call.error, !c.accepted) << call.response.url << " " << call.response.status << " " << call.response.reason;
            EXPECT_EQ(call.response.body == "secure", c.accepted);
        }
    }
    http.setExtraTrustedCertificates("");
}

namespace {

using Raw = zs::test::RawLoopbackServer;

const char* const kWholeHead = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n";

// Sends a GET, a POST and an asynchronous GET to the address and waits for the three replies.
std::vector<RecordingListener::Call> askEveryTransport(ofxHttpUtils& http, const Raw& server, RecordingListener& listener) {
    std::size_t before = listener.count();
    http.addUrl(server.url("/f.png"), &listener);
    http.addForm(form(2, server.url("/f.png"), &listener, {{"a", "1"}}));
    http.makeAsyncRequest(1, server.hostAndPort(), "/f.png", {}, {}, &listener);
    EXPECT_TRUE(listener.waitFor(before + 3));
    auto calls = listener.calls();
    return {calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end()};
}

}  // namespace

// A server that closes its end before the body is complete has not answered: the part that came
// is no reply, on any transport.
TEST(ofxHttpUtilsReplies, RepliesCutShortAreErrorsOnEveryTransport) {
    struct Case {
        const char* what;
        std::string reply;
        bool whole;
    };
    const std::string head = kWholeHead;
    const Case cases[] = {
        {"length, whole", head + "Content-Length: 10\r\n\r\n0123456789", true},
        {"length, cut", head + "Content-Length: 100\r\n\r\n0123456789", false},
        {"length, nothing of the body", head + "Content-Length: 10\r\n\r\n", false},
        {"chunked, whole", head + "Transfer-Encoding: chunked\r\n\r\n5\r\n01234\r\n5\r\n56789\r\n0\r\n\r\n", true},
        {"chunked, no last chunk", head + "Transfer-Encoding: chunked\r\n\r\n5\r\n01234\r\n5\r\n56789\r\n", false},
        {"chunked, cut inside a chunk", head + "Transfer-Encoding: chunked\r\n\r\n5\r\n01234\r\n20\r\n5678", false},
        {"chunked, cut in a size line", head + "Transfer-Encoding: chunked\r\n\r\n5\r\n01234\r\n2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Raw server({{c.reply, 0}});
        RecordingListener listener;
        ofxHttpUtils http;
        http.setTimeoutSeconds(5);
        auto calls = askEveryTransport(http, server, listener);
        http.removeListener(&listener);
        ASSERT_EQ(calls.size(), 3u);
        std::multiset<int> errorStatuses;
        for (const auto& call : calls) {
            EXPECT_EQ(call.error, !c.whole) << call.response.url << " " << call.response.status;
            if (c.whole)
                EXPECT_EQ(call.response.body, "0123456789");
            else
                EXPECT_EQ(call.response.body.find("01234"), std::string::npos) << call.response.url;
            if (call.error) errorStatuses.insert(call.response.status);
        }
        if (!c.whole) {
            EXPECT_EQ(errorStatuses, (std::multiset<int>{-1, 400, 418}));
        }
    }
}

// One slow server must not hold the single worker: each request ends at the overall deadline,
// whatever the per-read time-out, and the next request goes out.
TEST(ofxHttpUtilsReplies, TricklingServerEndsAtTheRequestDeadline) {
    using Clock = std::chrono::steady_clock;
    const std::string head = std::string(kWholeHead) + "Content-Length: 1000\r\n\r\n";
    struct Case {
        const char* what;
        std::vector<Raw::Step> script;
    };
    std::vector<Raw::Step> slowHead;
    for (char c : head) slowHead.push_back({std::string(1, c), 40});
    const Case cases[] = {
        {"body trickles", Raw::trickle(head, 1000, 40)},
        {"head trickles", slowHead},
    };
    LoopbackHttpServer after;
    after.route("/next", scriptedReply(200, "next"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Raw server(c.script);
        RecordingListener listener;
        ofxHttpUtils http;
        http.setTimeoutSeconds(5);
        http.setRequestDeadlineMs(400);
        auto started = Clock::now();
        http.addUrl(server.url("/slow"), &listener);
        http.addForm(form(2, server.url("/slow"), &listener));
        http.addUrl(after.url("/next"), &listener);
        ASSERT_TRUE(listener.waitFor(3, std::chrono::seconds(8)));
        // The asynchronous transport holds the same worker while it waits; the form queued after it
        // goes out once it ended.
        http.makeAsyncRequest(1, server.hostAndPort(), "/slow", {}, {}, &listener);
        // Queued only once the asynchronous request is out, so the worker is already held by it
        // (else a busy machine lets the worker take the form first, and the form does not wait).
        ASSERT_TRUE(server.waitForRequests(3));
        http.addUrl(after.url("/next"), &listener);
        ASSERT_TRUE(listener.waitFor(5, std::chrono::seconds(8)));
        EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(5000));
        http.removeListener(&listener);
        auto calls = listener.calls();
        const int statuses[] = {-1, 400, 200, 418, 200};
        for (std::size_t i = 0; i < std::size(statuses); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(calls[i].error, statuses[i] != 200);
            EXPECT_EQ(calls[i].response.status, statuses[i]);
            EXPECT_EQ(calls[i].response.body.find("xxx"), std::string::npos);
        }
        EXPECT_EQ(calls[2].response.body, "next");
        EXPECT_EQ(calls[4].response.body, "next");
    }
}

// The deadline covers the TLS handshake: a server that drips its handshake a byte at a time,
// each within the per-read time-out, once held the single worker for minutes.
TEST(ofxHttpUtilsReplies, DrippingTlsHandshakeEndsAtTheRequestDeadline) {
    using Clock = std::chrono::steady_clock;
    // A handshake record announcing 16 kB, then its bytes 40 ms apart.
    Raw server(Raw::trickle(std::string("\x16\x03\x03\x40\x00", 5), 1000, 40), Raw::Start::atOnce);
    LoopbackHttpServer after;
    after.route("/next", scriptedReply(200, "next"));
    RecordingListener listener;
    ofxHttpUtils http;
    http.setTimeoutSeconds(5);
    http.setRequestDeadlineMs(400);
    const std::string slow = "https://" + server.hostAndPort() + "/slow";
    const auto started = Clock::now();
    http.addUrl(slow, &listener);
    http.addForm(form(2, slow, &listener));
    http.addUrl(after.url("/next"), &listener);
    ASSERT_TRUE(listener.waitFor(3, std::chrono::seconds(8)));
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(5000));
    http.removeListener(&listener);
    auto calls = listener.calls();
    EXPECT_TRUE(calls[0].error);
    EXPECT_TRUE(calls[1].error);
    EXPECT_FALSE(calls[2].error);
    EXPECT_EQ(calls[2].response.body, "next");
}

// Text that reaches the request line or a header never starts a line of its own there: it is
// percent-encoded, or the request is refused with a logged error.
TEST(ofxHttpUtilsRequests, LineBreaksAndBlanksNeverReachTheRequestAsTheyAre) {
    zs::test::LogCapture log;
    Raw server({{std::string(kWholeHead) + "Content-Length: 2\r\n\r\nok", 0}});
    ofxHttpUtils http;
    http.setTimeoutSeconds(5);
    const std::string injected = "x\r\nX-Injected: yes";
    struct Case {
        const char* what;
        std::function<void(RecordingListener&)> send;
        std::string target;  // the request target that arrives; "" when the request is refused
    };
    const Case cases[] = {
        {"GET field", [&](RecordingListener& l) { http.addForm(form(1, server.url("/p"), &l, {{"a", injected}})); },
         "/p?a=x%0D%0AX-Injected:%20yes"},
        {"GET address", [&](RecordingListener& l) { http.addUrl(server.url("/p?a=" + injected), &l); },
         "/p?a=x%0D%0AX-Injected:%20yes"},
        {"GET path", [&](RecordingListener& l) { http.addUrl(server.url("/a b\r\nX-Injected: yes"), &l); },
         "/a%20b%0D%0AX-Injected:%20yes"},
        {"POST address", [&](RecordingListener& l) { http.addForm(form(2, server.url("/p?a=" + injected), &l)); },
         "/p?a=x%0D%0AX-Injected:%20yes"},
        {"POST field", [&](RecordingListener& l) { http.addForm(form(2, server.url("/p"), &l, {{"a", injected}})); },
         "/p"},
        {"asynchronous path",
         [&](RecordingListener& l) { http.makeAsyncRequest(1, server.hostAndPort(), "/p?a=" + injected, {}, {}, &l); },
         "/p?a=x%0D%0AX-Injected:%20yes"},
        {"asynchronous header",
         [&](RecordingListener& l) { http.makeAsyncRequest(1, server.hostAndPort(), "/p", {{"X-A", injected}}, {}, &l); },
         ""},
        {"asynchronous host",
         [&](RecordingListener& l) { http.makeAsyncRequest(1, server.hostAndPort() + injected, "/p", {}, {}, &l); },
         ""},
        {"header of a direct request",
         [&](RecordingListener& l) { http.requestXmlHttp(1, server.url("/p"), {{injected, "1"}}, {}, &l); }, ""},
        {"host of an address", [&](RecordingListener& l) { http.addUrl("http://127.0.0.1\r\nX-Injected: yes/p", &l); },
         ""},
    };
    std::size_t arrived = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingListener listener;
        c.send(listener);
        ASSERT_TRUE(listener.waitFor(1));
        http.removeListener(&listener);
        auto call = listener.calls()[0];
        if (c.target.empty()) {
            EXPECT_TRUE(call.error);
            EXPECT_EQ(server.requests().size(), arrived);
            continue;
        }
        EXPECT_FALSE(call.error) << call.response.status << " " << call.response.reason;
        ASSERT_TRUE(server.waitForRequests(++arrived));
        std::string request = server.requests().back();
        std::string line = request.substr(0, request.find("\r\n"));
        EXPECT_EQ(line.substr(line.find(' ') + 1), c.target + " HTTP/1.1");
        EXPECT_EQ(request.find("\r\nX-Injected"), std::string::npos) << request;
    }
    EXPECT_TRUE(log.contains("line break"));
}
