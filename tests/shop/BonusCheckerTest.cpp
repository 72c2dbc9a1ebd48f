/*
 * Drives the bonus checker through its real handlers, with test doubles for the device, clock,
 * offers, box queue and social networks. A test stores an entry as JSON text under a shop_bonus_N
 * setting with its state beside it, arms it, moves the clock past the arming second and sends a
 * named event. The results are read back as changed settings, granted goods and recorded boxes.
 * Social and server answers take effect once the main thread queue is run, so tests pump that
 * queue before they assert. Connect box flags, the probe's records and the current install offer
 * are static, so the fixture resets them for each test.
 */
#include "shop/model/BonusChecker.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "HeadlessApplication.h"
#include "LogCapture.h"
#include "LoopbackHttpServer.h"
#include "MemoryDevice.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/JsonNode.h"
#include "core/MainThreadQueue.h"
#include "shop/model/BonusHandler.h"
#include "shop/model/BonusHandlerInstalledGame.h"
#include "shop/model/BonusHandlerSubscribe.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityManager.h"
#include "shop/model/InstallOffers.h"
#include "screens/main/MessageBoxFacebookGreeting.h"
#include "shop/screens/ShopBonusMessageBox.h"
#include "shop/screens/ShopScreenBoxes.h"
#include "ui/WidgetTestSupport.h"

namespace {

using zs::test::EventRecorder;
using zs::test::FakeClock;
using zs::test::HeadlessApplication;
using zs::test::LoopbackHttpServer;
using zs::test::scriptedReply;

// Both containers are read at call time, so a test can make a game installed or add a link between
// two events.
struct RewardsDevice : zs::test::MemoryDevice {
    std::set<std::string> installed;
    std::map<std::string, std::string> links;
    bool isGameInstalled(const std::string& id) override { return installed.count(id) != 0; }
    std::string getLinkByName(const std::string& name) override {
        // Uses find rather than operator[], so asking for an unknown name returns an empty string
        // and adds nothing to the map.
        auto found = links.find(name);
        return found == links.end() ? std::string() : found->second;
    }
};

class TestOffers : public InstallOffers {
public:
    std::size_t offerCount() const override { return offers.size(); }
    // An index past the end gives a default offer instead of reading outside the vector.
    InstallOffer offerAt(std::size_t index) const override { return index < offers.size() ? offers[index] : InstallOffer(); }
    std::size_t cursor() const override { return at; }
    void setCursor(std::size_t index) override { at = index; }
    // Paired with removeUser: the balance in users tells a test whether handlers still hold the
    // offers, and it must be back at 0 once they are gone.
    void addUser() override { ++users; }
    void removeUser() override { --users; }
    // This and sendInstalledStat only note the index, so the vectors show which offers were
    // touched and in what order.
    void openLink(std::size_t index) override { opened.push_back(index); }
    void sendInstalledStat(std::size_t index) override { installedStats.push_back(index); }

