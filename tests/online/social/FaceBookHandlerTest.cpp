/*
 * Runs the social handler against a scripted HTTPS server on loopback and checks the requests it
 * sends, the callback results, message boxes, events and stored settings. The fixture queues a
 * handler, answers its login by storing a token and calling back, then pumps the main thread until
 * queue, HTTP client and posted work are idle; only then are results read. Login state lives in
 * the device's token document, so a test picks a connected or disconnected start by writing that
 * token before it queues a request. The last test leaves the fixture aside and checks how a token
 * moves from the settings to the device.
 */
#include "online/social/FaceBookHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "HeadlessApplication.h"
#include "LoopbackHttpServer.h"
#include "MemoryDevice.h"
#include "TempDir.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/MainThreadQueue.h"
#include "core/SavePath.h"
#include "online/social/FacebookToken.h"
#include "online/social/SocialTaskQueue.h"

using zs::test::LoopbackHttpServer;
using zs::test::RecordedRequest;
using zs::test::ScriptedReply;
using zs::test::scriptedReply;

namespace {

// A copy of what one callback delivered. The action and value are read from the request when the
// callback runs, not when it was queued, so they show changes the handler made to it. The -1
// default differs from both results expected here, 0 and 1.
struct Outcome {
    std::string action;
    int result = -1;
    std::string message;
    std::string value;
};

// A fake Graph API over TLS on loopback, the headless application, a device whose login the test
// answers, and a queue of the test's own.
class FaceBookHandlerTest : public ::testing::Test {
protected:
    // The certificate is created inside the temporary directory and then handed to the server, so
    // this relies on dir, certificate and graph being declared in that order.
    FaceBookHandlerTest()
        : certificate(zs::test::TestCertificate::make(dir.path(), "127.0.0.1")), graph(certificate) {}

    // The HTTP client must trust the generated certificate and the graph URL must point at the
    // loopback server before any handler runs. The three default routes describe a login where
    // everything succeeds; a test replaces a route to script another reply.
    void SetUp() override {
        FaceBookHandler::setFace(&app);  // as the online feature hands it
        http.setExtraTrustedCertificates(certificate.certificateFile);
        app.config().setString(cfg::kSocialNetFacebookGraphUrl, graph.url("/"));
        app.config().setString(cfg::kSocialNetFacebookAccountId, "4242");
        app.config().setString(cfg::kSocialNetFacebookClientSecret, "0123456789abcdef0123456789abcdef");
        graph.route("/me", scriptedReply(200, R"({"id":"100001","name":"Player"})"));
        graph.route("/oauth/access_token", scriptedReply(200, R"({"access_token":"LONG"})"));
        graph.route("/me/feed", scriptedReply(200, R"({"id":"1_2"})"));
    }
    // The queue is emptied first and the posted work is run next, while the application is still
    // set as the face, so that late work does not meet a null one.
    void TearDown() override {
        queue.clear();
        app.mainThread.runPending();
        FaceBookHandler::setFace(nullptr);
        http.setExtraTrustedCertificates("");
    }

    // Queues a request on a new handler; its callback fills outcomes.
    void run(ShareData request) {
        // The handler is allocated here and passed to the queue; the fixture keeps no pointer to
        // it and never deletes it.
        auto* handler = new FaceBookHandler(&http);
        // The message pointer may be null, which is recorded as an empty string. A test expecting
        // "" therefore accepts both a null and an empty message.
        handler->setRequest(request, [this](ShareData* r, std::int32_t result, const std::string* message) {
            outcomes.push_back({r->action, result, message ? *message : "", r->value});
        });
        queue.run(handler);
    }
    // Runs the main thread's posted work until the queue is idle.
    bool settle() {
        // Posted work runs before the checks in each pass, because it can finish a handler or
        // start another request. All three conditions must hold in the same pass; an idle HTTP
        // client alone may still have a result waiting on the main thread. Callers assert the
        // return value, since a timeout would leave half-finished results.
        return zs::test::waitUntil([&] {
            app.mainThread.runPending();
            return queue.current() == nullptr && http.queuedCount() == 0 &&
                   app.mainThread.pendingCount() == 0;
        });
    }
    // The login the handler asked for succeeds with the token.
    void answerLogin(const std::string& token) {
        // A failed ASSERT leaves only this helper, not the calling test. The last recorded login
        // is the one answered.
        ASSERT_FALSE(device.socialLogins.empty());
        SocialHandler* handler = device.socialLogins.back();
        // The token has to be stored before the callback, since onLoggedIn carries no argument and
        // the handler can only find the token in storage.
        writeFacebookToken(&device, token);
        handler->onLoggedIn();
    }
    std::vector<std::string> targets() const {
        std::vector<std::string> out;
        for (const RecordedRequest& r : graph.requests()) out.push_back(r.method + " " + r.target);
        return out;
    }

