/*
 * Sends events over the global event bus and checks which statistics entries come out of the
 * manager's queue, under which name and with which encoded amount. The fixture builds a manager on
 * fake device and network parts and gives it callbacks that read names from plain records. Each
 * fixture test attaches the singleton listener with start, sends events, and reads the pending
 * forms added since a mark taken beforehand. Destroying the manager takes the listener off the bus
 * again, so the next test starts detached. A large table covers the simple mappings; separate
 * tests cover checked records, purchases, analytics and lifetime.
 */
#include "online/stats/StatisticsEventListener.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "LogCapture.h"
#include "MemoryDevice.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/KEvent.h"
#include "core/ICommodity.h"
#include "core/MainThreadQueue.h"
#include "online/net/Networking.h"
#include "online/stats/StatisticsManager.h"

namespace {

// Stands in for the records the senders pass (commodities, artifacts, games, layouts ...).
struct Named {
    std::string name;
};

std::string queryParam(const std::string& action, const std::string& name) {
    std::string key = "&" + name + "=";
    std::size_t at = action.find(key);
    if (at == std::string::npos) return "<none>";
    at += key.size();
    std::size_t end = action.find('&', at);
    return action.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Only the address travels in the event and the static type is lost here, so whatever it points to
// must outlive the send and have the type the receiver reads.
EventParam p(const void* pointer) { return toEventParam(pointer); }

// A good as the shop and the game model hand it over.
class NamedGood final : public ICommodity {
public:
    explicit NamedGood(std::string goodName) : name(std::move(goodName)) {}
    std::int64_t getCount() const override { return 0; }
    void add(std::int64_t, bool) override {}
    void spend(std::int64_t) override {}
    std::string name;
};

// Parameters the rows point to; they live for the whole run.
const NamedGood kCommodity{"pack x"};
// Held as the interface pointer on purpose: the receiving side casts the raw address back to
// ICommodity, so the address must be that of the ICommodity part. It also makes sendRecordEvent
// see ICommodity as the payload type instead of NamedGood.
const ICommodity* const kGood = &kCommodity;
const Named kArtifact{"Golem"};
const Named kArtifactA{"A"};
const Named kAchievement{"first steps"};
// An empty name counts as no achievement: its row expects nothing to be sent.
const Named kUnnamedAchievement{""};
const Named kBonusPack{"{\"mana\":5}"};
// The name doubles as the episode type in the fixture's callbacks, and for kEventGameComplete the
// game in param2 picks the statistic. "quest", "puzzle" and "main" each have one, "tutorial" has
// none. The amount comes from the current game's name, "quest 1", not from these records.
const Named kQuestGame{"quest"}, kPuzzleGame{"puzzle"}, kMainGame{"main"}, kOtherGame{"tutorial"};
const Named kTeaser{"teaser_intro"};
// The ampersand has to arrive as %26; left bare it would end the value, and queryParam would
// return only the part before it.
const Named kUnlockedGame{"Space & Time"};
// The space makes the encoding depth visible: one pass gives a%20b, a second turns the percent
// sign into %25 and gives a%2520b.
const std::string kText = "a b";
const std::string kLanguage = "RU";
// The text itself selects the statistic's name. The first three are passed on under their own name
// with the amount "open"; the last is not recognised and sends nothing.
const std::string kVideoAction = "STAT_VIDEO_ACTION", kOfferAction = "STAT_OFFER_ACTION",
                  kInterstitialAction = "STAT_INTERSTITIAL_ACTION", kOtherAction = "STAT_OTHER_ACTION";
const std::uint32_t kTwentyFive = 25, kZero = 0;
// Only a power of 0 reports a depleted pentagram; 5 must stay silent, and so must a null pointer.
const unsigned kPower0 = 0, kPower5 = 5;
// The expected text ends in _12, so the seconds are cut off; rounding would give 13.
const double kWatched = 12.9;
// Deliberately out of alphabetical order: the row expects A_fire_water, so the elements must be
// sorted before they are joined.
const std::vector<std::string> kTried{"water", "fire"};
const std::vector<std::string> kPentagramTexts{"a", "b c"};
// Written back as { "g" : 2 }, with added spaces, before it is encoded. The start event's amount
// arrives encoded twice and the finish event's once, so the two rows differ although the document
// is the same.
const JsonDocument kMiniGameJson("{\"g\":2}");

struct Row {
    const char* event;
    // Mostly addresses, with 0 as the null pointer. kEventKidsSafeToggle is different: its param2
    // is the value itself, 1 for on and 0 for off.
    EventParam param1, param2;
    const char* stat;    // null: nothing is sent
    const char* amount;  // the amount as the service receives it
};

// On the wire the manager encodes every value once more: "a b" given as it is arrives as a%20b,
// given encoded as a%2520b.
const Row kRows[] = {
    {kEventCommonSendStatCstring, p("STAT_ERROR"), p("addMessage(REACTION_RESULT)"), "STAT_ERROR",
     "addMessage%2528REACTION_RESULT%2529"},
    {kEventCommonSendStatCstring, p("STAT_ERROR"), 0, "STAT_ERROR", ""},
    {kEventCommonSendStatCstring, 0, p("value"), nullptr, ""},
    {kEventApplicationLaunch, 0, 0, "STAT_APPLICATION_LAUNCH", "launch_push_notification"},
    {kEventApplicationReturn, 0, 0, "STAT_APPLICATION_RETURN", "launch_push_notification"},
    {kEventShopOpen, 0, 0, "STAT_SHOP_OPEN", ""},
    {kEventShopItemClick, 0, 0, "STAT_SHOP_ITEM_CLICK", ""},
    {kEventShopItemBuy, 0, 0, "STAT_SHOP_ITEM_BUY", ""},
    {kEventShopItemBuyStatistic, 0, p(&kText), "STAT_SHOP_ITEM_BUY_STATISTIC", "a%20b"},
    {kEventInappClick, 0, p(&kText), "STAT_INAPP_CLICK", "a%2520b"},
    {kEventInappOfferClick, 0, p(&kText), "STAT_INAPP_OFFER_CLICK", "a%2520b"},
    {kEventInappOfferClick, 0, 0, "STAT_INAPP_OFFER_CLICK", ""},
    {kEventHintUse, 0, p(kGood), "STAT_HINT_USE", "pack%20x"},
    {kEventHintUse, 0, 0, "STAT_HINT_USE", ""},
    {kEventFacebookClick, 0, 0, "STAT_FACEBOOK_CLICK", ""},
    {kEventTwitterClick, 0, 0, "STAT_TWITTER_CLICK", ""},
    {kEventGoogleplusClick, 0, 0, "STAT_GOOGLEPLUS_CLICK", ""},
    {kEventZibbleUniverseClick, 0, 0, "STAT_UNIVERSE_CLICK", ""},
    {kEventBannerClick, 0, p(&kText), "STAT_BANNER_CLICK", "a%2520b"},
    {kEventReviewClick, 0, 0, "STAT_REVIEW_CLICK", ""},
    {kEventDailyBonusReceive, 0, p(&kBonusPack), "STAT_DAILY_BONUS_RECEIVE", "%257B%2522mana%2522%253A5%257D"},
    {kEventDailyBonusReceive, 0, 0, "STAT_DAILY_BONUS_RECEIVE", ""},
    {kEventAchievement, 0, p(&kAchievement), "STAT_ACHIEVEMENT", "first%20steps"},
    {kEventAchievement, 0, p(&kUnnamedAchievement), nullptr, ""},
    {kEventAchievement, 0, 0, nullptr, ""},
    {kEventArtifactListOpen, 0, 0, "STAT_ARTIFACT_LIST_OPEN", ""},
    {kEventArtifactCreation, 0, p(&kArtifact), "STAT_ARTIFACT_CREATION", "Golem"},
    {kEventArtifactCreationAttempt, p(&kArtifactA), p(&kTried), "STAT_ARTIFACT_CREATION_ATTEMPT", "A_fire_water"},
    {kEventArtifactCreationAttempt, 0, p(&kTried), nullptr, ""},
    {kEventArtifactCreationAttempt, p(&kArtifactA), 0, nullptr, ""},
    {kEventPuzzleOpen, 0, 0, "STAT_PUZZLE_OPEN", "42"},
    {kEventPuzzleUndoUse, 0, 0, "STAT_PUZZLE_UNDO_USE", "42"},
    {kEventQuestOpen, 0, 0, "STAT_QUEST_OPEN", "42"},
    {kEventGameComplete, p(&kPuzzleGame), p(&kQuestGame), "STAT_QUEST_COMPLETE", "quest%201"},
    {kEventGameComplete, 0, p(&kPuzzleGame), "STAT_PUZZLE_COMPLETE", "quest%201"},
    {kEventGameComplete, 0, p(&kMainGame), "STAT_MAIN_COMPLETE", "quest%201"},
    {kEventGameComplete, 0, p(&kOtherGame), nullptr, ""},
    {kPentagramPowerChanged, 0, p(&kPower0), "STAT_PENTAGRAM_DEPLETED", ""},
    {kPentagramPowerChanged, 0, p(&kPower5), nullptr, ""},
    {kPentagramPowerChanged, 0, 0, nullptr, ""},
    {kEventManaRewardReceived, 0, p(&kTwentyFive), "STAT_MANA_REWARD_RECEIVED", "25"},
    {kEventManaRewardReceived, 0, p(&kZero), nullptr, ""},
    {kEventManaBonusReceived, 0, p(&kTwentyFive), "STAT_MANA_BONUS_RECEIVED", "25"},
    {kEventManaBonusReceived, 0, p(&kZero), nullptr, ""},
    {kEventManaDepleted, 0, 0, "STAT_MANA_DEPLETED", ""},
    {kEventBankOpen, 0, 0, "STAT_BANK_OPEN", ""},
    {kEventKidsSafeToggle, 0, 1, "STAT_KIDS_SAFE_TOGGLE", "on"},
    {kEventKidsSafeToggle, 0, 0, "STAT_KIDS_SAFE_TOGGLE", "off"},
    {kEventEncyclopediaOpen, 0, 0, "STAT_ENCYCLOPEDIA_OPEN", ""},
    {kEventGameReset, p(&kMainGame), p(&kMainGame), "STAT_GAME_RESET", "quest%201"},
    {kEventWikipediaClick, 0, p(&kText), "STAT_WIKIPEDIA_CLICK", "a%20b"},
    {kEventWikipediaClick, 0, 0, nullptr, ""},
    {kEventTeaserWatchTime, p(&kTeaser), p(&kWatched), "STAT_TEASER_WATCH_TIME", "teaser_intro_12"},
    {kEventTeaserWatchTime, 0, p(&kWatched), nullptr, ""},
    {kEventTeaserWatchTime, p(&kTeaser), 0, nullptr, ""},
    {kEventChangeLanguage, 0, p(&kLanguage), "STAT_CHANGE_LANGUAGE", "RU"},
    {kEventOpenUniverse, 0, 0, "STAT_OPEN_UNIVERSE", ""},
    {kEventOpenGameUniverse, 0, p(&kText), "STAT_OPEN_GAME_UNIVERSE", "a%20b"},
    {kEventUniverseBannerClick, 0, p(&kText), "STAT_UNIVERSE_BANNER_CLICK", "a%2520b"},
    {kEventStatSocialNetConnected, 0, p("facebook"), "STAT_SOCIAL_NET_CONNECTED",
     "%257B%2520%2522facebook%2522%2520%253A%2520%2522id-facebook%2522%2520%257D"},
    {kEventStatSocialNetConnected, 0, 0, nullptr, ""},
    {kEGameUnlockedForMana, p(&kUnlockedGame), 0, "STAT_EPISODE_UNLOCKED_FOR_MANA", "Space%20%26%20Time"},
    {kEGameUnlockedForMana, 0, 0, nullptr, ""},
    {kEventChangeOptionsAds, 0, p(&kText), "STAT_CHANGE_OPTIONS_ADS", "a%20b"},
    {kEStartMiniGames, 0, p(&kMiniGameJson), "STAT_START_MINI_GAME", "%257B%2520%2522g%2522%2520%253A%25202%2520%257D"},
    {kEFinishMiniGames, 0, p(&kMiniGameJson), "STAT_FINISH_MINI_GAME", "%7B%20%22g%22%20%3A%202%20%7D"},
    {kEventEpisode1Click, 0, 0, "STAT_EPISODE_1_CLICK", ""},
    {kEventMainMenuDidappear, 0, 0, "STAT_MAIN_MENU_DIDAPPEAR", ""},
    {kEventTeaserShown, 0, 0, "STAT_TEASER_SHOWN", ""},
    {kEventTutorialComplete, 0, 0, "STAT_TUTORIAL_COMPLETE", ""},
    {kEventPlayClick, 0, 0, "STAT_PLAY_CLICK", ""},
    {kEventMessageboxPentagramOpen, 0, p(&kPentagramTexts), "STAT_MESSAGEBOX_PENTAGRAM_OPEN", "a%2Cb%20c"},
    {kEventAdsButtonPress, 0, p(&kText), "STAT_ADS_BUTTON_PRESS", "a%20b"},
    {kEventAdsButtonCallback, 0, p(&kText), "STAT_ADS_BUTTON_CALLBACK", "a%20b"},
    {kEventFortuneSpin, 0, p(&kText), "STAT_FORTUNE_SPIN", "a%20b"},
    {kEventFortuneAction, 0, p(&kText), "STAT_FORTUNE_ACTION", "a%20b"},
    {kEventAdsActionStatic, 0, p(&kVideoAction), "STAT_VIDEO_ACTION", "open"},
    {kEventAdsActionStatic, 0, p(&kOfferAction), "STAT_OFFER_ACTION", "open"},
    {kEventAdsActionStatic, 0, p(&kInterstitialAction), "STAT_INTERSTITIAL_ACTION", "open"},
    {kEventAdsActionStatic, 0, p(&kOtherAction), nullptr, ""},
};

// Reads through the pointer without a check, so the code under test has to stop a null record
// before it asks one of these callbacks. The rows with a 0 parameter depend on that.
std::string named(EventParam param) { return eventParamAs<const Named>(param)->name; }

class StatisticsEventListenerTest : public ::testing::Test {
protected:
    StatisticsEventListenerTest() : scoped(&device), net(mainThread, &http) {
        StatisticsSources sources;
        // Casts to ICommodity first because that is the type whose address was sent, then down to
        // the test's class. The reference form of dynamic_cast throws std::bad_cast for any other
        // good, so a mix-up does not pass unnoticed.
        sources.commodityName = [](EventParam good) {
            return dynamic_cast<const NamedGood&>(*reinterpret_cast<const ICommodity*>(good)).name;
        };
        sources.artifactName = named;
        sources.achievementName = named;
        sources.bonusPackJson = named;
        sources.gameEpisodeType = named;
        sources.gameEpisodeName = named;
        sources.layoutName = named;
        sources.currentGameName = [] { return std::string("quest 1"); };
        // Captures the fixture and not a copy of the pair, so a test may change progress after the
        // manager has been built and the next event sees the new value. The push flag below works
        // the same way.
        sources.currentGameProgress = [this] { return progress; };
        sources.socialUserId = [](const std::string& network) { return "id-" + network; };
        sources.launchedFromRemoteNotification = [this] { return fromPush; };
        manager = std::make_unique<StatisticsManager>(net, "save", &config, sources);
    }
    // Ends the manager while the network parts, the config and the fields its callbacks read still
    // exist. It also detaches the singleton listener, which outlives every fixture and would
    // otherwise carry this manager into the next test.
    ~StatisticsEventListenerTest() override { manager.reset(); }

    // The (event, amount) of what the manager queued since the mark.
    std::vector<std::pair<std::string, std::string>> queuedSince(std::size_t mark) const {
        std::vector<std::pair<std::string, std::string>> out;
        auto forms = manager->pendingForms();
        // The mark is the queue length before the send, so with a mark of 2 and three forms only
        // index 2 is returned. A mark equal to the length gives an empty result. This works as
        // long as new forms go to the end and none leaves the queue in between.
        for (std::size_t i = mark; i < forms.size(); ++i)
            out.emplace_back(queryParam(forms[i].action, "event"), queryParam(forms[i].action, "amount"));
        return out;
    }

    MainThreadQueue mainThread;  // outlives the utility's worker
    zs::test::MemoryDevice device;
    // Takes the address of device, so it must be declared after it; being destroyed first, it lets
    // go of the device while that still exists. The same order holds for http and net.
    zs::test::ScopedDevice scoped;
    zs::test::FakeClock clock;
    Config config;
    ofxHttpUtils http;
    Networking net;
    // Elements done and total: 3 of 7 is 42.86 percent, cut to the "42" in the puzzle and quest
    // rows.
    std::pair<unsigned, unsigned> progress{3, 7};
    bool fromPush = true;
    std::unique_ptr<StatisticsManager> manager;
};

}  // namespace

TEST_F(StatisticsEventListenerTest, EveryBusEventMapsToItsStatisticsNameAndValue) {
    StatisticsEventListener::instance().start(manager.get());
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::string(row.event) + " -> " + (row.stat ? row.stat : "nothing"));
        std::size_t mark = manager->pendingCount();
        // The send has to return false for each row, whether or not the row queues a statistic.
        EXPECT_FALSE(sendNamedEvent(row.event, row.param1, row.param2));
        auto queued = queuedSince(mark);
        if (!row.stat) {
            EXPECT_TRUE(queued.empty());
            continue;
        }
        // Exactly one entry: a second one would mean the event was handled twice. The assertion
        // also guards the index below, and on failure it ends the whole test, leaving later rows
        // unchecked.
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].first, row.stat);
        EXPECT_EQ(queued[0].second, row.amount);
    }
}

