/*
 * Takes a StatisticsManager through queueing, sending, retrying, saving and reloading events,
 * against a fake host that checks signatures. An event becomes a form at the end of the pending
 * queue, a frame sends the form at the head once the pause has run out, and the reply either
 * removes that form or leaves it there for a later try. The fixture holds the device, settings and
 * networking that the managers share, so a second manager in one test reads the file the first one
 * wrote. Pauses are counted from the milliseconds handed to each frame, while replies arrive in
 * real time and have to be awaited.
 */
#include "online/stats/StatisticsManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <thread>

#include "FakeClock.h"
#include "FakeMakerServer.h"
#include "LogCapture.h"
#include "MemoryDevice.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/MainThreadQueue.h"
#include "online/net/Networking.h"

using zs::test::FakeMakerServer;
using zs::test::ScriptedReply;
using zs::test::scriptedReply;

namespace {

// Given both to the fake host and to the settings; the two must agree, or the host reports the
// signature of a request as invalid.
const char* const kKey = "StatsSigKey-16ch";
const char* const kFolder = "save";
// Where the manager writes its queue inside kFolder. Some tests put their own text here before
// they make a manager.
const char* const kFile = "save/statistics.xml";

// The value of a query parameter of an action ("" when absent); raw, still encoded.
std::string param(const std::string& action, const std::string& name) {
    // The leading "&" keeps a name from matching the tail of a longer one. It also means that the
    // first parameter, which follows "?", is not found: "cmd" gives "".
    std::string key = "&" + name + "=";
    std::size_t at = action.find(key);
    if (at == std::string::npos) return {};
    at += key.size();
    // The value runs to the next "&" or to the end. In "&event=A&amount=1" the name "event" gives
    // at = 7 and the next "&" is at 8, so one character, "A", is returned.
    return action.substr(at, action.find('&', at) == std::string::npos ? std::string::npos : action.find('&', at) - at);
}

std::vector<std::string> amounts(const std::vector<ofxHttpForm>& forms) {
    std::vector<std::string> out;
    for (const ofxHttpForm& form : forms) out.push_back(param(form.action, "amount"));
    return out;
}

class StatisticsManagerTest : public ::testing::Test {
protected:
    // The base of every test: the memory device is current, and the settings name the fake host
    // before the networking object receives them.
    StatisticsManagerTest() : scoped(&device), net(mainThread, &http) {
        config.setString(cfg::kNetworkingStatisticsServer, maker.statisticsAddress());
        config.setString(cfg::kNetworkingSignatureKey, kKey);
        net.setConfig(&config);
    }

    // The new manager loads whatever statistics file the device holds at that moment, so a second
    // call within one test acts as a restart of the game.
    std::unique_ptr<StatisticsManager> make(StatisticsSources sources = {}) {
        return std::make_unique<StatisticsManager>(net, kFolder, &config, std::move(sources));
    }
    // One frame of the given length. It takes ms off the pause and, if the pause is used up,
    // nothing is in flight and a form is waiting, sends the head of the queue.
    void frame(StatisticsManager& manager, double ms) {
        double dt = ms;
        manager.update(dt);
    }
    // Waits until the manager has the reply to what it sent.
    void awaitReply(StatisticsManager& manager) {
        // A fatal assertion needs a function that returns void, and it leaves this helper only;
        // the calling test goes on after a timeout.
        ASSERT_TRUE(zs::test::waitUntil([&] { return !manager.isRequestInFlight(); }));
    }
    // The amounts the statistics host received, in order.
    std::vector<std::string> receivedAmounts() const {
        std::vector<std::string> out;
        // "?" marks a request without an amount parameter, so that it can be told from one whose
        // amount is empty.
        for (const auto& r : maker.received()) out.push_back(r.params.count("amount") ? r.params.at("amount") : "?");
        return out;
    }