    std::vector<InstallOffer> offers;
    std::size_t at = 0;
    int users = 0;
    std::vector<std::size_t> opened, installedStats;
};

// One name feeds several fields, so "alpha" is installed when the device set holds "id.alpha". The
// store, platform, gameID and gameType reappear in the settings keys that the install tests read,
// such as installed_dstore_linux_alpha_full.
InstallOffer offer(const std::string& game, int reward, const std::string& icon = "/cache/icon.png") {
    InstallOffer o;
    o.gameName = game;
    o.gamePlatformId = "id." + game;
    o.link = "https://store.example/" + game;
    o.manaReward = reward;
    o.iconPath = icon;
    o.store = "store";
    o.platform = "linux";
    o.gameID = game;
    o.gameType = "full";
    return o;
}

// A handler that records its checks and answers what the test says.
class ProbeHandler : public BonusHandler {
public:
    // Static because the factory creates the handlers and the checker lets them go, so a test has
    // no instance to ask. The list outlives a test, hence the clear in the fixture's constructor.
    static std::vector<std::string>& checks() {
        static std::vector<std::string> list;
        return list;
    }
    static int& answer() {
        static int value = 1;
        return value;
    }
    // Keeps the class name from the entry so that check can tell apart two registrations of this
    // same type. It has to run before check, or the recorded text would begin with a bare colon.
    void init(const JsonNode& entry) override { m_class = entry.child("class").asString(""); }
    void check(const std::string& key, CheckCallback callback) override {
        checks().push_back(m_class + ":" + key);
        // Answers inside the call itself, so the list is complete as soon as the sent event
        // returns and no queue needs pumping.
        callback(key, answer(), "", this);
    }

private:
    std::string m_class;
};

// Something the factory makes that is no handler.
class ProbeBox : public im::FactoryObject {};

struct QueuedBox {
    // Borrowed from the checker, which frees a closed box on a later call; do not follow this
    // pointer after that.
    KMessageBox* box;
    DialogDelegate* delegate;
    std::string caption1;
};

class RecordingBoxes : public RewardBoxQueue {
public:
    // Keeps the box, its delegate and the first caption. Nothing is shown or closed here, so a
    // test that needs a closed box calls dialogDidClose itself.
    void queueBox(KMessageBox& box, DialogDelegate* delegate, int, const std::string& caption1, const std::string&) override {
        queued.push_back({&box, delegate, caption1});
    }
    WidgetHost* boxHost() override { return host; }
    std::vector<QueuedBox> queued;
    WidgetHost* host = nullptr;  // not owned
};

class Rewards : public ::testing::Test {
protected:
    Rewards() {
        app.commodities = &goods;
        goods.loadDefaultCommodities();
        // The pack amounts return in the assertions: 30 mana for a like, 200 for a Facebook login
        // and 2 hints for the mail subscription.
        goods.addBonusPackFromJson(R"({"name": "like_pack", "stat": "", "items": [{"name": "mana", "amount": 30}]})");
        goods.addBonusPackFromJson(R"({"name": "facebook_login", "items": [{"name": "mana", "amount": 200}]})");
        goods.addBonusPackFromJson(R"({"name": "mail_pack", "items": [{"name": "hint1", "amount": 2}]})");
        registerBonusHandlerClasses();
        // Two names for one class let a test check that a forced event's filter picks entries by
        // class name.
        Factory::instance().registerClass("test_probe", factoryCreate<ProbeHandler>);
        Factory::instance().registerClass("test_probe2", factoryCreate<ProbeHandler>);
        ProbeHandler::checks().clear();
        ProbeHandler::answer() = 1;
        // These flags and the current offer are static, so without the two resets a box shown in
        // one test would suppress it in the next.
        BonusChecker::resetConnectBoxFlags();
        BonusHandlerInstalledGame::clearCurrentOffer();
        owned = std::make_unique<BonusChecker>();
        checker = owned.get();
        // The checker gets its collaborators before any test calls restoreChecks. It borrows the
        // raw pointers, so boxes, screens and app must outlive it.
        checker->setRewardBoxes(&boxes);
        checker->setBoxMaker(&screens);
        checker->setBonusContext(checkerContext());
        checker->setFace(&app);
        // The first callback looks up the connected set. The second stores the request with its
        // callback and answers nothing, which leaves the moment and content of the answer to the
        // test.
        checker->setSocial({[this](const std::string& n) { return connected.count(n) != 0; },
                            [this](const ShareData& r, SocialCallback cb) { social.emplace_back(r, std::move(cb)); }});
        checker->setOpenedCount([this] { return opened; });
        for (const char* key : {"shop_bonus_0", "shop_bonus_1", "shop_bonus_2", "shop_bonus_4"}) config().setString(key, "");
        // Drains whatever the setup queued, so a later runPending in a test runs only work from
        // that test.
        app.mainThread.runPending();
    }
    ~Rewards() override {
        // The checker goes first, while goods, boxes and the application are still alive. The
        // final runPending therefore runs with no checker, and leftover work is not carried past
        // the fixture.
        owned.reset();
        BonusChecker::resetConnectBoxFlags();
        app.mainThread.runPending();
    }
    Config& config() { return app.config(); }
    // The default state "check" is the one restoreChecks arms. Passing another, such as
    // "completed", stores an entry that must be left alone.
    void entry(const std::string& key, const std::string& json, const std::string& state = "check") {
        config().setString(key, json);
        config().setString(key + "_state", state);
    }
    std::string state(const std::string& key) { return config().getString(key + "_state"); }
    std::string lastUse(const std::string& key) { return config().getString(key + "_last_use"); }
    // The second parameter loses its type here, so the caller must pass what that event's
    // receivers expect: a C string for a filter or a network, an address for a layout.
    void event(const char* name, const void* second = nullptr) { sendNamedEvent(name, 0, toEventParam(second)); }
    // Moves exactly one second, the least that lets a freshly armed check run on an ordinary
    // event.
    void tick() { clock.advanceMillis(1000); }
    std::int64_t mana() { return goods.getCommodity("mana")->getCount(); }
    // Null until the checker has made a box, so tests assert on it before reading. The pack
    // belongs to the box.
    const BonusPack* lastPack() { return checker->lastBox() ? checker->lastBox()->getPack() : nullptr; }
    // What the shop hands a handler made outside the checker: the checker, the settings, the
    // clock and the goods.
    BonusContext checkerContext() {
        BonusContext c;
        // Each accessor reads the fixture when it is called, not when the context is built, so a
        // copied context still sees current values.
        c.checker = [this] { return checker; };
        c.settings = [this] { return &app.config(); };
        c.clock = [this] { return app.clock(); };
        c.commodities = [this] { return &goods; };
        return c;
    }