// The shop's events carry checked records: the good's name, the good. A payload of any other type
// (the shop's old buy event carried the name where the good is read, and crashed) is logged and
// sends nothing; a null record sends the empty value.
TEST_F(StatisticsEventListenerTest, TheShopsEventsAreReadOnlyFromTheirCheckedRecords) {
    struct Case {
        const char* what;
        std::function<void()> send;
        const char* stat;    // null: nothing is sent, and one error line names the event
        const char* amount;
    };
    // Generic so that the pointer's static type reaches sendRecordEvent, which is what the
    // receiver's check depends on. The lambda keeps only the pointer, so the payload must live
    // until send is called.
    const auto record = [](const char* name, const auto* payload) {
        return [name, payload] { sendRecordEvent(name, 0, payload); };
    };
    // Sends the same kind of pointer through void*, without a record type, so even a correct good
    // or text has to be refused.
    const auto raw = [](const char* name, const void* payload) {
        return [name, payload] { sendNamedEvent(name, 0, p(payload)); };
    };
    // Typed null pointers, because a bare nullptr cannot be deduced for const auto*, and the
    // record's type must be known even when there is no object.
    const ICommodity* noGood = nullptr;
    const std::string* noText = nullptr;
    const Case cases[] = {
        {"the click's name", record(kEventShopItemClick, &kText), "STAT_SHOP_ITEM_CLICK", "a%2520b"},
        {"the click without a name", record(kEventShopItemClick, noText), "STAT_SHOP_ITEM_CLICK", ""},
        {"the click with a raw text", raw(kEventShopItemClick, &kText), nullptr, ""},
        {"the click with a good", record(kEventShopItemClick, kGood), nullptr, ""},
        {"the buy's good", record(kEventShopItemBuy, kGood), "STAT_SHOP_ITEM_BUY", "pack%2520x"},
        {"the buy without a good", record(kEventShopItemBuy, noGood), "STAT_SHOP_ITEM_BUY", ""},
        {"the buy with the good's name", record(kEventShopItemBuy, &kText), nullptr, ""},
        {"the buy with a raw text", raw(kEventShopItemBuy, &kText), nullptr, ""},
        {"the buy from data", [] { KEvent event(kEventShopItemBuy, 0, "{\"good\":\"hint2\"}");
                                   EventManager::instance().sendEvent(&event); }, nullptr, ""},
        {"the sale's good", record(kEventShopItemSold, kGood), "STAT_SHOP_ITEM_SOLD", "pack%2520x"},
        {"the sale with the good's name", record(kEventShopItemSold, &kText), nullptr, ""},
    };
    StatisticsEventListener::instance().start(manager.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so a line logged by an earlier case cannot satisfy or spoil
        // the check of this one.
        zs::test::LogCapture log;
        const std::size_t mark = manager->pendingCount();
        c.send();
        auto queued = queuedSince(mark);
        if (!c.stat) {
            EXPECT_TRUE(queued.empty());
            EXPECT_TRUE(log.contains("carries no")) << "logged";
            continue;
        }
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].first, c.stat);
        EXPECT_EQ(queued[0].second, c.amount);
        EXPECT_FALSE(log.contains("carries no"));
    }
}