    MainThreadQueue mainThread;  // outlives the utility's worker
    zs::test::MemoryDevice device;
    // Declared after the device it points to, so it is destroyed before that device.
    zs::test::ScopedDevice scoped;
    // In milliseconds, with half a second on top: requests must carry timestamp=1700000000, so the
    // fraction is cut off and not rounded up.
    zs::test::FakeClock clock{1'700'000'000'500};
    FakeMakerServer maker{kKey};
    Config config;
    ofxHttpUtils http;
    // Built from the queue and the HTTP utility above, so it has to stay below them; members are
    // destroyed in reverse order, which ends it first.
    Networking net;
};

}  // namespace

TEST_F(StatisticsManagerTest, RequestCarriesTheCommonParametersInOrder) {
    // These two values together give game_type=F2P_PAID; the device of the next test leaves both
    // at their defaults and gives PAID.
    device.initialGameType = 16;
    device.gameType = 4;
    device.udid = "u-1";
    config.setUInt(cfg::kInitgameParamsMana, 120);
    config.setUInt(cfg::kInitgameParamsManaBuy, 7);
    config.setUInt(cfg::kSocialNetSessionNumber, 3);
    StatisticsSources sources;
    sources.languageCode = [] { return std::string("RU"); };
    sources.visibleOpenedElements = [] { return 57u; };
    sources.currentGameName = [] { return std::string("main 2"); };
    auto manager = make(sources);
    // The whole string is compared, so the order of the parameters counts as much as their values.
    // The game name and the amount are both encoded: "a b&c" becomes a%20b%26c, and its "&" cannot
    // start a new parameter.
    EXPECT_EQ(manager->buildAction("STAT_SHOP_OPEN", "a b&c"),
              "?cmd=stat&udid=u-1&version=3.1.58&platform=windows&store=GLIMMERCHEST&game_type=F2P_PAID"
              "&game_id=ZibbleSky&lang=RU&timestamp=1700000000&timezone=0&mana=120&mana_buy=7&elements=57"
              "&episode=main%202&session=3&event=STAT_SHOP_OPEN&amount=a%20b%26c");
}

TEST_F(StatisticsManagerTest, WithoutLocalizationOrCountersTheDefaultsAreSent) {
    struct ExtraDevice : zs::test::MemoryDevice {
        // The device's extra parameters are expected between the session and the event, joined by
        // "&" without being encoded.
        std::string getStatisticsExtraParams() override { return "steam=1"; }
    } extra;
    zs::test::ScopedDevice useExtra(&extra);
    // Made without settings and sources. The counters then go out as 0 and the episode as an empty
    // value, while lang is left out altogether.
    StatisticsManager manager(net, kFolder, nullptr);
    EXPECT_EQ(manager.buildAction("STAT_X", ""),
              "?cmd=stat&udid=test-udid&version=3.1.58&platform=windows&store=GLIMMERCHEST&game_type=PAID"
              "&game_id=ZibbleSky&timestamp=1700000000&timezone=0&mana=0&mana_buy=0&elements=0&episode="
              "&session=0&steam=1&event=STAT_X&amount=");
}

TEST_F(StatisticsManagerTest, ValueIsEncodedOnceMoreWhateverTheCallerDid) {
    // The value is taken as plain text: the percent sign of "%41" becomes %25, which gives %2541.
    // Letters and - _ . ~ stay as they are, and a two-byte UTF-8 character is encoded byte by
    // byte.
    struct Case {
        std::string value, amount;
    } cases[] = {
        {"", ""},
        {"a b&c", "a%20b%26c"},
        {"%41", "%2541"},
        {"x-y_z.~", "x-y_z.~"},
        {"\xD0\x96", "%D0%96"},
    };
    auto manager = make();
    for (const Case& c : cases) {
        manager->sendEvent("STAT_X", c.value);
        // No frame runs in this test, so the queue only grows and its last form is the one just
        // added.
        EXPECT_EQ(param(manager->pendingForms().back().action, "amount"), c.amount) << c.value;
    }
}

