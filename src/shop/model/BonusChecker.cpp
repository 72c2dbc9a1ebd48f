/*
 * Arms the bonus entries whose saved state is "check", tests them as events arrive and grants the
 * pack of an entry that passes. restoreChecks loads the entries and subscribes; onEvent then runs
 * them through runCheck, which asks a social network or a custom handler. Either answer returns
 * through a callback guarded by m_alive and can end in grantCheck, which marks the setting
 * completed and hands a copy of the pack to showBonusBox. The same events keep the daily bonus
 * times and bring up the connect boxes. Finished entries, handlers and boxes are deleted later
 * than they finish, because their own calls may still be on the stack.
 */
#include "shop/model/BonusChecker.h"

#include <utility>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/IAppInterface.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/Localization.h"
#include "core/MainThreadQueue.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"
#include "online/social/SocialNetworks.h"
#include "online/social/SocialTaskQueue.h"
#include "platform/host/Clock.h"
#include "shop/model/BonusHandler.h"
#include "shop/model/BonusPack.h"
#include "shop/model/Commodity.h"
#include "shop/model/CommodityManager.h"
#include "shop/model/ShopBoxes.h"
#include "screens/main/MessageBoxFacebookGreeting.h"
#include "ui/WidgetHost.h"

namespace {

constexpr char kModule[] = "BonusChecker";
constexpr char kStatManaReward[] = "STAT_MANA_REWARD_RECEIVED";
constexpr char kDismissCaption[] = "DISMISS";
constexpr char kFacebook[] = "facebook";
constexpr char kTwitter[] = "twitter";
constexpr char kGooglePlus[] = "googleplus";
constexpr char kFacebookConnectLayout[] = "message_box/message_box_connect_facebook.xml";
constexpr char kGooglePlusConnectLayout[] = "message_box/message_box_connect_googleplus.xml";

// Any of these starts a pass over the armed checks in onEvent. kEventApplicationReturn has no
// branch of its own there: it serves just to start that pass.
const char* const kCheckerEvents[] = {
    kEventLayoutDidChange,  kEventElementReaction,           kEventElementDiscovered, kEventForceCheckBonus,
    kEventDailyBonusReceive, kEventSocialNetConnectionSuccess, kEventApplicationReturn,
};

// Static in the function, so the flag belongs to the process and not to a checker: a new
// BonusChecker does not show the box again until resetConnectBoxFlags is called.
bool& facebookBoxShown() {
    static bool shown = false;
    return shown;
}
bool& googlePlusBoxShown() {
    static bool shown = false;
    return shown;
}

// Reads the host clock directly, not the clock of the context that arm times and "_last_use"
// stamps come from. The two can differ when the host supplies its own clock, so values of one
// should not be compared with the other.
std::uint32_t systemSeconds() { return static_cast<std::uint32_t>(host::clock().wallSeconds()); }

// The sum is formed in 64 bits because two 32-bit amounts can wrap; a result above
// BonusPackItem::kMaxAmount is cut to it.
std::uint32_t addSaturated(std::uint32_t a, std::uint32_t b) {
    const std::uint64_t sum = static_cast<std::uint64_t>(a) + b;
    return sum > BonusPackItem::kMaxAmount ? BonusPackItem::kMaxAmount : static_cast<std::uint32_t>(sum);
}

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// A numeric flag: true only when the whole text is a decimal number other than 0.
bool numericFlag(Config& config, const char* key, bool absent) {
    // An empty text counts as not set and gives the caller's default. Otherwise "1", "-3" and
    // "007" are on, while "0", "-0", a lone "+" and "1x" are off.
    const std::string text = config.getString(key);
    if (text.empty()) return absent;
    std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (i == text.size()) return false;
    bool nonZero = false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        nonZero = nonZero || text[i] != '0';
    }
    return nonZero;
}

BonusSocial defaultSocial() {
    BonusSocial social;
    social.isConnected = [](const std::string& network) { return socialIsConnected(network); };
    social.run = [](const ShareData& request, SocialCallback callback) {
        socialRun(request, SocialTaskQueue::instance(), std::move(callback));
    };
    return social;
}

}  // namespace