TEST_F(StatisticsEventListenerTest, TheTableCoversEveryHandledEvent) {
    StatisticsEventListener::instance().start(manager.get());
    // tests of their own below and above
    std::set<std::string> covered{kEventInappBuy, kEventElementReactionFailed, kEventShopItemSold};
    // Several rows share an event, such as kEventGameComplete; the set counts each name once,
    // which the size comparison at the end needs.
    for (const Row& row : kRows) covered.insert(row.event);
    for (const std::string& name : StatisticsEventListener::instance().handledNames()) {
        EXPECT_TRUE(covered.count(name)) << name;
        EXPECT_FALSE(EventManager::instance().listeners(name).empty()) << name;
    }
    // The loop shows that each handled name is covered. Equal sizes add the other direction: a row
    // for an event the listener does not handle would make the covered set larger.
    EXPECT_EQ(StatisticsEventListener::instance().handledNames().size(), covered.size());
}

TEST_F(StatisticsEventListenerTest, LaunchFromAnythingButARemoteNotificationHasNoValue) {
    fromPush = false;
    StatisticsEventListener::instance().start(manager.get());
    sendNamedEvent(kEventApplicationLaunch, 0, 0);
    sendNamedEvent(kEventApplicationReturn, 0, 0);
    auto queued = queuedSince(0);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].second, "");
    EXPECT_EQ(queued[1].second, "");
}