TEST_F(StatisticsManagerTest, FormFromTheCallerKeepsItsFieldsAndGetsMethodAndListener) {
    auto manager = make();
    ofxHttpForm form;
    form.addField("ticket", "T%201");
    // This form names no method and must come out with 1; the second one brings 2 and must keep
    // it.
    manager->queueEvent("STAT_INAPP_BUY", "pack", form);
    ofxHttpForm posted;
    posted.method = 2;
    manager->queueEvent("STAT_Y", "", posted);
    auto forms = manager->pendingForms();
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0].method, 1);
    EXPECT_EQ(forms[0].listener, manager.get());
    EXPECT_EQ(forms[0].ids, std::vector<std::string>{"ticket"});
    // The field's value stays exactly as the caller encoded it, unlike the event's value, which is
    // encoded on the way into the queue.
    EXPECT_EQ(forms[0].values, std::vector<std::string>{"T%201"});
    EXPECT_TRUE(forms[0].name.empty());
    EXPECT_EQ(forms[1].method, 2);
}

// A purchase report reaches the service with its ticket and a signature it accepts, and leaves the queue.
TEST_F(StatisticsManagerTest, PurchaseReportArrivesWithItsTicketUnderAValidSignature) {
    auto manager = make();
    ofxHttpForm form;
    form.addField("ticket", "T%201");
    form.addField("price", "1.99");
    form.addField("currency", "USD");
    manager->queueEvent("STAT_INAPP_BUY", "pack", form);
    frame(*manager, 16);
    awaitReply(*manager);
    // A copy that can be changed, because looking up params with [] may insert an entry.
    auto got = maker.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].signatureValid) << got[0].query;
    EXPECT_EQ(got[0].params["event"], "STAT_INAPP_BUY");
    EXPECT_EQ(got[0].params["ticket"], "T%201");
    EXPECT_EQ(got[0].params["price"], "1.99");
    EXPECT_EQ(got[0].params["currency"], "USD");
    EXPECT_EQ(manager->pendingCount(), 0u);
}

TEST_F(StatisticsManagerTest, OneInFlightAndPacingAfterSuccess) {
    maker.reply("stat", scriptedReply(200, {}, 300));
    auto manager = make();
    frame(*manager, 16);  // nothing queued: only the delay moves
    // The pause starts at 0 and keeps falling below it while the queue is empty: 0 - 16 = -16. An
    // event added later therefore goes out in the very next frame.
    EXPECT_EQ(manager->sendDelay(), -16.0);
    for (const char* value : {"1", "2", "3"}) manager->sendEvent("STAT_STEP", value);

    frame(*manager, 16);  // the first event goes at once
    EXPECT_TRUE(manager->isRequestInFlight());
    for (int i = 0; i < 5; ++i) frame(*manager, 1000);  // the reply is slow: nothing more is sent
    // The request travels on a worker thread, so its arrival has to be awaited before the host's
    // list can be counted.
    ASSERT_TRUE(maker.waitForRequests(1));
    EXPECT_EQ(maker.received().size(), 1u);
    awaitReply(*manager);
    // The reply itself sets the pause anew, so the 5000 ms that passed while the request was in
    // flight do not count towards it.
    EXPECT_EQ(manager->sendDelay(), StatisticsManager::kSuccessDelayMs);
    EXPECT_EQ(amounts(manager->pendingForms()), (std::vector<std::string>{"2", "3"}));

    // Slow again, so the request is still in flight when it is looked at: a loaded machine can run
    // a quick reply's whole round trip before the next line.
    maker.reply("stat", scriptedReply(200, {}, 300));
    // The pause is 300 ms and 300 - 299 leaves 1, so this frame must not send yet.
    frame(*manager, 299);  // 1 ms of the pause is left
    EXPECT_FALSE(manager->isRequestInFlight());
    frame(*manager, 1);
    EXPECT_TRUE(manager->isRequestInFlight());
    awaitReply(*manager);
    frame(*manager, 300);
    awaitReply(*manager);
    EXPECT_EQ(manager->pendingCount(), 0u);

    EXPECT_EQ(receivedAmounts(), (std::vector<std::string>{"1", "2", "3"}));
    for (const auto& r : maker.received()) {
        EXPECT_EQ(r.host, "stats");
        EXPECT_EQ(r.command, "stat");
        EXPECT_TRUE(r.signatureValid) << r.query;
        EXPECT_EQ(r.params.at("event"), "STAT_STEP");
    }
}

