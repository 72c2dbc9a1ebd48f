/*
 * Runs the networking class against a fake server that checks each request's signature and answers
 * by command. Requests go out through the HTTP utility's worker, and replies wait in the main
 * thread queue until the test runs it; then they reach the delegate, or for rewards the settings,
 * the hooks and the scheduler. A reward reply holds a running total: its growth is granted at
 * once, added to a pending amount and announced by an event, and a later timer pass shows the box.
 * Tests therefore wait for the server, then for the HTTP queue, and then deliver on their own
 * thread.
 */
#include "online/net/Networking.h"

#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "FakeMakerServer.h"
#include "LogCapture.h"
#include "MemoryDevice.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/MainThreadQueue.h"

using zs::test::FakeMakerServer;
using zs::test::ScriptedReply;
using zs::test::scriptedReply;

namespace {

// The fake server checks with this key and the settings sign with it. Tests that need a mismatch
// change only the settings.
const char* const kKey = "TestSigKey-16chr";

// Sorts the replies by kind, but keeps one list of threads for all three, so a single loop can
// check where they were delivered.
struct Delegate : NetworkingDelegate {
    std::vector<std::string> configs, starts, beautiful;
    std::vector<std::thread::id> threads;
    void configReceived(const std::string& text) override {
        configs.push_back(text);
        threads.push_back(std::this_thread::get_id());
    }
    void startGameReceived(const std::string& text) override {
        starts.push_back(text);
        threads.push_back(std::this_thread::get_id());
    }
    void makeSomethingBeautifulReceived(const std::string& text) override {
        beautiful.push_back(text);
        threads.push_back(std::this_thread::get_id());
    }
};

// Every "event_mana_reward_received": its line is the amount granted, in decimal.
struct RewardEvents : zs::test::EventRecorder {
    // The event carries a pointer to the amount, so the number is turned into text while the event
    // is being handled.
    RewardEvents()
        : EventRecorder({kEventManaRewardReceived},
                        [](Event& e) { return std::to_string(*eventParamAs<std::uint32_t>(e.param2)); }) {}
};

class NetworkingTest : public ::testing::Test {
protected:
    NetworkingTest() : scoped(&device), net(mainThread, &http) {
        device.region = "RU MSK";
        // The two addresses are kept apart, so the host of a received request tells which setting
        // it was sent by.
        config.setString(cfg::kNetworkingStatisticsServer, maker.statisticsAddress());
        config.setString(cfg::kNetworkingConfigServer, maker.configAddress());
        config.setString(cfg::kNetworkingSignatureKey, kKey);
        net.setConfig(&config);
        net.setDelegate(&delegate);
        net.setScheduler(&scheduler);
        NetworkingHooks hooks;
        hooks.languageCode = [] { return std::string("RU"); };
        hooks.openedElementsCount = [] { return 42u; };
        hooks.grantMana = [this](unsigned amount) {
            granted.push_back(amount);
            return true;
        };
        // The return value says whether a box could be shown; on false the pending amount has to
        // be kept.
        hooks.showRewardBox = [this](unsigned amount, const std::string& key) {
            shown.push_back(amount);
            shownKeys.push_back(key);
            return boxAvailable;
        };
        net.setHooks(hooks);
        mainThread.runPending();
    }
    // Leftover deliveries run here, while the networking object and its delegate still exist.
    ~NetworkingTest() override { mainThread.runPending(); }

    // Runs the main thread's queue until the condition holds.
    bool pumpUntil(const std::function<bool()>& condition) {
        return zs::test::waitUntil([&] {
            mainThread.runPending();
            return condition();
        });
    }
    // Waits until the utility answered everything queued, then delivers on this thread.
    void settle() {
        // The order matters: an empty main queue says nothing while the worker may still be about
        // to add a reply to it.
        ASSERT_TRUE(zs::test::waitUntil([&] { return http.queuedCount() == 0; }));
        pumpUntil([this] { return mainThread.pendingCount() == 0; });
    }