    FakeClock clock;
    HeadlessApplication app;
    RewardsDevice device;
    // Declared after device, so it is destroyed before the device it points to.
    zs::test::ScopedDevice scoped{&device};
    CommodityManager goods;
    RecordingBoxes boxes;
    ShopScreenBoxes screens;
    std::unique_ptr<BonusChecker> owned;
    BonusChecker* checker = nullptr;  // owned's
    std::set<std::string> connected;
    // Requests in the order they were made, each with the callback that delivers its answer.
    std::vector<std::pair<ShareData, SocialCallback>> social;
    std::uint32_t opened = 0;
};

// The rows share one checker and one clock, so their order matters. The first two come in the
// arming second and run nothing, while a forced event in that same second runs both entries. After
// the tick an ordinary event runs them too, and the last row needs no further tick because the
// arming second is already past.
TEST_F(Rewards, ChecksWaitForTheSecondAfterTheirArmingUnlessForcedAndTheForceFilters) {
    entry("shop_bonus_1", R"({"type": "custom", "class": "test_probe", "action": "checked"})");
    entry("shop_bonus_2", R"({"type" = "custom"; "class" = "test_probe2"; "action" = "checked"})");
    entry("shop_bonus_4", R"({"type": "custom", "class": "test_probe", "action": "checked"})", "completed");
    checker->restoreChecks();
    EXPECT_EQ(checker->checkCount(), 2u) << "only entries in \"check\" are armed; \"=\" and \";\" parse";
    struct Case {
        const char* event;
        // Null sends the event without a filter, which reaches both probes. "bonus_install"
        // matches neither entry's class, so nothing is asked.
        const char* filter;
        bool nextSecond;
        std::vector<std::string> expect;
    } cases[] = {
        {kEventElementReaction, nullptr, false, {}},
        {kEventLayoutDidChange, nullptr, false, {}},
        {kEventForceCheckBonus, nullptr, false, {"test_probe:shop_bonus_1", "test_probe2:shop_bonus_2"}},
        {kEventForceCheckBonus, "test_probe2", false, {"test_probe2:shop_bonus_2"}},
        {kEventForceCheckBonus, "bonus_install", false, {}},
        {kEventApplicationReturn, nullptr, true, {"test_probe:shop_bonus_1", "test_probe2:shop_bonus_2"}},
        {kEventElementDiscovered, nullptr, false, {"test_probe:shop_bonus_1", "test_probe2:shop_bonus_2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + (c.filter ? std::string(" ") + c.filter : ""));
        if (c.nextSecond) tick();
        // Cleared per row, so each expected list holds the calls of one event only.
        ProbeHandler::checks().clear();
        event(c.event, c.filter);
        EXPECT_EQ(ProbeHandler::checks(), c.expect) << "custom checks do not stop the walk and stay armed";
    }
    EXPECT_EQ(checker->pendingHandlerCount(), 0u) << "answered handlers are let go";
    EXPECT_EQ(state("shop_bonus_1"), "check");
    EXPECT_TRUE(boxes.queued.empty());
}

TEST_F(Rewards, OneSocialRequestPerEventAndItsAnswerReachesTheCheckerOnTheMainThread) {
    // An entry's "uri" is a name that the device resolves, so the request carries the address
    // found here and not the text "fb_page".
    device.links = {{"fb_page", "https://facebook.example/zibble"}, {"tw_page", "https://twitter.example/zibble"}};
    connected = {"facebook", "twitter"};
    entry("shop_bonus_1", R"({"type": "facebook", "uri": "fb_page", "id": "like_pack", "action": "checked"})");
    entry("shop_bonus_2", R"({"type": "twitter", "uri": "tw_page", "id": "like_pack", "action": "checked"})");
    checker->restoreChecks();
    // Without this step the event would fall in the arming second and no request would be made.
    tick();
    event(kEventElementReaction);
    ASSERT_EQ(social.size(), 1u) << "the first in key order only";
    EXPECT_EQ(social[0].first.network, "facebook");
    EXPECT_EQ(social[0].first.action, "check_like");
    EXPECT_EQ(social[0].first.link, "https://facebook.example/zibble");
    EXPECT_EQ(social[0].first.tag, "shop_bonus_1");
    // 1 marks a check that has been asked and not yet answered. That mark makes the next event
    // pass over this entry and start the Twitter one.
    EXPECT_EQ(checker->runState("shop_bonus_1"), 1);
    event(kEventElementReaction);
    ASSERT_EQ(social.size(), 2u) << "the running one is skipped, the next one starts";
    EXPECT_EQ(social[1].first.action, "check_follow");
    event(kEventElementReaction);
    EXPECT_EQ(social.size(), 2u) << "both running";

    // The answers: "true" for Facebook, "false" for Twitter; nothing happens before the main thread runs them.
    const std::int64_t before = mana();
    // The answer is the request copied with value filled in, so the tag still names the entry it
    // belongs to.
    ShareData yes = social[0].first;
    yes.value = "true";
    social[0].second(&yes, 0, nullptr);
    ShareData no = social[1].first;
    no.value = "false";
    social[1].second(&no, 0, nullptr);
    // The callbacks have been called but their effect waits in the main thread queue, so state and
    // boxes are still untouched.
    EXPECT_EQ(state("shop_bonus_1"), "check");
    EXPECT_TRUE(boxes.queued.empty());
    app.mainThread.runPending();
    EXPECT_EQ(state("shop_bonus_1"), "completed");
    EXPECT_EQ(lastUse("shop_bonus_1"), std::to_string(app.clock()));
    ASSERT_EQ(boxes.queued.size(), 1u);
    ASSERT_NE(lastPack(), nullptr);
    // The pack was defined with an empty stat, so this value is filled in from the entry's type
    // when the box is made.
    EXPECT_EQ(lastPack()->stat, "facebook");
    EXPECT_EQ(checker->lastBox()->getMessage(), "SHOP_BONUS_MESSAGEBOX_FACEBOOK");
    EXPECT_EQ(mana(), before + 30);
    EXPECT_EQ(state("shop_bonus_2"), "check") << "a negative answer leaves no trace";
    EXPECT_EQ(checker->runState("shop_bonus_2"), 1) << "and stays running until the next restore";
    // Completion only changes the setting. The armed check itself is removed while handling this
    // event.
    event(kEventElementReaction);
    EXPECT_FALSE(checker->hasCheck("shop_bonus_1")) << "dropped at the next event";
    checker->restoreChecks();
    EXPECT_EQ(checker->runState("shop_bonus_2"), 0);

    // Not connected: nothing is asked.
    connected.clear();
    // The restore has put shop_bonus_2 back to 0 and the tick passes its arming second, so the
    // missing connection is the one thing left that keeps it from being asked.
    tick();
    event(kEventElementReaction);
    EXPECT_EQ(social.size(), 2u);
}

TEST_F(Rewards, TheDailyBonusStartsOnDayTwoAndWrapsFromFiveToOne) {
    const std::uint32_t start = static_cast<std::uint32_t>(clock.wallSeconds());
    // The checker hears events only after restoreChecks, so this one must leave the first-day
    // setting at 0.
    event(kEventDailyBonusReceive);  // not subscribed yet
    EXPECT_EQ(config().getUInt(cfg::kDbFirst), 0u);
    checker->restoreChecks();
    // The first receipt already moves on to day 2, and after 5 the count returns to 1 rather than
    // 0.
    const std::uint32_t days[] = {2, 3, 4, 5, 1, 2};
    for (std::size_t i = 0; i < std::size(days); ++i) {
        SCOPED_TRACE(i);
        event(kEventDailyBonusReceive);
        EXPECT_EQ(config().getUInt(cfg::kDbCurrentDay), days[i]);
        // The clock stands still in this loop, so each receipt adds 72000 seconds, 20 hours, to
        // the previous due time and not to the present. The third receipt (i = 2) gives start +
        // 216000.
        EXPECT_EQ(config().getUInt(cfg::kDbNext), start + 72000u * (i + 1));
        EXPECT_EQ(config().getUInt(cfg::kDbFirst), start);
    }
    // Five seconds later both events stamp their own setting with the current time, hence start +
    // 5 twice.
    clock.advanceMillis(5000);
    event(kEventElementReaction);
    event(kEventElementDiscovered);
    EXPECT_EQ(config().getUInt(cfg::kDbLastReaction), start + 5);
    EXPECT_EQ(config().getUInt(cfg::kDbLastElementOpen), start + 5);
}

TEST_F(Rewards, TheConnectInvitationNeedsSixElementsAShownSettingAndAnOrdinaryLayout) {
    checker->restoreChecks();
    device.facebook = true;
    // Only the addresses matter: the event carries a pointer, and the application maps it to a
    // layout name.
    int layouts[5];
    const char* names[] = {"MainMenu", "Teaser", "LootsieLayout", "Shop", "LayoutGroups"};
    for (int i = 0; i < 5; ++i) app.layoutNames[&layouts[i]] = names[i];
    opened = 6;
    event(kEventLayoutDidChange, &layouts[3]);
    EXPECT_EQ(checker->facebookConnectBox(), nullptr) << "\"social_net_config_hidden\" is 1 by default";
    config().setString(cfg::kSocialNetConfigHidden, "0");
    opened = 5;
    event(kEventLayoutDidChange, &layouts[3]);
    EXPECT_EQ(checker->facebookConnectBox(), nullptr) << "five opened elements are not enough";
    opened = 6;
    // The first three names are layouts on which the invitation must not appear, even though the
    // setting and the element count now allow it.
    for (int i = 0; i < 3; ++i) {
        event(kEventLayoutDidChange, &layouts[i]);
        EXPECT_EQ(checker->facebookConnectBox(), nullptr) << names[i];
    }
    // Seven days are 7 * 86400 = 604800 seconds. A logout exactly that long ago still blocks the
    // box and one second more lets it through, so the limit is exclusive.
    config().setUInt(cfg::kFacebookLastLogout, static_cast<std::uint32_t>(clock.wallSeconds()) - 604800u);
    event(kEventLayoutDidChange, &layouts[3]);
    EXPECT_EQ(checker->facebookConnectBox(), nullptr) << "a logout in the last seven days";
    config().setUInt(cfg::kFacebookLastLogout, static_cast<std::uint32_t>(clock.wallSeconds()) - 604801u);
    event(kEventLayoutDidChange, &layouts[3]);
    ASSERT_NE(checker->facebookConnectBox(), nullptr);
    EXPECT_EQ(checker->facebookConnectBox()->getNetwork(), "facebook");
    EXPECT_EQ(checker->googlePlusConnectBox(), nullptr) << "no platform network on this device";
    ASSERT_EQ(boxes.queued.size(), 1u);
    EXPECT_EQ(boxes.queued[0].delegate, checker->facebookConnectBox()) << "its own delegate";
    // Shown with 6 opened elements, the box stores 12 as the count for its next showing.
    EXPECT_EQ(config().getUInt(cfg::kSocialNetMessageboxGameProgressNextShow), 12u);
    // 20 is beyond the stored 12, so the progress count cannot be what holds back a second box.
    opened = 20;
    event(kEventLayoutDidChange, &layouts[4]);
    EXPECT_EQ(boxes.queued.size(), 1u) << "once per run";
}

TEST_F(Rewards, AFacebookConnectionPaysItsPackAndOnSteamSendsTheFollower) {
    checker->restoreChecks();
    // The two events carry different types in the same parameter: a std::string for the
    // achievement, a C string for the network. Reading one as the other would be undefined
    // behaviour, so the name is checked first.
    EventRecorder events({kEventStatSocialNetConnected, kEventCheckAchievement}, [](Event& e) {
        if (e.name == kEventCheckAchievement) return e.name + " " + *eventParamAs<const std::string>(e.param2);
        return e.name + " " + eventParamAs<const char>(e.param2);
    });
    device.facebook = true;
    config().setString(cfg::kSocialNetConfigHidden, "0");
    const std::int64_t before = mana();
    event(kEventSocialNetConnectionSuccess, "facebook");
    EXPECT_EQ(mana(), before + 200);
    device.store = "Steam Linux";
    event(kEventSocialNetConnectionSuccess, "facebook");
    EXPECT_EQ(mana(), before + 400) << "every connection, nothing records it";
    config().setString(cfg::kFacebookLoginEnable, "yes");
    event(kEventSocialNetConnectionSuccess, "facebook");
    EXPECT_EQ(mana(), before + 400) << "a flag that is no number is off";
    // Three connections give three network lines, so the statistic is sent even when the login
    // reward is switched off. The achievement appears once, for the connection made with the Steam
    // store and the reward still on.
    EXPECT_EQ(events.take(), (std::vector<std::string>{"event_stat_social_net_connected facebook",
                                                       "event_stat_social_net_connected facebook",
                                                       "event_check_achievement Follower",
                                                       "event_stat_social_net_connected facebook"}));
}

TEST_F(Rewards, TheBoxMergesABoughtPackReportsOnlyManaAndLaysOutTheTimerLine) {
    // The mana event passes a pointer to a 32-bit integer and the other a C string, so the
    // formatter must choose the cast by event name.
    EventRecorder stats({kEventCommonSendStatCstring, kEventManaBonusReceived}, [](Event& e) {
        if (e.name == kEventManaBonusReceived) return "mana " + std::to_string(*eventParamAs<std::int32_t>(e.param2));
        return std::string(eventParamAs<const char>(e.param2));
    });
    BonusPack hints;
    hints.addItem(goods.getCommodity("hint1"), 3);
    // The first argument is the bought pack and the second the given one. Either may be null, as
    // this call and the one in the next test show.
    checker->showBonusBox(nullptr, &hints, "K", nullptr);
    EXPECT_TRUE(stats.take().empty()) << "no mana, no statistics";

    BonusPack bought;
    bought.name = "mana200";
    bought.addItem(goods.getCommodity("mana"), 200);
    BonusPack extra;
    extra.stat = "extra";
    extra.addItem(goods.getCommodity("mana"), 20);
    extra.addItem(goods.getCommodity("hint2"), 1);
    const std::int64_t before = mana();
    // Mana is in both packs and merges into one item of 200 + 20 = 220, while hint2 is in one pack
    // and stays separate, giving two items.
    checker->showBonusBox(&bought, &extra, "SHOP_INAPP_SUCCESS_MESSAGE", nullptr);
    const std::vector<std::string> lines = stats.take();
    ASSERT_EQ(lines.size(), 2u);
    // Statistics describe only what was given: extra's own text first, then its 20 mana. Reporting
    // 220 would count the purchase as a bonus.
    EXPECT_EQ(lines[0], extra.toJson()) << "the given pack's text";
    EXPECT_EQ(lines[1], "mana 20") << "the given pack's mana, not the sum";
    ASSERT_NE(lastPack(), nullptr);
    EXPECT_TRUE(checker->lastBox()->isBought());
    ASSERT_EQ(lastPack()->items.size(), 2u);
    EXPECT_EQ(lastPack()->getItemAmount("mana"), 220u);
    EXPECT_EQ(lastPack()->getItemAmount("hint2"), 1u);
    EXPECT_EQ(mana(), before + 220);
    EXPECT_EQ(config().getUInt(cfg::kInitgameParamsManaBuy), 220u) << "granted as bought";
    EXPECT_EQ(boxes.queued.back().caption1, "DISMISS");
    EXPECT_EQ(boxes.queued.back().delegate, checker) << "the checker hears the box and forwards";

    // A closed box is freed at the next call.
    EXPECT_EQ(checker->boxCount(), 2u);
    // Closing only marks the box, since its own code may still be running. The next call frees it
    // and adds a new one, so the count goes 2 - 1 + 1 = 2.
    checker->dialogDidClose(boxes.queued[0].box, 0);
    checker->showBonusBox(nullptr, &hints, "K", nullptr);
    EXPECT_EQ(checker->boxCount(), 2u);
}

TEST_F(Rewards, TheBoxIsFilledThroughTheHostOfTheTreeThatShowsIt) {
    // An unlimited pack on that store turns the store's purchases off: in the settings of the host
    // the box borrows, by that host's device, not the installed application's.
    Config treeSettings;
    RewardsDevice treeDevice;
    // The store name is also the prefix of the setting checked below, varnox_inapp_disable.
    treeDevice.store = "varnox";
    zs::test::ServicesHost tree;
    tree.own.settings = [&treeSettings] { return &treeSettings; };
    tree.own.device = [&treeDevice] { return &treeDevice; };
    // Set before showBonusBox, because the box takes its host from the queue while it is being
    // filled.
    boxes.host = &tree;
    BonusPack unlimited;
    unlimited.name = "mana_unlimited";
    unlimited.addItem(goods.getCommodity("mana"), 1);
    checker->showBonusBox(&unlimited, nullptr, "K", nullptr);
    ASSERT_NE(checker->lastBox(), nullptr);
    EXPECT_EQ(checker->lastBox()->host(), &tree);
    // Both settings are read: the flag must land in the tree's and must not leak into the
    // application's.
    EXPECT_TRUE(treeSettings.getBool("varnox_inapp_disable"));
    EXPECT_FALSE(config().getBool("varnox_inapp_disable"));
}

TEST_F(Rewards, AnEntryWhosePackIsMissingCompletesWithoutABox) {
    connected = {"facebook"};
    device.links = {{"page", "https://facebook.example/zibble"}};
    entry("shop_bonus_1", R"({"type": "facebook", "uri": "page", "id": "no_such_pack", "action": "checked"})");
    // Parses well but names an unregistered class, so no handler can be made. It must neither
    // complete nor disturb the Facebook entry in front of it.
    entry("shop_bonus_2", R"({"type": "custom", "class": "nobody_registered", "action": "checked"})");
    entry("shop_bonus_4", R"({broken)");
    // Must exist before restoreChecks, since that call reads the broken entry and may log it at
    // once.
    zs::test::LogCapture log;
    checker->restoreChecks();
    tick();
    event(kEventElementReaction);
    ASSERT_EQ(social.size(), 1u);
    ShareData yes = social[0].first;
    yes.value = "true";
    social[0].second(&yes, 0, nullptr);
    app.mainThread.runPending();
    // A positive answer completes the entry even though its pack cannot be found; otherwise the
    // network would be asked again after each restore.
    EXPECT_EQ(state("shop_bonus_1"), "completed");
    EXPECT_TRUE(boxes.queued.empty());
    EXPECT_TRUE(log.contains("no_such_pack"));
    EXPECT_TRUE(log.contains("shop_bonus_4")) << "a broken entry is logged";
    EXPECT_TRUE(checker->hasCheck("shop_bonus_2")) << "an unknown handler stays armed";
}

TEST_F(Rewards, TheBaseHandlerRefusesAndUnknownNamesMakeNoHandler) {
    EXPECT_EQ(createBonusHandler("no_such_class"), nullptr);
    EXPECT_EQ(createBonusHandler(""), nullptr);
    // The factory does create this object, but it is not a BonusHandler, so createBonusHandler
    // must return null instead of a wrongly cast pointer.
    Factory::instance().registerClass("not_a_handler", factoryCreate<ProbeBox>);
    EXPECT_EQ(createBonusHandler("not_a_handler"), nullptr);
    ASSERT_NE(createBonusHandler("BONUS_INSTALL"), nullptr) << "case folded";
    Factory::instance().registerClass("test_base", factoryCreate<BonusHandler>);
    entry("shop_bonus_1", R"({"type": "custom", "class": "test_base", "action": "checked"})");
    checker->restoreChecks();
    // Three events in three different seconds show that a refusal neither completes the entry nor
    // leaves it marked as running.
    for (int i = 0; i < 3; ++i) {
        tick();
        event(kEventElementReaction);
    }
    EXPECT_TRUE(boxes.queued.empty());
    EXPECT_EQ(state("shop_bonus_1"), "check");
    EXPECT_EQ(checker->runState("shop_bonus_1"), 0) << "asked again at every event";
}

// --- The install handler ---

class InstallBonus : public Rewards {
protected:
    // Replaces the context set by the base constructor, which could not offer installOffers
    // because that member belongs to this class.
    InstallBonus() { checker->setBonusContext(context()); }
    // The checker and its handlers go while the offers are still here.
    ~InstallBonus() override {
        // Cleared before the reset, so a handler asking for the offers while it is destroyed gets
        // null.
        handedIn = false;
        owned.reset();
    }
    // What the shop hands the handlers: the offers while handedIn.
    BonusContext context() {
        BonusContext c = checkerContext();
        c.installOffers = [this] { return current(); };
        return c;
    }
    // Evaluated on each request, so flipping handedIn takes the offers away even from handlers
    // that already exist.
    InstallOffers* current() { return handedIn ? &offers : nullptr; }
    TestOffers offers;
    bool handedIn = true;
};

TEST_F(InstallBonus, TwoInstalledGamesArePaidOnceAsASumUnderTheirOwnKeys) {
    offers.offers = {offer("alpha", 40), offer("beta", 70), offer("gamma", 25)};
    // Stored with an empty state, so the entry is not armed until a handler's activate sets it to
    // "check".
    entry("shop_bonus_0", R"({"class" = "bonus_install", "reward" : 100, "type" : "custom", "action" : "checked", "timeout": 0, "text": "100"})", "");
    // The player opens the first two offers.
    BonusHandlerInstalledGame::findCurrentOffer(context());
    // Each pass opens the current offer and then moves on, so offers 0 and 1 are opened. The
    // handler is local to the pass, which brings users back to 0 by the end.
    for (int i = 0; i < 2; ++i) {
        auto handler = createBonusHandler("bonus_install", context());
        EXPECT_EQ(offers.users, 1) << "a handler holds the offers";
        handler->activate("shop_bonus_0");
        BonusHandlerInstalledGame::findCurrentOffer(context());
    }
    EXPECT_EQ(offers.users, 0);
    EXPECT_EQ(offers.opened, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(state("shop_bonus_0"), "check");
    // Activation leaves this mark per game. It separates a game installed through an offer from
    // one that merely happens to be on the device.
    EXPECT_TRUE(config().getBool("need_install_dstore_linux_alpha_full"));
    EXPECT_TRUE(config().getBool("need_install_dstore_linux_beta_full"));
    // All three games are now installed, but gamma has no mark from activation. The payment is 40
    // + 70 = 110 and not 135.
    device.installed = {"id.alpha", "id.beta", "id.gamma"};
    const std::int64_t before = mana();
    EventRecorder updates({kEventShopBonusUpdateButtons});
    // No restoreChecks was needed, because activate has already armed the entry; only its arming
    // second has to pass.
    tick();
    event(kEventElementReaction);
    EXPECT_EQ(mana(), before + 110) << "one box pays the sum";
    ASSERT_NE(lastPack(), nullptr);
    EXPECT_EQ(lastPack()->header, "beta") << "the last game's name heads the box";
    EXPECT_EQ(checker->lastBox()->getMessage(), "beta\nSHOP_BONUS_MESSAGEBOX_VIEWOFFERS");
    EXPECT_TRUE(config().getBool("installed_dstore_linux_alpha_full"));
    EXPECT_TRUE(config().getBool("installed_dstore_linux_beta_full"));
    EXPECT_FALSE(config().getBool("installed_dstore_linux_gamma_full")) << "never opened: not paid";
    EXPECT_EQ(offers.installedStats, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(updates.count(), 1);
    EXPECT_EQ(state("shop_bonus_0"), "completed");
    EXPECT_NE(lastUse("shop_bonus_0"), "0") << "the reset comes first, the completion stamps";
    // Nothing is paid twice.
    checker->restoreChecks();
    EXPECT_FALSE(checker->hasCheck("shop_bonus_0"));
    // Forces the entry back to "check" to show that the installed_ keys, not the entry's state,
    // prevent a second payment.
    config().setString("shop_bonus_0_state", "check");
    checker->restoreChecks();
    tick();
    event(kEventElementReaction);
    EXPECT_EQ(mana(), before + 110);
    EXPECT_EQ(state("shop_bonus_0"), "check");
}

TEST_F(InstallBonus, TheCurrentOfferRotatesAndAPoorRewardTakesTheEntrys) {
    // Each offer has one peculiarity: alpha has no reward of its own, beta has no icon, and gamma
    // is marked as paid by the next line.
    offers.offers = {offer("alpha", 0), offer("beta", 70, ""), offer("gamma", 25)};
    config().setBool("installed_dstore_linux_gamma_full", true);
    JsonDocument entryDoc(R"({"class": "bonus_install", "reward": 100.9, "type": "custom", "text": "100"})");
    BonusHandlerInstalledGame::findCurrentOffer(context());
    ASSERT_EQ(BonusHandlerInstalledGame::currentOfferIndex(current()), std::optional<std::size_t>(0));
    auto handler = createBonusHandler("bonus_install", context());
    handler->init(entryDoc.rootNode());
    ASSERT_NE(handler->getBonusPack(false), nullptr);
    EXPECT_EQ(handler->getBonusPack(false)->getItemAmount("mana"), 100u) << "reward 0: the entry's, truncated";
    // The text follows alpha's own reward of 0, although the entry's text says "100".
    EXPECT_EQ(handler->getBonusPack(true)->text, "0");
    EXPECT_EQ(handler->getDescription(), "alpha");
    EXPECT_TRUE(handler->isAvailable());
    // The same handler is kept while the offer changes. Its answers follow the current offer, not
    // the one that was current when it was created.
    BonusHandlerInstalledGame::findCurrentOffer(context());
    EXPECT_EQ(BonusHandlerInstalledGame::currentOfferIndex(current()), std::optional<std::size_t>(1));
    EXPECT_FALSE(handler->isAvailable()) << "no icon downloaded yet";
    // From index 1 the search passes over gamma and wraps round to 0.
    BonusHandlerInstalledGame::findCurrentOffer(context());
    EXPECT_EQ(BonusHandlerInstalledGame::currentOfferIndex(current()), std::optional<std::size_t>(0)) << "gamma is paid";
    handedIn = false;
    EXPECT_FALSE(handler->isAvailable());
    EXPECT_EQ(handler->getDescription(), "");
    handler->activate("shop_bonus_0");
    EXPECT_EQ(state("shop_bonus_0"), "") << "nothing without offers";
}

// --- The subscription handler against a loopback server ---

class SubscribeBonus : public Rewards {
protected:
    SubscribeBonus() {
        config().setString(cfg::kNetworkingStatisticsServer, server.url("/zibblesky/stats.php"));
        entry("shop_bonus_1", R"({"type": "custom", "class": "bonus_subscribe", "action": "checked", "id": "mail_pack"})");
        // The space and the ampersand would break an unescaped query, so the test can prove the
        // encoding.
        device.udid = "a b&c";
    }
    // One check, answered, run on the main thread.
    void checkOnce() {
        // Counted beforehand because the server keeps requests from earlier checks; waiting for a
        // fixed number would pass too soon. A failed ASSERT here leaves only this helper, and the
        // calling test goes on.
        const std::size_t asked = server.requestCount();
        checker->restoreChecks();
        tick();
        event(kEventElementReaction);
        ASSERT_TRUE(server.waitForRequests(asked + 1));
        // The answer is handled on the main thread, so the wait itself has to pump the queue. It
        // watches the handler count because the state may rightly stay "check", as after a 500.
        ASSERT_TRUE(zs::test::waitUntil([&] {
            app.mainThread.runPending();
            return checker->pendingHandlerCount() == 0;
        }));
    }
    std::int64_t hints() { return goods.getCommodity("hint1")->getCount(); }
    LoopbackHttpServer server;
};

TEST_F(SubscribeBonus, TheServersAnswerDecidesAndAGreedySecondAnswerIsRefused) {
    const std::int64_t before = hints();
    struct Case {
        int status;
        const char* body;
        const char* state;
        // Measured from the start of the test and not per row, so the last row's 2 means that the
        // second positive answer added nothing.
        std::int64_t paid;
        bool subscribed;
    } cases[] = {
        {500, "1", "check", 0, false},
        {200, "0", "completed", 0, false},
        {200, "1", "completed", 2, true},
        {200, "1", "completed", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        server.route("/zibblesky/stats.php", scriptedReply(c.status, c.body));
        // An earlier row may have completed the entry, and restoreChecks would then not arm it
        // again.
        config().setString("shop_bonus_1_state", "check");
        checkOnce();
        EXPECT_EQ(state("shop_bonus_1"), c.state);
        EXPECT_EQ(hints(), before + c.paid) << "greed is very bad: never a second reward";
        EXPECT_EQ(config().getBool(cfg::kOfferSubscribe), c.subscribed);
    }
    const auto requests = server.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].query, "cmd=check_email&udid=a%20b%26c") << "the query is encoded";
}

TEST_F(SubscribeBonus, ANetworkErrorLeavesTheEntryCheckingAndActivationWritesTheMail) {
    // Nothing listens on this port, so the request fails without any HTTP status.
    config().setString(cfg::kNetworkingStatisticsServer,
                       "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/zibblesky/stats.php");
    checker->restoreChecks();
    tick();
    event(kEventElementReaction);
    ASSERT_TRUE(zs::test::waitUntil([&] {
        app.mainThread.runPending();
        // The handler is let go after a failure too; the entry stays in "check" so that it can be
        // tried again.
        return checker->pendingHandlerCount() == 0;
    }));
    EXPECT_EQ(state("shop_bonus_1"), "check");
    EXPECT_TRUE(boxes.queued.empty());

    config().setString(cfg::kOfferSubscribeEmail, "news@zibble.example");
    config().setString("shop_bonus_1_state", "");
    auto handler = createBonusHandler("bonus_subscribe", checkerContext());
    handler->activate("shop_bonus_1");
    EXPECT_EQ(state("shop_bonus_1"), "check");
    ASSERT_EQ(device.mails.size(), 1u);
    // The mail carries the device id as it is, in braces, unlike the query, where the same id is
    // percent-encoded.
    EXPECT_EQ(device.mails[0], "news@zibble.example|Subscribe|{a b&c}");
    EXPECT_EQ(BonusHandlerSubscribe::checkAddress("", "x"), "") << "no server, no request";
}

}  // namespace