RewardBoxQueue* hostRewardBoxes(WidgetHost* host) { return widgetService<RewardBoxQueue>(host); }

BonusChecker* hostBonusChecker(WidgetHost* host) { return widgetService<BonusChecker>(host); }

// The lambdas keep the bare host pointer and look the service up at each call, so a service that
// is replaced later is picked up, and the host must outlive every copy of the context.
BonusContext hostBonusContext(WidgetHost* host) {
    BonusContext context;
    context.installOffers = [host] { return widgetService<InstallOffers>(host); };
    context.checker = [host] { return hostBonusChecker(host); };
    context.settings = [host] { return widgetSettings(host); };
    context.clock = [host] {
        // A widget clock of 0 means that the host has none to offer, so the system time stands in
        // and now() does not answer 0.
        const std::int64_t now = widgetClock(host);
        return now ? now : host::clock().wallSeconds();
    };
    context.commodities = [host] { return dynamic_cast<CommodityManager*>(widgetService<ICommodityManager>(host)); };
    return context;
}

bool isSteamStore() {
    Device* device = getDevice();
    if (!device) return false;
    // Works on a lower-cased copy and looks for a substring, so the store name matches in any
    // letter case and with text around it. Without a device the answer is false.
    std::string store = device->getStore();
    for (char& c : store)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return store.find("steam") != std::string::npos;
}

// Joins what was bought with what comes on top into a new pack, leaving both arguments unchanged.
// Header, flags and the other fields come from the bought pack when there is one. The result is
// null only when both packs are null, and bought tells whether there was a bought pack, even if it
// is empty.
std::unique_ptr<BonusPack> mergeBonusPacks(const BonusPack* boughtPack, const BonusPack* pack, bool& bought) {
    bought = boughtPack != nullptr;
    if (!boughtPack) return pack ? std::make_unique<BonusPack>(*pack) : nullptr;
    auto merged = std::make_unique<BonusPack>(*boughtPack);
    if (!pack) return merged;
    for (const BonusPackItem& item : pack->items) {
        BonusPackItem* same = nullptr;
        for (BonusPackItem& mine : merged->items)
            if (mine.commodity && item.commodity && mine.commodity->getName() == item.commodity->getName()) same = &mine;
        // A good found in both packs is added up by name: 10 mana bought and 5 on top give one
        // item of 15. An unknown amount on either side leaves the bought item as it stands. Items
        // without a commodity match nothing and are appended. Appending happens only when no match
        // is held, so growth of the vector cannot leave same dangling.
        if (!same) {
            merged->items.push_back(item);
        } else if (!same->isUnknownAmount() && !item.isUnknownAmount()) {
            same->amount = addSaturated(same->amount, item.amount);
        }
    }
    return merged;
}

std::string bonusBoxText(const BonusPack& pack, bool bought, const std::string& messageKey) {
    std::string text;
    // The header of the pack is left out for a purchase, so the text then starts with the message
    // itself.
    if (!bought && !pack.header.empty()) text = localizeOrKey(pack.header) + "\n";
    text += localizeOrKey(messageKey);
    for (const BonusPackItem& item : pack.items) {
        if (!item.commodity || !item.showAmount) continue;
        const CommodityInfo& info = item.commodity->getInfo();
        const std::string title = localizeOrKey(info.title.empty() ? item.commodity->getName() : info.title);
        text += "\n" + title + ": " + (item.isUnknownAmount() ? std::string("?") : std::to_string(item.amount));
    }
    return text;
}

BonusChecker::BonusChecker() : m_social(defaultSocial()) {}

// m_alive is cleared first: social answers already posted and handlers that call back while they
// are being deleted then find a null checker and do nothing, instead of reaching half-destroyed
// members.
BonusChecker::~BonusChecker() {
    *m_alive = nullptr;
    m_finishedHandlers.clear();
    m_handlers.clear();
    // The boxes leave the dialog queue as they are deleted (Dialog's destructor).
    m_boxes.clear();
}

void BonusChecker::resetConnectBoxFlags() {
    facebookBoxShown() = false;
    googlePlusBoxShown() = false;
}