TEST_F(StatisticsEventListenerTest, ProgressOfAGameWithoutElementsIsZero) {
    progress = {0, 0};
    StatisticsEventListener::instance().start(manager.get());
    sendNamedEvent(kEventPuzzleOpen, 0, 0);
    // Uses at() so that a missing entry throws and fails the test instead of reading past the end
    // of the vector.
    EXPECT_EQ(queuedSince(0).at(0).second, "0");
}

// A total of 0 gives "0" without dividing, even for 5 of 0. The last case needs a product wider
// than 32 bits: 4,000,000,000 times 100 wraps to 568,041,472 in 32 bits, and dividing that by the
// total would give 0 instead of 100.
TEST(StatisticsProgress, PercentIsTruncatedAndSafeForAnyTotal) {
    struct Case {
        unsigned done, total;
        const char* text;
    } cases[] = {
        {3, 7, "42"}, {7, 7, "100"}, {0, 7, "0"}, {0, 0, "0"}, {5, 0, "0"}, {4'000'000'000u, 4'000'000'000u, "100"},
    };
    for (const Case& c : cases) EXPECT_EQ(progressPercentText(c.done, c.total), c.text) << c.done << "/" << c.total;
}

TEST_F(StatisticsEventListenerTest, PurchaseReportCarriesTheTicketAndFortumoPriceFields) {
    struct Case {
        const char* json;
        const char* amount;
        // Parallel lists: ids[i] names the field whose encoded text is values[i]. In the first
        // case the double space in the id collapses, the last two words become price and currency,
        // and the ticket comes first. The third id has another prefix, so its 1.99 stays in the
        // amount. Empty data still queues one form, with an empty amount and no fields.
        std::vector<std::string> ids, values;
    } cases[] = {
        {"{\"id\":\"fortumo  pack 1.99 USD\",\"ticket\":\"T 1\"}", "fortumo%20pack",
         {"ticket", "price", "currency"}, {"T%201", "1.99", "USD"}},
        {"{\"id\":\"fortumo pack\"}", "fortumo%20pack", {}, {}},
        {"{\"id\":\"com.game pack 1.99\"}", "com.game%20pack%201.99", {}, {}},
        {"", "", {}, {}},
    };
    StatisticsEventListener::instance().start(manager.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::size_t mark = manager->pendingCount();
        KEvent event(kEventInappBuy, 0, c.json);
        EventManager::instance().sendEvent(&event);
        auto forms = manager->pendingForms();
        // One new form for each purchase, so back() below is the one this case produced.
        ASSERT_EQ(forms.size(), mark + 1);
        EXPECT_EQ(queryParam(forms.back().action, "event"), "STAT_INAPP_BUY");
        EXPECT_EQ(queryParam(forms.back().action, "amount"), c.amount);
        EXPECT_EQ(forms.back().ids, c.ids);
        EXPECT_EQ(forms.back().values, c.values);
    }
}