    // Members are built in this order and destroyed in reverse. The directory outlives the
    // certificate files in it, and the device outlives the scoped installer that holds its
    // address.
    zs::test::TempDir dir;
    zs::test::TestCertificate certificate;
    LoopbackHttpServer graph;
    ofxHttpUtils http;
    zs::test::HeadlessApplication app;
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice installed{&device};
    SocialTaskQueue queue;
    std::vector<Outcome> outcomes;
    // Tests compare the whole list that take() returns, so both the order of these events and an
    // unexpected extra one matter. Taking also empties the recorder, which lets loops check each
    // case separately.
    zs::test::EventRecorder events{{kEventSocialNetConnectionSuccess, kEventSocialNetConnectionFail,
                                    kEventSocialNetIdReceivedSuccess, kEventSocialNetIdReceivedFail,
                                    kEventSocialNetExtensionSuccess, kEventSocialNetExtensionFail,
                                    kEventCheckAchievement}};
};

}  // namespace

TEST_F(FaceBookHandlerTest, AShareWhileDisconnectedLogsInFetchesTheIdExtendsAndPostsWithABearerToken) {
    run(ShareData("facebook", "I made Steam", "https://pics.example/steam.png", "https://zibble.example/"));
    ASSERT_EQ(device.socialLogins.size(), 1u);  // not connected: a login first, no request yet
    EXPECT_EQ(graph.requestCount(), 0u);
    answerLogin("SHORT");
    ASSERT_TRUE(settle());
    // The share itself goes last: the user id and the token extension are requested between the
    // login and the post.
    EXPECT_EQ(targets(), (std::vector<std::string>{"GET /me", "POST /oauth/access_token", "POST /me/feed"}));
    const auto sent = graph.requests();
    EXPECT_EQ(sent[0].headers.at("Authorization"), "Bearer SHORT");
    // The post still uses the short token although the extension was requested before it; the
    // extended token shows up in storage, checked below.
    EXPECT_EQ(sent[2].headers.at("Authorization"), "Bearer SHORT");
    // Form values are percent-encoded with a space as %20 rather than a plus sign, and reserved
    // characters such as : and / are escaped too.
    EXPECT_EQ(sent[2].body,
              "message=I%20made%20Steam&picture=https%3A%2F%2Fpics.example%2Fsteam.png&link=https%3A%2F%2Fzibble.example%2F");
    // The exchange request passes the token in its form body instead of a header. No request may
    // carry it in the target.
    EXPECT_EQ(sent[1].headers.count("Authorization"), 0u);
    EXPECT_NE(sent[1].body.find("fb_exchange_token=SHORT"), std::string::npos);
    for (const RecordedRequest& r : sent) EXPECT_EQ(r.target.find("SHORT"), std::string::npos) << r.target;
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, 0);
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].textKey, "FACEBOOK_SENT_SUCCESS");
    EXPECT_EQ(app.boxes[0].caption1, "DISMISS");
    EXPECT_EQ(app.config().getString(cfg::kSocialNetFaceBookUser), "100001");
    EXPECT_EQ(readFacebookToken(&device, &app.config()), "LONG");
    EXPECT_EQ(events.take(), (std::vector<std::string>{kEventSocialNetConnectionSuccess,
                                                       kEventSocialNetIdReceivedSuccess,
                                                       kEventSocialNetExtensionSuccess, kEventCheckAchievement}));
}