// Can be called again at a later load: loadPendingChecks then rebuilds the entries from the
// settings, except those still waiting for an answer.
void BonusChecker::restoreChecks() {
    ++m_restores;
    loadPendingChecks();
    for (const char* name : kCheckerEvents) EventManager::instance().addListener(name, this);
}

// Writes the state of a bonus beside its own setting, as key + "_state" and key + "_last_use". 0
// forgets it, 1 makes loadPendingChecks arm it, 2 closes it. The time is written for 2 only when
// stamp is set; other numbers change nothing.
void BonusChecker::setCheckState(const BonusContext& context, const std::string& key, int state, bool stamp) {
    Config* config = context.config();
    if (!config || key.empty()) return;
    switch (state) {
        case 0:
            config->setString(key + "_state", "");
            config->setString(key + "_last_use", "0");
            break;
        case 1:
            config->setString(key + "_state", "check");
            break;
        case 2:
            config->setString(key + "_state", "completed");
            if (stamp) config->setString(key + "_last_use", std::to_string(context.now()));
            break;
        default:
            break;
    }
}

// -1 for a key without an entry, 0 for one that is armed, 1 for one whose social request has been
// sent.
int BonusChecker::runState(const std::string& key) const {
    auto found = m_checks.find(key);
    return found == m_checks.end() ? -1 : static_cast<int>(found->second.runState);
}

void BonusChecker::loadPendingChecks() {
    // Entries with a request under way (runState 1) survive the reload, because the answer finds
    // its entry by key. The rest are built anew from the settings, so one whose state is no longer
    // "check" disappears.
    for (auto it = m_checks.begin(); it != m_checks.end();)
        it = it->second.runState != 1 ? m_checks.erase(it) : std::next(it);
    Config* config = m_bonusContext.config();
    if (!config) return;
    std::vector<std::string> keys;
    config->shopBonusKeys(keys);
    for (const std::string& key : keys)
        if (config->getString(key + "_state") == "check") armCheck(key, config->getString(key));
}

void BonusChecker::armCheck(const std::string& key, const std::string& value) {
    // An entry that survived the reload keeps its parsed description and is merely armed again;
    // value is not read for it.
    auto found = m_checks.find(key);
    if (found != m_checks.end()) {
        found->second.runState = 0;
        return;
    }
    BonusCheck check;
    check.description = std::make_unique<JsonDocument>(value);
    if (check.description->failed())
        ofLogError(kModule) << "setting \"" << key << "\": the bonus entry does not parse ("
                            << check.description->errorDescription() << "); it is never checked";
    // m_lastArmTime holds the latest arm time of all entries, and onEvent waits until the clock is
    // past it. With entries armed at second 1000, an event within that second runs no check, and
    // one at 1001 does.
    check.armTime = static_cast<std::uint32_t>(m_bonusContext.now());
    if (check.armTime > m_lastArmTime) m_lastArmTime = check.armTime;
    m_checks.emplace(key, std::move(check));
}

bool BonusChecker::onEvent(Event* event) {
    if (!event) return false;
    // A safe point to delete handlers that have answered: none of the calls that put them in this
    // list from an earlier event is needed any more.
    m_finishedHandlers.clear();
    const std::string& name = event->name;
    // A forced check ignores the arm time, and its param2 may name a handler class; then just the
    // entries whose description has that "class" are run.
    const bool forced = name == kEventForceCheckBonus;
    std::string filter;
    if (forced && event->param2) filter = eventParamAs<const char>(event->param2);
    if (forced || m_bonusContext.now() > static_cast<std::int64_t>(m_lastArmTime)) {
        // The keys are copied and each is looked up again, because a check can run foreign code
        // that changes m_checks and would invalidate a live iterator.
        std::vector<std::string> keys;
        for (const auto& entry : m_checks) keys.push_back(entry.first);
        for (const std::string& key : keys) {
            auto found = m_checks.find(key);
            if (found == m_checks.end()) continue;
            BonusCheck& check = found->second;
            if (!filter.empty() && check.description->child("class").asString("") != filter) continue;
            // runCheck answers true when it has sent a social request, which ends the pass: at
            // most one request leaves per event, and the next armed entry waits for a later one.
            if (check.runState == 0 && runCheck(key, check)) break;
        }
    }
    // Granted entries are erased here, after the loop, since runCheck works on a reference into
    // m_checks while grantCheck may be running below it.
    std::vector<std::string> dropped;
    dropped.swap(m_dropList);
    for (const std::string& key : dropped) m_checks.erase(key);

    if (name == kEventElementReaction) {
        if (Config* config = m_bonusContext.config()) config->setUInt(cfg::kDbLastReaction, systemSeconds());
    } else if (name == kEventElementDiscovered) {
        if (Config* config = m_bonusContext.config()) config->setUInt(cfg::kDbLastElementOpen, systemSeconds());
    } else if (name == kEventLayoutDidChange) {
        onLayoutChanged(*event);
    } else if (name == kEventDailyBonusReceive) {
        advanceDailyBonus();
    } else if (name == kEventSocialNetConnectionSuccess && event->param2) {
        onConnected(eventParamAs<const char>(event->param2));
    }
    return false;
}

