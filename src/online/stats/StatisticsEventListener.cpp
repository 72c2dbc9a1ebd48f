/*
 * Maps bus event names to handlers that turn an event's parameters into a "STAT_" name and a value
 * text. start stores the manager, fills the table from handlerRows and subscribes the listener
 * under the table's keys; onEvent then finds the handler by name and runs it. A handler reads its
 * parameters, may ask the manager's sources for a record's name, and passes the result to
 * sendEvent or queueEvent. A failed element reaction goes to the Device's analytics instead.
 * release ends the subscription when the stored manager goes away.
 */
#include "online/stats/StatisticsEventListener.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/Device.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/StringUtils.h"
#include "core/ICommodity.h"
#include "online/stats/StatisticsManager.h"

namespace {

using Strings = std::vector<std::string>;

const std::string* textParam(EventParam p) { return eventParamAs<const std::string>(p); }
std::string textOrEmpty(EventParam p) {
    // Null stands for a missing text and reads as "", so a row that must stay silent on a missing
    // text has to test textParam itself, as the Wikipedia row does.
    const std::string* text = textParam(p);
    return text ? *text : std::string();
}
std::string cTextOrEmpty(EventParam p) {
    const char* text = eventParamAs<const char>(p);
    return text ? std::string(text) : std::string();
}
JsonDocument* jsonParam(EventParam p) { return eventParamAs<JsonDocument>(p); }
std::string jsonMember(EventParam p, const char* name) {
    JsonDocument* document = jsonParam(p);
    // Only a missing document is handled here; the member itself is read through child and
    // getString.
    return document ? document->child(name).getString() : std::string();
}

// A record read through one of the manager's sources; "" for a null record or an unset source.
std::string recordText(const std::function<std::string(EventParam)>& source, EventParam p) {
    // Both tests come before the call: calling an unset std::function would throw
    // std::bad_function_call.
    return p && source ? source(p) : std::string();
}

std::string currentGameName(const StatisticsManager& manager) {
    const auto& source = manager.sources().currentGameName;
    return source ? source() : std::string();
}

std::string progressPercent(const StatisticsManager& manager) {
    const auto& source = manager.sources().currentGameProgress;
    // Without a source the pair is 0 of 0, which progressPercentText turns into "0", so the event
    // is still sent.
    std::pair<unsigned, unsigned> progress = source ? source() : std::pair<unsigned, unsigned>(0, 0);
    return progressPercentText(progress.first, progress.second);
}

std::string launchValue(const StatisticsManager& manager) {
    const auto& source = manager.sources().launchedFromRemoteNotification;
    return source && source() ? "launch_push_notification" : "";
}

// Whole seconds toward zero; a negative or undefined time reads 0, a huge one the largest value.
std::string wholeSecondsText(double seconds) {
    // Written as a negated comparison so that NaN lands here too: comparisons with NaN are false,
    // and a plain "seconds <= 0.0" would let it through to the cast.
    if (!(seconds > 0.0)) return "0";
    // Must come before the cast below, because converting a double outside the integer's range is
    // undefined behaviour.
    if (seconds >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
        return std::to_string(std::numeric_limits<std::uint32_t>::max());
    // The fraction is cut, not rounded: 12.9 gives "12" and 0.4 gives "0".
    return std::to_string(static_cast<std::uint32_t>(std::trunc(seconds)));
}

// One entry of the table. A row sets one of the two functions, and fillHandlers prefers
// handleChecked when it is set, so a row that leaves both empty would throw when its event
// arrives.
struct Row {
    const char* event;
    std::function<void(EventParam, EventParam, StatisticsManager&)> handle;
    // Set instead of handle where the payload is checked.
    std::function<void(const Event&, StatisticsManager&)> handleChecked = {};
};

constexpr const char* kModule = "Statistics";

// The checked text in param 2, encoded; empty when null; nothing for a payload of another type.
Row checkedText(const char* event, const char* stat) {
    return {event, {}, [stat](const Event& e, StatisticsManager& m) {
                bool wrong = false;
                // A null result alone cannot tell a record without text from a payload of another
                // type. The wrong flag makes the difference: the first is sent with an empty
                // value, the second is dropped.
                const std::string* text = expectEventRecord<std::string>(&e, kModule, "text", &wrong);
                if (!wrong) m.sendEvent(stat, urlEncode(text ? *text : std::string()));
            }};
}
// The checked good in param 2: its name, encoded; empty when null; nothing for another payload.
Row checkedGood(const char* event, const char* stat) {
    return {event, {}, [stat](const Event& e, StatisticsManager& m) {
                bool wrong = false;
                const ICommodity* good = expectEventRecord<ICommodity>(&e, kModule, "good", &wrong);
                // The typed pointer goes back to an EventParam because the sources take that type.
                // A null good passes through recordText as "".
                if (!wrong) m.sendEvent(stat, urlEncode(recordText(m.sources().commodityName, toEventParam(good))));
            }};
}

// An event whose value is fixed.
Row fixed(const char* event, const char* stat, const char* value = "") {
    // The lambda keeps the pointers, not copies of the text, so stat and value must outlive the
    // handler table. String literals do.
    return {event, [stat, value](EventParam, EventParam, StatisticsManager& m) { m.sendEvent(stat, value); }};
}
// The text in param 2, encoded or as it is; empty when missing.
Row text(const char* event, const char* stat, bool encode) {
    // encode adds a pass of urlEncode here; buildAction encodes the whole value once more for
    // every event, so a row with false still reaches the request encoded.
    return {event, [stat, encode](EventParam, EventParam p2, StatisticsManager& m) {
                std::string value = textOrEmpty(p2);
                m.sendEvent(stat, encode ? urlEncode(value) : value);
            }};
}
// A number that param 2 points to, sent only when it is not 0.
Row amount(const char* event, const char* stat) {
    return {event, [stat](EventParam, EventParam p2, StatisticsManager& m) {
                // A null pointer and a 0 are both silent; 50 is sent as "50".
                const auto* number = eventParamAs<const std::uint32_t>(p2);
                if (number && *number != 0) m.sendEvent(stat, std::to_string(*number));
            }};
}
Row progress(const char* event, const char* stat) {
    // The event's parameters are not read: the percentage comes from the manager's source at the
    // time the event is handled.
    return {event, [stat](EventParam, EventParam, StatisticsManager& m) { m.sendEvent(stat, progressPercent(m)); }};
}

// The whole table, built anew on each call. fillHandlers stores rows by event name, so a second
// row for the same name would replace the first instead of running beside it.
std::vector<Row> handlerRows() {
    return {
        {kEventCommonSendStatCstring,
         [](EventParam p1, EventParam p2, StatisticsManager& m) {
             // Here the sender picks the statistics name in param 1. Without it there is nothing
             // to send, while a missing text in param 2 only leaves the value empty.
             const char* name = eventParamAs<const char>(p1);
             if (name) m.sendEvent(name, urlEncode(cTextOrEmpty(p2)));
         }},
        {kEventApplicationLaunch,
         [](EventParam, EventParam, StatisticsManager& m) { m.sendEvent("STAT_APPLICATION_LAUNCH", launchValue(m)); }},
        {kEventApplicationReturn,
         [](EventParam, EventParam, StatisticsManager& m) { m.sendEvent("STAT_APPLICATION_RETURN", launchValue(m)); }},
        fixed(kEventShopOpen, "STAT_SHOP_OPEN"),
        checkedText(kEventShopItemClick, "STAT_SHOP_ITEM_CLICK"),
        checkedGood(kEventShopItemBuy, "STAT_SHOP_ITEM_BUY"),
        text(kEventShopItemBuyStatistic, "STAT_SHOP_ITEM_BUY_STATISTIC", false),
        checkedGood(kEventShopItemSold, "STAT_SHOP_ITEM_SOLD"),
        text(kEventInappClick, "STAT_INAPP_CLICK", true),
        {kEventInappBuy,
         [](EventParam, EventParam p2, StatisticsManager& m) {
             std::string id = jsonMember(p2, "id");
             std::string ticket = jsonMember(p2, "ticket");
             // The field names used below, ticket, price and currency, are the ones
             // isStatisticsRequest accepts when the queue is read back from its file, and it also
             // wants their values percent-encoded. A new field has to be added there too, or the
             // saved request is dropped at the next load.
             ofxHttpForm form;
             if (!ticket.empty()) form.addField("ticket", urlEncode(ticket));
             // Such an id carries more than the product: its pieces, parted by spaces, are two for
             // the id, then the price, then the currency. "a b 3 EUR" becomes the id "a b" with
             // price "3" and currency "EUR". Missing pieces simply leave their field out.
             if (id.find("fortumo") != std::string::npos) {
                 Strings pieces;
                 std::size_t at = 0;
                 while (at < id.size()) {
                     std::size_t end = id.find(' ', at);
                     // The last piece has no space after it, so it ends at the end of the text; at
                     // then moves past the size and the loop stops.
                     if (end == std::string::npos) end = id.size();
                     // Leading, trailing and doubled spaces give empty pieces, which are skipped
                     // so that they do not shift the price and currency positions.
                     if (end > at) pieces.push_back(id.substr(at, end - at));
                     at = end + 1;
                 }
                 id = pieces.empty() ? std::string() : pieces[0];
                 if (pieces.size() > 1) id += " " + pieces[1];
                 if (pieces.size() > 2) form.addField("price", urlEncode(pieces[2]));
                 if (pieces.size() > 3) form.addField("currency", urlEncode(pieces[3]));
             }
             // queueEvent is used directly because sendEvent passes an empty form and could not
             // carry the extra fields.
             m.queueEvent("STAT_INAPP_BUY", id, form);
         }},
        text(kEventInappOfferClick, "STAT_INAPP_OFFER_CLICK", true),
        {kEventHintUse,
         [](EventParam, EventParam p2, StatisticsManager& m) {
             m.sendEvent("STAT_HINT_USE", recordText(m.sources().commodityName, p2));
         }},
        fixed(kEventFacebookClick, "STAT_FACEBOOK_CLICK"),
        fixed(kEventTwitterClick, "STAT_TWITTER_CLICK"),
        fixed(kEventGoogleplusClick, "STAT_GOOGLEPLUS_CLICK"),
        fixed(kEventZibbleUniverseClick, "STAT_UNIVERSE_CLICK"),
        text(kEventBannerClick, "STAT_BANNER_CLICK", true),
        fixed(kEventReviewClick, "STAT_REVIEW_CLICK"),
        {kEventDailyBonusReceive,
         [](EventParam, EventParam p2, StatisticsManager& m) {
             m.sendEvent("STAT_DAILY_BONUS_RECEIVE", urlEncode(recordText(m.sources().bonusPackJson, p2)));
         }},
        {kEventAchievement,
         [](EventParam, EventParam p2, StatisticsManager& m) {
             std::string name = recordText(m.sources().achievementName, p2);
             // An achievement without a name is not reported, unlike the hint and artifact rows,
             // which send an empty value.
             if (!name.empty()) m.sendEvent("STAT_ACHIEVEMENT", name);
         }},
        fixed(kEventArtifactListOpen, "STAT_ARTIFACT_LIST_OPEN"),
        {kEventArtifactCreation,
         [](EventParam, EventParam p2, StatisticsManager& m) {
             m.sendEvent("STAT_ARTIFACT_CREATION", urlEncode(recordText(m.sources().artifactName, p2)));
         }},
        {kEventArtifactCreationAttempt,
         [](EventParam p1, EventParam p2, StatisticsManager& m) {
             const auto* tried = eventParamAs<const Strings>(p2);
             if (!p1 || !tried) return;
             // Sorted in a copy, as the list belongs to the sender and is read as const. Sorting
             // makes the value independent of the order in which things were tried: result "x"
             // with "c", "a" and with "a", "c" both give "x_a_c".
             Strings names = *tried;
             std::sort(names.begin(), names.end());
             std::string value = recordText(m.sources().artifactName, p1);
             for (const std::string& name : names) value += "_" + name;
             m.sendEvent("STAT_ARTIFACT_CREATION_ATTEMPT", value);
         }},
        progress(kEventPuzzleOpen, "STAT_PUZZLE_OPEN"),
        progress(kEventPuzzleUndoUse, "STAT_PUZZLE_UNDO_USE"),
        progress(kEventQuestOpen, "STAT_QUEST_OPEN"),
        {kEventGameComplete,
         [](EventParam, EventParam p2, StatisticsManager& m) {
             std::string type = recordText(m.sources().gameEpisodeType, p2);
             // The record in param 2 only decides which statistic is meant. The value is the name
             // of the current game, and a type outside these three sends nothing.
             const char* stat = type == "puzzle" ? "STAT_PUZZLE_COMPLETE"
                                : type == "quest" ? "STAT_QUEST_COMPLETE"
                                : type == "main"  ? "STAT_MAIN_COMPLETE"
                                                  : nullptr;
             if (stat) m.sendEvent(stat, currentGameName(m));
         }},
        {kPentagramPowerChanged,
         [](EventParam, EventParam p2, StatisticsManager& m) {
             const auto* power = eventParamAs<const unsigned>(p2);
             // Reports the moment the power reads exactly 0; other changes and a missing number
             // are ignored.
             if (power && *power == 0) m.sendEvent("STAT_PENTAGRAM_DEPLETED", "");
         }},
        amount(kEventManaRewardReceived, "STAT_MANA_REWARD_RECEIVED"),
        amount(kEventManaBonusReceived, "STAT_MANA_BONUS_RECEIVED"),
        fixed(kEventManaDepleted, "STAT_MANA_DEPLETED"),
        fixed(kEventBankOpen, "STAT_BANK_OPEN"),
        {kEventKidsSafeToggle,
         [](EventParam, EventParam p2, StatisticsManager& m) { m.sendEvent("STAT_KIDS_SAFE_TOGGLE", p2 ? "on" : "off"); }},
        fixed(kEventEncyclopediaOpen, "STAT_ENCYCLOPEDIA_OPEN"),
        {kEventGameReset,
         [](EventParam, EventParam, StatisticsManager& m) { m.sendEvent("STAT_GAME_RESET", currentGameName(m)); }},
        {kEventWikipediaClick,
         [](EventParam, EventParam p2, StatisticsManager& m) {
             // A missing text sends nothing here, whereas the text rows would send an empty value.
             if (const std::string* text = textParam(p2)) m.sendEvent("STAT_WIKIPEDIA_CLICK", *text);
         }},
        {kEventTeaserWatchTime,
         [](EventParam p1, EventParam p2, StatisticsManager& m) {
             const auto* seconds = eventParamAs<const double>(p2);
             // Both the layout and the time are needed. With a layout named "intro" and 12.9
             // seconds the value is "intro_12".
             if (!p1 || !seconds) return;
             m.sendEvent("STAT_TEASER_WATCH_TIME",
                         recordText(m.sources().layoutName, p1) + "_" + wholeSecondsText(*seconds));
         }},
        text(kEventChangeLanguage, "STAT_CHANGE_LANGUAGE", true),
        fixed(kEventOpenUniverse, "STAT_OPEN_UNIVERSE"),
        text(kEventOpenGameUniverse, "STAT_OPEN_GAME_UNIVERSE", false),
        text(kEventUniverseBannerClick, "STAT_UNIVERSE_BANNER_CLICK", true),
        {kEventStatSocialNetConnected,
         [](EventParam, EventParam p2, StatisticsManager& m) {
             const char* network = eventParamAs<const char>(p2);
             if (!network) return;
             const auto& source = m.sources().socialUserId;
             // The source is asked for the user of this network. Without a source the event still
             // goes out, with an empty user: { "net" : "" } before encoding.
             std::string user = source ? source(network) : std::string();
             m.sendEvent("STAT_SOCIAL_NET_CONNECTED",
                         urlEncode("{ \"" + std::string(network) + "\" : \"" + user + "\" }"));
         }},
        {kEGameUnlockedForMana,
         [](EventParam p1, EventParam, StatisticsManager& m) {
             // The episode's record is in param 1 here, while most record rows read param 2.
             if (p1) m.sendEvent("STAT_EPISODE_UNLOCKED_FOR_MANA", recordText(m.sources().gameEpisodeName, p1));
         }},
        text(kEventChangeOptionsAds, "STAT_CHANGE_OPTIONS_ADS", false),
        {kEStartMiniGames,
         [](EventParam, EventParam p2, StatisticsManager& m) {
             JsonDocument* document = jsonParam(p2);
             m.sendEvent("STAT_START_MINI_GAME", urlEncode(document ? document->toString() : std::string()));
         }},
        {kEFinishMiniGames,
         [](EventParam, EventParam p2, StatisticsManager& m) {
             JsonDocument* document = jsonParam(p2);
             m.sendEvent("STAT_FINISH_MINI_GAME", document ? document->toString() : std::string());
         }},
        fixed(kEventEpisode1Click, "STAT_EPISODE_1_CLICK"),
        fixed(kEventMainMenuDidappear, "STAT_MAIN_MENU_DIDAPPEAR"),
        fixed(kEventTeaserShown, "STAT_TEASER_SHOWN"),
        fixed(kEventTutorialComplete, "STAT_TUTORIAL_COMPLETE"),
        fixed(kEventPlayClick, "STAT_PLAY_CLICK"),
        {kEventMessageboxPentagramOpen,
         [](EventParam, EventParam p2, StatisticsManager& m) {
             std::string value;
             // Joined with commas and no trailing one: "a", "b", "c" give "a,b,c". A missing or
             // empty list sends an empty value.
             if (const auto* texts = eventParamAs<const Strings>(p2))
                 for (std::size_t i = 0; i < texts->size(); ++i) value += (i ? "," : "") + (*texts)[i];
             m.sendEvent("STAT_MESSAGEBOX_PENTAGRAM_OPEN", value);
         }},
        text(kEventAdsButtonPress, "STAT_ADS_BUTTON_PRESS", false),
        text(kEventAdsButtonCallback, "STAT_ADS_BUTTON_CALLBACK", false),
        text(kEventFortuneSpin, "STAT_FORTUNE_SPIN", false),
        text(kEventFortuneAction, "STAT_FORTUNE_ACTION", false),
        {kEventAdsActionStatic,
         [](EventParam, EventParam p2, StatisticsManager& m) {
             std::string stat = textOrEmpty(p2);
             // The text in param 2 is itself the statistics name, so it is checked against the
             // names allowed here; any other text is dropped.
             if (stat == "STAT_OFFER_ACTION" || stat == "STAT_VIDEO_ACTION" || stat == "STAT_INTERSTITIAL_ACTION")
                 m.sendEvent(stat, "open");
         }},
    };
}

}  // namespace

std::string progressPercentText(unsigned done, unsigned total) {
    if (total == 0) return "0";
    // Widened to 64 bits before the multiplication: 50000000 * 100 is 5000000000, more than a
    // 32-bit unsigned holds. 2 of 3 gives "66", and a done above total is not capped, so 3 of 2
    // gives "150".
    return std::to_string(static_cast<std::uint64_t>(done) * 100u / total);
}

StatisticsEventListener& StatisticsEventListener::instance() {
    // Allocated and not deleted, so no static destructor runs for it and a manager destroyed late
    // in shutdown can still call release on it.
    static StatisticsEventListener* listener = new StatisticsEventListener();  // kept to the end
    return *listener;
}

StatisticsEventListener::~StatisticsEventListener() = default;

// A name without a handler is ignored. The handler runs out of m_handlers itself, so it must not
// call start, which clears that map while the handler is still executing.
bool StatisticsEventListener::onEvent(Event* event) {
    if (!event) return false;
    auto found = m_handlers.find(event->name);
    if (found != m_handlers.end()) found->second(*event, m_manager);
    return false;
}

// With a null manager and one already stored this only renews the subscriptions; with none stored
// it does nothing.
void StatisticsEventListener::start(StatisticsManager* manager) {
    if (manager) m_manager = manager;
    if (!m_manager) return;
    // Leaving the bus first keeps a repeated start from subscribing the listener twice and sending
    // each event twice.
    EventManager::instance().removeListenerFromAll(this);
    fillHandlers();
    for (const auto& entry : m_handlers) EventManager::instance().addListener(entry.first, this);
}

void StatisticsEventListener::release(StatisticsManager* manager) {
    // A manager that has already been replaced must not detach its successor, so only the stored
    // one has an effect.
    if (!manager || manager != m_manager) return;
    m_manager = nullptr;
    // The bus may already be gone at shutdown, hence the check before instance is used. m_handlers
    // stays filled, so handledNames answers as before.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

// Empty until the first successful start, as the table is filled there. The order is that of the
// map's keys.
std::vector<std::string> StatisticsEventListener::handledNames() const {
    std::vector<std::string> names;
    for (const auto& entry : m_handlers) names.push_back(entry.first);
    return names;
}

void StatisticsEventListener::fillHandlers() {
    m_handlers.clear();
    for (Row& row : handlerRows()) {
        auto handle = std::move(row.handle);
        auto checked = std::move(row.handleChecked);
        // The functions are captured by value because the vector of rows ends with this loop. The
        // lambda gives both kinds of row the one Handler shape that onEvent calls.
        m_handlers[row.event] = [handle, checked](const Event& event, StatisticsManager* manager) {
            // Rows take the manager by reference, so the null case has to end here.
            if (!manager) return;
            if (checked)
                checked(event, *manager);
            else
                handle(event.param1, event.param2, *manager);
        };
    }
    // Reported to the platform's analytics, without the statistics service.
    m_handlers[kEventElementReactionFailed] = [](const Event& event, StatisticsManager*) {
        const EventParam p2 = event.param2;
        Device* device = getDevice();
        // Without a document both members would read as "" and the analytics would get a bare "_".
        // With "a" and "b" the value is "a_b".
        if (!device || !jsonParam(p2)) return;
        device->logAnalyticsEvent("STAT_REACTION_FAILED", jsonMember(p2, "element1") + "_" + jsonMember(p2, "element2"));
    };
}