    MainThreadQueue mainThread;  // outlives the utility's worker
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped;
    zs::test::FakeClock clock{5'000'000'000'123};  // wall seconds above 32 bits
    FakeMakerServer maker{kKey};
    Config config;
    SchedulerTime scheduler;
    Delegate delegate;
    std::vector<unsigned> granted, shown;
    std::vector<std::string> shownKeys;
    bool boxAvailable = true;
    ofxHttpUtils http;
    // Declared last, so it is destroyed before the HTTP utility, the settings, the scheduler and
    // the delegate it was given.
    Networking net;
};

}  // namespace

TEST_F(NetworkingTest, CommonQueryAndSignature) {
    device.gameId = "ZibbleSky";
    EXPECT_EQ(net.commonQuery(),
              "udid=test-udid&version=3.1.58&platform=windows&store=GLIMMERCHEST&game_type=PAID&game_id=ZibbleSky");
    // The result begins with its own "&sig=", so it can be put straight behind the text that was
    // signed.
    EXPECT_EQ(net.sign("?cmd=x&a=1"), "&sig=" + FakeMakerServer::expectedSignature("?cmd=x&a=1", kKey));
    // Any change of the signed text, or of the key, changes the digits.
    EXPECT_NE(net.sign("?cmd=x&a=2"), net.sign("?cmd=x&a=1"));
    // The key is changed in the settings alone and the next call already uses it, so it is read
    // again for each signature.
    config.setString(cfg::kNetworkingSignatureKey, "AnotherKey-16chr");
    EXPECT_NE(net.sign("?cmd=x&a=1"), "&sig=" + FakeMakerServer::expectedSignature("?cmd=x&a=1", kKey));
}

// The shipped settings name no server: every command and statistics form is dropped before it
// reaches the HTTP utility, and one line says why.
TEST_F(NetworkingTest, WithoutAConfiguredServerNoRequestIsMadeAndOneLineIsLogged) {
    Config shipped;
    shipped.setDefaults();
    EXPECT_EQ(shipped.getString(cfg::kNetworkingStatisticsServer), "");
    EXPECT_EQ(shipped.getString(cfg::kNetworkingConfigServer), "");
    // A second object on the fixture's HTTP utility, with neither delegate nor hooks: the requests
    // must cope without them.
    Networking bare(mainThread, &http);
    bare.setConfig(&shipped);
    zs::test::LogCapture log;
    // Three rounds of six calls make 18 dropped requests, which may leave one line in the log and
    // not 18.
    for (int round = 0; round < 3; ++round) {
        bare.requestStartGame();
        bare.requestConfig();
        bare.requestReward();
        bare.requestSetToken();
        bare.requestMakeSomethingBeautiful();
        ofxHttpForm form;
        form.action = "?cmd=stat&event=STAT_A";
        bare.sendSignedForm(form);
    }
    EXPECT_EQ(http.queuedCount(), 0u);
    EXPECT_FALSE(bare.hasStatisticsServer());
    std::size_t lines = 0;
    for (const auto& line : log.lines()) lines += line.find("no server configured") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    EXPECT_TRUE(log.contains("networking_statistics_server"));
    // A player who sets a server gets requests again.
    shipped.setString(cfg::kNetworkingConfigServer, maker.configAddress());
    // The setting was changed in the same Config object, and the request goes out without another
    // setConfig call.
    bare.requestConfig();
    ASSERT_TRUE(zs::test::waitUntil([&] { return maker.received().size() == 1; }));
    // The utility belongs to the fixture and outlives this local object, so the object is taken
    // off its listeners before it goes.
    http.removeListener(&bare);
}

TEST_F(NetworkingTest, KeyAndServersFallBackToTheBuiltInDefaults) {
    // No settings are given at all here, so the addresses and the key have to come from the
    // constants.
    Networking bare(mainThread, &http);
    EXPECT_EQ(bare.statisticsServerAddress(), cfg::kNetworkingStatisticsServerDefault);
    EXPECT_EQ(bare.configServerAddress(), cfg::kNetworkingConfigServerDefault);
    EXPECT_EQ(bare.sign("q"), "&sig=" + FakeMakerServer::expectedSignature("q", cfg::kNetworkingSignatureKeyDefault));
    Config defaults;
    defaults.setDefaults();
    EXPECT_EQ(defaults.getString(cfg::kNetworkingSignatureKey), cfg::kNetworkingSignatureKeyDefault);
    EXPECT_EQ(std::string(cfg::kNetworkingSignatureKeyDefault).size(), 16u);
}