// The first connect reports result 0 through its callback. The second finds a stored token, so it
// ends without another login or callback, and both counts stay at 1.
TEST_F(FaceBookHandlerTest, ConnectLogsInOnceAndAConnectedHandlerEndsWithoutACallback) {
    ShareData connect("facebook");
    connect.action = "connect";
    run(connect);
    answerLogin("SHORT");
    ASSERT_TRUE(settle());
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, 0);
    EXPECT_EQ(outcomes[0].message, "");
    run(connect);
    ASSERT_TRUE(settle());
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(device.socialLogins.size(), 1u);
}

// Each case starts connected with the token OLD and scripts the feed's replies. Only code 2500
// leads to a new login, and only once per share: with 2500 twice, the first reply causes the
// login, the second ends in result 1 and the failure box. A 400 with code 190 fails at once, and a
// 503 fails without a box.
TEST_F(FaceBookHandlerTest, FeedRepliesDecideTheBoxTheEventsAndANewLogin) {
    struct Case {
        const char* what;
        std::vector<ScriptedReply> replies;  // the feed's answers, in turn
        int logins;                          // besides none: the handler starts connected
        std::vector<std::string> boxes;
        Outcome outcome;
    };
    const std::string expired = R"({"error":{"message":"expired","code":2500}})";
    const Case cases[] = {
        {"2500 logs in again and posts anew", {scriptedReply(400, expired), scriptedReply(200, "{}")}, 1,
         {"FACEBOOK_SENT_SUCCESS"}, {"share", 0, "", ""}},
        {"2500 twice fails", {scriptedReply(400, expired), scriptedReply(400, expired)}, 1,
         {"FACEBOOK_SENT_FAIL"}, {"share", 1, "Bad Request", ""}},
        {"400 without 2500", {scriptedReply(400, R"({"error":{"code":190}})")}, 0, {"FACEBOOK_SENT_FAIL"},
         {"share", 1, "Bad Request", ""}},
        {"503", {scriptedReply(503, "busy")}, 0, {}, {"share", 1, "some error", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        outcomes.clear();
        app.boxes.clear();
        device.socialLogins.clear();
        writeFacebookToken(&device, "OLD");
        std::size_t turn = 0;
        const std::vector<ScriptedReply> replies = c.replies;
        graph.route("/me/feed", [&turn, replies](const RecordedRequest&) {
            // Replies are handed out in order and the last one repeats. With two replies the
            // indexes run 0, 1, 1, so an unexpected third post is answered instead of reading past
            // the end.
            return replies[std::min(turn++, replies.size() - 1)];
        });
        // settle() runs the posted answer, so the login completes inside the same wait as the
        // requests around it.
        device.onSocialLogin = [this](SocialHandler* h) {
            // the new login is answered once the handler returned to the main loop
            app.mainThread.post([this, h] {
                writeFacebookToken(&device, "NEW");
                h->onLoggedIn();
            });
        };
        run(ShareData("facebook", "text", "", ""));
        ASSERT_TRUE(settle());
        EXPECT_EQ(static_cast<int>(device.socialLogins.size()), c.logins);
        std::vector<std::string> boxes;
        for (const auto& b : app.boxes) boxes.push_back(b.textKey);
        EXPECT_EQ(boxes, c.boxes);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].action, c.outcome.action);
        EXPECT_EQ(outcomes[0].result, c.outcome.result);
        EXPECT_EQ(outcomes[0].message, c.outcome.message);
        device.onSocialLogin = nullptr;
        // Drops this case's events so that they do not pile up into the next one.
        events.take();
    }
}