TEST_F(StatisticsManagerTest, FailedRequestStaysAtTheHeadAndIsRetriedAfterTheLongPause) {
    struct Case {
        const char* what;
        bool unreachable;  // a transport failure instead of a status
    } cases[] = {{"status 500", false}, {"no server", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A manager writes its queue when it goes, and "second" is still waiting at the end of the
        // first case. Without this the next case would start with that event loaded.
        device.documents.clear();
        FakeMakerServer server(kKey);
        server.reply("stat", scriptedReply(500));
        // The unused port makes the connection itself fail, so there is no status; the other case
        // gets the scripted 500. Both must lead to the same pause and an unchanged queue.
        config.setString(cfg::kNetworkingStatisticsServer,
                         c.unreachable ? "http://127.0.0.1:" +
                                             std::to_string(zs::test::LoopbackHttpServer::unusedPort()) + "/s.php"
                                       : server.statisticsAddress());
        auto manager = make();
        manager->sendEvent("STAT_A", "first");
        manager->sendEvent("STAT_B", "second");
        frame(*manager, 16);
        awaitReply(*manager);
        EXPECT_EQ(manager->sendDelay(), StatisticsManager::kRetryDelayMs);
        EXPECT_EQ(amounts(manager->pendingForms()), (std::vector<std::string>{"first", "second"}));

        // The same request goes again after 15 s, and succeeds this time.
        config.setString(cfg::kNetworkingStatisticsServer, server.statisticsAddress());
        server.reply("stat", scriptedReply(200));
        frame(*manager, 14999);
        EXPECT_FALSE(manager->isRequestInFlight());
        frame(*manager, 1);
        awaitReply(*manager);
        EXPECT_EQ(amounts(manager->pendingForms()), (std::vector<std::string>{"second"}));
        auto got = server.received();
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back().params.at("amount"), "first");
        // Without a server the first try never arrived here, so only the retry is counted. In the
        // other case the 500 and the success make two.
        EXPECT_EQ(got.size(), c.unreachable ? 1u : 2u);
    }
}

// A server that keeps failing is asked ever more rarely, up to an hour apart; one success brings
// the first pause back. Without a server nothing is sent at all.
TEST_F(StatisticsManagerTest, FailuresInARowDoubleThePauseUpToAnHour) {
    auto manager = make();
    ofxHttpResponse failed;
    failed.status = -1;
    // Each failure doubles the pause: 15000 × 128 = 1920000 is the eighth. The ninth would be
    // 3840000 and is held at 3600000 ms, one hour, as is the one after it.
    const double expected[] = {15000, 30000, 60000, 120000, 240000, 480000, 960000, 1920000, 3600000, 3600000};
    for (double delay : expected) {
        // The callbacks are called directly, without any request, so a row of failures needs no
        // waiting.
        manager->newError(failed);
        EXPECT_EQ(manager->sendDelay(), delay);
    }
    ofxHttpResponse ok;
    ok.status = 200;
    manager->newResponse(ok);
    failed.status = 500;
    // A 500 comes in as a response and not as an error, yet it counts as a failure. After the
    // success in between, the pause is 15000 again and not an hour.
    manager->newResponse(failed);
    EXPECT_EQ(manager->sendDelay(), StatisticsManager::kRetryDelayMs);

    config.setString(cfg::kNetworkingStatisticsServer, "");
    auto offline = make();
    offline->sendEvent("STAT_A", "kept");
    frame(*offline, 16);
    EXPECT_FALSE(offline->isRequestInFlight());
    EXPECT_EQ(amounts(offline->pendingForms()), (std::vector<std::string>{"kept"}));
}