TEST_F(NetworkingTest, EveryCommandReachesTheMakerWithAValidSignature) {
    // An empty token must still appear in the start request, as "token=". The later one holds a
    // blank, a slash and a plus, which all need encoding.
    device.pushToken = "";
    net.requestStartGame();
    net.requestConfig();
    device.pushToken = "a b/c+";
    net.requestSetToken();
    net.requestReward();
    ofxHttpForm stat;
    stat.method = 1;
    stat.action = "?cmd=stat&" + net.commonQuery() + "&name=STAT_X&value=1";
    net.sendSignedForm(stat);
    net.requestMakeSomethingBeautiful();
    // Six requests were made above. Waiting for all of them first is what makes the fixed indexes
    // below valid.
    ASSERT_TRUE(maker.waitForRequests(6));
    settle();

    auto got = maker.received();
    std::vector<std::string> commands;
    for (const auto& r : got) {
        commands.push_back(r.host + ":" + r.command);
        EXPECT_TRUE(r.signatureValid) << r.query;
    }
    // Besides the host of each command this checks the order, which must be the order of the
    // calls.
    EXPECT_EQ(commands, (std::vector<std::string>{"stats:start_game", "config:get_config", "stats:set_token",
                                                  "stats:reward", "stats:stat", "stats:make_something_beautiful"}));
    std::string common = net.commonQuery();
    // The clock stands at 5,000,000,000,123 ms, which is 5,000,000,000 whole seconds. Cut to 32
    // bits this leaves 5,000,000,000 - 4,294,967,296 = 705,032,704, the timestamp that is sent.
    std::uint32_t low = static_cast<std::uint32_t>(5'000'000'000LL);
    // The signature is copied from the request itself, since the loop above has already checked
    // it; the rest is compared word for word.
    EXPECT_EQ(got[0].query, "cmd=start_game&" + common + "&token=&lang=RU&region=RU%20MSK&timestamp=" +
                                std::to_string(low) + "&timezone=0&tags=&progress=42&device=PC&scr=1366x768&sig=" +
                                got[0].params["sig"]);
    EXPECT_EQ(got[1].query, "cmd=get_config&" + common + "&sig=" + got[1].params["sig"]);
    // The server hands out parameters as they arrived, still encoded.
    EXPECT_EQ(got[2].params["token"], "a%20b%2Fc%2B");
    EXPECT_EQ(got[3].query, "cmd=reward&" + common + "&sig=" + got[3].params["sig"]);
    EXPECT_EQ(got[4].params["name"], "STAT_X");
    EXPECT_EQ(got[5].query, "cmd=make_something_beautiful&" + common + "&sig=" + got[5].params["sig"]);
}

// The fields of a statistics form are parameters of the query like the others, under the signature.
TEST_F(NetworkingTest, FieldsOfASignedFormArriveAsParametersUnderTheSignature) {
    struct Case {
        std::string value, arrives;
    };
    // A percent sign followed by two hex digits is taken as encoded and kept, so "T%201" does not
    // become "T%25201". The one in "100%" has no digits behind it and turns into %25. Line breaks
    // become %0D%0A and stay inside the value.
    const Case cases[] = {
        {"T%201", "T%201"},  // encoded by the caller: left as it is
        {"a b&c=d", "a%20b%26c%3Dd"},
        {"x\r\nX-Injected: yes", "x%0D%0AX-Injected%3A%20yes"},
        {"100%", "100%25"},
    };
    for (const auto& c : cases) {
        ofxHttpForm stat;
        stat.method = 1;
        stat.action = "?cmd=stat&" + net.commonQuery() + "&event=STAT_INAPP_BUY&amount=pack";
        stat.addField("ticket", c.value);
        stat.addField("price", "1.99");
        net.sendSignedForm(stat);
    }
    ASSERT_TRUE(maker.waitForRequests(std::size(cases)));
    auto got = maker.received();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].value);
        EXPECT_TRUE(got[i].signatureValid) << got[i].query;
        EXPECT_EQ(got[i].params["ticket"], cases[i].arrives);
        EXPECT_EQ(got[i].params["price"], "1.99");
        // The query is given without its leading question mark, so one found here would mean that
        // the fields were added as a second query and not joined with "&".
        EXPECT_EQ(got[i].query.find('?'), std::string::npos) << got[i].query;
    }
    settle();
}