// The text holds a page id and the link a page name. With an empty text the name is looked up
// first: zibblesky gives id 5, then /me/likes/5 returns a non-empty list, so the value is "true".
// For id 7 the list is empty, which is still result 0 but with "false". A page reply without a
// username and a page with no route both end as "invalid link".
TEST_F(FaceBookHandlerTest, LikeChecksAnswerInTheRequestsValue) {
    writeFacebookToken(&device, "TOKEN");
    graph.route("/zibblesky", scriptedReply(200, R"({"id":"5","username":"zibblesky"})"));
    graph.route("/nobody", scriptedReply(200, R"({"id":"6"})"));
    graph.route("/me/likes/5", scriptedReply(200, R"({"data":[{"id":"5"}]})"));
    graph.route("/me/likes/7", scriptedReply(200, R"({"data":[]})"));
    struct Case {
        const char* text;
        const char* link;
        int result;
        const char* message;
        const char* value;
    };
    const Case cases[] = {
        {"", "zibblesky", 0, "", "true"}, {"", "nobody", 1, "invalid link", ""}, {"", "missing", 1, "invalid link", ""},
        {"5", "zibblesky", 0, "", "true"}, {"7", "zibblesky", 0, "", "false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + "/" + c.link);
        outcomes.clear();
        ShareData check("facebook", c.text, "", c.link);
        check.action = "check_like";
        run(check);
        ASSERT_TRUE(settle());
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].result, c.result);
        EXPECT_EQ(outcomes[0].message, c.message);
        EXPECT_EQ(outcomes[0].value, c.value);
    }
    // the page query carries no token; the likes query carries it as a header only
    for (const RecordedRequest& r : graph.requests()) {
        // rfind with position 0 matches only at the start, so this is a prefix test: one
        // Authorization header for a likes query, none for a page query.
        EXPECT_EQ(r.headers.count("Authorization"), r.path.rfind("/me/likes/", 0) == 0 ? 1u : 0u) << r.target;
        EXPECT_EQ(r.target.find("TOKEN"), std::string::npos);
    }
}

// The callback of the queued share reports action "disconnect" with result 0, not a failed share.
// The stored user id is cleared as well, and nothing is sent to the server.
TEST_F(FaceBookHandlerTest, ALoginThatFailsDisconnectsAndReportsIt) {
    writeFacebookToken(&device, "");
    app.config().setString(cfg::kSocialNetFaceBookUser, "100001");
    run(ShareData("facebook", "text"));
    ASSERT_EQ(device.socialLogins.size(), 1u);
    device.socialLogins.back()->onLoginFailed();
    ASSERT_TRUE(settle());
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].action, "disconnect");
    EXPECT_EQ(outcomes[0].result, 0);
    EXPECT_EQ(outcomes[0].message, "disconnected");
    EXPECT_EQ(events.take(), (std::vector<std::string>{kEventSocialNetConnectionFail, kEventSocialNetIdReceivedFail}));
    EXPECT_EQ(app.config().getString(cfg::kSocialNetFaceBookUser), "");
    EXPECT_EQ(graph.requestCount(), 0u);
}

TEST_F(FaceBookHandlerTest, DisconnectWithoutACallbackForgetsTheLoginAndNotesTheTime) {
    writeFacebookToken(&device, "TOKEN");
    app.config().setString(cfg::kSocialNetFaceBookUser, "100001");
    // Used directly on the stack without the queue. The checks follow with no settle(), so
    // disconnecting has to take effect before the call returns.
    FaceBookHandler handler(&http);
    EXPECT_TRUE(handler.isConnected());
    handler.disconnect(nullptr);
    EXPECT_FALSE(handler.isConnected());
    EXPECT_EQ(handler.getUserId(), "");
    EXPECT_GT(app.config().getUInt(cfg::kFacebookLastLogout), 0u);
    // The token document must be gone, not merely empty.
    EXPECT_EQ(device.documents.count(getSavePath(kFacebookTokenFile)), 0u);
}

// An id is kept only if it is all digits, so "../other" leaves the user id empty. An extension
// reply of 200 with an empty token still raises the success event, yet SHORT stays stored; a 400
// keeps it too and raises the failure event.
TEST_F(FaceBookHandlerTest, UserIdAndExtensionRepliesAreCheckedBeforeTheyAreKept) {
    struct Case {
        const char* what;
        ScriptedReply id, extension;
        const char* userId;
        const char* token;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"an id not all digits", scriptedReply(200, R"({"id":"../other"})"), scriptedReply(200, R"({"access_token":""})"),
         "", "SHORT",
         {kEventSocialNetConnectionSuccess, kEventSocialNetIdReceivedFail, kEventSocialNetExtensionSuccess}},
        {"both fail", scriptedReply(500, ""), scriptedReply(400, "{}"), "", "SHORT",
         {kEventSocialNetConnectionSuccess, kEventSocialNetIdReceivedFail, kEventSocialNetExtensionFail}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty token counts as not connected, so each round asks for a login again.
        writeFacebookToken(&device, "");
        graph.route("/me", c.id);
        graph.route("/oauth/access_token", c.extension);
        ShareData connect("facebook");
        connect.action = "connect";
        run(connect);
        answerLogin("SHORT");
        ASSERT_TRUE(settle());
        EXPECT_EQ(app.config().getString(cfg::kSocialNetFaceBookUser), c.userId);
        EXPECT_EQ(readFacebookToken(&device, &app.config()), c.token);
        EXPECT_EQ(events.take(), c.events);
    }
    // without the application's secret there is no extension
    app.config().setString(cfg::kSocialNetFacebookClientSecret, "");
    const std::size_t before = graph.requestCount();
    ShareData connect("facebook");
    connect.action = "connect";
    writeFacebookToken(&device, "");
    run(connect);
    answerLogin("SHORT");
    ASSERT_TRUE(settle());
    // Exactly one more request, the user id query, is sent.
    EXPECT_EQ(graph.requestCount(), before + 1);
    EXPECT_EQ(graph.requests().back().path, "/me");
}