TEST_F(StatisticsEventListenerTest, FailedReactionGoesToThePlatformAnalyticsOnly) {
    StatisticsEventListener::instance().start(manager.get());
    sendElementReactionFailedEvent(0, "{\"element1\":\"fire\",\"element2\":\"water\"}");
    // The two element names are joined by an underscore and go to the device, which the fixture's
    // ScopedDevice put in place; the manager's queue stays empty.
    EXPECT_EQ(device.analyticsEvents, std::vector<std::string>{"STAT_REACTION_FAILED|fire_water"});
    EXPECT_EQ(manager->pendingCount(), 0u);
}

TEST_F(StatisticsEventListenerTest, OtherListenersStillHearTheEvent) {
    zs::test::EventRecorder after;
    StatisticsEventListener::instance().start(manager.get());
    // The recorder joins after start, so the statistics listener is already on the bus when the
    // event is sent. Both must get it: one call recorded and one form queued.
    after.listen(kEventShopOpen);
    sendNamedEvent(kEventShopOpen, 0, 0);
    EXPECT_EQ(after.count(), 1);
    EXPECT_EQ(manager->pendingCount(), 1u);
}

TEST_F(StatisticsEventListenerTest, NothingIsReportedBeforeStartOrAfterTheManagerIsGone) {
    StatisticsEventListener& listener = StatisticsEventListener::instance();
    // Relies on earlier tests having detached the singleton when their managers were destroyed; a
    // leftover registration would still be on the bus here.
    sendNamedEvent(kEventShopOpen, 0, 0);
    EXPECT_EQ(manager->pendingCount(), 0u);
    listener.start(nullptr);  // no manager yet: stays off the bus
    EXPECT_TRUE(EventManager::instance().listeners(kEventShopOpen).empty());

    listener.start(manager.get());
    listener.start(nullptr);  // keeps the stored manager
    sendNamedEvent(kEventShopOpen, 0, 0);
    // One entry and not two: the second start neither dropped the manager nor registered the
    // listener again.
    EXPECT_EQ(manager->pendingCount(), 1u);

    // Destroying the manager must clear the listener's pointer and its registrations, as the bus
    // and the singleton live on.
    manager.reset();
    EXPECT_EQ(listener.manager(), nullptr);
    EXPECT_TRUE(EventManager::instance().listeners(kEventShopOpen).empty());
    // No expectation follows because there is no queue left to look at; the send only has to get
    // through without touching the destroyed manager.
    sendNamedEvent(kEventShopOpen, 0, 0);  // reaches nothing
}