// Five commands are answered but only three have a delegate method. The replies to set_token and
// stat must not turn up in any of the lists.
TEST_F(NetworkingTest, RepliesReachTheDelegateOnTheMainThreadByCommand) {
    maker.reply("get_config", scriptedReply(200, "remote_key 1"));
    maker.reply("start_game", scriptedReply(200, "<banners/>"));
    maker.reply("set_token", scriptedReply(200, "token reply"));
    maker.reply("stat", scriptedReply(200, "stat reply"));
    maker.reply("make_something_beautiful", scriptedReply(200, "beautiful reply"));
    net.requestConfig();
    net.requestStartGame();
    net.requestSetToken();
    ofxHttpForm stat;
    stat.action = "?cmd=stat&a=1";
    net.sendSignedForm(stat);
    net.requestMakeSomethingBeautiful();
    ASSERT_TRUE(maker.waitForRequests(5));
    settle();
    EXPECT_EQ(delegate.configs, (std::vector<std::string>{"remote_key 1"}));
    EXPECT_EQ(delegate.starts, (std::vector<std::string>{"<banners/>"}));
    EXPECT_EQ(delegate.beautiful, (std::vector<std::string>{"beautiful reply"}));
    for (auto id : delegate.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(NetworkingTest, FailedConfigGivesAnEmptyTextAndOtherStatusesAreIgnored) {
    // The server did answer, so this is no lost connection: the delegate is not called at all, not
    // even with an empty text.
    maker.reply("get_config", scriptedReply(500, "broken"));
    net.requestConfig();
    ASSERT_TRUE(maker.waitForRequests(1));
    settle();
    EXPECT_TRUE(delegate.configs.empty());

    // Now nothing listens at the address. The delegate does get a call, with an empty text, and so
    // learns that no config will come.
    config.setString(cfg::kNetworkingConfigServer,
                     "http://127.0.0.1:" + std::to_string(zs::test::LoopbackHttpServer::unusedPort()) + "/s.php");
    net.requestConfig();
    ASSERT_TRUE(pumpUntil([&] { return delegate.configs.size() == 1; }));
    EXPECT_EQ(delegate.configs[0], "");
}

TEST_F(NetworkingTest, RequestWithAWrongSignatureIsRefusedAndTheReplyLoggedAndIgnored) {
    zs::test::LogCapture log;
    device.pushToken = "SecretPushToken";
    maker.reply("get_config", scriptedReply(200, "remote_key 1"));
    // The server keeps the first key, so it refuses both requests and the scripted config is not
    // sent.
    config.setString(cfg::kNetworkingSignatureKey, "WrongKeyWrongKey");
    net.requestConfig();
    net.requestSetToken();
    ASSERT_TRUE(maker.waitForRequests(2));
    settle();
    for (const auto& r : maker.received()) EXPECT_FALSE(r.signatureValid);
    EXPECT_TRUE(delegate.configs.empty());
    EXPECT_TRUE(log.contains("get_config"));
    EXPECT_TRUE(log.contains("403"));
    // The signature of the first request is searched for in the log below. A line may name the
    // command and the status, but not the key, the signature, the push token or the query with the
    // device id.
    std::string sig = maker.received()[0].params["sig"];
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find("WrongKeyWrongKey"), std::string::npos) << line;
        EXPECT_EQ(line.find(sig), std::string::npos) << line;
        EXPECT_EQ(line.find("SecretPushToken"), std::string::npos) << line;
        EXPECT_EQ(line.find("udid="), std::string::npos) << line;
    }
}