// Tests one entry by its "type": facebook and twitter go through the social queue, "custom"
// through a handler made for its "class", and other types do nothing. True means that a request
// was sent and the answer comes later.
bool BonusChecker::runCheck(const std::string& key, BonusCheck& check) {
    JsonDocument& description = *check.description;
    const std::string type = description.child("type").asString("");
    if (type == kFacebook || type == kTwitter) {
        // While the network is not connected, runState stays 0, so the entry is tried again at a
        // later event.
        if (!m_social.isConnected || !m_social.isConnected(type)) {
            updateSubscription();
            return false;
        }
        Device* device = getDevice();
        ShareData request;
        request.network = type;
        request.link = device ? device->getLinkByName(description.child("uri").asString("")) : std::string();
        request.action = type == kFacebook ? "check_like" : "check_follow";
        // The tag carries the key through the request; onSocialCheckDone finds the entry by it.
        // runState 1 then keeps later passes from sending the same question twice.
        request.tag = key;
        check.runState = 1;
        std::weak_ptr<BonusChecker*> weak = m_alive;
        // The queue may answer on another thread: the answer is copied and posted.
        m_social.run(request, [weak](ShareData* answer, std::int32_t result, const std::string* /*message*/) {
            ShareData copy = answer ? *answer : ShareData();
            postToMainThread([weak, copy, result] {
                if (auto alive = weak.lock(); alive && *alive) (*alive)->onSocialCheckDone(copy, result);
            });
        });
        return true;
    }
    if (type == "custom") {
        BonusContext context = m_bonusContext;
        // Handlers get this checker itself, whatever checker the host would answer with.
        context.checker = [this] { return this; };
        std::unique_ptr<BonusHandler> handler = createBonusHandler(description.child("class").asString(""), context);
        if (!handler) return false;
        BonusHandler* raw = handler.get();
        // Stored before init and check, because a handler may answer inside check, and
        // onHandlerCheckDone must find it in m_handlers to retire it. raw stays valid when
        // ownership moves.
        m_handlers.emplace(raw, std::move(handler));
        raw->init(description.rootNode());
        std::weak_ptr<BonusChecker*> weak = m_alive;
        raw->check(key, [weak](const std::string& doneKey, std::int32_t result, const std::string& message,
                               BonusHandler* done) {
            if (auto alive = weak.lock(); alive && *alive) (*alive)->onHandlerCheckDone(doneKey, result, message, done);
        });
        // check has returned, so a handler that answered at once can be deleted now; one that
        // answers later is still in m_handlers and is not touched.
        m_finishedHandlers.clear();
        return false;
    }
    return false;
}

// Grants only on result 0 with the value "true" and while the entry still exists. Any other answer
// leaves runState at 1, so the entry is not asked again until armCheck arms it at a reload.
void BonusChecker::onSocialCheckDone(const ShareData& request, std::int32_t result) {
    if (result == 0 && request.value == "true" && m_checks.count(request.tag)) {
        grantCheck(request.tag, nullptr);
        return;
    }
    updateSubscription();
}