TEST_F(FaceBookHandlerTest, OpenGraphAndScoresArePostsAndNeedALogin) {
    run([] {
        // The text is JSON: its action becomes the path below /me, and its params become the form
        // body.
        ShareData og("facebook", R"({"action":"zibblesky:discover","params":{"element":"https://z.example/steam"}})");
        og.action = "opengraph";
        return og;
    }());
    ShareData score("facebook");
    score.action = "score";
    score.value = "42";
    // Both requests are queued before settle(), so this also covers one handler following another
    // in the queue.
    run(score);
    ASSERT_TRUE(settle());
    EXPECT_EQ(graph.requestCount(), 0u);  // not connected: both end at once, no login
    EXPECT_TRUE(device.socialLogins.empty());
    EXPECT_TRUE(outcomes.empty());
    writeFacebookToken(&device, "TOKEN");
    graph.route("/me/zibblesky:discover", scriptedReply(200, "{}"));
    graph.route("/me/scores", scriptedReply(200, "{}"));
    run([] {
        ShareData og("facebook", R"({"action":"zibblesky:discover","params":{"element":"https://z.example/steam"}})");
        og.action = "opengraph";
        return og;
    }());
    run(score);
    ASSERT_TRUE(settle());
    // The posts arrive in the order they were queued. The score is taken from the request's value,
    // 42.
    EXPECT_EQ(targets(), (std::vector<std::string>{"POST /me/zibblesky:discover", "POST /me/scores"}));
    EXPECT_EQ(graph.requests()[0].body, "element=https%3A%2F%2Fz.example%2Fsteam");
    EXPECT_EQ(graph.requests()[1].body, "score=42");
    EXPECT_EQ(outcomes.size(), 2u);
}

// Reading has a side effect: a token found in the settings is written to the device's document,
// then the setting is emptied. The setting is cleared only when the document holds a token, so a
// login is not lost if the write fails.
TEST(FacebookToken, AnOldTokenMovesOutOfTheSettingsOnce) {
    zs::test::HeadlessApplication app;
    zs::test::MemoryDevice device;
    app.config().setString(cfg::kSocialNetFaceBookToken, "OLD");
    EXPECT_EQ(readFacebookToken(&device, &app.config()), "OLD");
    EXPECT_EQ(app.config().getString(cfg::kSocialNetFaceBookToken), "");
    EXPECT_EQ(device.documents[getSavePath(kFacebookTokenFile)], "OLD");
    // a newer token in the file wins over one an older version left behind
    app.config().setString(cfg::kSocialNetFaceBookToken, "STALE");
    // The document already holds OLD, so STALE is dropped from the settings without replacing it.
    EXPECT_EQ(readFacebookToken(&device, &app.config()), "OLD");
    EXPECT_EQ(app.config().getString(cfg::kSocialNetFaceBookToken), "");
    // a file that cannot be written keeps the setting for the next try
    device.documents.clear();
    device.failWrites = true;
    app.config().setString(cfg::kSocialNetFaceBookToken, "KEPT");
    // The caller still gets the token even though it could not be moved.
    EXPECT_EQ(readFacebookToken(&device, &app.config()), "KEPT");
    EXPECT_EQ(app.config().getString(cfg::kSocialNetFaceBookToken), "KEPT");
}