TEST_F(NetworkingTest, RewardGrantsTheGrowthOfTheServerTotal) {
    struct Case {
        unsigned storedTotal;
        unsigned pendingBefore;
        std::string body;
        unsigned granted;  // 0: nothing happens
        unsigned pendingAfter;
        unsigned totalAfter;
    };
    // With 100 stored, 20 pending and a reply of 150, the growth of 50 is granted, 70 is pending
    // and 150 is stored. A lower total, 120 over 150, changes nothing and does not pull the stored
    // value down. Only plain digits up to 100000000 count; signs, blanks and 100000001 are
    // refused. A stored 4294967295 lies above that limit, so a good reply replaces it without a
    // grant, while a bad one leaves it.
    const Case cases[] = {
        {100, 0, "150", 50, 50, 150}, {100, 20, "150", 50, 70, 150}, {150, 0, "150", 0, 0, 150},
        {150, 0, "120", 0, 0, 150},   {100, 0, "15a", 0, 0, 100},    {100, 0, "", 0, 0, 100},
        {0, 0, "7", 7, 7, 7},
        // Replies that a lenient reader wraps or saturates to about 4.29 billion.
        {100, 0, "-1", 0, 0, 100}, {100, 0, "99999999999", 0, 0, 100}, {100, 0, "4294967295", 0, 0, 100},
        {100, 0, "100000001", 0, 0, 100}, {100, 0, "100000000", 99999900, 99999900, 100000000},
        {100, 0, "+150", 0, 0, 100}, {100, 0, " 150", 0, 0, 100}, {100, 0, "150 ", 0, 0, 100},
        {100, 0, "1e3", 0, 0, 100}, {100, 0, "0x96", 0, 0, 100},
        // A total pinned by such a reply before: the server's total is the base again, nothing granted.
        {4294967295u, 0, "150", 0, 0, 150}, {4294967295u, 0, "-1", 0, 0, 4294967295u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body + " over " + std::to_string(c.storedTotal));
        // A new recorder for each row, so the events of an earlier one are not counted again.
        RewardEvents events;
        granted.clear();
        config.setUInt(cfg::kSocialNetRewardManaTotal, c.storedTotal);
        config.setUInt(cfg::kSocialNetRewardManaTemp, c.pendingBefore);
        ofxHttpResponse r;
        r.status = 200;
        // The command in the address is what marks the response as a reward reply.
        r.url = maker.statisticsAddress() + "?cmd=reward&udid=u&sig=0";
        r.body = c.body;
        // Handed in directly on this thread, without server or queue, so the effects can be
        // checked on the next lines.
        net.dispatchResponse(r);
        EXPECT_EQ(config.getUInt(cfg::kSocialNetRewardManaTotal), c.totalAfter);
        EXPECT_EQ(config.getUInt(cfg::kSocialNetRewardManaTemp), c.granted ? c.pendingAfter : c.pendingBefore);
        if (c.granted) {
            EXPECT_EQ(granted, (std::vector<unsigned>{c.granted}));
            EXPECT_EQ(events.lines, (std::vector<std::string>{std::to_string(c.granted)}));
            // The sender has to be this networking object, not merely some object that sends the
            // same event.
            EXPECT_EQ(events.senders()[0], toEventParam(&net));
            EXPECT_TRUE(scheduler.isScheduled(&net));
        } else {
            EXPECT_TRUE(granted.empty());
            EXPECT_TRUE(events.lines.empty());
        }
        // Takes back the timer pass, so that the next row's check cannot be met by this one.
        scheduler.cancel(&net);
    }
}

TEST_F(NetworkingTest, RewardBoxShowsThePendingAmountAtTheNextTimerPass) {
    maker.reply("reward", scriptedReply(200, "150"));
    config.setUInt(cfg::kSocialNetRewardManaTotal, 100);
    net.requestReward();
    // The stored total is the visible sign that the reply was handled; it moves from 100 to 150.
    ASSERT_TRUE(pumpUntil([&] { return config.getUInt(cfg::kSocialNetRewardManaTotal) == 150; }));
    EXPECT_EQ(granted, (std::vector<unsigned>{50}));
    EXPECT_TRUE(shown.empty());  // not before the scheduler's pass
    scheduler.tick(16.0);
    EXPECT_EQ(shown, (std::vector<unsigned>{50}));
    EXPECT_EQ(shownKeys, (std::vector<std::string>{"SERVER_REWARD_BONUS_MESSAGEBOX"}));
    // Once the box was shown the pending amount is set to zero, so the same mana is not announced
    // twice.
    EXPECT_EQ(config.getUInt(cfg::kSocialNetRewardManaTemp), 0u);

    // Without a bonus checker the amount waits for the next reward reply.
    boxAvailable = false;
    config.setUInt(cfg::kSocialNetRewardManaTemp, 30);
    // The timer is called by hand, with a hook that answers false: the 30 must still be pending
    // afterwards.
    net.onTimer(0);
    EXPECT_EQ(config.getUInt(cfg::kSocialNetRewardManaTemp), 30u);
}