void BonusChecker::onHandlerCheckDone(const std::string& key, std::int32_t result, const std::string& /*message*/,
                                      BonusHandler* handler) {
    // Result 0 grants, and the pack is read from the handler while m_handlers still owns it.
    // Whatever the result, the handler is retired afterwards.
    if (result == 0 && m_checks.count(key))
        grantCheck(key, handler);
    else if (result > 0)
        updateSubscription();
    // The handler may still be inside its own call: it is deleted at the next safe point.
    if (handler) {
        auto found = m_handlers.find(handler);
        if (found != m_handlers.end()) {
            m_finishedHandlers.push_back(std::move(found->second));
            m_handlers.erase(found);
        }
    }
}

void BonusChecker::grantCheck(const std::string& key, BonusHandler* handler) {
    auto found = m_checks.find(key);
    if (found == m_checks.end()) return;
    JsonDocument& description = *found->second.description;
    const std::string type = description.child("type").asString("");
    std::unique_ptr<BonusPack> pack;
    std::string messageKey;
    if (handler) {
        // The pack is copied, since the handler or the commodity manager owns the one it returns
        // and showBonusBox may change what it is given.
        if (BonusPack* given = handler->getBonusPack(false)) pack = std::make_unique<BonusPack>(*given);
        messageKey = handler->getMessageKey();
    } else {
        const std::string id = description.child("id").asString("");
        CommodityManager* goods = m_bonusContext.goods();
        if (BonusPack* named = goods && !id.empty() ? goods->getBonusPack(id) : nullptr)
            pack = std::make_unique<BonusPack>(*named);
        else
            ofLogError(kModule) << "setting \"" << key << "\": the pack \"" << id << "\" does not exist; nothing is granted";
        // For the type "facebook" this gives "SHOP_BONUS_MESSAGEBOX_FACEBOOK".
        messageKey = "SHOP_BONUS_MESSAGEBOX_" + upper(type);
    }
    if (pack && (type == kFacebook || type == kTwitter)) pack->stat = type;
    // Marked completed before the box appears, and also when no pack was found, so a reload does
    // not arm the entry again.
    setCheckState(m_bonusContext, key, 2, true);
    if (pack)
        showBonusBox(nullptr, pack.get(), messageKey, nullptr);
    else if (handler)
        ofLogError(kModule) << "setting \"" << key << "\": the handler gave no pack; nothing is granted";
    m_dropList.push_back(key);
    updateSubscription();
}

// Acts only once no entry is left, and gives up just the layout event; the other events stay
// subscribed. The exists() test keeps a late call from creating the event manager anew.
void BonusChecker::updateSubscription() {
    if (!m_checks.empty() || !EventManager::exists()) return;
    EventManager::instance().removeListener(kEventLayoutDidChange, this);
}

bool BonusChecker::isFacebookRewardOffered() const {
    Config* config = m_bonusContext.config();
    Device* device = getDevice();
    if (!config || !device) return false;
    // The two settings have opposite senses when absent: login counts as enabled, but the social
    // settings count as hidden. The reward is therefore offered only where the hidden flag is
    // explicitly off.
    if (!numericFlag(*config, cfg::kFacebookLoginEnable, true)) return false;
    if (numericFlag(*config, cfg::kSocialNetConfigHidden, true)) return false;
    if (!device->hasFacebookSupport()) return false;
    return systemSeconds() - config->getUInt(cfg::kFacebookLastLogout) > kConnectRewardPause;
}

bool BonusChecker::isGooglePlusRewardOffered() const {
    Config* config = m_bonusContext.config();
    Device* device = getDevice();
    if (!config || !device || !device->hasSocialNetwork()) return false;
    // The desktop device offers no platform network whose sign-in could be asked; where one
    // exists its own layer answers here.
    if (!numericFlag(*config, cfg::kSocialNetGooglePlusLoginEnable, true)) return false;
    if (numericFlag(*config, cfg::kSocialNetConfigHidden, true)) return false;
    if (m_social.isConnected && m_social.isConnected(kGooglePlus)) return false;
    return systemSeconds() - config->getUInt(cfg::kSocialNetGooglePlusLogoutTime) > kConnectRewardPause;
}

