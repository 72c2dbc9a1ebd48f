/*
 * Trades a login code for an access token and checks the result at two levels: the reply parser by
 * itself against a table of canned replies, and whole exchanges over HTTP against servers on the
 * loopback address. An exchange reports through a callback on a worker thread, so each test gives
 * it a sink that stores the result under a lock and polls until that sink is done. Failure comes
 * through the same callback as success, as an empty optional. A test therefore has to wait for the
 * callback first and look at the token second.
 */
#include "online/social/FacebookTokenExchange.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "LoopbackHttpServer.h"
#include "RawLoopbackServer.h"

using zs::test::LoopbackHttpServer;
using zs::test::RawLoopbackServer;
using zs::test::scriptedReply;

namespace {

ofxHttpResponse reply(int status, std::string body) {
    ofxHttpResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

// What an exchange delivered, from the worker thread.
struct Outcome {
    // Guards both fields, since the callback writes them while the test thread polls. The token is
    // set before the flag under one lock, so once finished() has returned true the tests can read
    // the token without locking.
    std::mutex lock;
    bool done = false;
    std::optional<std::string> token;
    FacebookTokenExchange::Done sink() {
        // The callback keeps a pointer to this object, so an Outcome has to outlive its exchange.
        // The tests get that by declaring it first, as locals are destroyed in reverse order.
        return [this](std::optional<std::string> t) {
            std::lock_guard<std::mutex> guard(lock);
            token = std::move(t);
            done = true;
        };
    }
    bool finished() {
        std::lock_guard<std::mutex> guard(lock);
        return done;
    }
};

FacebookTokenExchange::Request request(const std::string& address) {
    FacebookTokenExchange::Request r;
    r.tokenAddress = address;
    r.clientId = "4242";
    r.redirect = "https://www.quenlix.example/games/zibble-sky/";
    // The plus sign is there to test the encoding: left raw in a form body it would be read back
    // as a space, so it has to travel as %2B.
    r.code = "CODE+1";
    r.codeVerifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
    return r;
}

}  // namespace

TEST(FacebookTokenExchange, OnlyATokenReadByNameFromAJsonObjectOrAFormCounts) {
    struct Case {
        const char* what;
        ofxHttpResponse reply;
        std::optional<std::string> token;
    };
    // The name has to match a whole field: in the HTML row the text before access_token= belongs
    // to the name, so nothing matches. Form values are decoded, so EA%2BB%3D gives EA+B=, while
    // EA%2 stops inside an escape and gives no token at all instead of a partial one. A closing
    // newline is not part of the token. Status 500 rules out a token however well the body is
    // formed.
    const Case cases[] = {
        {"a token", reply(200, R"({"access_token":"EAAB","token_type":"bearer","expires_in":5183944})"), "EAAB"},
        {"not JSON", reply(200, "access_token"), std::nullopt},
        {"tokenless", reply(200, R"({"token_type":"bearer"})"), std::nullopt},
        {"an empty token", reply(200, R"({"access_token":""})"), std::nullopt},
        {"a token that is no text", reply(200, R"({"access_token":42})"), std::nullopt},
        {"HTML with access_token=", reply(200, "<html><body>access_token=EAAB&expires=1</body></html>"), std::nullopt},
        {"an array", reply(200, R"([{"access_token":"EAAB"}])"), std::nullopt},
        {"cut", reply(200, R"({"access_token":"EAAB)"), std::nullopt},
        {"500 with a token", reply(500, R"({"access_token":"EAAB"})"), std::nullopt},
        {"a form", reply(200, "access_token=EAAB&expires=5183944"), "EAAB"},
        {"a form of the token alone", reply(200, "access_token=EAAB\n"), "EAAB"},
        {"a form with the token last, encoded", reply(200, "expires=5183944&access_token=EA%2BB%3D"), "EA+B="},
        {"a tokenless form", reply(200, "expires=5183944"), std::nullopt},
        {"a form with an empty token", reply(200, "access_token=&expires=1"), std::nullopt},
        {"a form with a broken escape", reply(200, "access_token=EA%2"), std::nullopt},
        {"500 with a form token", reply(500, "access_token=EAAB&expires=1"), std::nullopt},
        {"empty", reply(200, ""), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FacebookTokenExchange::parseReply(c.reply), c.token);
    }
}

TEST(FacebookTokenExchange, TheCodeAndVerifierArePostedAndNoSecretGoesIntoTheAddress) {
    LoopbackHttpServer server;
    server.route("/oauth/access_token", scriptedReply(200, R"({"access_token":"EAAB"})"));
    ofxHttpUtils http;
    Outcome outcome;
    {
        FacebookTokenExchange exchange(http, outcome.sink());
        exchange.start(request(server.url("/oauth/access_token")));
        ASSERT_TRUE(zs::test::waitUntil([&] { return outcome.finished(); }));
    }
    EXPECT_EQ(outcome.token, "EAAB");
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_EQ(server.requestCount(), 1u);
    const auto sent = server.requests().front();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.query, "");
    // The whole string is compared, so the order of the fields is pinned as well as their
    // encoding. No client_secret appears because request() does not set one.
    EXPECT_EQ(sent.body,
              "client_id=4242&redirect_uri=https%3A%2F%2Fwww.quenlix.example%2Fgames%2Fzibble-sky%2F"
              "&code_verifier=dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk&code=CODE%2B1");

    // with a secret it goes in the body, after the rest
    FacebookTokenExchange::Request withSecret = request(server.url("/oauth/access_token"));
    withSecret.clientSecret = "0123456789abcdef0123456789abcdef";
    const ofxHttpForm form = FacebookTokenExchange::buildForm(withSecret);
    EXPECT_EQ(form.ids.back(), "client_secret");
    EXPECT_EQ(form.action.find("secret"), std::string::npos);
}

TEST(FacebookTokenExchange, AFormAnswerGivesItsTokenAsAJsonOneDoes) {
    // Both bodies go the full way through server, worker and callback, with a fresh server and
    // exchange for each.
    for (const char* body : {R"({"access_token":"EAAB","expires_in":5183944})", "access_token=EAAB&expires=5183944"}) {
        SCOPED_TRACE(body);
        LoopbackHttpServer server;
        server.route("/oauth/access_token", scriptedReply(200, body));
        ofxHttpUtils http;
        Outcome outcome;
        FacebookTokenExchange exchange(http, outcome.sink());
        exchange.start(request(server.url("/oauth/access_token")));
        ASSERT_TRUE(zs::test::waitUntil([&] { return outcome.finished(); }));
        EXPECT_EQ(outcome.token, "EAAB");
    }
}

TEST(FacebookTokenExchange, BrokenRepliesEndInFailure) {
    // a body cut short of its length, and one that drips past the request's deadline
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 40\r\n\r\n";
    // The header promises 40 bytes but only 19 follow, so the reply must count as failed and not
    // be parsed as far as it goes.
    RawLoopbackServer cut({{head + R"({"access_token":"EA)", 0}});
    RawLoopbackServer dripping(RawLoopbackServer::trickle(head, 40, 100));
    for (RawLoopbackServer* server : {&cut, &dripping}) {
        ofxHttpUtils http;
        // Short enough that the dripping reply runs into it long before the 20 seconds allowed to
        // waitUntil. A timeout of the wait itself would fail the test without showing how the
        // exchange ended.
        http.setRequestDeadlineMs(600);
        Outcome outcome;
        FacebookTokenExchange exchange(http, outcome.sink());
        exchange.start(request(server->url("/oauth/access_token")));
        ASSERT_TRUE(zs::test::waitUntil([&] { return outcome.finished(); }, std::chrono::seconds(20)));
        EXPECT_EQ(outcome.token, std::nullopt);
    }
    // nothing listening
    ofxHttpUtils http;
    Outcome outcome;
    FacebookTokenExchange exchange(http, outcome.sink());
    // A connection that is never made must still run the callback, or a caller would wait for
    // ever.
    exchange.start(request("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/t"));
    ASSERT_TRUE(zs::test::waitUntil([&] { return outcome.finished(); }, std::chrono::seconds(20)));
    EXPECT_EQ(outcome.token, std::nullopt);
}