TEST_F(NetworkingTest, RepliesForANetworkingThatIsGoneDoNothing) {
    maker.reply("get_config", scriptedReply(200, "late"));
    {
        Networking shortLived(mainThread, &http);
        shortLived.setConfig(&config);
        shortLived.setDelegate(&delegate);
        shortLived.requestConfig();
        ASSERT_TRUE(maker.waitForRequests(1));
        // The worker is done with the reply, but the main queue has not been run since. The object
        // therefore goes out of scope before the reply could be delivered.
        ASSERT_TRUE(zs::test::waitUntil([&] { return http.queuedCount() == 0; }));
    }
    // Anything still queued for the object runs only now and has to notice that it is gone. The
    // fixture's own object shares the utility and this delegate, so the empty list also shows that
    // it did not take over the reply.
    mainThread.runPending();
    EXPECT_TRUE(delegate.configs.empty());
}

// Destroyed after a reply was handed over, with nothing else ordering the two threads: the worker's
// last touch of the object must be over before the destructor tears it down (ThreadSanitizer).
TEST_F(NetworkingTest, DestroyedRightAfterAReplyLeavesTheWorkerAlone) {
    maker.reply("get_config", scriptedReply(200, "late"));
    {
        Networking shortLived(mainThread, &http);
        shortLived.setConfig(&config);
        shortLived.requestConfig();
        ASSERT_TRUE(maker.waitForRequests(1));
        // Gives the worker time to hand over the reply. Waiting on a shared counter instead would
        // order the two threads by itself and hide the race that ThreadSanitizer should see.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    settle();
    EXPECT_TRUE(delegate.configs.empty());
}

TEST(NetworkingCommand, CommandOfAnAddress) {
    // The command ends at the next "&" or at the end of the address; without a cmd parameter the
    // result is empty.
    EXPECT_EQ(requestCommand("http://h/s.php?cmd=get_config&udid=1"), "get_config");
    EXPECT_EQ(requestCommand("http://h/s.php?cmd=reward"), "reward");
    EXPECT_EQ(requestCommand("http://h/s.php"), "");
}

TEST_F(NetworkingTest, BrokenRewardBodyIsLoggedAndChangesNothing) {
    config.setUInt(cfg::kSocialNetRewardManaTotal, 100);
    RewardEvents events;
    const char* const bodies[] = {"15a", "-1", "99999999999", ""};
    // The same kind of bad bodies as in the table above, but sent by the server, so the whole way
    // through worker and queue is covered.
    for (std::size_t i = 0; i < std::size(bodies); ++i) {
        SCOPED_TRACE(bodies[i]);
        // A new capture for each pass, so that the line logged for an earlier body cannot satisfy
        // the wait below.
        zs::test::LogCapture log;
        maker.reply("reward", scriptedReply(200, bodies[i]));
        net.requestReward();
        // The server counts requests over the whole test, so pass i waits for i + 1 of them.
        ASSERT_TRUE(maker.waitForRequests(i + 1));
        ASSERT_TRUE(pumpUntil([&] { return log.contains("reward reply is not a number"); }));
    }
    // Checked once after all four bodies, so neither one of them nor their sum may have moved the
    // total, the pending amount, the grants or the timer.
    EXPECT_EQ(config.getUInt(cfg::kSocialNetRewardManaTotal), 100u);
    EXPECT_EQ(config.getUInt(cfg::kSocialNetRewardManaTemp), 0u);
    EXPECT_TRUE(granted.empty());
    EXPECT_TRUE(events.lines.empty());
    EXPECT_FALSE(scheduler.isScheduled(&net));
}