void BonusChecker::onLayoutChanged(const Event& event) {
    if (!event.param2) return;
    Config* config = m_bonusContext.config();
    if (!config) return;
    std::uint32_t opened = 0;
    if (m_openedCount) opened = m_openedCount();
    // showConnectBox moves this limit on. With 40 opened elements and a threshold of 10 the limit
    // becomes 50, so layout changes at 40 to 49 stop here. Without m_openedCount the count is 0.
    if (opened < config->getUInt(cfg::kSocialNetMessageboxGameProgressNextShow)) return;
    IAppInterface* ui = m_face;
    const std::string layout = ui ? ui->getLayoutName(eventParamAs<const void>(event.param2)) : std::string();
    if (layout == "MainMenu" || layout == "Teaser" || layout == "LootsieLayout") return;
    const auto connected = [this](const char* network) { return m_social.isConnected && m_social.isConnected(network); };
    if (!googlePlusBoxShown() && isGooglePlusRewardOffered() && !connected(kGooglePlus)) showConnectBox(false, opened);
    if (!facebookBoxShown() && isFacebookRewardOffered() && !connected(kFacebook)) showConnectBox(true, opened);
}

void BonusChecker::showConnectBox(bool facebook, std::uint32_t opened) {
    RewardBoxQueue* queue = m_rewardBoxes;
    // Leaves before the shown flag is set, so without a queue the box is still due at a later
    // layout change.
    if (!queue) return;
    std::unique_ptr<MessageBoxFacebookGreeting>& slotBox = facebook ? m_facebookConnectBox : m_googlePlusConnectBox;
    // The former box is destroyed before its successor is built, so the two never exist together.
    // The new box is its own dialog delegate.
    slotBox.reset();
    slotBox = std::make_unique<MessageBoxFacebookGreeting>(facebook ? kFacebookConnectLayout : kGooglePlusConnectLayout);
    queue->queueBox(*slotBox, slotBox.get(), 0, "", "");
    (facebook ? facebookBoxShown() : googlePlusBoxShown()) = true;
    if (Config* config = m_bonusContext.config())
        config->setUInt(cfg::kSocialNetMessageboxGameProgressNextShow,
                        opened + config->getUInt(cfg::kSocialNetMessageboxGameProgressThreshold));
}

void BonusChecker::onConnected(const std::string& network) {
    // Sent for every network that connects, before the reward conditions are looked at.
    sendNamedEvent(kEventStatSocialNetConnected, 0, toEventParam(network.c_str()));
    const bool facebook = network == kFacebook;
    const bool googlePlus = network == kGooglePlus;
    if (!(facebook && isFacebookRewardOffered()) && !(googlePlus && isGooglePlusRewardOffered())) return;
    CommodityManager* goods = m_bonusContext.goods();
    BonusPack* pack = goods ? goods->getBonusPack(facebook ? "facebook_login" : "googleplus_login") : nullptr;
    if (!pack) return;
    showBonusBox(nullptr, pack, facebook ? "MESSAGEBOX_FB_CONNECT_REWARD" : "MESSAGEBOX_GP_CONNECT_REWARD", nullptr);
    static const std::string kFollower = "Follower";  // the achievements read a std::string
    if (facebook && isSteamStore()) sendNamedEvent(kEventCheckAchievement, toEventParam(this), toEventParam(&kFollower));
}

void BonusChecker::advanceDailyBonus() {
    Config* config = m_bonusContext.config();
    if (!config) return;
    const std::uint32_t now = systemSeconds();
    // A first time of 0 means that no daily bonus was ever received. The one received now is day
    // 1, so the day to come is 2.
    if (config->getUInt(cfg::kDbFirst) == 0) {
        config->setUInt(cfg::kDbFirst, now);
        config->setUInt(cfg::kDbCurrentDay, 2);
        config->setUInt(cfg::kDbNext, now + kDailyBonusStep);
    } else {
        std::uint32_t day = config->getUInt(cfg::kDbCurrentDay) + 1;
        // Days run from 1 to kDailyBonusDays and then start over at 1.
        if (day > static_cast<std::uint32_t>(kDailyBonusDays)) day = 1;
        config->setUInt(cfg::kDbCurrentDay, day);
        // Counted from the former due time, not from now, so a late visit does not shift the
        // schedule: due at 1000 and received at 1300, the next is due at 1000 + kDailyBonusStep.
        config->setUInt(cfg::kDbNext, config->getUInt(cfg::kDbNext) + kDailyBonusStep);
    }
    config->save();
}