TEST_F(StatisticsManagerTest, QueueCapDropsTheOldestEntry) {
    auto manager = make();
    // 0 to 100 are 101 events, one above the limit of 100, so "0" has to go.
    for (int i = 0; i <= 100; ++i) manager->sendEvent("STAT_N", std::to_string(i));
    auto forms = manager->pendingForms();
    ASSERT_EQ(forms.size(), StatisticsManager::kQueueLimit);
    EXPECT_EQ(param(forms.front().action, "amount"), "1");
    EXPECT_EQ(param(forms.back().action, "amount"), "100");
}

TEST_F(StatisticsManagerTest, QueueCapNeverDropsTheRequestInFlight) {
    // The delay of the reply keeps event "0" in flight while the others are added.
    maker.reply("stat", scriptedReply(200, {}, 300));
    auto manager = make();
    manager->sendEvent("STAT_N", "0");
    frame(*manager, 16);
    ASSERT_TRUE(manager->isRequestInFlight());
    // One form in flight and 100 more make 101. The head is being sent, so the form behind it,
    // "1", is dropped in its place.
    for (int i = 1; i <= 100; ++i) manager->sendEvent("STAT_N", std::to_string(i));
    auto forms = manager->pendingForms();
    ASSERT_EQ(forms.size(), StatisticsManager::kQueueLimit);
    EXPECT_EQ(param(forms[0].action, "amount"), "0");  // in flight, kept
    EXPECT_EQ(param(forms[1].action, "amount"), "2");  // the oldest waiting one went

    awaitReply(*manager);  // the success removes the request it answers, not one never sent
    forms = manager->pendingForms();
    // 100 forms less the answered one leave 99. Had the head been dropped, this success would have
    // removed an event that was never sent.
    EXPECT_EQ(forms.size(), 99u);
    EXPECT_EQ(param(forms.front().action, "amount"), "2");
    maker.reply("stat", scriptedReply(200));
    frame(*manager, 300);
    awaitReply(*manager);
    EXPECT_EQ(receivedAmounts(), (std::vector<std::string>{"0", "2"}));
}

TEST_F(StatisticsManagerTest, PauseWritesTheQueueAndARestartSendsItInOrder) {
    StatisticsSources sources;
    // These counts become the amount of the STAT_APPLICATION_CLOSE event that the pause adds to
    // the queue.
    sources.commodityCountsJson = [] { return std::string("{\"mana\":30,\"hint1\":2}"); };
    {
        auto manager = make(sources);
        manager->sendEvent("STAT_A", "x y");
        manager->sendEvent("STAT_B", "");
        // Adds the close event, writes the whole queue and turns on writing of later changes,
        // which lasts until the app resumes.
        manager->onAppPause();
        EXPECT_TRUE(manager->isPersisting());
        ASSERT_TRUE(device.documents.count(kFile));
        // A copy, kept to show that the file does not change after the resume.
        const std::string text = device.documents[kFile];
        EXPECT_NE(text.find("<Queue>\n\t<Form name=\"\" method=\"1\">\n\t\t<IDs />\n\t\t<Values />\n\t\t<Action>"
                            "?cmd=stat&amp;udid="),
                  std::string::npos)
            << text;
        // The counts are encoded once for the value and once more on the wire.
        const std::string close = "&event=STAT_APPLICATION_CLOSE&amount="
                                  "%257B%2522mana%2522%253A30%252C%2522hint1%2522%253A2%257D";
        // Traced for "{": the first encoding gives %7B, the second turns the percent sign into %25
        // and gives %257B.
        const std::string last = manager->pendingForms().back().action;
        // Guards the subtraction in the next line: the sizes are unsigned, so a shorter action
        // would wrap round and make substr throw.
        ASSERT_GE(last.size(), close.size());
        EXPECT_EQ(last.substr(last.size() - close.size()), close);

        // Back in front: changes are not written any more.
        manager->onAppResume();
        manager->sendEvent("STAT_C", "later");
        EXPECT_EQ(device.documents[kFile], text);
    }
    // The exit wrote the whole state; a new start sends it oldest first, each after a success.
    auto restarted = make();
    // The two events, the close event and the one sent after the resume. Their actions come back
    // as they were stored and are not encoded again.
    auto forms = restarted->pendingForms();
    ASSERT_EQ(forms.size(), 4u);
    EXPECT_EQ(amounts(forms)[0], "x%20y");
    EXPECT_EQ(param(forms[2].action, "event"), "STAT_APPLICATION_CLOSE");
    EXPECT_EQ(amounts(forms)[3], "later");
    // The file holds no listener, so the new manager has to put itself into each form it loads.
    EXPECT_EQ(forms[0].listener, restarted.get());
    for (int i = 0; i < 4; ++i) {
        // 300 ms is the full pause after a success, so each frame sends the next event.
        frame(*restarted, 300);
        awaitReply(*restarted);
    }
    EXPECT_EQ(restarted->pendingCount(), 0u);
    ASSERT_EQ(maker.received().size(), 4u);
    for (const auto& r : maker.received()) EXPECT_TRUE(r.signatureValid);
    EXPECT_EQ(receivedAmounts()[1], "");
}

TEST_F(StatisticsManagerTest, RepliesInTheBackgroundAreWrittenAtTheNextFrame) {
    auto manager = make();
    manager->sendEvent("STAT_A", "1");
    // The queue is now event A followed by the close event, and both are in the file.
    manager->onAppPause();
    frame(*manager, 16);
    awaitReply(*manager);
    // The reply came on the HTTP worker; the main thread writes it.
    EXPECT_NE(device.documents[kFile].find("amount=1"), std::string::npos);
    // One millisecond does not use up the 300 ms pause, so the frame writes the shortened queue
    // but sends nothing; the close event stays in the file.
    frame(*manager, 1);
    EXPECT_EQ(device.documents[kFile].find("amount=1"), std::string::npos);
    EXPECT_NE(device.documents[kFile].find("STAT_APPLICATION_CLOSE"), std::string::npos);
}

TEST_F(StatisticsManagerTest, OnlyStatisticsRequestsAreTakenFromTheFile) {
    const std::string good = "?cmd=stat&udid=u&event=STAT_OK&amount=1";
    // The same action as it has to look inside XML, where "&" is written as "&amp;".
    const std::string goodXml = "?cmd=stat&amp;udid=u&amp;event=STAT_OK&amp;amount=1";
    // A form is kept if its method is 1 and its action is a relative stat command with an event,
    // with no second cmd, no sig, no line break and no fragment. Its fields need known names,
    // encoded values and one value for each name. Each refused form breaks the rule its label
    // names.
    struct Case {
        const char* what;
        std::string form;
        bool kept;
    } cases[] = {
        {"as written", "<Form name=\"\" method=\"1\"><IDs/><Values/><Action>" + goodXml + "</Action></Form>", true},
        {"with purchase fields",
         "<Form method=\"1\"><IDs><ID>ticket</ID><ID>price</ID></IDs><Values><Val>T%201</Val><Val>1.99</Val></Values>"
         "<Action>" + goodXml + "</Action></Form>",
         true},
        {"a label is dropped, the form kept", "<Form name=\"x\" method=\"1\"><Action>" + goodXml + "</Action></Form>", true},
        {"another command", "<Form method=\"1\"><Action>?cmd=reward&amp;event=x</Action></Form>", false},
        {"second command", "<Form method=\"1\"><Action>" + goodXml + "&amp;cmd=reward</Action></Form>", false},
        {"full address", "<Form method=\"1\"><Action>http://elsewhere.test/?cmd=stat&amp;event=x</Action></Form>",
         false},
        {"stored signature", "<Form method=\"1\"><Action>" + goodXml + "&amp;sig=00</Action></Form>", false},
        {"no event", "<Form method=\"1\"><Action>?cmd=stat&amp;udid=u</Action></Form>", false},
        {"POST", "<Form method=\"2\"><Action>" + goodXml + "</Action></Form>", false},
        {"no method", "<Form><Action>" + goodXml + "</Action></Form>", false},
        {"line break", "<Form method=\"1\"><Action>" + goodXml + "&#10;Host: x</Action></Form>", false},
        {"fragment", "<Form method=\"1\"><Action>" + goodXml + "#x</Action></Form>", false},
        {"unknown field", "<Form method=\"1\"><IDs><ID>cmd</ID></IDs><Values><Val>reward</Val></Values><Action>" +
                              goodXml + "</Action></Form>",
         false},
        {"unencoded field", "<Form method=\"1\"><IDs><ID>ticket</ID></IDs><Values><Val>a&amp;cmd=reward</Val></Values>"
                            "<Action>" + goodXml + "</Action></Form>",
         false},
        {"fields without values", "<Form method=\"1\"><IDs><ID>ticket</ID></IDs><Action>" + goodXml + "</Action></Form>",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zs::test::LogCapture log;
        // Replaces what the manager of the last round wrote when it went. The name of the root
        // element plays no part in loading.
        device.documents[kFile] = "<AnyRoot>" + c.form + "</AnyRoot>";
        auto manager = make();
        ASSERT_EQ(manager->pendingCount(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(manager->pendingForms()[0].action.substr(0, good.size()), good);
            EXPECT_TRUE(manager->pendingForms()[0].name.empty());
        } else {
            EXPECT_TRUE(log.contains("not a statistics request"));
        }
        manager.reset();
    }
}

TEST_F(StatisticsManagerTest, BrokenOrMissingFileGivesAnEmptyQueue) {
    {
        auto manager = make();
        EXPECT_EQ(manager->pendingCount(), 0u);
    }
    zs::test::LogCapture log;
    // Cut off inside the action. The start of the form looks valid, but nothing may be taken from
    // a file that does not parse.
    device.documents[kFile] = "<Queue><Form method=\"1\"><Action>?cmd=stat&amp;event=x";
    auto manager = make();
    EXPECT_EQ(manager->pendingCount(), 0u);
    EXPECT_TRUE(log.contains("statistics.xml"));
}

TEST_F(StatisticsManagerTest, AnOverlongFileKeepsItsNewestRequests) {
    std::string text = "<Queue>";
    // 250 forms against a limit of 100: the newest are the last in the file, so 250 - 100 = 150 is
    // the first amount that is kept.
    for (int i = 0; i < 250; ++i)
        text += "<Form method=\"1\"><Action>?cmd=stat&amp;event=STAT_N&amp;amount=" + std::to_string(i) +
                "</Action></Form>";
    device.documents[kFile] = text + "</Queue>";
    auto manager = make();
    auto forms = manager->pendingForms();
    ASSERT_EQ(forms.size(), StatisticsManager::kQueueLimit);
    EXPECT_EQ(param(forms.front().action, "amount"), "150");
    EXPECT_EQ(param(forms.back().action, "amount"), "249");
}

TEST_F(StatisticsManagerTest, EventsFromOtherThreadsAreQueuedOnTheMainThread) {
    StatisticsSources sources;
    std::vector<std::thread::id> readers;
    // Notes the thread that asks for the game name, since the source reads game state and may run
    // on the main thread only.
    sources.currentGameName = [&readers] {
        readers.push_back(std::this_thread::get_id());
        return std::string("main");
    };
    mainThread.runPending();
    auto manager = make(sources);
    std::thread worker([&] { manager->sendEvent("STAT_FROM_WORKER", "1"); });
    worker.join();
    // The worker has finished, yet the queue is empty: the call only posted the event, and the
    // form is built when the main thread runs its work.
    EXPECT_EQ(manager->pendingCount(), 0u);
    mainThread.runPending();
    ASSERT_EQ(manager->pendingCount(), 1u);
    EXPECT_EQ(param(manager->pendingForms()[0].action, "event"), "STAT_FROM_WORKER");
    // One entry with this thread's id: the source was read once, and not on the worker.
    EXPECT_EQ(readers, std::vector<std::thread::id>{std::this_thread::get_id()});

    // Posted for a manager that is gone: nothing happens.
    std::thread late([&] { manager->sendEvent("STAT_LATE", ""); });
    late.join();
    manager.reset();
    // The posted task still runs and is counted, so it has to find out for itself that its manager
    // no longer exists.
    EXPECT_EQ(mainThread.runPending(), 1u);
}