// Closed boxes are kept until the next showBonusBox, because dialogDidClose may be called from
// within the box itself. m_lastBox is cleared before its box goes, so it does not dangle.
void BonusChecker::deleteClosedBoxes() {
    for (auto it = m_boxes.begin(); it != m_boxes.end();) {
        if (!it->second.closed) {
            ++it;
            continue;
        }
        if (m_lastBox == it->second.box.get()) m_lastBox = nullptr;
        it = m_boxes.erase(it);
    }
}

void BonusChecker::showFallbackBox(const BonusPack* shown, bool bought, const std::string& messageKey,
                                   DialogDelegate* delegate) {
    IAppInterface* ui = m_face;
    if (!ui) return;
    ui->showMessageBox(delegate, 0, shown ? bonusBoxText(*shown, bought, messageKey) : localizeOrKey(messageKey),
                       kDismissCaption, "");
}

// Shows the reward and applies it when the pack has needApply set. Reports mana first, from pack
// if given and otherwise from boughtPack. Uses a real reward box when both the maker and the queue
// exist, else the default message box.
void BonusChecker::showBonusBox(const BonusPack* boughtPack, const BonusPack* pack, const std::string& messageKey,
                                DialogDelegate* delegate) {
    if (const BonusPack* reported = pack ? pack : boughtPack) {
        if (reported->getItemAmount("mana") != 0) {
            const std::string json = reported->toJson();
            sendNamedEvent(kEventCommonSendStatCstring, toEventParam(kStatManaReward), toEventParam(json.c_str()));
        }
    }
    deleteClosedBoxes();
    RewardBoxQueue* queue = m_boxMaker ? m_rewardBoxes : nullptr;
    if (!queue) {
        // A program without the dialog queue or the boxes (a headless one): the default box with
        // the pack as text.
        if (!boughtPack && !pack) return;
        ++m_shownBoxes;
        bool bought = false;
        // Not null here, as the case without both packs has already returned. The merged pack
        // lives until the return, long enough for both the text and apply.
        std::unique_ptr<BonusPack> shown = mergeBonusPacks(boughtPack, pack, bought);
        showFallbackBox(shown.get(), bought, messageKey, delegate);
        if (shown->needApply) shown->apply(bought);
        return;
    }
    ++m_shownBoxes;
    std::unique_ptr<RewardBox> box;
    {
        Widget::HostLoan loan(queue->boxHost());  // it announces its mana as it is filled
        box = m_boxMaker->makeRewardBox();
    }
    RewardBox* raw = box.get();
    box->setBonus(boughtPack, pack, messageKey);
    // Registered before it is queued, because the queue may report the box as shown at once, and
    // dialogDidShow ignores a box that is not in m_boxes.
    m_boxes[raw] = ShownBox{std::move(box), DialogDelegateRef(delegate), false};
    m_lastBox = raw;
    // The checker is the delegate of the queued box and passes show and close on to the caller's
    // delegate, so it learns itself when the box may be deleted.
    queue->queueBox(*raw, this, 0, kDismissCaption, "");
    // What is applied is the pack held by the box, not the arguments, so the amounts granted are
    // those the box was filled with.
    if (const BonusPack* held = raw->getPack(); held && held->needApply) held->apply(raw->isBought());
}

void BonusChecker::dialogDidShow(Dialog* dialog, int dialogId) {
    auto found = m_boxes.find(dialog);
    if (found == m_boxes.end()) return;
    if (DialogDelegate* delegate = found->second.delegate.get()) delegate->dialogDidShow(dialog, dialogId);
}

// Only marks the box as closed and tells the caller's delegate, if it still has one; the deletion
// is left to deleteClosedBoxes. A dialog that is not in m_boxes is ignored.
void BonusChecker::dialogDidClose(Dialog* dialog, int dialogId) {
    auto found = m_boxes.find(dialog);
    if (found == m_boxes.end()) return;
    found->second.closed = true;
    if (DialogDelegate* delegate = found->second.delegate.get()) delegate->dialogDidClose(dialog, dialogId);
}
